#ifndef REGULAR_FILE_H
#define REGULAR_FILE_H

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "compare/raw_file.h"

// A file of a package, opened only once it is known to be a regular file of
// a bounded size: a FIFO, a device or a folder where a file should be is
// named, never opened to wait on.

// What a file is, for a message, where it is not a regular file.
inline const char *file_type_name(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    return "not a regular file";
}

inline std::string too_long_reason(const std::string &shown, long long limit, const char *what)
{
    return shown + " holds more than " + std::to_string(limit) + " bytes (" + std::to_string(limit >> 20) +
           " MiB), the most SPJ-answers reads of " + what;
}

// Opens a file that must be a regular file of at most `limit` bytes: its
// type is looked at before it is opened, and again once it is (without
// waiting, should it have become a FIFO); -1, with the reason.
inline int open_regular_file(const std::string &path, const std::string &shown, long long limit, const char *what,
                             std::string *error)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        *error = "cannot read " + shown + ": " + strerror(errno);
        return -1;
    }
    int fd = S_ISREG(status.st_mode) ? open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -2;
    if (fd == -1) {
        *error = "cannot read " + shown + ": " + strerror(errno);
        return -1;
    }
    if (fd >= 0 && fstat(fd, &status) != 0) {
        *error = "cannot read " + shown + ": " + strerror(errno);
        close(fd);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = shown + " is " + file_type_name(status.st_mode) + ", not " + what;
        if (fd >= 0)
            close(fd);
        return -1;
    }
    if ((long long)status.st_size > limit) {
        *error = too_long_reason(shown, limit, what);
        close(fd);
        return -1;
    }
    // A regular file's reads never wait: the flag only kept the open from it.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads a whole regular file of at most `limit` bytes into *bytes; false,
// with the reason.
inline bool read_regular_file(const std::string &path, const std::string &shown, long long limit, const char *what,
                              std::string *bytes, std::string *error)
{
    int fd = open_regular_file(path, shown, limit, what, error);
    if (fd < 0)
        return false;
    bytes->clear();
    char block[1 << 14];
    long n;
    while ((n = raw_read(fd, block, sizeof block)) > 0 && (long long)(bytes->size() + (size_t)n) <= limit)
        bytes->append(block, (size_t)n);
    int code = errno;
    raw_close(fd);
    if (n < 0)
        *error = "cannot read " + shown + ": " + strerror(code);
    else if (n > 0)
        *error = too_long_reason(shown, limit, what);
    return n == 0;
}

#endif
