#ifndef TOLERANCE_H
#define TOLERANCE_H

#include <stdint.h>

#include "compare/exact_sum.h"
#include "compare/numeral.h"
#include "compare/wide_integer.h"

// The package format's float rule, decided exactly on the numerals as
// written: the team's value s is accepted against the answer's a when
// |s - a| <= abs, or |s - a| <= rel * |a|, for whichever tolerances are set.

struct tolerances {
    bool absolute_set, relative_set;
    numeral absolute, relative;  // non-negative numerals
};

// A bound, exactly: digits * 10^last, plus a positive tail below 10^tail_last
// where it is not known to the digit.
struct bound_value {
    const uint8_t *digits;
    long long count;
    big_exponent last;
    bool tail;
    big_exponent tail_last;
};

inline bound_value bound_of(const numeral *n)
{
    return {n->digits, n->kept, n->last, n->tail, n->last};
}

// rel * |a|: the product of the digits kept, and a tail where either has one.
inline bound_value relative_bound(const numeral *rel, const numeral *a)
{
    static uint8_t product[2 * numeral_digits + 2];
    bound_value b = {product, 0, exponent_from(0), false, exponent_from(0)};
    if (numeral_is_zero(rel) || numeral_is_zero(a))
        return b;  // a zero numeral has no tail: the product is 0
    long long length = rel->kept + a->kept;
    static uint32_t column[2 * numeral_digits + 2];
    for (long long i = 0; i < length; i++)
        column[i] = 0;
    // Columns least significant first; carried every few thousand rows so
    // that no column overflows.
    for (long long i = 0; i < rel->kept; i++) {
        uint32_t d = rel->digits[rel->kept - 1 - i];
        if (d != 0)
            for (long long j = 0; j < a->kept; j++)
                column[i + j] += d * a->digits[a->kept - 1 - j];
        if (i % 4096 == 4095 || i == rel->kept - 1) {
            uint32_t carry = 0;
            for (long long k = 0; k < length; k++) {
                uint32_t value = column[k] + carry;
                column[k] = value % 10;
                carry = value / 10;
            }
        }
    }
    long long top = length;
    while (top > 0 && column[top - 1] == 0)
        top--;
    long long bottom = 0;
    while (bottom < top && column[bottom] == 0)
        bottom++;
    for (long long i = bottom; i < top; i++)
        product[top - 1 - i] = (uint8_t)column[i];
    b.count = top - bottom;
    b.last = exponent_plus(exponent_add(rel->last, a->last), bottom);
    if (rel->tail || a->tail) {
        // (P_r + t_r)(P_a + t_a) - P_r P_a = P_r t_a + t_r P_a + t_r t_a, with
        // P_r < 10^(last_r + kept_r) and t_a < 10^last_a, and the same the
        // other way: below 10^m for one tail, 3 * 10^m < 10^(m+1) for two,
        // m the larger of the exponents of the terms there are.
        big_exponent both = exponent_add(a->last, rel->last);
        long long m = rel->tail && a->tail ? (rel->kept > a->kept ? rel->kept : a->kept) + 1
                      : a->tail            ? rel->kept
                                           : a->kept;
        b.tail = true;
        b.tail_last = exponent_plus(both, m);
    }
    return b;
}

// Whether |s - a| <= b: 1 or 0, or sign_unknown.
inline int within_bound(const numeral *s, const numeral *a, const bound_value &b)
{
    int outcome = 1;
    const int directions[] = {1, -1};
    for (int direction : directions) {
        // b + direction * (a - s) >= 0
        sum_term terms[sum_terms_most];
        int count = 0;
        if (b.count > 0)
            terms[count++] = {1, b.digits, b.count, b.last, false};
        if (b.tail)
            terms[count++] = {1, nullptr, 0, b.tail_last, true};
        count += numeral_terms(a, direction * (a->negative ? -1 : 1), terms + count);
        count += numeral_terms(s, -direction * (s->negative ? -1 : 1), terms + count);
        int sign = sum_sign(terms, count);
        if (sign == sign_unknown)
            return sign_unknown;
        if (sign < 0)
            outcome = 0;
    }
    return outcome;
}

// |s - a| for numerals of at most 19 digits and modest exponents, exactly in
// 128 bits as value * 10^last; false where it does not fit.
struct small_distance {
    wide value;
    long long last;
};

inline bool small_distance_of(const numeral *s, const numeral *a, small_distance *d)
{
    long long low = s->small_last < a->small_last ? s->small_last : a->small_last;
    long long shift_s = s->small_last - low, shift_a = a->small_last - low;
    if (shift_s > 19 || shift_a > 19)
        return false;
    wide s_value = wide_scale({0, s->small_digits}, (int)shift_s);
    wide a_value = wide_scale({0, a->small_digits}, (int)shift_a);
    bool s_negative = s->negative && s->small_digits, a_negative = a->negative && a->small_digits;
    if (s_negative != a_negative)
        d->value = wide_add(s_value, a_value);  // below 2 * 10^38 < 2^128
    else
        d->value = wide_less(s_value, a_value) ? wide_subtract(a_value, s_value) : wide_subtract(s_value, a_value);
    d->last = low;
    return true;
}

// The rule for numerals of at most 19 digits and modest exponents, in 128-bit
// integers: 1 or 0; -1 where they do not fit, for tolerance_accepts to
// decide. With `bound`, also the distance and the largest bound set (for
// the error's share of it); without, it stops at the first bound that
// accepts.
inline int small_tolerance_accepts(const tolerances *t, const numeral *s, const numeral *a, small_distance *d,
                                   wide *bound, long long *bound_last)
{
    if (!s->small || !a->small || (t->absolute_set && !t->absolute.small) ||
        (t->relative_set && !t->relative.small) || !small_distance_of(s, a, d))
        return -1;
    bool accepted = false, have_bound = false;
    if (t->absolute_set) {
        wide absolute = {0, t->absolute.small_digits};
        accepted = wide_compare_scaled(d->value, d->last, absolute, t->absolute.small_last) <= 0;
        if (bound) {
            *bound = absolute;
            *bound_last = t->absolute.small_last;
            have_bound = true;
        }
    }
    if (t->relative_set && (!accepted || bound)) {
        wide product = wide_multiply(t->relative.small_digits, a->small_digits);
        long long product_last = t->relative.small_last + a->small_last;
        accepted = accepted || wide_compare_scaled(d->value, d->last, product, product_last) <= 0;
        if (bound && (!have_bound || wide_compare_scaled(product, product_last, *bound, *bound_last) > 0)) {
            *bound = product;
            *bound_last = product_last;
        }
    }
    return accepted;
}

// Whether the team's s is within the tolerances of the answer's a: 1 or 0,
// or sign_unknown where digits beyond those kept would be needed.
inline int tolerance_accepts(const tolerances *t, const numeral *s, const numeral *a)
{
    bool unknown = false;
    if (t->absolute_set) {
        int within = within_bound(s, a, bound_of(&t->absolute));
        if (within == 1)
            return 1;
        unknown = within == sign_unknown;
    }
    if (t->relative_set) {
        int within = within_bound(s, a, relative_bound(&t->relative, a));
        if (within == 1)
            return 1;
        unknown = unknown || within == sign_unknown;
    }
    return unknown ? sign_unknown : 0;
}

#endif
