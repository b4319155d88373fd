#ifndef ANSWER_PROFILE_H
#define ANSWER_PROFILE_H

#include <math.h>
#include <stdio.h>

#include "readers/plural.h"
#include "reports/error_profile.h"
#include "reports/explanation.h"

// The error profile of the values the checker read, as SPJ-explain and
// SPJ-icpc draw it.

inline void write_error_profile(FILE *out, const explanation *e)
{
    static profile_mark marks[answer_count];
    long long count = 0;
    int values = 0;
    for (int position = 0; position < e->rows_read; position++) {
        const explanation_row &row = e->rows[position];
        if (row.read != 1)
            continue;
        values++;
        profile_mark &m = marks[count++];
        m.position = position;
        m.finite = isfinite(row.value);
        m.log_share = row.share > 0 ? log10(row.share) : -HUGE_VAL;
        m.accepted = row.accepted;
        char token[4 * token_keep + 1], share[40];
        escape_bytes(row.token.text, (size_t)row.token.kept, token, sizeof token);
        format_share(row, share, sizeof share);
        snprintf(m.tooltip, sizeof m.tooltip, "position %d: %s, error/bound %s, %s", position, token, share,
                 row_result(row));
    }
    char title[160], subtitle[64];
    if (explanation_accepted(e))
        snprintf(title, sizeof title, "AC: all %d values are within tolerance", answer_count);
    else if (row_is_end_of_input(e->rows[e->result.accepted]))
        snprintf(title, sizeof title, "WA: the input ended after %d %s", e->result.accepted,
                 plural(e->result.accepted, "value", "values"));
    else
        snprintf(title, sizeof title, "WA: first rejected value %d of %d (position %d)", e->result.accepted + 1,
                 answer_count, e->result.accepted);
    snprintf(subtitle, sizeof subtitle, "%d %s read", values, plural(values, "value", "values"));
    profile_picture picture = {title, subtitle, answer_count, 0, "position", marks, count};
    write_profile_picture(out, &picture);
}

#endif
