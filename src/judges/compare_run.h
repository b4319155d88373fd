#ifndef COMPARE_RUN_H
#define COMPARE_RUN_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "compare/comparison.h"
#include "compare/raw_file.h"
#include "judges/judge_errors.h"
#include "judges/startup_data.h"

// One run of the compare engine on an answer file and a team output, as
// every program built on it does it: the run, its judge errors, and the
// flags that a build fixes for judges that pass none.

// Why a float token could not be decided, naming what was too long.
inline void write_undecided_reason(const comparison *c, char *reason, size_t size)
{
    long long token = c->tokens + 1;
    const compare_options &o = c->options;
    undecided_cause cause = why_undecided(c);
    switch (cause) {
    case undecided_by_exponent:
        snprintf(reason, size, "token %lld: an exponent has more than %d digits, and the comparison depends on its value",
                 token, exponent_decimal_digits);
        return;
    case undecided_by_answer:
        snprintf(reason, size,
                 "token %lld: the answer has more than %d significant digits, and the comparison depends on the rest "
                 "of them",
                 token, numeral_digits);
        return;
    case undecided_by_absolute:
    case undecided_by_relative:
        snprintf(reason, size,
                 "token %lld: the value of %s has more than %d significant digits, and the comparison depends on the "
                 "rest of them",
                 token, cause == undecided_by_absolute ? o.absolute_name : o.relative_name, numeral_digits);
        return;
    case undecided_by_team:
        snprintf(reason, size,
                 "token %lld: the answer and the tolerances need more than %d significant digits of the team's value "
                 "to decide it",
                 token, numeral_digits);
        return;
    }
}

// Compares the team output on team_fd, read from team_path (null for
// standard input; team_what names it in a reason), with the answer file;
// false, with the reason, on a judge error. The verdict is then c->kind.
inline bool compare_answer_file(comparison *c, const char *answer_path, int team_fd, const char *team_path,
                                const char *team_what, judge_error *error)
{
    int answer = raw_open(answer_path);
    if (answer < 0)
        return fail_on_file(error, "cannot open the answer file", answer_path, errno);
    stream_open(&c->answer, answer);
    stream_open(&c->team, team_fd);
    run_comparison(c);
    if (c->answer.failed)
        return fail_on_file(error, "cannot read the answer file", answer_path, c->answer.error);
    if (c->team.failed && team_path)
        return fail_on_file(error, team_what, team_path, c->team.error);
    if (c->team.failed) {
        snprintf(error->reason, sizeof error->reason, "the team output on standard input cannot be read");
        return false;
    }
    if (c->undecidable) {
        write_undecided_reason(c, error->reason, sizeof error->reason);
        return false;
    }
    return true;
}

// The flags a build fixed (SPJ_COMPARE_FLAGS), read as SPJ-compare reads
// its arguments: words apart at spaces. A list too long for the room kept
// for it is refused, never cut.
inline bool parse_fixed_flags(const char *flags, compare_options *o, judge_error *error)
{
    // Kept: the options point into the words. Where the layout places
    // them, a short list of flags lies on a page start-up touches anyway.
    SPJ_STARTUP_DATA static struct {
        char *argv[32];  // a list of more than 6 repeats a flag
        char words[4096];
    } fixed;
    const int most_words = (int)(sizeof fixed.argv / sizeof *fixed.argv);
    size_t length = strnlen(flags, sizeof fixed.words);
    if (length == sizeof fixed.words) {
        snprintf(error->reason, sizeof error->reason, "the flags are longer than %d bytes",
                 (int)sizeof fixed.words - 1);
        return false;
    }
    memcpy(fixed.words, flags, length + 1);
    int argc = 0;
    for (char *p = fixed.words; *p;) {
        while (*p == ' ')
            *p++ = '\0';
        if (!*p)
            break;
        if (argc == most_words) {
            snprintf(error->reason, sizeof error->reason, "the flags have more than %d words", most_words);
            return false;
        }
        fixed.argv[argc++] = p;
        while (*p && *p != ' ')
            p++;
    }
    return parse_compare_options(argc, fixed.argv, 0, o, error->reason, sizeof error->reason);
}

#endif
