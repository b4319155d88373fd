#ifndef TOKEN_CHECKS_H
#define TOKEN_CHECKS_H

#include <math.h>
#include <stdio.h>

#include <string>

#include "answers/answer_file.h"
#include "answers/answer_findings.h"
#include "answers/answer_job.h"
#include "answers/answer_source.h"
#include "answers/answer_risks.h"
#include "answers/answer_text.h"
#include "answers/printing.h"
#include "compare/comparison.h"
#include "judges/compare_run.h"

// The checks of one answer file: each float token's uncertainty against its
// bound, and what else a token or the whole file risks under the flags.

// The compare engine's state, with the flags being judged: large (the
// streams' blocks), so made once.
inline comparison check_state;

// Not of the float grammar but written like a number: an infinity or a NaN,
// or digits with a comma, a hexadecimal prefix, an exponent without digits.
inline bool looks_numeric(const answer_token &t)
{
    const unsigned char *p = t.text;
    long long i = 0, head = t.length < token_whole ? t.length : token_whole;
    if (i < head && (p[i] == '+' || p[i] == '-'))
        i++;
    std::string rest((const char *)p + i, (size_t)(head - i));
    for (char &c : rest)
        c = (char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if ((t.whole && (rest == "inf" || rest == "infinity" || rest == "nan")) || rest.rfind("nan(", 0) == 0)
        return true;
    if (rest.empty() || !(rest[0] == '.' || (rest[0] >= '0' && rest[0] <= '9')))
        return false;
    return t.numeric_chars;
}

// log10 of 5 * 10^k over the bound, for ranking; far past any ratio where
// the bound is 0 or past every format.
inline double ratio_log10(long long k, const token_bound &b)
{
    long long last;
    if (b.zero || !exponent_small(b.bound.last, &last))
        return 900;
    return log10(5.0) + (double)k - leading_log10(b.bound.digits, b.bound.count, last);
}

// How many more digits bring the worst rounding within a tenth of its
// bound, in the terms of the printing.
inline std::string more_digits_fix(const printing &p, double ratio)
{
    if (ratio >= 900)
        return "the bound is 0 for some of them: only an exact value is accepted, so print the exact answers or set a "
               "tolerance above 0";
    long long more = (long long)ceil(ratio + 1 - 1e-9);
    if (more < 1)
        more = 1;
    char text[256];
    if (p.kind == printing_fixed)
        snprintf(text, sizeof text, "print %lld more decimal%s (%lld in all), so that the rounding stays within a "
                 "tenth of the bound", more, plural(more), p.digits + more);
    else if (p.kind == printing_round_trip || p.kind == printing_shortest)
        snprintf(text, sizeof text, "binary64 does not hold the answers that closely: compute them exactly and "
                 "print %lld significant digits", p.digits + more);
    else
        snprintf(text, sizeof text, "print %lld more significant digit%s (%lld in all), so that the rounding stays "
                 "within a tenth of the bound", more, plural(more), p.digits + more);
    return text;
}

// How a setter says a risk is intended.
inline std::string intended_hint(finding_kind kind)
{
    return std::string("; or, if it is intended, say so: --intended ") + finding_names[kind] +
           ", or \"# SPJ-answers: intended " + finding_names[kind] + "\" in problem.yaml";
}

// Whether |a| is at most the absolute tolerance: in 128 bits for the usual
// numerals, else with the exact engine.
inline bool within_absolute(numeral *a, const tolerances &tol)
{
    if (a->small && tol.absolute.small)
        return wide_compare_scaled({0, a->small_digits}, a->small_last, {0, tol.absolute.small_digits},
                                   tol.absolute.small_last) <= 0;
    static uint8_t zero_digits[32];
    numeral zero = numeral_of_text("0", zero_digits);
    numeral_fill_digits(a);
    return within_bound(a, &zero, bound_of(&tol.absolute)) == 1;
}

// The uncertainty and integer findings of one float token.
inline void check_float(const answer_job &job, const answer_token &t, long long index, numeral *value, const printing &p,
                 answer_summary *s)
{
    const printed_places &places = t.places;
    numeral &a = *value;  // the scan's, read for this token only
    const tolerances &tol = check_state.options.tolerance;
    if (tol.relative_set && !tol.absolute_set && numeral_is_zero(&a))
        add_finding(s, finding_zero_relative, [&] {
            return token_finding(job, index, t,
                                " is zero under a relative tolerance alone: its bound is 0, so that 1e-300 is "
                                "rejected; add float_absolute_tolerance");
        });
    if (tol.absolute_set && !numeral_is_zero(&a)) {
        if (within_absolute(&a, tol))
            add_finding(s, finding_below_absolute, [&] {
                return token_finding(job, index, t,
                                    std::string(" is within ") + check_state.options.absolute_name + " " +
                                        check_state.options.absolute_text +
                                        " of 0: an output of 0 is accepted, so the test cannot tell a solution from "
                                        "nothing");
            });
    }
    if (exponent_too_long(&a))
        add_finding(s, finding_unjudgeable, [&] {
            return token_finding(job, index, t,
                                " has an exponent of more than " + std::to_string(exponent_decimal_digits) +
                                    " digits: only a team value whose exponent has the same digits can be judged "
                                    "against it");
        });
    a.negative = false;  // the bound takes |a|
    token_bound b = bound_for(&check_state.options, &a);
    auto bound = [&b] { return bound_text(b) + " (" + bound_source(&check_state.options, b) + ")"; };
    if (places.integer && !b.zero)
        add_finding(s, finding_integer, [&] {
            finding_record r = token_finding(job, index, t, " is compared as a float: any value within " + bound() +
                                                               " of it is accepted");
            r.bound = bound_text(b);
            r.bound_source = bound_source(&check_state.options, b);
            return r;
        });
    long long k;
    if (!uncertainty_exponent(p, places, &k))
        return;
    margin_use use = margin_of(k, b);
    if (use == margin_small)
        return;
    auto line = [&](const std::string &rest) {
        finding_record r = token_finding(job, index, t, " stands for any value within " + power_text(k) + " of it" + rest);
        r.uncertainty = power_text(k);
        return r;
    };
    if (use == margin_undecided) {
        add_finding(s, finding_coarse, [&] {
            finding_record r = line(", which the digits kept cannot weigh against the bound " + bound());
            r.bound = bound_text(b);
            r.bound_source = bound_source(&check_state.options, b);
            return r;
        });
        return;
    }
    double ratio = ratio_log10(k, b);
    finding_kind kind = use == margin_exceeded ? finding_coarse : finding_near;
    add_finding(
        s, kind,
        [&] {
            finding_record r = line((use == margin_exceeded ? ", above the bound " : ", over a tenth of the bound ") +
                                    bound() + ", ratio " + ratio_text(k, b));
            r.bound = bound_text(b);
            r.bound_source = bound_source(&check_state.options, b);
            r.ratio = ratio_text(k, b);
            return r;
        },
        ratio + 1000, more_digits_fix(p, ratio) + (kind == finding_coarse ? intended_hint(kind) : ""));
}

// Under space_change_sensitive the white space must match byte for byte:
// CR LF line ends, tabs, vertical tabs and form feeds, which an output
// written with LF line ends and blanks does not have, reject it.
inline void check_line_ends(const answer_job &job, const answer_file_stats &file, answer_summary *s)
{
    long long count = file.odd_space, first_line = file.odd_space_line, first_column = file.odd_space_column;
    int first = file.first_odd_space;
    if (count == 0)
        return;
    char text[256];
    snprintf(text, sizeof text,
             ": %lld byte%s of white space that an output with LF line ends does not have, the first %s at line "
             "%lld, column %lld: under space_change_sensitive every such output is rejected",
             count, plural(count), first == '\r' ? "CR" : first == '\t' ? "a tab" : first == '\v' ? "a vertical tab" : "a form feed",
             first_line, first_column);
    add_finding(s, finding_space, [&] {
        finding_record r = to_record(job.shown + text);
        r.file = job.shown;
        r.line_number = first_line;
        r.column = first_column;
        return r;
    });
}

// Runs the validator on the file against itself, from two readings of it;
// false, with the reason, where the file cannot be opened again.
inline bool check_self(const answer_job &job, answer_summary *s, std::string *error)
{
    pass_file answer, team;
    if (!open_pass(job, false, &answer, error))
        return false;
    if (!open_pass(job, true, &team, error)) {
        close_pass(&answer);
        return false;
    }
    comparison *c = &check_state;
    stream_open(&c->answer, answer.fd);
    stream_open(&c->team, team.fd);
    run_comparison(c);
    close_pass(&answer);
    close_pass(&team);
    char reason[sizeof(judge_error().reason)] = "";
    if (c->answer.failed || c->team.failed)
        snprintf(reason, sizeof reason, "the validator cannot read it: %s",
                 strerror(c->answer.failed ? c->answer.error : c->team.error));
    else if (c->undecidable)
        write_undecided_reason(c, reason, sizeof reason);
    if (reason[0])
        add_finding(s, finding_unjudgeable, [&] { return file_finding(job.shown, ": " + std::string(reason)); });
    else if (c->kind != rejection_none)
        add_finding(s, finding_unjudgeable, [&] { return file_finding(job.shown, ": it is rejected against itself"); });
    return true;
}

#endif
