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

// A non-zero magnitude as its decimal logarithm, whole + fraction: the whole
// part an exact exponent of any size, so that two magnitudes near 10^(10^18)
// still differ by their leading digits' logarithms, which a double holds.
struct log_magnitude {
    big_exponent whole;
    double fraction;  // log10 of up to 17 leading digits, below 17
};

inline log_magnitude magnitude_of_digits(const uint8_t *digits, long long count, const big_exponent &last)
{
    long long used = count < 17 ? count : 17;
    double value = 0;
    for (long long i = 0; i < used; i++)
        value = value * 10 + digits[i];
    return {exponent_plus(last, count - used), log10(value)};
}

inline log_magnitude numeral_magnitude(const numeral *n)
{
    return magnitude_of_digits(n->digits, n->kept, n->last);
}

// log10(x / y) into *out, +-1e300 where it is beyond any double's
// logarithm; false where exponents too long to keep leave it open.
inline bool log_ratio(const log_magnitude &x, const log_magnitude &y, double *out)
{
    long long apart;
    if (exponent_difference(x.whole, y.whole, &apart)) {
        *out = apart > 1000 ? 1e300 : apart < -1000 ? -1e300 : (double)apart + (x.fraction - y.fraction);
        return true;
    }
    int order = exponent_compare(x.whole, y.whole);
    if (order == exponent_unknown)
        return false;
    *out = order > 0 ? 1e300 : -1e300;
    return true;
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

// |s - a| as a logarithm (of the larger where they are far apart): 0 when
// they are equal, -1 where exponents too long to keep leave the larger
// open, else 1. The work is bounded by the lengths of the two numerals,
// whatever their magnitudes.
inline int distance_magnitude(const numeral *s, const numeral *a, log_magnitude *out)
{
    static sum_accumulator difference;
    static uint8_t leading[17];
    bool tail;
    if (!far_apart(s, a) && numeral_difference(s, a, &difference, &tail)) {
        if (difference.sign == 0)
            return 0;
        long long used = difference.count < 17 ? difference.count : 17;
        for (long long i = 0; i < used; i++)
            leading[i] = difference.digit[difference.count - 1 - i];
        *out = magnitude_of_digits(leading, used, exponent_plus(difference.low, difference.count - used));
        return 1;
    }
    const numeral *larger = s;
    if (numeral_is_zero(s)) {
        larger = a;
    } else if (!numeral_is_zero(a)) {
        int order = exponent_compare(numeral_order(s), numeral_order(a));
        if (order == exponent_unknown)
            return -1;
        larger = order >= 0 ? s : a;
    }
    *out = numeral_magnitude(larger);
    return 1;
}

inline double share_of_log(double log_share)
{
    return log_share > 300 ? 1e300 : log_share < -300 ? 1e-300 : pow(10, log_share);
}

inline double wide_log10(wide w)
{
    return log10(wide_double(w));
}

// The error's share of the bound, from the fast path's exact integers.
inline double small_share(const small_distance &d, wide bound, long long bound_last)
{
    if (wide_is_zero(d.value))
        return 0;
    if (wide_is_zero(bound))
        return HUGE_VAL;
    long long apart = d.last - bound_last;
    if (apart > 1000 || apart < -1000)
        return apart > 0 ? 1e300 : 1e-300;
    return share_of_log(wide_log10(d.value) - wide_log10(bound) + (double)apart);
}

// The error's share of the largest bound set, max(abs, rel * |a|), for any
// numerals: through logarithms with exact exponents, which any magnitude
// fits. `accepted` settles what exponents too long to keep leave open.
inline double error_share(const tolerances *t, const numeral *s, const numeral *a, bool accepted)
{
    log_magnitude distance;
    int apart = distance_magnitude(s, a, &distance);
    if (apart == 0)
        return 0;
    bool have_bound = false;
    log_magnitude bound = {exponent_from(0), 0};
    if (t->absolute_set && !numeral_is_zero(&t->absolute)) {
        bound = numeral_magnitude(&t->absolute);
        have_bound = true;
    }
    if (t->relative_set && !numeral_is_zero(&t->relative) && !numeral_is_zero(a)) {
        log_magnitude r = numeral_magnitude(&t->relative), m = numeral_magnitude(a);
        log_magnitude relative = {exponent_add(r.whole, m.whole), r.fraction + m.fraction};
        double larger;
        if (!have_bound || (log_ratio(relative, bound, &larger) && larger > 0))
            bound = relative;
        have_bound = true;
    }
    if (!have_bound)
        return HUGE_VAL;
    double log_share;
    if (apart < 0 || !log_ratio(distance, bound, &log_share))
        return accepted ? 1e-300 : 1e300;
    return share_of_log(log_share);
}

// What the picture is given: the share, on the side of the bound that the
// exact decision took, where rounding in its logarithms crossed it.
inline double profile_share(double share, bool accepted)
{
    if (accepted && share > 1)
        return 1;
    if (!accepted && share < 1)
        return 1;
    return share;
}

#endif
