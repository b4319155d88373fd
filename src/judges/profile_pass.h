#ifndef PROFILE_PASS_H
#define PROFILE_PASS_H

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "compare/comparison.h"
#include "judges/compare_run.h"

// The error profile that SPJ-compare draws on a rejection, taken only when
// it is drawn: where the team output is a regular file, the comparison runs
// without it, and a rejection reads both files again from their starts with
// the profile kept. An accepted run, the usual one, never computes a share.
// Where the team output cannot be read twice (a pipe, a terminal), the one
// pass keeps the profile as it goes. The two ways give the same bytes.

// What the team output on standard input is, from one look before any file
// is opened: whether the descriptor is open at all, and a regular file.
struct team_input {
    bool open, regular;
};

inline team_input look_at_team_input(int fd)
{
    struct stat status;
    if (fstat(fd, &status) == 0)
        return team_input{true, S_ISREG(status.st_mode)};
    return team_input{errno != EBADF, false};
}

// Whether the team output on `fd` can be read again from where it stands
// now, at *start.
inline bool team_output_rereadable(int fd, const team_input &team, off_t *start)
{
    if (!team.regular)
        return false;
    *start = lseek(fd, 0, SEEK_CUR);
    return *start >= 0;
}

// The same comparison again from both files' starts, the profile kept this
// time; false, with the reason, where it cannot be read again or does not
// come to the same decision (the files changed under it).
inline bool take_profile_again(comparison *c, const char *answer_path, int team_fd, off_t team_start,
                               judge_error *error)
{
    rejection kind = c->kind;
    long long tokens = c->tokens;
    raw_close(c->answer.fd);
    if (lseek(team_fd, team_start, SEEK_SET) != team_start) {
        snprintf(error->reason, sizeof error->reason, "the team output on standard input cannot be read again");
        return false;
    }
    memset(&c->profile, 0, sizeof c->profile);
    c->keep_profile = true;
    if (!compare_answer_file(c, answer_path, team_fd, nullptr, nullptr, error))
        return false;
    if (c->kind != kind || c->tokens != tokens) {
        snprintf(error->reason, sizeof error->reason,
                 "the answer file or the team output changed while it was read");
        return false;
    }
    return true;
}

#endif
