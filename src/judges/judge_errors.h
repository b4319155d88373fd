#ifndef JUDGE_ERRORS_H
#define JUDGE_ERRORS_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "compare/raw_file.h"
#include "readers/token_text.h"

// The judge errors of the programs that judges call, and the input file that
// they are given but do not read.

// The text of a one-line reason, without a line break.
struct judge_error {
    char reason[512];
};

// Sets `error` to "what PATH: the system's reason" and returns false.
inline bool fail_on_file(judge_error *error, const char *what, const char *path, int code)
{
    char escaped[256];
    escape_bytes(path, strlen(path), escaped, sizeof escaped);
    snprintf(error->reason, sizeof error->reason, "%s %s: %s", what, escaped, strerror(code));
    return false;
}

// The input file is not read, but it must be there: a judge that cannot name
// it is misconfigured.
inline bool check_input_file(const char *path, judge_error *error)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        return fail_on_file(error, "cannot open the input file", path, errno);
    fclose(file);
    return true;
}

// The input file is not read, but it must be there; opened without stdio,
// whose buffers a run that accepts would set up for nothing.
inline bool check_input_descriptor(const char *path, judge_error *error)
{
    int fd = raw_open(path);
    if (fd < 0)
        return fail_on_file(error, "cannot open the input file", path, errno);
    raw_close(fd);
    return true;
}

#endif
