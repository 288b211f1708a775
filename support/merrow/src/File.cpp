#include "io/File.h"
#include "io/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

bool File::exists(const char* path)
{
    struct stat info;
    return path && *path && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

std::string sizeText(std::size_t bytes)
{
    if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
    if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " kB";
    return std::to_string(bytes) + " bytes";
}

std::string systemReason(int error) { return error == ENOENT ? "no such file" : std::strerror(error); }

// Closes a descriptor when the read ends, however it ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

// Opens path for reading without blocking and checks that it is a regular
// file: "" and the open descriptor in *file, else the reason.
std::string openRegular(const std::string& path, Descriptor& file, struct stat& info)
{
    if (path.empty()) return "no file name given";
    // O_NONBLOCK: opening a FIFO must not wait for a writer before fstat
    // can refuse it.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) return errno == EISDIR ? "it is a directory" : systemReason(errno);
    if (::fstat(file.fd, &info) != 0) return systemReason(errno);
    if (S_ISDIR(info.st_mode)) return "it is a directory";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    return "";
}

} // namespace

int File::openRegularFile(const std::string& path, std::size_t& size, std::string* reason)
{
    Descriptor file{-1};
    struct stat info;
    size = 0;
    const std::string refusal = openRegular(path, file, info);
    if (reason) *reason = refusal;
    if (!refusal.empty()) return -1;
    size = static_cast<std::size_t>(info.st_size);
    const int fd = file.fd;
    file.fd = -1;
    return fd;
}

std::string File::readWhole(const std::string& path, std::string& text, std::size_t limit)
{
    text.clear();
    Descriptor file{-1};
    struct stat info;
    const std::string refusal = openRegular(path, file, info);
    if (!refusal.empty()) return refusal;
    if (static_cast<unsigned long long>(info.st_size) > limit) return "it is larger than " + sizeText(limit);
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
    std::string whole;
    whole.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return systemReason(errno);
        }
        if (got == 0) break;
        if (whole.size() + static_cast<std::size_t>(got) > limit) return "it is larger than " + sizeText(limit);
        whole.append(buffer, static_cast<std::size_t>(got));
    }
    text.swap(whole);
    return "";
}

namespace {

// The path a write to path ends in: symlinks followed to their final target
// (which need not exist yet). A loop of links is left as it is; the write
// then fails with the system's reason.
std::string followLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), &link[0], link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return path;
        link.resize(static_cast<std::size_t>(n));
        if (!link.empty() && link[0] != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) link = path.substr(0, slash + 1) + link;
        }
        path = link;
    }
    return path;
}

// The folder a path lies in ("." for a bare name, "/" for one at the root).
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// The name a save's temporary file takes: the target's name, a marker no
// user file carries, six letters or digits and ".tmp". Stale temporaries are
// recognised by exactly this pattern, so a user's "engine.cfg.tmpbackup" is
// never taken for one.
const char* const temporaryMarker = ".zorvan-save.";
const char* const temporarySuffix = ".tmp";
const char temporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t temporaryDraws = 6;

bool isTemporaryOf(const std::string& name, const std::string& targetName)
{
    const std::string prefix = targetName + temporaryMarker;
    const std::string suffix = temporarySuffix;
    if (name.size() != prefix.size() + temporaryDraws + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + temporaryDraws; ++i)
        if (!std::strchr(temporaryLetters, name[i]) || name[i] == '\0') return false;
    return true;
}

// Temporary files of target that a killed save left behind: the name
// createTemporary gives, no lock held on them (a save in progress holds one)
// and last written before this save began, by more than a few seconds (a
// save that has just made its file may not hold the lock yet).
void removeStaleTemporaries(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::string dir = folderOf(target);
    const std::string targetName = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, targetName)) continue;
        const std::string path = dir + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > 5 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(listing);
}

// Whether the user may not write the file: no write bit for the user as its
// owner, no write bit for anyone, or the system refuses the user write
// access (the permission class the user falls in, access lists, a
// read-only file system).
bool isReadOnly(const std::string& path, const struct stat& info)
{
    if (info.st_uid == ::geteuid() && !(info.st_mode & S_IWUSR)) return true;
    if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

// Creates target + ".zorvan-save." + six letters or digits + ".tmp"
// exclusively, with mode (less the umask); the descriptor, or -1 with errno
// set.
int createTemporary(const std::string& target, mode_t mode, std::string& path)
{
    const char* const letters = temporaryLetters;
    thread_local std::mt19937_64 draw{std::random_device{}() ^
                                      (static_cast<std::uint64_t>(::getpid()) << 32) ^
                                      static_cast<std::uint64_t>(std::time(nullptr))};
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = target + temporaryMarker;
        for (std::size_t i = 0; i < temporaryDraws; ++i) path += letters[draw() % (sizeof temporaryLetters - 1)];
        path += temporarySuffix;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a rename in the folder of path durable: without it a power loss
// soon after a save can bring the old file back. File systems that cannot
// sync a folder are taken at their word.
bool syncFolder(const std::string& path)
{
    const std::string dir = folderOf(path);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// Why a save to path (symlinks followed) must not go ahead, or "": what
// stands there is not a regular file, or the user may not write it (a rename
// needs only the folder to be writable: without this a save would replace a
// file its user made read-only). *exists tells whether a file is there,
// described by *info.
std::string refusalAt(const std::string& path, struct stat* info, bool* exists)
{
    *exists = ::stat(path.c_str(), info) == 0;
    if (!*exists) return errno == ENOENT ? "" : std::strerror(errno);
    if (S_ISDIR(info->st_mode)) return "it is a directory";
    if (!S_ISREG(info->st_mode)) return "it is not a regular file";
    if (isReadOnly(path, *info)) return path + " is read-only";
    return "";
}

} // namespace

std::string AtomicFile::refusalOf(const std::string& target, std::string* finalPath)
{
    const std::string path = followLinks(target);
    if (finalPath) *finalPath = path;
    struct stat info;
    bool exists = false;
    return refusalAt(path, &info, &exists);
}

AtomicFile::AtomicFile(const std::string& target) : target_(followLinks(target))
{
    struct stat existing;
    bool exists = false;
    error_ = refusalAt(target_, &existing, &exists);
    if (!error_.empty()) {
        failed_ = true;
        return;
    }
    removeStaleTemporaries(target_);
    // An existing file's mode is wanted; a new file gets what the umask
    // leaves of 0666, applied by the kernel when the file is created, so the
    // process-wide umask is never read or changed (another thread may be
    // creating files meanwhile).
    const mode_t wanted = exists ? (existing.st_mode & 07777) : 0666;
    std::string path;
    const int fd = createTemporary(target_, wanted & 0777, path);
    if (fd < 0) {
        fail(errno);
        return;
    }
    // Held until the file is closed: another save's clean-up leaves it be.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (exists) {
        // The user's file keeps who owns it and who may read it; a save that
        // would change its owner is refused rather than done.
        // The temporary file may have them already (a folder that hands its
        // group down, a file system with one owner for every file).
        struct stat made;
        const bool same = ::fstat(fd, &made) == 0 && made.st_uid == existing.st_uid && made.st_gid == existing.st_gid;
        if (!same && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            error_ = target_ + " belongs to another user or group, which a save by this user cannot keep";
            failed_ = true;
            ::close(fd);
            ::unlink(path.c_str());
            return;
        }
        // After fchown, which clears the set-user and set-group bits, and
        // for the bits the umask took away at creation.
        ::fchmod(fd, wanted);
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        fail(errno);
        ::close(fd);
        ::unlink(path.c_str());
        return;
    }
    temporary_ = path;
}

AtomicFile::~AtomicFile()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::fail(int error)
{
    failed_ = true;
    if (error_.empty()) error_ = std::strerror(error);
}

bool AtomicFile::write(const std::string& text) { return write(text.data(), text.size()); }

bool AtomicFile::write(const char* data, std::size_t size)
{
    if (!file_) return false;
    if (std::fwrite(data, 1, size, file_) != size) fail(errno);
    return !failed_;
}

bool AtomicFile::commit(bool durable)
{
    if (!file_) return false;
    bool ok = !failed_;
    if (ok && (std::fflush(file_) != 0 || std::ferror(file_) || (durable && ::fsync(::fileno(file_)) != 0))) {
        fail(errno);
        ok = false;
    }
    if (std::fclose(file_) != 0 && ok) {
        fail(errno);
        ok = false;
    }
    file_ = nullptr;
    if (!ok) return false;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    temporary_.clear();
    if (durable && !syncFolder(target_)) {
        fail(errno);
        return false;
    }
    return true;
}

bool AtomicFile::writeWhole(const std::string& target, const std::string& text, std::string* reason)
{
    AtomicFile file(target);
    const bool ok = file.write(text) && file.commit();
    if (!ok && reason) *reason = file.error().empty() ? "the file cannot be written" : file.error();
    return ok;
}

} // namespace io
