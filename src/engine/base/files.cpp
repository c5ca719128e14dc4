#include "engine/base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace Engine::Files {
namespace {

void SetError(std::string* error, std::string text)
{
    if (error != nullptr) {
        *error = std::move(text);
    }
}

std::string ErrnoText(const std::string& what, const std::filesystem::path& path)
{
    return what + " " + path.string() + ": " + std::strerror(errno);
}

constexpr std::string_view TemporaryMark = ".tmp-";

// The name is unique within the process and across processes, so two writers never share a temporary file. It names
// its writer's process, so that a later write can tell a dead writer's file from one being written.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path)
{
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary.replace_filename("." + path.filename().string() + std::string(TemporaryMark) +
                               std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    return temporary;
}

/// The process id in a temporary name of `TemporaryNameFor`, or nothing for any other name.
std::optional<pid_t> WriterOf(std::string_view name)
{
    const std::size_t mark = name.rfind(TemporaryMark);
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    std::string_view rest = name.substr(mark + TemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) {
        return std::nullopt;
    }
    const std::string_view counter = rest.substr(dash + 1);
    if (counter.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    pid_t pid = 0;
    const auto [end, failure] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (failure != std::errc() || end != rest.data() + dash || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// A process killed inside a write leaves its temporary file, which nothing else would ever remove. Only a writer that
// no longer exists is swept: another process on the same folder (two clients may share one) may be writing now, and
// so may another thread of this one. A writer holds a lock on its temporary file, which the system drops when the
// writer dies: a process id alone cannot tell, since a client in another container or on another machine sharing the
// folder has an id that names nobody here.
void RemoveDeadTemporaries(const std::filesystem::path& folder)
{
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> writer = WriterOf(entry->d_name);
        if (!writer || *writer == self || ::kill(*writer, 0) == 0 || errno != ESRCH) {
            continue;
        }
        // Opened for writing because a network file system grants an exclusive lock only on such a descriptor.
        const int fd = ::openat(::dirfd(listing), entry->d_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(listing);
}

/// Creates and locks a new temporary file for `path`; -1 with errno set when it cannot. The lock is taken after the
/// file exists, so a sweep may remove the file in between: the name is then checked and a fresh one tried.
int CreateLockedTemporary(const std::filesystem::path& path, std::filesystem::path& temporary)
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = TemporaryNameFor(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            return -1;
        }
        struct stat opened{};
        struct stat named{};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 && ::stat(temporary.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            return fd;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Without this the rename itself may be lost in a power cut, leaving the old content after a save that reported
// success.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> Read(const std::filesystem::path& path, std::string* error)
{
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        SetError(error, "cannot read " + path.string() + ": it is a folder");
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", path));
        return std::nullopt;
    }
    // Read in large blocks, sized by the file where it tells its size: a stream taken a character at a time
    // costs more than the disk for a font or a model.
    struct stat status{};
    const bool sized = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    constexpr std::size_t kBlock = 64 * 1024;
    // One byte past the told size, so that the read that finds the end needs no larger buffer.
    std::string bytes(sized ? static_cast<std::size_t>(status.st_size) + 1 : kBlock, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // A file that grew since it told its size, or one that tells none, is read on to its end.
            bytes.resize(bytes.size() + std::max(kBlock, bytes.size() / 2));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            SetError(error, ErrnoText("cannot read", path));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error)
{
    RemoveDeadTemporaries(path.parent_path());
    std::filesystem::path temporary;
    const int fd = CreateLockedTemporary(path, temporary);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temporary));
        return false;
    }
    // The lock lives as long as any descriptor of the file: this one keeps it until the rename is done.
    const int lock = ::dup(fd);
    // A replaced file keeps its permissions, so one the user made private stays private.
    struct stat existing{};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    bool ok = lock >= 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::string failure = ok ? std::string() : ErrnoText("cannot write", temporary);
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText("cannot write", temporary);
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = ErrnoText("cannot replace", path);
    }
    if (!ok) {
        SetError(error, failure);
        ::unlink(temporary.c_str());
    }
    if (lock >= 0) {
        ::close(lock);
    }
    if (!ok) {
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

std::vector<std::filesystem::path> List(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> entries;
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool CreateFolders(const std::filesystem::path& folder, std::string* error)
{
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (std::filesystem::is_directory(folder)) {
        return true;
    }
    SetError(error, "cannot create the folder " + folder.string() + ": " +
                        (code ? code.message() : std::string("a file of that name exists")));
    return false;
}

} // namespace Engine::Files
