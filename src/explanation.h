#ifndef EXPLANATION_H
#define EXPLANATION_H

#include <math.h>
#include <stdio.h>

#include "report_lines.h"
#include "token_reader.h"
#include "verdict_loop.h"

// Runs the checker's verdict loop over a token reader, keeping every value it
// read with its token, and writes the report that says why the verdict is
// what it is.

// One value read; rows[i] is the value at position i.
struct explanation_row {
    token_text token;
    int read;      // what the read returned: 1 when it converted a value
    double value;  // when it did
    double share;  // its error as a share of its bound
    bool accepted;
};

struct explanation {
    const char *source;  // what the input is, for a report: "standard input"
    token_reader reader;
    explanation_row rows[answer_count];
    int rows_read;
    verdict result;  // the checker's
};

// Reads the value at the next position into its row.
inline int explanation_read(explanation *e, double *value)
{
    int position = e->rows_read++;
    explanation_row *row = &e->rows[position];
    row->read = token_read(&e->reader, value, &row->token);
    row->value = *value;
    row->accepted = row->read == 1 && is_accepted(*value, reference_answers[position]);
    row->share = row->read == 1 ? share_of_bound(*value, position) : NAN;
    return row->read;
}

// The checker's loop over the input; false when the input cannot be opened.
inline bool explanation_run(explanation *e, int fd, const char *source)
{
    e->source = source;
    e->rows_read = 0;
    if (!token_reader_open(&e->reader, fd))
        return false;
    e->result = run_verdict_loop([e](double *value) { return explanation_read(e, value); });
    return true;
}

inline bool explanation_accepted(const explanation *e)
{
    return e->result.accepted == answer_count;
}

inline bool row_is_end_of_input(const explanation_row &row)
{
    return row.read != 1 && row.token.length == 0;
}

inline void write_rejection(FILE *out, const explanation *e)
{
    int position = e->result.accepted;
    const explanation_row &row = e->rows[position];
    if (row_is_end_of_input(row)) {
        fputs("WA: ", out);
        write_end_of_input(out, e->source, e->reader.read_failed, position);
        return;
    }
    write_token_at(out, "WA at ", position, row.token);
    write_rejection_reason(out, row.read, row.value);
    fputc('\n', out);
    if (row.read == 1 && isfinite(row.value)) {
        write_comparison(out, row.value, position);
        fprintf(out, "  the error is %.9g times the bound\n", row.share);
    }
}

// The accepted value that uses the largest share of its bound; of equal
// shares, the first.
inline int tightest_position(const explanation *e)
{
    int tightest = 0;
    for (int position = 1; position < answer_count; position++)
        if (e->rows[position].share > e->rows[tightest].share)
            tightest = position;
    return tightest;
}

inline void write_acceptance(FILE *out, const explanation *e)
{
    fprintf(out, "AC: all %d values are within tolerance\n", answer_count);
    int position = tightest_position(e);
    const explanation_row &row = e->rows[position];
    if (row.share == 0) {
        fputs("  every value equals its reference\n", out);
        return;
    }
    write_token_at(out, "  tightest   ", position, row.token);
    fprintf(out, ", %.9g%% of its bound\n", 100 * row.share);
    write_comparison(out, row.value, position);
}

// The report, ending with the checker's verdict word on a line of its own.
inline void write_report(FILE *out, const explanation *e)
{
    if (explanation_accepted(e))
        write_acceptance(out, e);
    else
        write_rejection(out, e);
    fputs(explanation_accepted(e) ? "AC\n" : "WA\n", out);
}

#endif
