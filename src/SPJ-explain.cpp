// A companion to the checker for people: reads a contestant's output exactly
// as the checker does (same reader, table and rule) and says why the verdict
// is what it is, ending with the checker's verdict word.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "token_reader.h"
#include "verdict_loop.h"

namespace {

struct explain_state {
    token_reader reader;
    token_text token;  // of the last value read
    double value;      // the last value read
    int reads;
    // The accepted value closest to its bound, relative to the bound.
    double tightest_share;
    int tightest_position;
    token_text tightest_token;
    double tightest_value;
};

// The shortest decimal that reads back as the same value, without an
// exponent for magnitudes a person reads easily.
void shortest(double value, char *text, size_t size)
{
    if (!isfinite(value) || value == 0) {
        snprintf(text, size, "%g", value);
        return;
    }
    int digits = 1;
    for (; digits < 17; digits++) {
        snprintf(text, size, "%.*e", digits - 1, value);
        if (strtod(text, nullptr) == value)
            break;
    }
    snprintf(text, size, "%.*e", digits - 1, value);
    int exponent = atoi(strchr(text, 'e') + 1);
    if (exponent >= -5 && exponent < 17)
        snprintf(text, size, "%.*f", digits - 1 - exponent > 0 ? digits - 1 - exponent : 0, value);
}

double approximate(extended value)
{
    if (value.kind != extended_finite)
        return value.kind == extended_nan ? NAN : INFINITY;
    return ldexp((double)value.significand, value.exponent - 63);
}

// The exact value, as glibc prints an x87 long double with %La.
void extended_hex(extended value, char *text, size_t size)
{
    if (value.kind != extended_finite || value.significand == 0) {
        snprintf(text, size, "%s", value.kind == extended_nan ? "nan" : value.kind == extended_infinite ? "inf" : "0x0p+0");
        return;
    }
    char fraction[17];
    snprintf(fraction, sizeof fraction, "%015llx", (unsigned long long)(value.significand & 0x0FFFFFFFFFFFFFFF));
    int end = 15;
    while (end > 0 && fraction[end - 1] == '0')
        end--;
    fraction[end] = '\0';
    snprintf(text, size, "0x%x%s%sp%+d", (unsigned)(value.significand >> 60), end ? "." : "", fraction,
             value.exponent - 3);
}

void print_token(const token_text &token)
{
    putchar('"');
    for (int i = 0; i < token.kept; i++) {
        unsigned char c = (unsigned char)token.text[i];
        if (c == '"' || c == '\\')
            printf("\\%c", c);
        else if (c >= 0x20 && c < 0x7F)
            putchar(c);
        else
            printf("\\x%02x", c);
    }
    if (token.length > token.kept)
        printf("...\" (%ld characters)", token.length);
    else if (token.cut)
        printf("...\" (and more)");
    else
        putchar('"');
}

void print_value(const char *label, double value)
{
    char decimal[40];
    shortest(value, decimal, sizeof decimal);
    printf("  %-10s %s  (%a)\n", label, decimal, value);
}

// The share of its bound that an accepted value's error uses.
double share_of_bound(double value, int position)
{
    rule_terms terms = terms_of(value, reference_answers[position]);
    double bound = approximate(terms.bound);
    return approximate(terms.distance) / bound;
}

void print_terms(double value, int position)
{
    rule_terms terms = terms_of(value, reference_answers[position]);
    char exact[48], decimal[40];
    extended_hex(terms.distance, exact, sizeof exact);
    shortest(approximate(terms.distance), decimal, sizeof decimal);
    printf("  %-10s %s  (extended %s)\n", "error", decimal, exact);
    extended_hex(terms.bound, exact, sizeof exact);
    shortest(approximate(terms.bound), decimal, sizeof decimal);
    printf("  %-10s %s  (extended %s), %s\n", "bound", decimal, exact,
           terms.relative ? "relative: 1e-6 x |reference|, as |reference| > 1"
                          : "absolute: 1e-6, as |reference| <= 1");
}

// The last value read was accepted: keep it if it is the closest yet to its
// bound.
void note_accepted(explain_state *state)
{
    int position = state->reads - 1;
    double share = share_of_bound(state->value, position);
    if (state->tightest_position < 0 || share > state->tightest_share) {
        state->tightest_share = share;
        state->tightest_position = position;
        state->tightest_token = state->token;
        state->tightest_value = state->value;
    }
}

// Called by the verdict loop for each value; the loop only asks for another
// value after accepting the previous one.
int read_and_note(explain_state *state, double *value)
{
    if (state->reads > 0)
        note_accepted(state);
    state->reads++;
    int result = token_read(&state->reader, value, &state->token);
    state->value = *value;
    return result;
}

// "value 4 of 200 (position 3): "the token"", after `lead`.
void print_token_at(const char *lead, int position, const token_text &token)
{
    printf("%svalue %d of %d (position %d): ", lead, position + 1, answer_count, position);
    print_token(token);
}

void print_comparison(double value, int position)
{
    print_value("read", value);
    print_value("reference", reference_answers[position]);
    print_terms(value, position);
}

void report_rejection(const explain_state &state, const verdict &result)
{
    int position = result.accepted;
    double value = result.last_value;
    if (result.last_read != 1 && state.token.length == 0) {
        printf("WA: %s after %d value%s; %d are needed\n",
               state.reader.read_failed ? "standard input could not be read" : "the input ended", position,
               position == 1 ? "" : "s", answer_count);
        return;
    }
    print_token_at("WA at ", position, state.token);
    if (result.last_read != 1) {
        printf(" is not a number\n");
    } else if (isnan(value)) {
        printf(" reads as NaN, which is never accepted\n");
    } else if (isinf(value)) {
        printf(" reads as %sinfinity, which is never accepted\n", value < 0 ? "minus " : "");
    } else {
        printf(" is out of tolerance\n");
        print_comparison(value, position);
        printf("  the error is %.9g times the bound\n", share_of_bound(value, position));
    }
}

void report_acceptance(const explain_state &state)
{
    printf("AC: all %d values are within tolerance\n", answer_count);
    if (state.tightest_share == 0) {
        printf("  every value equals its reference\n");
        return;
    }
    print_token_at("  tightest   ", state.tightest_position, state.tightest_token);
    printf(", %.9g%% of its bound\n", 100 * state.tightest_share);
    print_comparison(state.tightest_value, state.tightest_position);
}

const char usage[] =
    "usage: SPJ-explain < contestant-output\n"
    "\n"
    "Reads a contestant's output from standard input exactly as the checker SPJ\n"
    "does and explains its verdict: on WA, which value failed and why (the token\n"
    "read, its value, the reference, the error and the bound that applied); on\n"
    "AC, the value closest to its bound. The last line is the checker's verdict,\n"
    "AC or WA. The exit status is 0 either way.\n";

explain_state state;  // large: a block buffer of its own

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(usage, stdout);
        return 0;
    }
    state.tightest_position = -1;
    if (!token_reader_open(&state.reader)) {
        puts("WA: standard input could not be opened for reading\nWA");
        return 0;
    }
    verdict result = run_verdict_loop([](double *value) { return read_and_note(&state, value); });
    if (result.accepted == answer_count) {
        note_accepted(&state);
        report_acceptance(state);
    } else {
        report_rejection(state, result);
    }
    puts(result.accepted == answer_count ? "AC" : "WA");
    return 0;
}
