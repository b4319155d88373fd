#ifndef JUDGE_ERRORS_H
#define JUDGE_ERRORS_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "compare/raw_file.h"
#include "spj/protocol/judge_error.h"

// The judge errors of the programs that judges call, and the input file that
// they are given but do not use.

using spj::fail_on_file;
using spj::judge_error;

// The input file is not used, but it must be a file that can be read: a
// judge that cannot name it, or names a folder, is misconfigured. Its first
// byte is read, which finds a folder and a file the system cannot read.
inline bool check_input_file(const char *path, judge_error *error)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        return fail_on_file(error, "cannot open the input file", path, errno);
    bool failed = getc(file) == EOF && ferror(file);
    int code = errno;
    fclose(file);
    if (failed)
        return fail_on_file(error, "cannot read the input file", path, code);
    return true;
}

// The same, without stdio, whose buffers a run that accepts would set up
// for nothing.
inline bool check_input_descriptor(const char *path, judge_error *error)
{
    int fd = raw_open(path);
    if (fd < 0)
        return fail_on_file(error, "cannot open the input file", path, errno);
    // Left open when it reads: the exit closes it, a call fewer at start-up.
    char first;
    if (raw_read(fd, &first, 1) >= 0)
        return true;
    int code = errno;
    raw_close(fd);
    return fail_on_file(error, "cannot read the input file", path, code);
}

#endif
