#ifndef JUDGE_FILES_H
#define JUDGE_FILES_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "rule/acceptance_rule.h"
#include "reference_answers.h"
#include "readers/file_reader.h"
#include "readers/plural.h"
#include "judges/judge_errors.h"

// The answer file a judge passes the adapters, checked against the answers
// built in.

// The answers are built in, so an empty answer file is fine; one that holds
// numerals must hold this problem's answers, or the checker is attached to
// another problem and would reject everyone.
//
// Whether the file holds only white space, or the 200 reference answers (each
// accepted by the rule) and then only white space. Read with "%lf", as the
// contestant's values are.
inline bool check_answer_file(const char *path, judge_error *error)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        return fail_on_file(error, "cannot open the answer file", path, errno);
    file_reader reader = {file, -1, -1, false, {}};
    int count = 0, read = 1;
    double value;
    for (; count < answer_count; count++) {
        read = file_read(&reader, &value);
        if (read != 1 || !is_accepted(value, reference_answers[count]))
            break;
    }
    bool ended = read == EOF || (count == answer_count && !skip_blanks(file));
    bool failed = ferror(file) != 0;
    int code = errno;
    fclose(file);
    if (failed)
        return fail_on_file(error, "cannot read the answer file", path, code);
    if (ended && (count == 0 || count == answer_count))
        return true;
    int used;
    if (ended)
        used = snprintf(error->reason, sizeof error->reason, "the answer file ends after %d %s", count,
                        plural(count, "value", "values"));
    else if (count == answer_count)
        used = snprintf(error->reason, sizeof error->reason, "the answer file holds more than %d values", count);
    else if (read != 1)
        used = snprintf(error->reason, sizeof error->reason, "value %d of the answer file is not a number", count + 1);
    else
        used = snprintf(error->reason, sizeof error->reason, "value %d of the answer file is not this problem's",
                        count + 1);
    snprintf(error->reason + used, sizeof error->reason - (size_t)used,
             "; pass an empty file or this problem's %d answers, which are built into the checker", answer_count);
    return false;
}

#endif
