#ifndef PRINTING_H
#define PRINTING_H

#include <stddef.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "answers/shortest_form.h"

// How a package's answer files were printed, inferred from the places the
// float tokens of all of them keep, not file by file: fixed decimals
// (%.6f), a count of significant digits (%g, setprecision(N), a stream's
// default 6), binary64 values printed to round-trip (%.17g, and the
// shortest decimals that Python's repr, Java, JavaScript and C++17
// to_chars write), or decimals of many lengths that no such rounding
// explains, taken as exact. A token then stands for any value
// within half a unit in the last place that printing keeps; a token the
// printing does not explain (a hand-written sample among %.8f answers) is
// taken as exact, and named so that the setter makes sure it is.

// The places a numeral of the float grammar keeps, read from its text.
struct printed_places {
    bool integer;           // digits alone, maybe signed
    bool exponent;          // written with e or E
    long long decimals;     // digits after the point
    long long significant;  // from the first non-zero digit to the last written, trailing zeros too; 0 for zero
    long long leading;      // the exponent of the first non-zero digit
    bool known;             // the exponent is small enough to count places in
};

const long long place_limit = 1000000000000000LL;  // 10^15: places beyond are not counted

// The places of a numeral counted a byte at a time, so that a token of any
// length is counted without being kept.
struct places_counter {
    printed_places places;
    int part;  // 0 sign, 1 significand, 2 exponent's sign, 3 exponent
    bool point, exponent_negative;
    long long before_point, first_nonzero, digits, written;
};

inline void places_start(places_counter *c)
{
    c->places = {true, false, 0, 0, 0, true};
    c->part = 0;
    c->point = c->exponent_negative = false;
    c->before_point = 0;
    c->first_nonzero = -1;
    c->digits = c->written = 0;
}

// A byte of a token of the float grammar.
inline void places_push(places_counter *c, unsigned char b)
{
    if (c->part == 0) {
        c->part = 1;
        if (b == '+' || b == '-')
            return;
    }
    if (c->part == 1) {
        if (b == 'e' || b == 'E') {
            c->places.integer = false;
            c->places.exponent = true;
            c->part = 2;
        } else if (b == '.') {
            c->point = true;
            c->places.integer = false;
        } else {
            if (c->first_nonzero < 0 && b != '0')
                c->first_nonzero = c->digits;
            c->digits++;
            if (c->point)
                c->places.decimals++;
            else
                c->before_point++;
        }
        return;
    }
    if (c->part == 2) {
        c->part = 3;
        if (b == '+' || b == '-') {
            c->exponent_negative = b == '-';
            return;
        }
    }
    if (c->written <= place_limit)
        c->written = c->written * 10 + (b - '0');
}

inline printed_places places_finish(places_counter *c)
{
    printed_places places = c->places;
    if (c->written > place_limit) {
        places.known = false;
        return places;
    }
    if (c->first_nonzero < 0)
        return places;  // zero
    long long written = c->exponent_negative ? -c->written : c->written;
    places.significant = c->digits - c->first_nonzero;
    places.leading = written + c->before_point - 1 - c->first_nonzero;
    if (places.leading > place_limit || places.leading < -place_limit || c->digits > place_limit)
        places.known = false;
    return places;
}

inline printed_places places_of(const unsigned char *p, size_t length)
{
    places_counter c;
    places_start(&c);
    for (size_t i = 0; i < length; i++)
        places_push(&c, p[i]);
    return places_finish(&c);
}

enum printing_kind {
    printing_none,         // no float token but integers
    printing_fixed,        // nearly every float token with the same decimals, no exponent
    printing_significant,  // at most N significant digits, most tokens with all N (%.Ng, trimmed or not)
    printing_round_trip,   // 15 to 17 significant digits at most: binary64 values, printed to round-trip
    printing_shortest,     // every token the shortest decimal of its binary64 value (Python's repr)
    printing_exact,        // decimals of many lengths
};

// Where a token stands, for the example a printing line gives.
struct token_example {
    std::string file, text;
    long long line, column;
};

// What the float tokens of a group of answer files (or of a whole package)
// show of their printing: counts only, so that they stay small whatever the
// number of tokens.
struct printing_counts {
    long long floats;                     // tokens of the grammar with a point or an exponent
    long long trailing_zeros;             // with a zero after the point as their last digit: a printer's mark
    // Integral values written with ".0", as Python prints every integral
    // float: they tell no printer from another, so they are counted apart.
    long long point_zero, point_zero_significant;
    std::map<long long, long long> decimals;     // of tokens without an exponent
    std::map<long long, long long> significant;  // of every float token, zeros counted
    std::map<long long, token_example> decimals_example, significant_example;
    // Float tokens not written as the shortest round-trip printers write
    // their doubles, and tokens that show such a printer: an integral value
    // with ".0", or the 16 or 17 digits a double needs at times.
    long long not_shortest, shortest_marks;
    token_example shortest_example;  // the first mark
};

// Counts a token, its `length` bytes at p (only its first ones where it is
// not `whole`); `where` makes its example, only for the first token of each
// count of places.
template <typename Example>
void count_token(printing_counts *c, const printed_places &t, const unsigned char *p, size_t length, bool whole,
                 Example where)
{
    if (t.integer || !t.known)
        return;
    c->floats++;
    size_t end = 0;
    while (end < length && p[end] != 'e' && p[end] != 'E')
        end++;
    bool point_zero = !t.exponent && t.decimals == 1 && end > 0 && p[end - 1] == '0';
    // One token not in the shortest form rules that printing out: later
    // tokens need not be tried, which costs a read and a print of each.
    if (!whole || c->not_shortest > 0 || !shortest_form(p, length)) {
        c->not_shortest++;
    } else if (point_zero || t.significant >= 16) {
        if (c->shortest_marks++ == 0)
            c->shortest_example = where();
    }
    if (point_zero) {
        c->point_zero++;
        c->point_zero_significant = std::max(c->point_zero_significant, t.significant);
        return;
    }
    if (t.decimals > 0 && end > 0 && p[end - 1] == '0')
        c->trailing_zeros++;
    if (!t.exponent && c->decimals[t.decimals]++ == 0)
        c->decimals_example[t.decimals] = where();
    if (c->significant[t.significant]++ == 0)
        c->significant_example[t.significant] = where();
}

inline void add_counts(printing_counts *sum, const printing_counts &c)
{
    if (sum->shortest_marks == 0 && c.shortest_marks > 0)
        sum->shortest_example = c.shortest_example;
    sum->not_shortest += c.not_shortest;
    sum->shortest_marks += c.shortest_marks;
    sum->floats += c.floats;
    sum->trailing_zeros += c.trailing_zeros;
    sum->point_zero += c.point_zero;
    sum->point_zero_significant = std::max(sum->point_zero_significant, c.point_zero_significant);
    for (const auto &[d, n] : c.decimals) {
        if (sum->decimals[d] == 0)
            sum->decimals_example[d] = c.decimals_example.at(d);
        sum->decimals[d] += n;
    }
    for (const auto &[d, n] : c.significant) {
        if (sum->significant[d] == 0)
            sum->significant_example[d] = c.significant_example.at(d);
        sum->significant[d] += n;
    }
}

struct printing {
    printing_kind kind;
    long long digits;    // decimals, or significant digits
    long long shown_by;  // tokens that show it
    long long of;        // float tokens it was inferred from
    token_example example;
};

// A printer is believed where enough tokens show it: three, or one of six
// decimals or digits or more (a hand-written value rarely has them), or a
// trailing zero after the point (no one writes one by hand for a value).
inline bool shown_enough(long long tokens, long long digits, const printing_counts &c)
{
    return tokens >= 3 || digits >= 6 || c.trailing_zeros > 0;
}

const long long python2_digits = 12;

// The printing the places of a group of tokens show: fixed decimals where
// two in three have the same (the others then printed apart, by hand or by
// another program); 15 to 17 significant digits at most, as round-trip
// printers and %.15g to %.17g write binary64 values; N significant digits
// at most, with at least half the tokens having all N (rounding to N digits
// leaves nine values in ten with all of them); else exact decimals.
inline printing printing_by_places(const printing_counts &c)
{
    printing p = {printing_none, 0, 0, c.floats, {}};
    if (c.floats == 0)
        return p;
    // Only the tokens whose places tell printers apart vote.
    long long votes = c.floats - c.point_zero;
    if (votes == 0) {
        p.kind = printing_exact;
        p.shown_by = c.floats;
        return p;
    }
    long long fixed = -1, fixed_count = 0;
    for (const auto &[d, n] : c.decimals)
        if (n >= fixed_count) {
            fixed = d;
            fixed_count = n;
        }
    if (fixed > 0 && 3 * fixed_count >= 2 * votes && shown_enough(fixed_count, fixed, c)) {
        p.kind = printing_fixed;
        p.digits = fixed;
        p.shown_by = fixed_count;
        p.example = c.decimals_example.at(fixed);
        return p;
    }
    long long most = c.significant.rbegin()->first, most_count = c.significant.rbegin()->second;
    p.digits = most;
    p.shown_by = most_count;
    p.example = c.significant_example.at(most);
    if (most >= 15 && most <= 17) {
        p.kind = printing_round_trip;
        return p;
    }
    // Python 2's str(): 12 significant digits, zeros trimmed, so that most
    // values are shorter; like the round-trip printers, shown by the longest.
    if (most == python2_digits) {
        p.kind = printing_significant;
        return p;
    }
    if (most > 0 && 2 * most_count >= votes && shown_enough(most_count, most, c)) {
        p.kind = printing_significant;
        return p;
    }
    p.kind = printing_exact;
    p.shown_by = c.floats;
    return p;
}

// Whether some float token is one that a fixed or a significant-digits
// printing cannot have written: other decimals (an integral ".0" for %.2f),
// an exponent, or more digits than it keeps.
inline bool contradicted(const printing &p, const printing_counts &c)
{
    if (p.kind == printing_fixed) {
        auto fits = c.decimals.find(p.digits);
        long long fitting = (fits == c.decimals.end() ? 0 : fits->second) + (p.digits == 1 ? c.point_zero : 0);
        return fitting < c.floats;
    }
    if (p.kind == printing_significant)
        return c.significant.rbegin()->first > p.digits || c.point_zero_significant > p.digits;
    return false;
}

// The printing of a group of tokens: the one their places show, unless some
// token contradicts it while every token is written as the shortest
// round-trip printers write doubles and some show such a printer (Python
// writes 30.25 and 4970.25 beside 1936.0, which no %.2f writes): then the
// shortest decimals of doubles. With nothing to tell them apart (0.75,
// 8.25, 1.13), a fixed printing stays, the one that can reject.
inline printing infer_printing(const printing_counts &c)
{
    printing p = printing_by_places(c);
    if (!contradicted(p, c) || c.not_shortest > 0 || c.shortest_marks == 0)
        return p;
    return {printing_shortest, 17, c.floats, c.floats, c.shortest_example};
}

// Whether a float token fits a printing: one it does not is taken as exact.
inline bool printing_explains(const printing &p, const printed_places &t)
{
    if (t.integer || !t.known)
        return true;
    switch (p.kind) {
    case printing_fixed:
        return !t.exponent && t.decimals == p.digits;
    case printing_significant:
        return t.significant <= p.digits;
    case printing_round_trip:
    case printing_shortest:
        return t.significant <= 17;
    default:
        return true;
    }
}

// The exponent k of a token's uncertainty, 5 * 10^k (half a unit in the
// last place the printing keeps); false for a token taken as exact.
inline bool uncertainty_exponent(const printing &p, const printed_places &t, long long *k)
{
    if (!t.known || !printing_explains(p, t))
        return false;
    if (p.kind == printing_fixed && !t.integer) {
        *k = -p.digits - 1;
        return true;
    }
    // %g writes a whole value without a point, so integers are among the
    // values it rounded, unless they have more digits than it keeps.
    if (p.kind == printing_significant && t.significant > 0 && t.significant <= p.digits) {
        *k = t.leading - p.digits;
        return true;
    }
    // A binary64 value printed to round-trip lies within half a unit in its
    // last binary place of the token: below 2^-52 times it, so below
    // 5 * 10^(leading - 15).
    if ((p.kind == printing_round_trip || p.kind == printing_shortest) && t.significant > 0 && t.significant <= 17) {
        *k = t.leading - 15;
        return true;
    }
    return false;
}

#endif
