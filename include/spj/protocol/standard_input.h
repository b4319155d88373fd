#ifndef SPJ_PROTOCOL_STANDARD_INPUT_H
#define SPJ_PROTOCOL_STANDARD_INPUT_H

#include <errno.h>
#include <stdio.h>
#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#endif

#include "spj/protocol/judge_error.h"

// A program that reads what it judges from standard input, started with
// standard input closed: the harness failed, not the team. It must be seen
// before any file is opened, for the system would give the first one
// descriptor 0, and that file would be read as standard input.

namespace spj {

inline bool standard_input_open()
{
#ifdef _WIN32
    return _get_osfhandle(0) >= 0;
#else
    return fcntl(0, F_GETFD) != -1 || errno != EBADF;
#endif
}

// False, with the reason, where standard input, which holds `what` ("the
// team output"), is closed: as standard_input_open() finds, or as `open`
// says where the caller has looked already.
inline bool check_standard_input(const char *what, judge_error *error, int open = -1)
{
    if (open < 0 ? standard_input_open() : open != 0)
        return true;
    snprintf(error->reason, sizeof error->reason, "%s on standard input cannot be read: standard input is closed",
             what);
    return false;
}

} // namespace spj

#endif
