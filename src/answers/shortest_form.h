#ifndef SHORTEST_FORM_H
#define SHORTEST_FORM_H

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Whether a token is written as the shortest round-trip printers write a
// binary64 value (Python's repr and str, JavaScript, Java, C++17 to_chars):
// the fewest significant digits that read back as the same double, with no
// zero after the point but the ".0" of an integral value, in fixed form or
// with an exponent after one digit ("1e+16", "1.5e-05"). Decided exactly:
// strtod reads a numeral to the nearest double, as glibc's and musl's do,
// and printf writes a double's nearest decimal of any length.

// The significant digits of a numeral of the float grammar, the zeros on
// either side left out, and the exponent of the last of them; false where
// the text is not as such a printer writes it.
struct written_digits {
    char digits[24];
    int count;
    long long last;  // the value is digits x 10^last
};

inline bool shortest_layout(const unsigned char *p, size_t length, written_digits *w)
{
    size_t i = p[0] == '-' ? 1 : 0, whole = i;
    while (i < length && p[i] >= '0' && p[i] <= '9')
        i++;
    size_t whole_end = i, fraction = i, fraction_end = i;
    if (whole_end == whole || (p[whole] == '0' && whole_end - whole > 1))
        return false;  // no whole part, or a zero before its digits
    if (i < length && p[i] == '.') {
        fraction = ++i;
        while (i < length && p[i] >= '0' && p[i] <= '9')
            i++;
        fraction_end = i;
        // No zero after the point as its last digit, but ".0" itself.
        if (fraction_end == fraction || (p[fraction_end - 1] == '0' && fraction_end - fraction > 1))
            return false;
    }
    long long exponent = 0;
    if (i < length) {
        if ((p[i] != 'e' && p[i] != 'E') || whole_end - whole != 1 || p[whole] == '0')
            return false;  // an exponent comes after one digit, not zero
        i++;
        bool negative = i < length && p[i] == '-';
        i += i < length && (p[i] == '-' || p[i] == '+');
        if (i == length || length - i > 5)
            return false;
        for (; i < length; i++) {
            if (p[i] < '0' || p[i] > '9')
                return false;
            exponent = exponent * 10 + (p[i] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    w->count = 0;
    w->last = exponent - (long long)(fraction_end - fraction);
    long long zeros = 0;  // after the last nonzero digit so far
    for (size_t k = whole; k < fraction_end; k++) {
        if (k == whole_end)
            k = fraction;
        if (k == fraction_end)
            break;
        if (p[k] == '0' && w->count == 0)
            continue;
        if (p[k] == '0') {
            zeros++;
            continue;
        }
        if (w->count + zeros + 1 > 17)
            return false;  // more digits than a double ever needs
        for (; zeros > 0; zeros--)
            w->digits[w->count++] = '0';
        w->digits[w->count++] = (char)p[k];
    }
    w->last += zeros;
    w->digits[w->count] = '\0';
    return true;
}

// Whether a decimal of `digits` x 10^last reads back as d.
inline bool reads_back(unsigned long long digits, long long last, double d)
{
    char text[48];
    snprintf(text, sizeof text, "%llue%lld", digits, last);
    return strtod(text, nullptr) == d;
}

// Whether some decimal of one digit fewer than `w` reads back as its value.
inline bool shorter_reads_back(const written_digits &w)
{
    char text[48];
    snprintf(text, sizeof text, "%se%lld", w.digits, w.last);
    double d = strtod(text, nullptr);
    if (!isfinite(d) || d == 0)
        return true;  // no double of these digits: not a printer's
    int fewer = w.count - 1;
    if (fewer == 0)
        return false;
    // The decimals of `fewer` digits that could read back are those on
    // either side of d, the nearest (printf's) and its neighbours.
    char nearest[48];
    snprintf(nearest, sizeof nearest, "%.*e", fewer - 1, d);
    unsigned long long digits = 0;
    for (const char *c = nearest; *c && *c != 'e'; c++)
        if (*c >= '0' && *c <= '9')
            digits = digits * 10 + (unsigned long long)(*c - '0');
    long long last = strtoll(strchr(nearest, 'e') + 1, nullptr, 10) - (fewer - 1);
    return reads_back(digits - 1, last, d) || reads_back(digits, last, d) || reads_back(digits + 1, last, d);
}

// Whether a float token (not an integer), `length` bytes at p, is written
// as a shortest round-trip printer writes its double.
inline bool shortest_form(const unsigned char *p, size_t length)
{
    written_digits w;
    if (length == 0 || length > 40 || !shortest_layout(p, length, &w))
        return false;
    if (w.count == 0)
        return true;  // zero: "0.0", "-0.0"
    // Two decimals of at most 15 digits between 1e-307 and 1e308 never read
    // back as one double, so the digits of such a token are its double's
    // fewest; past that, and in the subnormals, it is tried.
    long long top = w.last + w.count - 1;
    if (w.count <= 15 && top >= -307 && top <= 307)
        return true;
    return !shorter_reads_back(w);
}

#endif
