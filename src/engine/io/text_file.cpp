#include "engine/io/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/storage_status.h"

namespace engine {
namespace {

void SetError(std::string* error, std::string_view what, const std::string& path, int code) {
    if (error == nullptr) return;
    *error = std::string(what);
    *error += " ";
    *error += path;
    *error += ": ";
    *error += std::strerror(code);
}

// strerror's text as it reads inside a sentence: "No space left on device"
// becomes "no space left on device"; "I/O error" keeps its capitals.
std::string CauseText(int code) {
    std::string text = std::strerror(code);
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1]))) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

void SetCause(std::string* cause, std::string text) {
    if (cause != nullptr) *cause = std::move(text);
}

// Shared by creation and cleanup, which must agree on it: prefs.json gives .prefs.json.tmp- in
// front of the process id.
std::string TemporaryPrefix(const std::string& base) { return "." + base + ".tmp-"; }

std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CloseOnce(int fd) {
    // Retrying close() after EINTR may close a descriptor another thread just
    // opened, so the result is taken as it is.
    return ::close(fd);
}

// Opens a new file next to `path` whose name no other writer can be using:
// the process id, a process-wide counter and O_EXCL together make it unique.
int CreateTemporaryFile(const std::string& path, std::string& tempPath, std::string* error) {
    static std::atomic<unsigned> counter{0};
    // Same folder as the target, because rename cannot move a file across file systems.
    const std::string folder = ParentFolder(path);
    const std::string base = BaseName(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/" + TemporaryPrefix(base) + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // A taken name, such as one left by a dead process whose id was reused, moves on to the
        // next counter value; other errors end the loop.
        if (errno != EEXIST) {
            SetError(error, "cannot create temporary file", tempPath, errno);
            return -1;
        }
    }
    SetError(error, "cannot find a free temporary name for", path, EEXIST);
    return -1;
}

bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // One write may take only part of the text, so the loop continues from what was accepted.
        // Empty text makes no call and succeeds.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A zero result sets no errno, and the caller reports errno after false.
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself last through a power loss by syncing the folder entry. By now the target
// already has its new content, so false means it may not be durable, not that the old file is
// still there.
bool SyncFolder(const std::string& folder, std::string* error, std::string* cause) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "file replaced but cannot open its folder to sync", folder, errno);
        SetCause(cause, CauseText(errno));
        return false;
    }
    bool ok = true;
    // Some file systems cannot sync a folder at all; there is nothing more
    // that could be done for them.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        SetError(error, "file replaced but cannot sync its folder", folder, errno);
        SetCause(cause, CauseText(errno));
        ok = false;
    }
    if (CloseOnce(fd) != 0 && ok) {
        SetError(error, "file replaced but cannot close its folder", folder, errno);
        SetCause(cause, CauseText(errno));
        ok = false;
    }
    return ok;
}

// 1 for "<base>.corrupt", N for "<base>.corrupt.N" (N from 2), 0 for any
// other name.
long CopyNumber(const std::string& name, const std::string& base) {
    const std::string stem = base + ".corrupt";
    if (name.compare(0, stem.size(), stem) != 0) return 0;
    if (name.size() == stem.size()) return 1;
    if (name[stem.size()] != '.') return 0;
    const char* first = name.data() + stem.size() + 1;
    const char* last = name.data() + name.size();
    long number = 0;
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || end != last || number < 2 || *first == '0') return 0;
    return number;
}

// Every kept copy of `path` there now, by number.
std::vector<std::pair<long, std::string>> KeptCopies(const std::string& path) {
    std::vector<std::pair<long, std::string>> copies;
    const std::string folder = ParentFolder(path);
    const std::string base = BaseName(path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return copies;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (const long number = CopyNumber(name, base); number > 0) {
            copies.emplace_back(number, folder + "/" + name);
        }
    }
    ::closedir(dir);
    std::sort(copies.begin(), copies.end());
    return copies;
}

// The name after the highest copy there, so no earlier copy is replaced,
// whichever of them the player has since removed.
std::string NextCopyName(const std::string& path) {
    const std::vector<std::pair<long, std::string>> copies = KeptCopies(path);
    const long next = copies.empty() ? 1 : copies.back().first + 1;
    return next == 1 ? path + ".corrupt" : path + ".corrupt." + std::to_string(next);
}

// The player hears of every copy, and the oldest beyond the few kept go.
void CopyKept(const std::string& path, const std::string& aside) {
    StorageStatus::SetAside(path, BaseName(aside));
    std::vector<std::pair<long, std::string>> copies = KeptCopies(path);
    while (copies.size() > static_cast<std::size_t>(kKeptCorruptCopies)) {
        if (::unlink(copies.front().second.c_str()) == 0) {
            Log::Info("IO: removed the old copy " + copies.front().second + ", the newest " +
                      std::to_string(kKeptCorruptCopies) + " are kept");
        }
        copies.erase(copies.begin());
    }
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadTextFile(const std::string& path, std::string& out, std::string* error) {
    return ReadExistingTextFile(path, out, error) == ReadOutcome::Read;
}

ReadOutcome ReadExistingTextFile(const std::string& path, std::string& out, std::string* error,
                                 std::string* cause) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        SetError(error, "cannot open", path, code);
        SetCause(cause, CauseText(code));
        // ENOTDIR: a file stands where a folder of the path should be, so
        // nothing can be at the path itself.
        if (code != ENOENT && code != ENOTDIR) return ReadOutcome::Failed;
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0) return ReadOutcome::Missing;
        // A link to nothing may point at a drive that is not mounted now.
        SetError(error, "dangling link:", path, code);
        SetCause(cause, "it is a link to a missing file");
        return ReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        SetError(error, "cannot inspect", path, code);
        SetCause(cause, CauseText(code));
        CloseOnce(fd);
        return ReadOutcome::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        SetError(error, "not a regular file:", path, folder ? EISDIR : EINVAL);
        SetCause(cause, folder ? "it is a folder" : "it is not a regular file");
        CloseOnce(fd);
        return ReadOutcome::Failed;
    }
    // Non-blocking was only for the open; a regular file reads the same
    // either way, but the flag is not left where it could surprise.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const auto tooLarge = [&] {
        CloseOnce(fd);
        Log::Error("IO: " + path + " is larger than " + std::to_string(kMaxReadBytes >> 20) +
                   " MB, far more than any file the game writes; it is not read");
        SetError(error, "too large to be a file of the game:", path, EFBIG);
        SetCause(cause, "it is too large");
        return KeepAsideCorrupt(path) ? ReadOutcome::Missing : ReadOutcome::Failed;
    };
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes) {
        return tooLarge();
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        // The size can change while the file is read.
        if (text.size() > kMaxReadBytes) return tooLarge();
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            SetError(error, "cannot read", path, code);
            SetCause(cause, CauseText(code));
            CloseOnce(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    CloseOnce(fd);
    out = std::move(text);
    return ReadOutcome::Read;
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text, std::string* error,
                         bool sync, std::string* cause) {
    std::string tempPath;
    const int fd = CreateTemporaryFile(path, tempPath, error);
    if (fd < 0) {
        SetCause(cause, CauseText(errno));
        return false;
    }

    // Callers that close the descriptor first save errno, since close may change it. The temporary
    // file is removed on each failure reported here.
    const auto fail = [&](std::string_view what, int code) {
        SetError(error, what, tempPath, code);
        SetCause(cause, CauseText(code));
        ::unlink(tempPath.c_str());
        return false;
    };
    if (!WriteAll(fd, text)) {
        const int code = errno;
        CloseOnce(fd);
        return fail("cannot write", code);
    }
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // new name on an empty or partial file.
    if (sync && ::fsync(fd) != 0) {
        const int code = errno;
        CloseOnce(fd);
        return fail("cannot sync", code);
    }
    // Delayed write errors can surface only here.
    if (CloseOnce(fd) != 0) return fail("cannot close", errno);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(tempPath.c_str());
        SetError(error, "cannot replace", path, code);
        SetCause(cause, CauseText(code));
        return false;
    }
    return !sync || SyncFolder(ParentFolder(path), error, cause);
}

int RemoveOrphanedTemporaryFiles(const std::string& path) {
    const std::string folder = ParentFolder(path);
    const std::string base = BaseName(path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // The temporary of the file itself, ".<base>.tmp-", or of one of its
        // kept copies, ".<base>.corrupt[.N].tmp-".
        const std::size_t tmp = name.rfind(".tmp-");
        if (tmp == std::string_view::npos || name.size() < base.size() + 1 || name[0] != '.' ||
            name.substr(1, base.size()) != base) {
            continue;
        }
        const std::string_view copy = name.substr(1 + base.size(), tmp - 1 - base.size());
        if (!copy.empty() && CopyNumber(std::string(base) + std::string(copy), base) == 0) continue;
        // The rest is "<pid>-<counter>", as CreateTemporaryFile makes it.
        const std::string_view rest = name.substr(tmp + 5);
        long pid = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (ec != std::errc() || pid <= 0 || pid > INT_MAX || pid == self) continue;
        const std::string_view counter = rest.substr(static_cast<std::size_t>(end - rest.data()));
        if (counter.size() < 2 || counter[0] != '-' ||
            counter.find_first_not_of("0123456789", 1) != std::string_view::npos) {
            continue;
        }
        // EPERM means the process exists under another user: leave its file.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string full = folder + "/" + std::string(name);
        struct stat info {};
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) {
        Log::Warning("IO: removed " + std::to_string(removed) + " temporary " +
                     (removed == 1 ? "file" : "files") + " of " + path +
                     " left by a game that was stopped while saving");
    }
    return removed;
}

bool KeepCopyAsCorrupt(const std::string& path, std::string_view text, std::string* cause) {
    // A start that finds the same damage again (the run before ended before
    // its first good save) has its copy already.
    const std::vector<std::pair<long, std::string>> copies = KeptCopies(path);
    if (!copies.empty()) {
        struct stat info {};
        std::string newest;
        if (::stat(copies.back().second.c_str(), &info) == 0 &&
            static_cast<std::uint64_t>(info.st_size) == text.size() &&
            ReadTextFile(copies.back().second, newest, nullptr) && newest == text) {
            Log::Warning("IO: damaged file " + path + " is kept as " + copies.back().second +
                         " already");
            StorageStatus::SetAside(path, BaseName(copies.back().second));
            return true;
        }
    }
    const std::string aside = NextCopyName(path);
    std::string error;
    if (!WriteTextFileAtomic(aside, text, &error, true, cause)) {
        Log::Error("IO: cannot keep a copy of damaged file " + path + " as " + aside + ": " +
                   error);
        return false;
    }
    Log::Warning("IO: kept a copy of damaged file " + path + " as " + aside);
    CopyKept(path, aside);
    return true;
}

bool KeepAsideCorrupt(const std::string& path) {
    const std::string aside = NextCopyName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        const int code = errno;
        Log::Error("IO: cannot keep damaged file " + path + " aside as " + aside + ": " +
                   std::strerror(code));
        return false;
    }
    Log::Warning("IO: kept damaged file " + path + " aside as " + aside);
    CopyKept(path, aside);
    return true;
}

}  // namespace engine
