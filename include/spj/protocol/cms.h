#ifndef SPJ_PROTOCOL_CMS_H
#define SPJ_PROTOCOL_CMS_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "spj/protocol/judge_error.h"

// CMS's checker protocol: the outcome, a fraction from 0.0 to 1.0, on
// standard output; on standard error the contestant's message, one of CMS's
// "translate:success", "translate:partial" or "translate:wrong" (or a text
// of the checker's own), then lines that only admins see.

namespace spj {

const char cms_admin_lead[] = "ADMIN_MESSAGE: ";

const char cms_success[] = "translate:success", cms_partial[] = "translate:partial", cms_wrong[] = "translate:wrong";

// The outcome ("1.0", "0.5", "0.0") on standard output, then the
// contestant's line on standard error; false, with the reason, when the
// outcome cannot be written, which CMS would read as no outcome at all.
inline bool write_cms_outcome(const char *outcome, const char *contestant_line, judge_error *error)
{
    fputs(outcome, stdout);
    fputc('\n', stdout);
    if (fflush(stdout) != 0 || ferror(stdout)) {
        snprintf(error->reason, sizeof error->reason, "cannot write the outcome to standard output: %s",
                 strerror(errno));
        return false;
    }
    // One write, as standard error is unbuffered.
    char line[128];
    size_t length = strlen(contestant_line);
    if (length < sizeof line) {
        memcpy(line, contestant_line, length);
        line[length] = '\n';
        fwrite(line, 1, length + 1, stderr);
    } else {
        fprintf(stderr, "%s\n", contestant_line);
    }
    return true;
}

// "PROGRAM: judge error" for the contestant's line, the reason once for the
// admins, and exit status 1, which CMS takes for a failed evaluation.
inline int cms_judge_error(const char *program, const judge_error &error)
{
    fprintf(stderr, "%s: judge error\n%s%s: judge error: %s\n", program, cms_admin_lead, program, error.reason);
    return 1;
}

} // namespace spj

#endif
