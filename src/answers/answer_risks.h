#ifndef ANSWER_RISKS_H
#define ANSWER_RISKS_H

#include <stdio.h>
#include <string.h>

#include <string>

#include "compare/compare_options.h"
#include "compare/exact_sum.h"
#include "compare/numeral.h"
#include "compare/tolerance.h"
#include "compare/wide_integer.h"
#include "reports/decimal_text.h"

// What a token's uncertainty, 5 * 10^k, does to the validator's bound for
// it, decided exactly on the numerals as written: within it, within a tenth
// of it, or beyond it, and the ratio of the two.

enum margin_use { margin_small, margin_large, margin_exceeded, margin_undecided };

struct token_bound {
    bound_value bound;  // the larger of the bounds set
    bool relative;      // which one that is
    bool zero;
};

// A short numeral written as text, e.g. "5e-7"; digits holds 32.
inline numeral numeral_of_text(const char *text, uint8_t *digits)
{
    numeral n;
    numeral_start_reading(&n, digits, exponent_of_answer);
    numeral_read_whole(&n, (const unsigned char *)text, (long long)strlen(text));
    numeral_fill_digits(&n);
    return n;
}

inline numeral power_numeral(long long k, uint8_t *digits)
{
    char text[32];
    snprintf(text, sizeof text, "5e%lld", k);
    return numeral_of_text(text, digits);
}

// The sign of x - y for two bounds.
inline int bound_order(const bound_value &x, const bound_value &y)
{
    sum_term terms[4];
    int count = 0;
    if (x.count > 0)
        terms[count++] = {1, x.digits, x.count, x.last, false};
    if (x.tail)
        terms[count++] = {1, nullptr, 0, x.tail_last, true};
    if (y.count > 0)
        terms[count++] = {-1, y.digits, y.count, y.last, false};
    if (y.tail)
        terms[count++] = {-1, nullptr, 0, y.tail_last, true};
    return sum_sign(terms, count);
}

// A bound of at most 38 digits, exactly, as a 128-bit integer and its
// exponent; false for a longer one or one with a tail.
inline bool small_bound(const bound_value &b, wide *value, long long *last)
{
    if (b.tail || b.count > 38 || !exponent_small(b.last, last) || *last > (1LL << 60) || *last < -(1LL << 60))
        return false;
    wide v = {0, 0};
    for (long long i = 0; i < b.count; i++)
        v = wide_add(wide_times(v, 10), {0, b.digits[i]});
    *value = v;
    return true;
}

// rel * |a| for numerals of at most 19 digits, as relative_bound gives it,
// multiplied in limbs of nine digits: the usual answer token costs a few
// products. False where either is longer.
inline bool small_relative_bound(const numeral *rel, const numeral *a, bound_value *b)
{
    if (!rel->small || !a->small || rel->small_digits == 0 || a->small_digits == 0 ||
        rel->small_last < -(1LL << 59) || rel->small_last > (1LL << 59) || a->small_last < -(1LL << 59) ||
        a->small_last > (1LL << 59))
        return false;
    static uint8_t product[48];
    const uint64_t base = 1000000000ULL;
    uint64_t x[3] = {rel->small_digits % base, rel->small_digits / base % base, rel->small_digits / base / base};
    uint64_t y[3] = {a->small_digits % base, a->small_digits / base % base, a->small_digits / base / base};
    uint64_t limb[6] = {0, 0, 0, 0, 0, 0}, carry = 0;
    for (int k = 0; k < 6; k++) {
        uint64_t sum = carry;
        carry = 0;
        for (int i = 0; i < 3; i++)
            if (k - i >= 0 && k - i < 3) {
                sum += x[i] * y[k - i];  // each below 10^18, three of them and a carry below 2^64
                carry += sum / base;
                sum %= base;
            }
        limb[k] = sum;
    }
    uint8_t digit[54];  // least significant first
    for (int k = 0; k < 6; k++)
        for (int d = 0; d < 9; d++, limb[k] /= 10)
            digit[9 * k + d] = (uint8_t)(limb[k] % 10);
    int top = 54, bottom = 0;
    while (top > 0 && digit[top - 1] == 0)
        top--;
    while (bottom < top && digit[bottom] == 0)
        bottom++;
    for (int i = bottom; i < top; i++)
        product[top - 1 - i] = digit[i];
    *b = {product, top - bottom, exponent_from(rel->small_last + a->small_last + bottom), false, exponent_from(0)};
    return true;
}

// The bound the validator gives a token a: the absolute one, rel * |a|, or
// the larger where both are set (a value within either is accepted).
inline token_bound bound_for(const compare_options *o, numeral *a)
{
    const tolerances &t = o->tolerance;
    token_bound b;
    if (t.relative_set) {
        if (!small_relative_bound(&t.relative, a, &b.bound)) {
            numeral_fill_digits(a);
            b.bound = relative_bound(&t.relative, a);
        }
        b.relative = true;
    }
    if (t.absolute_set) {
        bound_value absolute = bound_of(&t.absolute);
        wide x, y;
        long long x_last, y_last;
        bool larger = t.relative_set && small_bound(absolute, &x, &x_last) && small_bound(b.bound, &y, &y_last)
                          ? wide_compare_scaled(x, x_last, y, y_last) > 0
                          : !t.relative_set || bound_order(absolute, b.bound) > 0;
        if (larger) {
            b.bound = absolute;
            b.relative = false;
        }
    }
    b.zero = b.bound.count == 0 && !b.bound.tail;
    return b;
}

// Where 5 * 10^k stands against the bound b.
inline margin_use margin_of(long long k, const token_bound &b)
{
    wide bound;
    long long last;
    if (k > -(1LL << 60) && k < (1LL << 60) && small_bound(b.bound, &bound, &last)) {
        // The usual case, in 128-bit integers: 5 * 10^k and 5 * 10^(k+1).
        if (wide_compare_scaled({0, 5}, k, bound, last) > 0)
            return margin_exceeded;
        return wide_compare_scaled({0, 5}, k + 1, bound, last) > 0 ? margin_large : margin_small;
    }
    static uint8_t digits[32], zero_digits[32];
    numeral zero = numeral_of_text("0", zero_digits);
    numeral u = power_numeral(k, digits);
    int within = within_bound(&u, &zero, b.bound);
    if (within == sign_unknown)
        return margin_undecided;
    if (!within)
        return margin_exceeded;
    numeral ten_u = power_numeral(k + 1, digits);
    within = within_bound(&ten_u, &zero, b.bound);
    if (within == sign_unknown)
        return margin_undecided;
    return within ? margin_small : margin_large;
}

inline std::string decimal_string(const decimal_value &v)
{
    char text[exact_report_digits + 96];
    format_decimal(v, text, sizeof text);
    return text;
}

inline std::string power_text(long long k)
{
    static const uint8_t five = 5;
    return decimal_string(decimal_from_digits(&five, 1, exponent_from(k), false, false));
}

inline std::string bound_text(const token_bound &b)
{
    return decimal_string(decimal_from_digits(b.bound.digits, b.bound.count, b.bound.last, false, b.bound.tail));
}

// 5 * 10^k / bound to three significant digits, rounded half up.
inline std::string ratio_text(long long k, const token_bound &b)
{
    long long last;
    if (b.zero)
        return "infinite";
    if (!exponent_small(b.bound.last, &last))
        return "(a ratio past every format)";
    static const uint8_t five = 5;
    decimal_value q = quotient_of(&five, 1, k, b.bound.digits, b.bound.count, last, b.bound.tail);
    if (q.count > 3)
        round_half_up(&q, 3);
    while (q.count > 1 && q.digit[q.count - 1] == 0) {
        q.count--;
        q.last++;
    }
    q.rounded = false;
    return decimal_string(q);
}

// "absolute, float_tolerance 1e-6" or "relative: 1e-6 x |a|, ...".
inline std::string bound_source(const compare_options *o, const token_bound &b)
{
    char text[256];
    if (b.relative)
        snprintf(text, sizeof text, "relative, %s %s x |answer|", o->relative_name, o->relative_text);
    else
        snprintf(text, sizeof text, "absolute, %s %s", o->absolute_name, o->absolute_text);
    return text;
}

#endif
