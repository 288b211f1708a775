#pragma once

#include "input/ConfigScan.h"

#include <cstddef>
#include <string>
#include <vector>

namespace thermo {
namespace input {
namespace detail {

// Where each line of the text handed to libconfig came from: the project
// file itself, or a file it includes, at which line of it.
class SourceLines {
public:
    explicit SourceLines(std::string project) { files_.push_back(std::move(project)); }

    const std::string& project() const { return files_.front(); }
    // "" for a line of the project file, else "included file F: ", as a
    // message puts it before the line.
    std::string within(int line) const;
    // The file the line came from, and the line there.
    const std::string& fileOf(int line) const;
    int lineOf(int line) const;

    // A file's number (0 is the project file).
    int addFile(const std::string& file);
    // From line textLine of the text on, the lines are those of file from
    // fileLine on.
    void add(int textLine, int file, int fileLine);

    // The names the text holds under stand-ins (see maxPlainNameBytes).
    std::vector<std::string>& longNames() { return longNames_; }
    const std::vector<std::string>& longNames() const { return longNames_; }
    // A dotted path, or a name, with each stand-in as the file wrote it.
    std::string realPath(const std::string& path) const;

private:
    struct Segment {
        int textLine;
        int file;
        int fileLine;
    };
    const Segment* segmentOf(int line) const;

    std::vector<std::string> files_;
    std::vector<Segment> segments_;
    std::vector<std::string> longNames_;
};

// A dotted path with each stand-in of `longNames` as the file wrote it.
std::string realPath(const std::string& path, const std::vector<std::string>& longNames);

// A project file's text as libconfig is to parse it, each file read whole
// once: every "@include" replaced by the text of the file it names (a
// relative name taken from the including file's folder), so that the checks
// before parsing and the parse see the same bytes and libconfig never opens
// a file itself. A byte-order mark is dropped and lone carriage returns end
// lines, in each file.
struct ProjectText {
    std::string text;
    SourceLines lines;
    // Each "@include" put in its place, as a message names it:
    // "@include "F" (line N)", led by the including file when that is an
    // included one.
    std::vector<std::string> includes;
    // The scan of `text` (its own text left empty), when the project
    // included nothing and its file's scan is that of the text.
    ConfigScan scan;
    bool scanned;
};

// How many files may be included, each inclusion counted, and how large the
// text may grow with them: no project comes near either.
constexpr std::size_t maxInclusions = 64;
constexpr std::size_t maxProjectBytes = 16 * 1024 * 1024;

// Reads the project file at path and the files it includes. A file that
// cannot be read, is not text (holds a NUL byte), has an "@include" whose
// file name libconfig would read otherwise, includes itself (directly or
// through others), or takes the text beyond the bounds fails the read with
// code 0, naming the file, the line and the cause (the cycle or the bound).
ProjectText readProjectText(const std::string& path);

// The files the project at path includes, directly or through others, each
// once, as readProjectText finds them; where it would fail, those named
// before the fault, with nothing logged.
std::vector<std::string> includedFiles(const std::string& path);

// Logs and throws code 0: "Could not load configuration file P: reason".
[[noreturn]] void failLoad(const std::string& path, const std::string& reason);

} // namespace detail
} // namespace input
} // namespace thermo
