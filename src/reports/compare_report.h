#ifndef COMPARE_REPORT_H
#define COMPARE_REPORT_H

#include <stdio.h>

#include "compare/comparison.h"
#include "reports/decimal_text.h"
#include "readers/plural.h"
#include "readers/token_text.h"

// What SPJ-compare tells the jury of a rejection: which token, where it
// stands in both files, both tokens as written, and for floats the error
// against each tolerance set, exactly where the numbers are short.

// A token and where it stands: "TOKEN" at line L, column C, with `gap`
// before "at".
inline void write_token_place(FILE *out, const token_record &r, const char *gap)
{
    write_token(out, r.text);
    fprintf(out, "%sat line %lld, column %lld", gap, r.line, r.column);
}

// A line of a report, after `lead`: a label, then the token and its place.
inline void write_token_line(FILE *out, const char *lead, const char *label, const token_record &r)
{
    fprintf(out, "%s  %-10s", lead, label);
    write_token_place(out, r, "  ");
    fputc('\n', out);
}

// The white-space byte that differs, or its absence, and where it stands.
inline void write_space_place(FILE *out, const space_record &r, const char *gap)
{
    if (r.byte < 0) {
        fputs("no white space", out);
    } else {
        char byte = (char)r.byte, shown[8];
        escape_bytes(&byte, 1, shown, sizeof shown);
        fprintf(out, "\"%s\"", shown);
    }
    fprintf(out, "%sat line %lld, column %lld", gap, r.line, r.column);
}

inline void write_decimal(FILE *out, const decimal_value &v)
{
    char text[exact_report_digits + 96];
    format_decimal(v, text, sizeof text);
    fputs(text, out);
}

// How the error of two float tokens stands: |s - a|, the signed difference
// for further sums, whether it could be written out, and whether digits
// past those kept make it inexact.
struct float_error {
    decimal_value error;
    const sum_accumulator *difference;
    bool alignable, rounded;
};

inline float_error float_error_of(comparison *c)
{
    static sum_accumulator difference;
    numeral_fill_digits(&c->team_value);
    numeral_fill_digits(&c->answer_value);
    float_error e;
    e.error = distance_of(&c->team_value, &c->answer_value, &difference, &e.alignable);
    e.difference = &difference;
    e.rounded = c->team_value.tail || c->answer_value.tail;
    return e;
}

// The words for how the error stands to a bound: past it by about the
// whole error (too far apart to subtract), equal to it, within it by, past
// it by.
struct excess_words {
    const char *whole, *equal, *within, *exceeded;
};

inline void write_excess(FILE *out, const float_error &e, const bound_value &bound, const excess_words &words)
{
    if (!e.alignable) {
        fputs(words.whole, out);
        return;
    }
    decimal_value excess = excess_of(e.difference, e.rounded, bound);
    if (excess.count == 0 && !excess.huge) {
        fputs(words.equal, out);
        return;
    }
    fputs(excess.negative ? words.within : words.exceeded, out);
    excess.negative = false;
    write_decimal(out, excess);
}

// One tolerance's line: the bound, whether the error is within it, and by
// how much it is exceeded.
inline void write_tolerance_line(FILE *out, const char *lead, const char *label, const char *argument,
                                 const char *value, const bound_value &bound, const float_error &e, bool relative)
{
    fprintf(out, "%s  %-10s", lead, label);
    decimal_value b = decimal_from_digits(bound.digits, bound.count, bound.last, false, bound.tail);
    fputs(relative ? "bound |answer| x " : "bound ", out);
    if (relative)
        fprintf(out, "%s = ", value);
    write_decimal(out, b);
    fprintf(out, " (%s %s)", argument, value);
    write_excess(out, e, bound,
                 {": exceeded by about the whole error", ": the error equals it", ": within it by ", ": exceeded by "});
    fputc('\n', out);
}

inline void write_float_details(FILE *out, const char *lead, comparison *c)
{
    float_error e = float_error_of(c);
    const numeral *a = &c->answer_value;
    fprintf(out, "%s  error     |team - answer| = ", lead);
    write_decimal(out, e.error);
    fputc('\n', out);
    if (!numeral_is_zero(a) && e.error.count > 0 && e.alignable) {
        static uint8_t error_digits[sum_digits];
        sum_term t = term_of_sum(e.difference, error_digits, 1);
        long long e_last, a_last;
        if (exponent_small(t.last, &e_last) && exponent_small(a->last, &a_last)) {
            fprintf(out, "%s  rel error |team - answer| / |answer| = ", lead);
            write_decimal(out, quotient_of(t.digits, t.count, e_last, a->digits, a->kept, a_last, e.rounded));
            fputc('\n', out);
        }
    }
    const compare_options &o = c->options;
    if (o.tolerance.absolute_set)
        write_tolerance_line(out, lead, "absolute", o.absolute_name, o.absolute_text,
                             bound_of(&o.tolerance.absolute), e, false);
    if (o.tolerance.relative_set)
        write_tolerance_line(out, lead, "relative", o.relative_name, o.relative_text,
                             relative_bound(&o.tolerance.relative, a), e, true);
}

inline void write_space_side(FILE *out, const char *lead, const char *label, const space_record &r)
{
    fprintf(out, "%s  %-10s", lead, label);
    write_space_place(out, r, "  ");
    fputc('\n', out);
}

// The report of a rejection without its verdict word, each line after
// `lead` (CMS marks the lines its admins see).
inline void write_compare_report_lines(FILE *out, const char *lead, comparison *c)
{
    long long token = c->tokens + 1;
    switch (c->kind) {
    case rejection_extra_token:
        fprintf(out, "%sWA: the answer has %lld %s and the team output more\n", lead, c->tokens,
                plural(c->tokens, "token", "tokens"));
        write_token_line(out, lead, "extra", c->team_token);
        break;
    case rejection_missing_token:
        fprintf(out, "%sWA: the team output ends after %lld %s and the answer has more\n", lead, c->tokens,
                plural(c->tokens, "token", "tokens"));
        write_token_line(out, lead, "missing", c->answer_token);
        break;
    case rejection_space:
        fprintf(out, "%sWA: the white space after token %lld differs from the answer's\n", lead, c->tokens);
        write_space_side(out, lead, "answer", c->answer_space);
        write_space_side(out, lead, "team", c->team_space);
        break;
    case rejection_not_a_number:
        fprintf(out, "%sWA at token %lld: the answer's token is a float and the team's is not\n", lead, token);
        write_token_line(out, lead, "answer", c->answer_token);
        write_token_line(out, lead, "team", c->team_token);
        break;
    case rejection_string:
        fprintf(out, "%sWA at token %lld: the tokens differ%s\n", lead, token,
                c->options.case_sensitive ? "" : " (letters compared up to case)");
        write_token_line(out, lead, "answer", c->answer_token);
        write_token_line(out, lead, "team", c->team_token);
        break;
    case rejection_tolerance:
        fprintf(out, "%sWA at token %lld: the team's value is out of tolerance\n", lead, token);
        write_token_line(out, lead, "answer", c->answer_token);
        write_token_line(out, lead, "team", c->team_token);
        write_float_details(out, lead, c);
        break;
    case rejection_none:
        break;
    }
}

// The report of a rejection, ending with the verdict word.
inline void write_compare_report(FILE *out, comparison *c)
{
    write_compare_report_lines(out, "", c);
    fputs("WA\n", out);
}

// "; NAME bound B (ARGUMENT VALUE) exceeded by X" for one tolerance.
inline void write_bound_clause(FILE *out, const char *label, const char *argument, const char *value,
                               const bound_value &bound, const float_error &e)
{
    fprintf(out, "; %s bound ", label);
    write_decimal(out, decimal_from_digits(bound.digits, bound.count, bound.last, false, bound.tail));
    fprintf(out, " (%s %s)", argument, value);
    write_excess(out, e, bound,
                 {" exceeded by about the whole error", " equal to the error", " above the error by ", " exceeded by "});
}

// "N tokens match", written without printf, whose code an accepted run
// would otherwise fault in.
inline void write_match_count(FILE *out, long long tokens)
{
    char text[32];
    size_t at = sizeof text;
    unsigned long long n = (unsigned long long)tokens;
    do
        text[--at] = (char)('0' + n % 10);
    while (n /= 10);
    fwrite(text + at, 1, sizeof text - at, out);
    fputs(plural(tokens, " token matches\n", " tokens match\n"), out);
}

// The report of a rejection on one line, for judges that show one line: the
// same facts as the full report, without the verdict word.
inline void write_rejection_line(FILE *out, comparison *c)
{
    long long token = c->tokens + 1;
    switch (c->kind) {
    case rejection_none:
        return;
    case rejection_extra_token:
        fprintf(out, "the answer has %lld %s and the output more: ", c->tokens, plural(c->tokens, "token", "tokens"));
        write_token_place(out, c->team_token, " ");
        break;
    case rejection_missing_token:
        fprintf(out, "the output ends after %lld %s and the answer has more: ", c->tokens,
                plural(c->tokens, "token", "tokens"));
        write_token_place(out, c->answer_token, " ");
        break;
    case rejection_space:
        fprintf(out, "the white space after token %lld differs: the output has ", c->tokens);
        write_space_place(out, c->team_space, " ");
        fputs(", the answer ", out);
        write_space_place(out, c->answer_space, " ");
        break;
    case rejection_not_a_number:
    case rejection_string:
    case rejection_tolerance:
        fprintf(out, "token %lld: ", token);
        write_token_place(out, c->team_token, " ");
        fputs(c->kind == rejection_not_a_number ? " is not a number, the answer's "
              : c->kind == rejection_string    ? " differs from the answer's "
                                               : " is out of tolerance of the answer's ",
              out);
        write_token_place(out, c->answer_token, " ");
        if (c->kind == rejection_string && !c->options.case_sensitive)
            fputs(" (letters compared up to case)", out);
        break;
    }
    if (c->kind == rejection_tolerance) {
        float_error e = float_error_of(c);
        fputs(": error ", out);
        write_decimal(out, e.error);
        const compare_options &o = c->options;
        if (o.tolerance.absolute_set)
            write_bound_clause(out, "absolute", o.absolute_name, o.absolute_text, bound_of(&o.tolerance.absolute), e);
        if (o.tolerance.relative_set)
            write_bound_clause(out, "relative", o.relative_name, o.relative_text,
                               relative_bound(&o.tolerance.relative, &c->answer_value), e);
    }
    fputc('\n', out);
}

// The outcome on one line: the count of tokens that match, or the
// rejection's report. An accepted run stays out of the stack frame and the
// code that a rejection's line needs.
inline void write_compare_line(FILE *out, comparison *c)
{
    if (c->kind == rejection_none)
        write_match_count(out, c->tokens);
    else
        write_rejection_line(out, c);
}

// What a team may be told: the kind of difference, nothing of the answer.
inline void write_compare_team_message(FILE *out, const comparison *c)
{
    switch (c->kind) {
    case rejection_extra_token:
        fputs("Wrong answer: the output has more tokens than expected.\n", out);
        break;
    case rejection_missing_token:
        fputs("Wrong answer: the output ends too early.\n", out);
        break;
    case rejection_space:
        fputs("Wrong answer: the white space differs from what is expected.\n", out);
        break;
    case rejection_not_a_number:
        fputs("Wrong answer: a number was expected.\n", out);
        break;
    case rejection_string:
        fputs("Wrong answer: a token differs from the one expected.\n", out);
        break;
    case rejection_tolerance:
        fputs("Wrong answer: a value is out of tolerance.\n", out);
        break;
    case rejection_none:
        break;
    }
}

#endif
