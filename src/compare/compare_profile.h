#ifndef COMPARE_PROFILE_H
#define COMPARE_PROFILE_H

#include <math.h>
#include <stdint.h>

#include "compare/exact_sum.h"
#include "compare/numeral.h"
#include "compare/tolerance.h"
#include "compare/wide_integer.h"

// The error profile of the float tokens compared, for the picture: each
// token's error as a share of its bound, kept in at most profile_buckets
// buckets of consecutive token numbers (the largest share of each), so that
// memory stays the same for any number of tokens. Shares are kept as their
// decimal logarithms, which any magnitude fits.

const int profile_buckets = 1000;

struct profile_bucket {
    long long token;  // the token number of the largest share in it
    double share;     // 0 for an exact value, HUGE_VAL past a zero bound
    bool accepted;
};

// Starts zeroed, as static storage is: a width of 0 stands for 1, so that a
// run that compares no float touches none of it.
struct compare_profile {
    long long width;  // token numbers per bucket
    long long floats;
    bool used[profile_buckets];
    profile_bucket bucket[profile_buckets];
};

// Whether `a` should stand for its bucket rather than `b`: rejected values
// first, then the larger share.
inline bool profile_outranks(const profile_bucket &a, const profile_bucket &b)
{
    if (a.accepted != b.accepted)
        return !a.accepted;
    return a.share > b.share;
}

inline void profile_add(compare_profile *p, long long token, double share, bool accepted)
{
    if (p->width == 0)
        p->width = 1;
    p->floats++;
    while ((token - 1) / p->width >= profile_buckets) {
        // Twice as wide: pairs of buckets merge.
        for (int i = 0; i < profile_buckets / 2; i++) {
            int a = 2 * i, b = 2 * i + 1;
            bool use_b = p->used[b] && (!p->used[a] || profile_outranks(p->bucket[b], p->bucket[a]));
            p->bucket[i] = use_b ? p->bucket[b] : p->bucket[a];
            p->used[i] = p->used[a] || p->used[b];
        }
        for (int i = profile_buckets / 2; i < profile_buckets; i++)
            p->used[i] = false;
        p->width *= 2;
    }
    int index = (int)((token - 1) / p->width);
    profile_bucket entry = {token, share, accepted};
    if (!p->used[index] || profile_outranks(entry, p->bucket[index])) {
        p->bucket[index] = entry;
        p->used[index] = true;
    }
}

inline double wide_double(wide w)
{
    return (double)w.high * 18446744073709551616.0 + (double)w.low;
}

// log10 of digits * 10^last for a digit string, most significant first,
// from its first (up to 17) digits.
inline double leading_log10(const uint8_t *digits, long long count, long long last)
{
    double value = 0;
    long long used = count < 17 ? count : 17;
    for (long long i = 0; i < used; i++)
        value = value * 10 + digits[i];
    return log10(value) + (double)(last + (count - used));
}

// log10 of a numeral's magnitude, or -HUGE_VAL for zero.
inline double numeral_log10(const numeral *n)
{
    if (numeral_is_zero(n))
        return -HUGE_VAL;
    long long last;
    if (!exponent_small(n->last, &last))
        return exponent_sign(n->last) < 0 ? -1e300 : 1e300;
    return leading_log10(n->digits, n->kept, last);
}

// Orders of magnitude further apart than this leave |s - a| within a factor
// of 1 +- 10^-39 of the larger, whose logarithm then stands for it: the
// difference is never written out across the zeros between them.
const long long distance_orders_apart = 40;

inline bool far_apart(const numeral *s, const numeral *a)
{
    if (numeral_is_zero(s) || numeral_is_zero(a))
        return false;
    long long apart;
    return !exponent_difference(numeral_order(s), numeral_order(a), &apart) || apart > distance_orders_apart ||
           apart < -distance_orders_apart;
}

// log10 of |s - a|: of the larger where they are far apart. The work is
// bounded by the lengths of the two numerals, whatever their magnitudes.
inline double distance_log10(const numeral *s, const numeral *a)
{
    static sum_accumulator difference;
    static uint8_t leading[17];
    bool tail;
    long long low;
    if (far_apart(s, a) || !numeral_difference(s, a, &difference, &tail) || !exponent_small(difference.low, &low)) {
        double ls = numeral_log10(s), la = numeral_log10(a);
        return ls > la ? ls : la;
    }
    if (difference.sign == 0)
        return -HUGE_VAL;
    long long used = difference.count < 17 ? difference.count : 17;
    for (long long i = 0; i < used; i++)
        leading[i] = difference.digit[difference.count - 1 - i];
    return leading_log10(leading, used, low + (difference.count - used));
}

// 10^k as a double, 0 or infinity past the range.
inline double power_of_ten_double(long long k)
{
    static const double exact[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    bool negative = k < 0;
    if (negative)
        k = -k;
    if (k > 700)
        return negative ? 0 : HUGE_VAL;
    double value = 1;
    for (; k > 22; k -= 22)
        value *= exact[22];
    value *= exact[k];
    return negative ? 1 / value : value;
}

// The error's share of the bound, from the fast path's exact integers.
inline double small_share(const small_distance &d, wide bound, long long bound_last)
{
    if (wide_is_zero(d.value))
        return 0;
    if (wide_is_zero(bound))
        return HUGE_VAL;
    return wide_double(d.value) / wide_double(bound) * power_of_ten_double(d.last - bound_last);
}

// The error's share of the largest bound set, max(abs, rel * |a|), for any
// numerals: through logarithms, which any magnitude fits.
inline double error_share(const tolerances *t, const numeral *s, const numeral *a)
{
    double bound = -HUGE_VAL;
    if (t->absolute_set)
        bound = numeral_log10(&t->absolute);
    if (t->relative_set && !numeral_is_zero(&t->relative) && !numeral_is_zero(a)) {
        double relative = numeral_log10(&t->relative) + numeral_log10(a);
        bound = relative > bound ? relative : bound;
    }
    double distance = distance_log10(s, a);
    if (distance == -HUGE_VAL)
        return 0;
    if (bound == -HUGE_VAL)
        return HUGE_VAL;
    double log_share = distance - bound;
    return log_share > 300 ? 1e300 : log_share < -300 ? 1e-300 : pow(10, log_share);
}

#endif
