#ifndef RAW_FILE_H
#define RAW_FILE_H

#include <errno.h>
#include <fcntl.h>
#include <stddef.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// Files read as the bytes they hold, through the system's descriptors:
// POSIX's calls, or the C runtime's on Windows, where a file opened without
// _O_BINARY would lose the CR of each CR LF and end at the first Ctrl-Z.

inline int raw_open(const char *path)
{
#ifdef _WIN32
    return _open(path, _O_RDONLY | _O_BINARY);
#else
    return open(path, O_RDONLY);
#endif
}

// Up to `size` bytes; 0 at the end, -1 with errno on an error.
inline long raw_read(int fd, void *buffer, size_t size)
{
    long n;
    do {
#ifdef _WIN32
        n = _read(fd, buffer, (unsigned)size);
#else
        n = (long)read(fd, buffer, size);
#endif
    } while (n < 0 && errno == EINTR);
    return n;
}

inline void raw_close(int fd)
{
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}

#endif
