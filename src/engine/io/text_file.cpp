#include "engine/io/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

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
    const std::string folder = ParentFolder(path);
    const std::string base = BaseName(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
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
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "file replaced but cannot open its folder to sync", folder, errno);
        return false;
    }
    bool ok = true;
    // Some file systems cannot sync a folder at all; there is nothing more
    // that could be done for them.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        SetError(error, "file replaced but cannot sync its folder", folder, errno);
        ok = false;
    }
    if (CloseOnce(fd) != 0 && ok) {
        SetError(error, "file replaced but cannot close its folder", folder, errno);
        ok = false;
    }
    return ok;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadTextFile(const std::string& path, std::string& out, std::string* error) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open", path, errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        SetError(error, "cannot inspect", path, errno);
        CloseOnce(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, "not a regular file:", path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        CloseOnce(fd);
        return false;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read", path, errno);
            CloseOnce(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    CloseOnce(fd);
    out = std::move(text);
    return true;
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text, std::string* error,
                         bool sync) {
    std::string tempPath;
    const int fd = CreateTemporaryFile(path, tempPath, error);
    if (fd < 0) return false;

    const auto fail = [&](std::string_view what, int code) {
        SetError(error, what, tempPath, code);
        ::unlink(tempPath.c_str());
        return false;
    };
    if (!WriteAll(fd, text)) {
        const int code = errno;
        CloseOnce(fd);
        return fail("cannot write", code);
    }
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
        return false;
    }
    return !sync || SyncFolder(ParentFolder(path), error);
}

bool KeepAsideCorrupt(const std::string& path) {
    const std::string aside = path + ".corrupt";
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        const int code = errno;
        Log::Error("IO: cannot keep damaged file " + path + " aside as " + aside + ": " +
                   std::strerror(code));
        return false;
    }
    Log::Warning("IO: kept damaged file " + path + " aside as " + aside);
    return true;
}

}  // namespace engine
