#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace thermo {
namespace input {
namespace detail {

// How deep groups, lists and arrays may nest: no project nests beyond ten,
// and a path that grows with every level would make the pass's memory grow
// with the square of the depth (libconfig gives up near 5000 levels with
// only "memory exhausted").
constexpr int maxNesting = 64;

// How long a setting's name may be: far longer than any real name, which is
// short (libconfig compares a new name with each of its group's, byte by
// byte, so names of megabytes make a parse take seconds).
constexpr std::size_t maxNameBytes = 256;

// Beyond this a setting's name is handed to libconfig as a short stand-in
// (see standIn): libconfig compares a new name with each of its group's, at
// two library calls a byte, so hundreds of names sharing a long start would
// take seconds to parse and to save. No name a record knows comes near it.
constexpr std::size_t maxPlainNameBytes = 64;

// The stand-in of the long name at `index` of ConfigScan::longNames: a
// letter that differs from its neighbours' (so that libconfig's comparisons
// end at the first byte), "*" and the index, which no name of a record
// holds; the index when `name` is one, else npos.
std::string standIn(std::size_t index);
std::size_t standInIndex(const char* name);

// What one pass over a project file's text finds before libconfig parses
// it. The pass knows libconfig's syntax (comments, strings, names, numbers,
// groups, lists and arrays) well enough to follow the setting paths, so it
// can tell the user what libconfig would silently get wrong, and refuse a
// file libconfig would take minutes over.
struct ConfigScan {
    // The text to parse: a leading UTF-8 byte-order mark dropped, and a
    // carriage return that is not followed by a line feed (outside a
    // string) made a line feed, so that old Mac line ends end lines and
    // comments as they do in an editor.
    std::string text;

    // The "@include" directives: those that start a line outside comments
    // and strings. Each names its file as libconfig reads the name (the
    // escapes \\ and \" undone) and lies in `text` from `begin` to `end`
    // (the closing quote included) on `line`.
    struct Include {
        std::string file;
        std::size_t begin;
        std::size_t end;
        int line;
    };
    std::vector<Include> includes;
    // The line of the first "@include" whose file name cannot be read as
    // libconfig reads it (no quotes, a line break or another escape in it);
    // 0 when there is none.
    int badIncludeLine = 0;

    // The line on which a text in quotes starts that no quote closes (the
    // parser would name the end of the file); 0 when every text is closed.
    int unclosedTextLine = 0;
    // The line on which the first text in quotes starts that runs over a
    // line end, in any setting but the description ("info" at the top level,
    // the one text written over several lines): where a quote is missing,
    // the parser would name a line far below, or take the lines between as
    // the text. 0 when there is none.
    int brokenTextLine = 0;
    // The line on which a "/*" comment opens that no "*/" closes (the
    // parser would take the rest of the file as the comment); 0 when every
    // comment is closed.
    int unclosedCommentLine = 0;

    // Where `text` holds the first text in quotes that stands where no value
    // can (after a name, a value, a closing bracket, ";", or a "," of a
    // group), from its opening quote to its closing one; npos when there is
    // none. The parser refuses the file there, but libconfig 1.5 has already
    // copied the text into a buffer that the failed parse never frees: a
    // leak for every such file a program reads (the desktop program and the
    // script runner read many). Only the first matters: the parser stops at
    // it or at a fault before it.
    std::size_t strayTextBegin = std::string::npos;
    std::size_t strayTextEnd = std::string::npos;

    // The line of the first setting whose name is longer than maxNameBytes,
    // and its start; 0 when there is none.
    int longNameLine = 0;
    std::string longName;

    // The paths below are abridged as detail::abridged does beyond 200
    // characters.

    // Every setting: each named setting and each list or array element.
    std::size_t settings = 0;
    // The group holding the most named settings (libconfig searches a
    // group's names each time it adds one), its path ("" for the root) and
    // the line it opens on.
    std::size_t largestGroup = 0;
    std::string largestGroupPath;
    int largestGroupLine = 0;

    // The line on which groups, lists and arrays first nest deeper than
    // maxNesting, where the pass ends; 0 when they nest no deeper.
    int tooDeepLine = 0;

    // The first value written as a word libconfig cannot read as a number
    // ("nan", "inf", "infinity" in any case), which it reports as a bare
    // syntax error. Empty when none.
    std::string notANumberPath;
    int notANumberLine = 0;
    std::string notANumber;

    // The first integer literal libconfig would store wrapped or clipped:
    // beyond 32 bits without "L", beyond 64 bits with it. Empty when none.
    std::string overflowPath;
    int overflowLine = 0;
    std::string overflowLiteral;

    // Every comment, with the setting it belongs to, so that a save can put
    // it back beside that setting. A comment on the line of a setting
    // belongs after it; one on lines of its own before the setting that
    // follows, or, when none follows in its group or list, before the
    // group's or list's end; one inside an array after the array. Comments
    // before the first setting of the file head it.
    struct Comment {
        enum Place { Head, Before, After, End };
        std::string text; // as written, each line end one line feed
        Place place;
        std::string path; // the setting's path, as the paths above
        bool blankBefore; // a blank line stands between it and what precedes it
    };
    std::vector<Comment> comments;
};

// Each name longer than maxPlainNameBytes is appended to `longNames` and
// stands in the text as standIn(N), N its place there.
ConfigScan scanConfigText(const std::string& text, std::vector<std::string>& longNames);

// What a read says of the text at brokenTextLine.
inline const char* const brokenText =
    "a text in quotes starts here and runs on past the end of the line; is its closing quote missing?";

} // namespace detail
} // namespace input
} // namespace thermo
