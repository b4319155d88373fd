#ifndef PRINTING_H
#define PRINTING_H

#include <stddef.h>

#include <vector>

// How an answer file was printed, inferred from the places its float tokens
// keep: fixed decimals (%.6f), a count of significant digits (%g,
// setprecision(N), a stream's default 6; 17 for round-trip output such as
// %.17g), or decimals of many lengths that no such rounding explains, taken
// as exact. A token then stands for any value within half a unit in the
// last place that printing keeps.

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

inline printed_places places_of(const unsigned char *p, size_t length)
{
    printed_places places = {true, false, 0, 0, 0, true};
    size_t i = 0;
    if (i < length && (p[i] == '+' || p[i] == '-'))
        i++;
    long long before_point = 0, first_nonzero = -1, digits = 0;
    bool point = false;
    for (; i < length && p[i] != 'e' && p[i] != 'E'; i++) {
        if (p[i] == '.') {
            point = true;
            places.integer = false;
            continue;
        }
        if (first_nonzero < 0 && p[i] != '0')
            first_nonzero = digits;
        digits++;
        if (point)
            places.decimals++;
        else
            before_point++;
    }
    long long written = 0;
    if (i < length) {
        places.integer = false;
        places.exponent = true;
        bool negative = false;
        i++;
        if (p[i] == '+' || p[i] == '-')
            negative = p[i++] == '-';
        for (; i < length; i++) {
            written = written * 10 + (p[i] - '0');
            if (written > place_limit) {
                places.known = false;
                return places;
            }
        }
        if (negative)
            written = -written;
    }
    if (first_nonzero < 0)
        return places;  // zero
    places.significant = digits - first_nonzero;
    places.leading = written + before_point - 1 - first_nonzero;
    if (places.leading > place_limit || places.leading < -place_limit || digits > place_limit)
        places.known = false;
    return places;
}

enum printing_kind {
    printing_none,         // no float token but integers
    printing_fixed,        // every float token with the same decimals, no exponent
    printing_significant,  // most float tokens with the same, largest count of significant digits
    printing_exact,        // decimals of many lengths
};

struct printing {
    printing_kind kind;
    long long digits;    // decimals, or significant digits
    long long shown_by;  // tokens that show it
    long long of;        // float tokens it was inferred from
    long long example;   // index of the first token that shows it, or -1
};

// From the places of a file's tokens (all of the float grammar; the
// integers among them are left out of it).
inline printing infer_printing(const std::vector<printed_places> &tokens)
{
    printing p = {printing_none, 0, 0, 0, -1};
    bool fixed = true;
    long long most = 0;
    for (size_t i = 0; i < tokens.size(); i++) {
        const printed_places &t = tokens[i];
        if (t.integer || !t.known)
            continue;
        if (p.of++ == 0)
            p.digits = t.decimals;
        fixed = fixed && !t.exponent && t.decimals == p.digits;
        if (t.significant > most)
            most = t.significant;
    }
    if (p.of == 0)
        return p;
    if (fixed) {
        p.kind = printing_fixed;
        p.shown_by = p.of;
    } else {
        p.kind = printing_significant;
        p.digits = most;
    }
    for (size_t i = 0; i < tokens.size(); i++) {
        const printed_places &t = tokens[i];
        if (t.integer || !t.known)
            continue;
        if (p.kind == printing_significant && t.significant == most)
            p.shown_by++;
        if (p.example < 0 && (p.kind == printing_fixed || t.significant == most))
            p.example = (long long)i;
    }
    // Rounding to N digits leaves most values with all N of them (a dropped
    // trailing zero is one value in ten); where most tokens are shorter, the
    // values are exact decimals.
    if (p.kind == printing_significant && (most == 0 || 2 * p.shown_by < p.of)) {
        p.kind = printing_exact;
        p.example = -1;
    }
    return p;
}

// The exponent k of a token's uncertainty, 5 * 10^k (half a unit in the
// last place the printing keeps); false for a token taken as exact.
inline bool uncertainty_exponent(const printing &p, const printed_places &t, long long *k)
{
    if (!t.known)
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
    return false;
}

#endif
