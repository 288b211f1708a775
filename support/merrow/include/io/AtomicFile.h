#pragma once

#include <cstdio>
#include <string>

namespace io {

// Writes a file so that it is never left half-written: the text goes to a
// temporary file in the target's directory, which commit() flushes, syncs and
// renames over the target. Without a successful commit the temporary file is
// removed and the target stays as it was.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be created.
    bool isOpen() const { return file_ != nullptr; }
    std::FILE* handle() { return file_; }
    const std::string& getTemporaryPath() const { return temporary_; }

    bool write(const std::string& text);
    // True when the whole text reached the target path.
    bool commit();

    // Writes the whole text to the target in one go; false on any failure.
    static bool writeWhole(const std::string& target, const std::string& text);

private:
    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace io
