#ifndef CMS_PROTOCOL_H
#define CMS_PROTOCOL_H

#include <stdio.h>

#include "judges/judge_errors.h"

// What CMS's checker protocol shares between the programs that speak it:
// the mark of the lines only admins see, and a judge error, which CMS takes
// for a failed evaluation.

const char cms_admin_lead[] = "ADMIN_MESSAGE: ";

// "PROGRAM: judge error" for the contestant's line, the reason once for the
// admins, and exit status 1.
inline int cms_judge_error(const char *program, const judge_error &error)
{
    fprintf(stderr, "%s: judge error\n%s%s: judge error: %s\n", program, cms_admin_lead, program, error.reason);
    return 1;
}

#endif
