#ifndef SPJ_KIT_REAL_FILTER_H
#define SPJ_KIT_REAL_FILTER_H

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "spj/kit/decimal.h"

// The exact reals' cheap filter: an interval of two binary doubles that
// encloses a value, carried by every node and widened outward at each
// operation. Each operation rounds to nearest, as the hardware does, and
// then steps one unit outward, so that the rounding mode is never changed:
// a result rounded to nearest is within half a unit of the exact one (a
// little more where x87 rounds twice), and one unit covers it.
//
// An enclosure may be unbounded: [-inf, inf] where nothing is known (a
// divisor not told from zero, the root of a radicand not known to be at
// least 0, an operation that met inf - inf or 0 * inf).

namespace spj {
namespace real_filter {

struct enclosure {
    double low, high;
};

const double infinity = std::numeric_limits<double>::infinity();

inline enclosure unknown() { return {-infinity, infinity}; }

// The next double toward -inf and +inf, on the bits: a double's bits as
// a signed magnitude count up with its value. NaN stays NaN, and each
// infinity stays where nextafter keeps it.
inline double up(double x)
{
    if (!(x < infinity))
        return x;  // +inf, NaN
    if (x == 0)
        return std::numeric_limits<double>::denorm_min();
    uint64_t bits;
    memcpy(&bits, &x, sizeof bits);
    bits += x > 0 ? 1 : (uint64_t)-1;
    memcpy(&x, &bits, sizeof bits);
    return x;
}

inline double down(double x) { return -up(-x); }

// [low, high] with each end stepped outward, or unknown where an end is
// NaN. nextafter keeps -inf and +inf, and steps a +inf low down to the
// largest double (a +inf high up stays +inf), so no end ever faces the
// wrong infinity.
inline enclosure outward(double low, double high)
{
    if (std::isnan(low) || std::isnan(high))
        return unknown();
    return {down(low), up(high)};
}

inline bool is_point(const enclosure &x) { return x.low == x.high; }

// The sign the enclosure proves: 1, -1, 0 (the point 0), or 2 (none).
inline int sign(const enclosure &x)
{
    if (x.low > 0)
        return 1;
    if (x.high < 0)
        return -1;
    if (x.low == 0 && x.high == 0)
        return 0;
    return 2;
}

// A decimal's enclosure, from its first 19 digits at most (a whole number
// below 2^64, whose double is one rounding) scaled by exact powers of ten
// up to 10^22, one rounding each: stepped outward once for each rounding,
// once for the digits cut off and once more for x87's double rounding. The
// C library's strtod is never asked, for not every one rounds correctly.
// Up to 15 digits with no exponent are exact. A value of more than 290
// digits either way is bounded by the powers of ten around it.
inline enclosure of_decimal(const decimal &value)
{
    if (value.is_zero())
        return {0, 0};
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    long long top = value.top();
    double low, high;
    if (top > 290) {
        low = down(1e290);
        high = infinity;
    } else if (top < -290) {
        low = 0;
        high = up(1e-290);
    } else {
        const std::string &digits = value.digits();
        size_t used = std::min<size_t>(digits.size(), 19);
        uint64_t whole = 0;
        for (size_t i = 0; i < used; i++)
            whole = whole * 10 + (uint64_t)(digits[i] - '0');
        long long exponent = value.exponent() + (long long)(digits.size() - used);
        double x = (double)whole;
        int roundings = whole >> 53 ? 1 : 0;
        for (; exponent > 22; exponent -= 22, roundings++)
            x *= powers[22];
        for (; exponent < -22; exponent += 22, roundings++)
            x /= powers[22];
        if (exponent != 0) {
            x = exponent > 0 ? x * powers[exponent] : x / powers[-exponent];
            roundings++;
        }
        low = high = x;
        if (roundings > 0 || used < digits.size()) {
            for (int i = 0; i < roundings + 2; i++) {
                low = down(low);
                high = up(high);
            }
        }
    }
    return value.is_negative() ? enclosure{-high, -low} : enclosure{low, high};
}

inline enclosure add(const enclosure &a, const enclosure &b)
{
    if (is_point(b) && b.low == 0)
        return a;
    if (is_point(a) && a.low == 0)
        return b;
    return outward(a.low + b.low, a.high + b.high);
}

inline enclosure negate(const enclosure &a) { return {-a.high, -a.low}; }

inline enclosure subtract(const enclosure &a, const enclosure &b) { return add(a, negate(b)); }

// The least and greatest of four corner values, or unknown where one is NaN.
inline enclosure corners(double p, double q, double r, double s)
{
    if (std::isnan(p) || std::isnan(q) || std::isnan(r) || std::isnan(s))
        return unknown();
    double low = std::fmin(std::fmin(p, q), std::fmin(r, s)), high = std::fmax(std::fmax(p, q), std::fmax(r, s));
    return outward(low, high);
}

inline enclosure multiply(const enclosure &a, const enclosure &b)
{
    if ((is_point(a) && a.low == 0) || (is_point(b) && b.low == 0))
        return {0, 0};
    if (a.low >= 0 && b.low >= 0)
        return outward(a.low * b.low, a.high * b.high);
    return corners(a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high);
}

inline enclosure divide(const enclosure &a, const enclosure &b)
{
    if (!(b.low > 0 || b.high < 0))
        return unknown();
    if (is_point(a) && a.low == 0)
        return {0, 0};
    if (a.low >= 0 && b.low > 0)
        return outward(a.low / b.high, a.high / b.low);
    return corners(a.low / b.low, a.low / b.high, a.high / b.low, a.high / b.high);
}

// Unknown unless the radicand is known to be at least 0: the decision of
// such a root must go where a negative radicand is found and refused.
inline enclosure square_root(const enclosure &a)
{
    if (!(a.low >= 0))
        return unknown();
    if (a.high == 0)
        return {0, 0};
    double low = a.low == 0 ? 0 : down(std::sqrt(a.low));
    return {low < 0 ? 0 : low, up(std::sqrt(a.high))};
}

inline enclosure absolute(const enclosure &a)
{
    if (a.low >= 0)
        return a;
    if (a.high <= 0)
        return negate(a);
    return {0, std::fmax(-a.low, a.high)};
}

} // namespace real_filter
} // namespace spj

#endif
