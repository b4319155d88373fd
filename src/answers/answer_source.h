#ifndef ANSWER_SOURCE_H
#define ANSWER_SOURCE_H

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "answers/answer_file.h"
#include "answers/answer_job.h"
#include "answers/regular_file.h"
#include "compare/raw_file.h"

// Where the passes over an answer file read it from. A regular file is
// opened at each pass, and its size is known before it is read. Any other
// file given on the command line (a pipe, /dev/stdin, a FIFO, a device) is
// read once, before the first pass, into a temporary file that the passes
// read again, so that it is judged as the same bytes on disk would be; what
// passes answer_size_limit is refused, not judged in part. A package's
// files are never opened before their type is known to be a regular file,
// so that a FIFO among them is named, never waited on.

// Writes all of `size` bytes; false with errno set.
inline bool write_all(int fd, const char *bytes, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= (size_t)n;
    }
    return true;
}

// A temporary file, removed from its folder at once, and a second reading
// of it; false with errno set.
inline bool make_spool(int *copy, int *again)
{
    const char *folder = getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/SPJ-answers-XXXXXX";
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    *copy = mkstemp(path.data());
    if (*copy < 0)
        return false;
    *again = open(path.data(), O_RDONLY | O_CLOEXEC);
    int code = errno;
    unlink(path.data());
    if (*again < 0) {
        close(*copy);
        errno = code;
        return false;
    }
    return true;
}

// Reads the stream on `in` to its end into a spool for the job; false, with
// the reason, where it cannot be read, the copy cannot be kept, or it holds
// more than answer_size_limit bytes.
inline bool spool_stream(int in, answer_job *job, std::string *error)
{
    int copy, again;
    if (!make_spool(&copy, &again)) {
        *error = "cannot keep a copy of " + job->shown + " to read it again: " + strerror(errno);
        return false;
    }
    static char block[1 << 16];
    long long total = 0;
    for (;;) {
        long n = raw_read(in, block, sizeof block);
        if (n == 0)
            break;
        if (n < 0)
            *error = "cannot read " + job->shown + ": " + strerror(errno);
        else if ((total += n) > answer_size_limit)
            *error = too_long_reason(job->shown, answer_size_limit, "an answer file");
        else if (!write_all(copy, block, (size_t)n))
            *error = "cannot keep a copy of " + job->shown + " to read it again: " + strerror(errno);
        else
            continue;
        close(copy);
        close(again);
        return false;
    }
    job->spool = copy;
    job->spool_again = again;
    return true;
}

// Makes a job's file ready for the passes: a regular file is checked, any
// other file given on the command line is read into a spool, and a folder,
// or a package's file that is not a regular file, is refused with the
// reason.
inline bool open_answer_source(answer_job *job, std::string *error)
{
    struct stat status;
    if (stat(job->path.c_str(), &status) != 0) {
        *error = "cannot read " + job->shown + ": " + strerror(errno);
        return false;
    }
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) || !job->may_stream) {
        int fd = open_regular_file(job->path, job->shown, answer_size_limit, "an answer file", error);
        if (fd >= 0)
            raw_close(fd);
        return fd >= 0;
    }
    // A FIFO waits here for its writer, as any reader of it does.
    int in = open(job->path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (in < 0) {
        *error = "cannot read " + job->shown + ": " + strerror(errno);
        return false;
    }
    bool spooled = spool_stream(in, job, error);
    raw_close(in);
    return spooled;
}

inline void close_answer_source(answer_job *job)
{
    for (int *fd : {&job->spool, &job->spool_again})
        if (*fd >= 0) {
            raw_close(*fd);
            *fd = -1;
        }
}

// A job's file opened for one pass, or for the second reading the
// validator's run against itself takes.
struct pass_file {
    int fd;
    bool owned;  // opened for this pass, closed after it
};

inline bool open_pass(const answer_job &job, bool second, pass_file *file, std::string *error)
{
    if (job.spool >= 0) {
        file->fd = second ? job.spool_again : job.spool;
        file->owned = false;
        if (lseek(file->fd, 0, SEEK_SET) == 0)
            return true;
        *error = "cannot read " + job.shown + " again: " + strerror(errno);
        return false;
    }
    file->fd = open_regular_file(job.path, job.shown, answer_size_limit, "an answer file", error);
    file->owned = true;
    return file->fd >= 0;
}

inline void close_pass(pass_file *file)
{
    if (file->owned && file->fd >= 0)
        raw_close(file->fd);
    file->fd = -1;
}

#endif
