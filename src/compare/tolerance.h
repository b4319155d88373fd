#ifndef TOLERANCE_H
#define TOLERANCE_H

#include <stdint.h>
#include <string.h>

#include "compare/exact_sum.h"
#include "compare/numeral.h"
#include "compare/wide_integer.h"

// The package format's float rule, decided exactly on the numerals as
// written: the team's value s is accepted against the answer's a when
// |s - a| <= abs, or |s - a| <= rel * |a|, for whichever tolerances are set.

struct tolerances {
    bool absolute_set, relative_set;
    numeral absolute, relative;  // non-negative numerals
    // An absolute tolerance too long for the fast path, as its first 18
    // digits: head * 10^head_last < abs < (head + 1) * 10^head_last.
    bool absolute_head;
    uint64_t head;
    long long head_last;
};

// The head of a long absolute tolerance, where its exponent is modest.
inline void prepare_absolute_head(tolerances *t)
{
    const numeral *n = &t->absolute;
    long long last;
    t->absolute_head = false;
    if (!t->absolute_set || n->small || n->kept <= 18 || !exponent_small(n->last, &last) ||
        last > (1LL << 40) || last < -(1LL << 40))
        return;
    t->head = 0;
    for (int i = 0; i < 18; i++)
        t->head = t->head * 10 + n->digits[i];
    t->head_last = last + (n->kept - 18);
    t->absolute_head = true;
}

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

// Digits, most significant first, as limbs of four digits, least
// significant first; returns how many.
inline long long digits_to_limbs(const uint8_t *digits, long long count, uint32_t *limb)
{
    long long limbs = (count + 3) / 4;
    for (long long i = 0; i < limbs; i++) {
        long long end = count - 4 * i, begin = end > 4 ? end - 4 : 0;
        uint32_t value = 0;
        for (long long k = begin; k < end; k++)
            value = value * 10 + digits[k];
        limb[i] = value;
    }
    return limbs;
}

// rel * |a|: the product of the digits kept, and a tail where either has one.
// Four digits a limb, so that a tolerance of many digits against an answer of
// many costs a sixteenth of a digit-by-digit product.
inline bound_value relative_bound(const numeral *rel, const numeral *a)
{
    const long long most_limbs = numeral_digits / 4 + 1;
    static uint8_t product[2 * numeral_digits + 8];
    static uint32_t rel_limb[most_limbs], a_limb[most_limbs];
    static uint64_t column[2 * most_limbs];
    bound_value b = {product, 0, exponent_from(0), false, exponent_from(0)};
    if (numeral_is_zero(rel) || numeral_is_zero(a))
        return b;  // a zero numeral has no tail: the product is 0
    long long rel_limbs = digits_to_limbs(rel->digits, rel->kept, rel_limb);
    long long a_limbs = digits_to_limbs(a->digits, a->kept, a_limb);
    long long limbs = rel_limbs + a_limbs;
    for (long long i = 0; i < limbs; i++)
        column[i] = 0;
    // A column adds at most most_limbs products below 10^8: below 2^64.
    for (long long i = 0; i < rel_limbs; i++) {
        uint64_t r = rel_limb[i];
        if (r != 0)
            for (long long j = 0; j < a_limbs; j++)
                column[i + j] += r * a_limb[j];
    }
    long long length = 4 * limbs;  // in `digit`, least significant first
    uint64_t carry = 0;
    static uint8_t digit[2 * numeral_digits + 8];
    for (long long i = 0; i < limbs; i++) {
        uint64_t value = column[i] + carry;
        carry = value / 10000;
        uint32_t low = (uint32_t)(value % 10000);
        for (int k = 0; k < 4; k++, low /= 10)
            digit[4 * i + k] = (uint8_t)(low % 10);
    }
    long long top = length;
    while (top > 0 && digit[top - 1] == 0)
        top--;
    long long bottom = 0;
    while (bottom < top && digit[bottom] == 0)
        bottom++;
    for (long long i = bottom; i < top; i++)
        product[top - 1 - i] = digit[i];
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

// The same against a bound of many digits, decided on its leading ones
// where it can be: the first `count` digits and a tail for the rest, twice
// as many each time the error ties them. A bound's digits below the lowest
// of s and a decide nothing (an error that is a whole number of those units
// meets a tail below one of them on a side of its own), so the work follows
// the lengths of s and a, not the bound's.
inline int within_long_bound(const numeral *s, const numeral *a, const bound_value &b)
{
    for (long long count = 64; count < b.count; count *= 2) {
        // The digits left out are not all zero, for the last one kept of a
        // bound is not; with the bound's own tail they lie below the last
        // digit kept.
        big_exponent head_last = exponent_plus(b.last, b.count - count);
        int within = within_bound(s, a, {b.digits, count, head_last, true, head_last});
        if (within != sign_unknown)
            return within;
    }
    return within_bound(s, a, b);
}

// |s - a| for numerals of at most 19 digits and modest exponents, in 128
// bits as value * 10^last: exactly, or where one of them lies wholly below
// the other's last digit, as the other's magnitude alone and the side the
// small one moves it to.
struct small_distance {
    wide value;
    long long last;
    int tiny_side;       // 0 when exact, else +1 (s and a of opposite signs) or -1
    long long tiny_top;  // the small value is below 10^tiny_top
};

// The exponent just above the leading digit of a non-zero small numeral.
inline long long small_top(const numeral *n)
{
    int count = 1;
    while (count < 20 && n->small_digits >= powers_of_ten_u64[count])
        count++;
    return n->small_last + count;
}

// s and a more than 19 places apart: the larger's magnitude, and the side
// the smaller moves it to.
inline void small_far_apart(const numeral *s, const numeral *a, small_distance *d)
{
    bool s_zero = s->small_digits == 0, a_zero = a->small_digits == 0;
    const numeral *large = s_zero || (!a_zero && small_top(a) > small_top(s)) ? a : s;
    const numeral *tiny = large == s ? a : s;
    d->value = {0, large->small_digits};
    d->last = large->small_last;
    d->tiny_side = 0;
    d->tiny_top = 0;
    if (s_zero || a_zero)
        return;  // the distance is the other's magnitude, exactly
    // More than 19 places apart, and neither has more than 19 digits: the
    // smaller ends below the larger's last digit.
    d->tiny_top = small_top(tiny);
    d->tiny_side = s->negative != a->negative ? 1 : -1;
}

inline void small_distance_of(const numeral *s, const numeral *a, small_distance *d)
{
    long long low = s->small_last < a->small_last ? s->small_last : a->small_last;
    long long shift_s = s->small_last - low, shift_a = a->small_last - low;
    if (shift_s > 19 || shift_a > 19) {
        small_far_apart(s, a, d);
        return;
    }
    wide s_value = wide_scale({0, s->small_digits}, (int)shift_s);
    wide a_value = wide_scale({0, a->small_digits}, (int)shift_a);
    bool s_negative = s->negative && s->small_digits, a_negative = a->negative && a->small_digits;
    if (s_negative != a_negative)
        d->value = wide_add(s_value, a_value);  // below 2 * 10^38 < 2^128
    else
        d->value = wide_less(s_value, a_value) ? wide_subtract(a_value, s_value) : wide_subtract(s_value, a_value);
    d->last = low;
    d->tiny_side = 0;
    d->tiny_top = 0;
}

// Whether the distance is within bound * 10^bound_last: 1 or 0, or -1 where
// the small value of a pair far apart could tip it. That value lies below
// the last digit of both the larger value and a non-zero bound, so it
// decides only their tie: a bound that differs from the larger value
// differs by more than it.
inline int small_within(const small_distance *d, wide bound, long long bound_last)
{
    int order = wide_compare_scaled(d->value, d->last, bound, bound_last);
    if (d->tiny_side == 0)
        return order <= 0;
    if (!wide_is_zero(bound) && d->tiny_top > bound_last)
        return -1;
    if (order != 0)
        return order < 0;
    return d->tiny_side < 0;
}

// The rule for numerals of at most 19 digits and modest exponents, in 128-bit
// integers: 1 or 0; -1 where they do not fit, for tolerance_accepts to
// decide. With `bound`, also the distance and the largest bound set (for
// the error's share of it); without, it stops at the first bound that
// accepts.
inline int small_tolerance_accepts(const tolerances *t, const numeral *s, const numeral *a, small_distance *d,
                                   wide *bound, long long *bound_last)
{
    if (!s->small || !a->small || (t->absolute_set && !t->absolute.small && !t->absolute_head) ||
        (t->relative_set && !t->relative.small))
        return -1;
    small_distance_of(s, a, d);
    bool accepted = false, have_bound = false;
    if (t->absolute_set) {
        bool whole = t->absolute.small;
        wide absolute = {0, whole ? t->absolute.small_digits : t->head};
        long long last = whole ? t->absolute.small_last : t->head_last;
        int within = small_within(d, absolute, last);
        // A long tolerance: within its head, or past its head plus a unit.
        if (!whole && within == 0)
            within = small_within(d, {0, t->head + 1}, last) == 0 ? 0 : -1;
        if (within < 0)
            return -1;
        accepted = within == 1;
        if (bound) {
            *bound = absolute;
            *bound_last = last;
            have_bound = true;
        }
    }
    if (t->relative_set && (!accepted || bound)) {
        wide product = wide_multiply(t->relative.small_digits, a->small_digits);
        long long product_last = t->relative.small_last + a->small_last;
        int within = small_within(d, product, product_last);
        if (within < 0 && !accepted)
            return -1;
        accepted = accepted || within == 1;
        if (bound && (!have_bound || wide_compare_scaled(product, product_last, *bound, *bound_last) > 0)) {
            *bound = product;
            *bound_last = product_last;
        }
    }
    return accepted;
}

inline bool exponent_too_long(const numeral *n)
{
    return !numeral_is_zero(n) && n->exponent_digits > exponent_decimal_digits;
}

// A numeral whose exponent is too long to keep but written with the digits
// of `from`'s (leading zeros aside) takes `from`'s unknown for it, with its
// own sign, so that the two cancel wherever they meet.
inline void share_long_exponent(numeral *n, const numeral *from)
{
    if (!exponent_too_long(n) || !exponent_too_long(from) || !n->exponent_text || !from->exponent_text ||
        n->exponent_length != from->exponent_length || n->exponent_length > numeral_digits ||
        memcmp(n->exponent_text, from->exponent_text, (size_t)n->exponent_length) != 0)
        return;
    big_exponent written = exponent_astronomical(from->source);
    if (n->exponent_negative)
        written = exponent_negate(written);
    n->last = exponent_plus(written, n->point - n->kept);
    n->source = from->source;
}

// The answer's and the team's long exponents, each the tolerances' unknown
// where written alike, and the team's the answer's.
inline void share_long_exponents(const tolerances *t, numeral *s, numeral *a)
{
    numeral *values[] = {a, s};
    for (numeral *n : values) {
        if (t->absolute_set)
            share_long_exponent(n, &t->absolute);
        if (t->relative_set && n->source != exponent_of_absolute)
            share_long_exponent(n, &t->relative);
    }
    if (s->source == exponent_of_team)
        share_long_exponent(s, a);
}

// Whether the team's s is within the tolerances of the answer's a: 1 or 0,
// or sign_unknown where digits beyond those kept would be needed.
inline int tolerance_accepts(const tolerances *t, const numeral *s, const numeral *a)
{
    bool unknown = false;
    if (t->absolute_set) {
        int within = within_long_bound(s, a, bound_of(&t->absolute));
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
