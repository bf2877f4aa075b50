#include "tools/render/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vantrel::render {

namespace {

#ifdef _WIN32
constexpr int kOpenFlags = O_RDWR | O_CREAT | O_EXCL | O_BINARY;
int64_t seekFd(int fd, int64_t offset, int whence) { return _lseeki64(fd, offset, whence); }
int syncFd(int fd) { return _commit(fd); }
#else
constexpr int kOpenFlags = O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC;
int64_t seekFd(int fd, int64_t offset, int whence) { return lseek(fd, static_cast<off_t>(offset), whence); }
int syncFd(int fd) { return fsync(fd); }
#endif

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool OutputFile::failWith(const std::string& what) {
    if (reason.empty()) reason = "cannot write " + finalPath + ": " + what;
    return false;
}

bool OutputFile::create(const std::string& path, std::string& error) {
    finalPath = path;
    const std::string folder = folderOf(path);
    std::random_device random;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        const std::string candidate = folder + "/." + nameOf(path) + ".vantrel-" + suffix;
        fd = ::open(candidate.c_str(), kOpenFlags, 0600);
        if (fd >= 0)
            temporaryPath = candidate;
        else if (errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = "cannot create a file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool OutputFile::write(const void* data, int64_t size) {
    if (fd < 0) return failWith("the file is not open");
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const unsigned chunk = static_cast<unsigned>(size > (1 << 30) ? (1 << 30) : size);
        const auto written = ::write(fd, bytes, chunk);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return failWith(written < 0 ? std::strerror(errno) : "nothing written");
        bytes += written;
        size -= written;
    }
    return true;
}

int64_t OutputFile::read(void* data, int64_t size) {
    if (fd < 0) return -1;
    for (;;) {
        const auto got = ::read(fd, data, static_cast<unsigned>(size));
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
}

int64_t OutputFile::seek(int64_t offset, int whence) { return fd < 0 ? -1 : seekFd(fd, offset, whence); }

int64_t OutputFile::tell() { return seek(0, SEEK_CUR); }

int64_t OutputFile::length() {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

bool OutputFile::finish() {
    if (fd < 0) return failWith("the file is not open");
    if (!reason.empty()) return false;
    if (syncFd(fd) != 0) return failWith(std::strerror(errno));
#ifndef _WIN32
    struct stat old {};
    mode_t mode = 0;
    if (stat(finalPath.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) return failWith(std::strerror(errno));
#endif
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return failWith(std::strerror(errno));
    return true;
}

bool OutputFile::install(bool& replaced) {
    if (temporaryPath.empty() || fd >= 0) return failWith("the file is not finished");
#ifdef _WIN32
    replaced = GetFileAttributesA(finalPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!MoveFileExA(temporaryPath.c_str(), finalPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failWith("the rename failed (error " + std::to_string(GetLastError()) + ")");
#else
    struct stat old {};
    replaced = stat(finalPath.c_str(), &old) == 0;
    if (std::rename(temporaryPath.c_str(), finalPath.c_str()) != 0) return failWith(std::strerror(errno));
    // The rename itself reaches the disk with the folder's entry.
    const int folder = ::open(folderOf(finalPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
#endif
    temporaryPath.clear();
    return true;
}

void OutputFile::discard() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temporaryPath.empty()) {
        std::remove(temporaryPath.c_str());
        temporaryPath.clear();
    }
}

}  // namespace vantrel::render
