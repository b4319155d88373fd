#ifndef QUICK_DECISION_H
#define QUICK_DECISION_H

#include <stdint.h>

#include "compare/quick_numeral.h"
#include "compare/tolerance.h"
#include "compare/wide_integer.h"

// The float rule on two numerals of the usual form, decided on as little as
// it takes: an error of zero at once, an error whose decimal order lies
// below or above a bound's decided by the orders alone, and only an error
// of a bound's own order compared exactly, in 128 bits. All of it exact:
// the same decisions as the exact engine's.

// The tolerances as the quick decision takes them: each set one of at most
// 19 digits and a modest exponent, as digits * 10^last, and the number of
// its digits.
struct quick_bounds {
    bool usable;  // every tolerance set has that form
    bool absolute, relative;
    uint64_t absolute_digits, relative_digits;
    long long absolute_last, relative_last;
    int absolute_count, relative_count;  // decimal digits, 0 for a zero
};

// The number of decimal digits of a non-zero value.
inline int decimal_digits(uint64_t v)
{
#if defined(__GNUC__)
    int guess = ((64 - __builtin_clzll(v)) * 1233) >> 12;  // 1233 / 4096 just above log10(2)
    return guess + (v >= powers_of_ten_u64[guess]);
#else
    int count = 1;
    while (count < 20 && v >= powers_of_ten_u64[count])
        count++;
    return count;
#endif
}

inline quick_bounds quick_bounds_of(const tolerances *t)
{
    quick_bounds q = {};
    q.absolute = t->absolute_set;
    q.relative = t->relative_set;
    const long long modest = 1LL << 40;
    q.usable = (!q.absolute || (t->absolute.small && t->absolute.small_last < modest &&
                                t->absolute.small_last > -modest)) &&
               (!q.relative || (t->relative.small && t->relative.small_last < modest &&
                                t->relative.small_last > -modest));
    if (!q.usable)
        return q;
    if (q.absolute) {
        q.absolute_digits = t->absolute.small_digits;
        q.absolute_last = t->absolute.small_last;
        q.absolute_count = q.absolute_digits ? decimal_digits(q.absolute_digits) : 0;
    }
    if (q.relative) {
        q.relative_digits = t->relative.small_digits;
        q.relative_last = t->relative.small_last;
        q.relative_count = q.relative_digits ? decimal_digits(q.relative_digits) : 0;
    }
    return q;
}

// The largest values that ten to the k times still fits 64 bits.
struct scale_limits_type {
    uint64_t most[20];
    constexpr scale_limits_type() : most()
    {
        for (int k = 0; k < 20; k++)
            most[k] = ~0ULL / powers_of_ten_u64[k];
    }
};
constexpr scale_limits_type scale_limits;

// Two float tokens of the same length and shape, the same byte for byte up
// to `differ`, whose first byte is a digit of the significand and whose
// exponents are the same: the error is below ten times the place of that
// digit, and whether that is within a bound by the orders alone. True
// where it is; false where it takes the numbers' values to tell.
SPJ_ALWAYS_INLINE bool within_by_leading_digits(const quick_bounds *q, const unsigned char *a, const quick_shape *shape,
                                                uint64_t differ)
{
    long long top = digit_place(shape, lowest_bit(differ)) + 1;  // |s - a| < 10^top
    // A bound of c digits * 10^last is at least 10^(last + c - 1).
    if (q->absolute && q->absolute_count && top <= q->absolute_last + q->absolute_count - 1)
        return true;
    if (!q->relative || !q->relative_count)
        return false;
    int first = shape->start;  // the answer's first digit that is not zero
    while (first < shape->mark && (a[first] == '0' || a[first] == '.'))
        first++;
    return first < shape->mark && top <= q->relative_last + q->relative_count - 1 + digit_place(shape, first);
}

// Whether the team's s is within the tolerances of the answer's a: 1 or 0,
// or -1 where the numbers are too far apart for 64 bits (the caller then
// asks the exact engine).
SPJ_ALWAYS_INLINE int quick_accepts(const quick_bounds *q, const quick_numeral *s, const quick_numeral *a)
{
    uint64_t s_value = s->value, a_value = a->value;
    long long low = s->last;
    // Both at the lower exponent, where that fits.
    if (s->last > a->last && s_value) {
        long long k = s->last - a->last;
        if (k > 19 || s_value > scale_limits.most[k])
            return -1;
        s_value *= powers_of_ten_u64[k];
        low = a->last;
    } else if (a->last > s->last && a_value) {
        long long k = a->last - s->last;
        if (k > 19 || a_value > scale_limits.most[k])
            return -1;
        a_value *= powers_of_ten_u64[k];
    } else if (!s_value) {
        low = a->last;
    }
    bool s_negative = s->negative && s_value, a_negative = a->negative && a_value;
    uint64_t distance;
    if (s_negative != a_negative) {
        distance = s_value + a_value;
        if (distance < s_value)
            return -1;
    } else {
        distance = s_value > a_value ? s_value - a_value : a_value - s_value;
    }
    if (distance == 0)
        return 1;
    // distance * 10^low lies in [10^(top - 1), 10^top).
    long long top = low + decimal_digits(distance);
    if (q->absolute && q->absolute_count) {
        // The bound lies in [10^(bound_top - 1), 10^bound_top).
        long long bound_top = q->absolute_last + q->absolute_count;
        if (top < bound_top)
            return 1;
        if (top == bound_top &&
            wide_compare_scaled({0, distance}, low, {0, q->absolute_digits}, q->absolute_last) <= 0)
            return 1;
    }
    if (q->relative && q->relative_count && a->value) {
        // rel * |a| lies in [10^(orders - 2), 10^orders).
        long long last = q->relative_last + a->last;
        long long orders = last + q->relative_count + decimal_digits(a->value);
        if (top <= orders - 2)
            return 1;
        if (top < orders + 1 &&
            wide_compare_scaled({0, distance}, low, wide_multiply(q->relative_digits, a->value), last) <= 0)
            return 1;
    }
    return 0;
}

#endif
