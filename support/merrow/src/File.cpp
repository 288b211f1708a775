#include "io/File.h"
#include "io/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

bool File::exists(const char* path)
{
    struct stat info;
    return path && *path && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

AtomicFile::AtomicFile(const std::string& target) : target_(target)
{
    std::string pattern = target + ".tmpXXXXXX";
    int fd = ::mkstemp(&pattern[0]);
    if (fd < 0) return;
    // Keep the permissions an ordinary new file would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return;
    }
    temporary_ = pattern;
}

AtomicFile::~AtomicFile()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicFile::write(const std::string& text)
{
    if (!file_) return false;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    return !failed_;
}

bool AtomicFile::commit()
{
    if (!file_) return false;
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(::fileno(file_)) == 0;
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (ok && std::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    return false;
}

bool AtomicFile::writeWhole(const std::string& target, const std::string& text)
{
    AtomicFile file(target);
    return file.write(text) && file.commit();
}

} // namespace io
