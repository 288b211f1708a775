#pragma once

#include <cstddef>
#include <string>

namespace io {

// A file path held by an object that reads or writes that file.
class File {
public:
    File() = default;
    explicit File(const char* path) { setPath(path); }
    File(const File&) = default;
    File& operator=(const File&) = default;
    virtual ~File() = default;

    // The stored path, null when none is set.
    const char* getPath() const { return hasPath_ ? path_.c_str() : nullptr; }
    void setPath(const char* path)
    {
        hasPath_ = path != nullptr;
        path_ = path ? path : "";
    }

    static bool exists(const char* path);

    // Reads the whole regular file at path (a symlink is followed) into text.
    // Returns an empty string on success, else the reason it was refused:
    // "no such file", "it is a directory", "it is not a regular file", "it is
    // larger than <limit>" or the system's text for an error while reading.
    // Devices, pipes and oversized files are refused before anything is read,
    // so a read never blocks on them or grows without bound.
    static std::string readWhole(const std::string& path, std::string& text, std::size_t limit);

    // The same opening for a caller that reads the file itself: the open
    // descriptor, which the caller closes, and the file's size when opened;
    // -1 where the file is not a regular file that opens (it is opened
    // without blocking, as a FIFO would wait for a writer otherwise), with
    // the reason, as readWhole gives it, in *reason when one is asked for.
    static int openRegularFile(const std::string& path, std::size_t& size, std::string* reason = nullptr);

private:
    std::string path_;
    bool hasPath_ = false;
};

} // namespace io
