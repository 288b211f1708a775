#pragma once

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

private:
    std::string path_;
    bool hasPath_ = false;
};

} // namespace io
