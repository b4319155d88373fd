#ifndef SPJ_KIT_REAL_FLOAT_H
#define SPJ_KIT_REAL_FLOAT_H

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Decimal floating-point numbers of any length, rounded in a chosen
// direction: the endpoints of the intervals that the exact reals are
// evaluated in. A value is sign * mantissa * 10^(9 * exponent), the
// mantissa a whole number in base 10^9 limbs, least significant first.

namespace spj {
namespace real_float {

typedef std::vector<uint32_t> limbs;
const uint64_t base = 1000000000;

// The most a float's exponent may be either way, in limbs: far beyond any
// value read (10^15 digits), so that sums of exponents never overflow.
const long long exponent_most = 100000000000000000LL;  // 10^17

struct number {
    bool negative = false;
    limbs mantissa;  // no leading or trailing zero limb; empty for zero
    long long exponent = 0;

    bool is_zero() const { return mantissa.empty(); }
    // 10^(9 * (top - 1)) <= |x| < 10^(9 * top)
    long long top() const { return exponent + (long long)mantissa.size(); }
};

inline void trim(limbs &x)
{
    while (!x.empty() && x.back() == 0)
        x.pop_back();
}

// Drops zero limbs at both ends, keeping the value.
inline void normalize(number &x)
{
    trim(x.mantissa);
    size_t low = 0;
    while (low < x.mantissa.size() && x.mantissa[low] == 0)
        low++;
    if (low) {
        x.mantissa.erase(x.mantissa.begin(), x.mantissa.begin() + (long)low);
        x.exponent += (long long)low;
    }
    if (x.mantissa.empty()) {
        x.negative = false;
        x.exponent = 0;
    }
}

inline int compare_limbs(const limbs &a, const limbs &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

inline limbs add_limbs(const limbs &a, const limbs &b)
{
    limbs r(std::max(a.size(), b.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < r.size(); i++) {
        uint64_t t = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        r[i] = (uint32_t)(t % base);
        carry = t / base;
    }
    trim(r);
    return r;
}

// a - b for a >= b.
inline limbs subtract_limbs(const limbs &a, const limbs &b)
{
    limbs r(a);
    int64_t borrow = 0;
    for (size_t i = 0; i < r.size(); i++) {
        int64_t t = (int64_t)r[i] - (i < b.size() ? (int64_t)b[i] : 0) - borrow;
        borrow = t < 0;
        r[i] = (uint32_t)(t + (borrow ? (int64_t)base : 0));
    }
    trim(r);
    return r;
}

inline limbs multiply_limbs(const limbs &a, const limbs &b)
{
    if (a.empty() || b.empty())
        return limbs();
    std::vector<uint64_t> wide(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); i++) {
        uint64_t carry = 0, ai = a[i];
        for (size_t j = 0; j < b.size(); j++) {
            uint64_t t = wide[i + j] + ai * b[j] + carry;
            wide[i + j] = t % base;
            carry = t / base;
        }
        wide[i + b.size()] += carry;
    }
    limbs r(wide.size());
    for (size_t i = 0; i < wide.size(); i++)
        r[i] = (uint32_t)wide[i];
    trim(r);
    return r;
}

inline limbs multiply_small(const limbs &a, uint32_t m)
{
    limbs r(a.size() + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < a.size(); i++) {
        uint64_t t = (uint64_t)a[i] * m + carry;
        r[i] = (uint32_t)(t % base);
        carry = t / base;
    }
    r[a.size()] = (uint32_t)carry;
    trim(r);
    return r;
}

inline limbs shift_up(const limbs &a, size_t count)
{
    if (a.empty())
        return a;
    limbs r(count, 0);
    r.insert(r.end(), a.begin(), a.end());
    return r;
}

// The quotient of a by b (b not zero), and whether a remainder is left: long
// division with a normalized divisor, each quotient limb estimated from the
// top two limbs and corrected at most twice.
inline limbs divide_limbs(const limbs &a, const limbs &b, bool *inexact)
{
    if (compare_limbs(a, b) < 0) {
        *inexact = !a.empty();
        return limbs();
    }
    uint32_t scale = (uint32_t)(base / ((uint64_t)b.back() + 1));
    limbs u = multiply_small(a, scale), v = multiply_small(b, scale);
    size_t n = v.size();
    u.push_back(0);  // a zero limb on top, for the first estimate
    size_t m = u.size() - n - 1;
    limbs q(m + 1, 0);
    uint64_t top = v[n - 1], second = n >= 2 ? v[n - 2] : 0;
    for (size_t j = m + 1; j-- > 0;) {
        uint64_t numerator = (uint64_t)u[j + n] * base + u[j + n - 1];
        uint64_t qhat = numerator / top, rhat = numerator % top;
        while (qhat >= base || (n >= 2 && qhat * second > rhat * base + u[j + n - 2])) {
            qhat--;
            rhat += top;
            if (rhat >= base)
                break;
        }
        int64_t borrow = 0;
        uint64_t carry = 0;
        for (size_t i = 0; i < n; i++) {
            uint64_t product = qhat * v[i] + carry;
            carry = product / base;
            int64_t t = (int64_t)u[i + j] - (int64_t)(product % base) - borrow;
            borrow = t < 0;
            u[i + j] = (uint32_t)(t + (borrow ? (int64_t)base : 0));
        }
        int64_t t = (int64_t)u[j + n] - (int64_t)carry - borrow;
        borrow = t < 0;
        u[j + n] = (uint32_t)(t + (borrow ? (int64_t)base : 0));
        if (borrow) {
            // The estimate was one too large: add the divisor back.
            qhat--;
            uint64_t c = 0;
            for (size_t i = 0; i < n; i++) {
                uint64_t s = (uint64_t)u[i + j] + v[i] + c;
                u[i + j] = (uint32_t)(s % base);
                c = s / base;
            }
            u[j + n] = (uint32_t)(((uint64_t)u[j + n] + c) % base);
        }
        q[j] = (uint32_t)qhat;
    }
    *inexact = false;
    for (size_t i = 0; i < n; i++)
        if (u[i] != 0)
            *inexact = true;
    trim(q);
    return q;
}

// floor(sqrt(a)): from the root of its upper half, then Newton's steps down
// from above, each of which stays at or above the root until it is reached.
inline limbs square_root_limbs(const limbs &a)
{
    if (a.empty())
        return a;
    if (a.size() <= 2) {
        uint64_t value = (uint64_t)a[0] + (a.size() == 2 ? (uint64_t)a[1] * base : 0);
        uint64_t s = (uint64_t)std::sqrt((double)value);
        while (s * s > value)
            s--;
        while ((s + 1) * (s + 1) <= value)
            s++;
        limbs root{(uint32_t)(s % base), (uint32_t)(s / base)};
        trim(root);
        return root;
    }
    size_t half = std::max<size_t>(1, a.size() / 4);  // a = high * B^(2 half) + low
    limbs high(a.begin() + (long)(2 * half), a.end());
    limbs x = shift_up(add_limbs(square_root_limbs(high), limbs(1, 1)), half);
    for (;;) {
        bool inexact = false;
        limbs y = add_limbs(x, divide_limbs(a, x, &inexact));
        // y / 2
        uint64_t remainder = 0;
        for (size_t i = y.size(); i-- > 0;) {
            uint64_t t = remainder * base + y[i];
            y[i] = (uint32_t)(t / 2);
            remainder = t % 2;
        }
        trim(y);
        if (compare_limbs(y, x) >= 0)
            return x;
        x = y;
    }
}

// Rounds x to at most `precision` limbs: away from zero where `away` and the
// value was inexact (dropped limbs, or `sticky`: something nonzero below
// the mantissa), else toward zero.
inline number round_magnitude(number x, size_t precision, bool away, bool sticky)
{
    normalize(x);
    bool inexact = sticky;
    if (x.mantissa.size() > precision) {
        size_t drop = x.mantissa.size() - precision;
        for (size_t i = 0; i < drop; i++)
            if (x.mantissa[i] != 0)
                inexact = true;
        x.mantissa.erase(x.mantissa.begin(), x.mantissa.begin() + (long)drop);
        x.exponent += (long long)drop;
    }
    if (inexact && away) {
        // Callers round only nonzero values with `sticky`, so x has a scale.
        // A value whose last limbs were zeros is filled back to `precision`
        // limbs: the unit added is then the precision's, not that of its
        // last nonzero limb, or the bound would never tighten.
        if (!x.mantissa.empty() && x.mantissa.size() < precision) {
            size_t fill = precision - x.mantissa.size();
            x.mantissa = shift_up(x.mantissa, fill);
            x.exponent -= (long long)fill;
        }
        bool negative = x.negative;
        x.mantissa = add_limbs(x.mantissa, limbs(1, 1));
        x.negative = negative;
        normalize(x);
        if (x.mantissa.size() > precision) {
            x.mantissa.erase(x.mantissa.begin());  // 10^9 * B^(p-1): the dropped limb is 0
            x.exponent++;
        }
    }
    normalize(x);
    return x;
}

// Rounds toward +infinity where `up`, else toward -infinity.
inline number round_directed(const number &x, size_t precision, bool up, bool sticky = false)
{
    return round_magnitude(x, precision, up != x.negative, sticky);
}

inline int compare(const number &a, const number &b)
{
    int sa = a.is_zero() ? 0 : a.negative ? -1 : 1, sb = b.is_zero() ? 0 : b.negative ? -1 : 1;
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    int magnitude;
    if (a.top() != b.top()) {
        magnitude = a.top() < b.top() ? -1 : 1;
    } else {
        magnitude = 0;
        size_t i = a.mantissa.size(), j = b.mantissa.size();
        while (magnitude == 0 && (i > 0 || j > 0)) {
            uint32_t x = i > 0 ? a.mantissa[--i] : 0, y = j > 0 ? b.mantissa[--j] : 0;
            if (x != y)
                magnitude = x < y ? -1 : 1;
        }
    }
    return sa < 0 ? -magnitude : magnitude;
}

inline number negate(number x)
{
    if (!x.is_zero())
        x.negative = !x.negative;
    return x;
}

inline number power_of_base(long long exponent, bool negative)
{
    number x;
    x.mantissa = limbs(1, 1);
    x.exponent = exponent;
    x.negative = negative;
    return x;
}

// a + b exactly, for operands whose span is small.
inline number add_exact(const number &a, const number &b)
{
    if (a.is_zero())
        return b;
    if (b.is_zero())
        return a;
    long long low = std::min(a.exponent, b.exponent);
    limbs x = shift_up(a.mantissa, (size_t)(a.exponent - low)), y = shift_up(b.mantissa, (size_t)(b.exponent - low));
    number r;
    r.exponent = low;
    if (a.negative == b.negative) {
        r.mantissa = add_limbs(x, y);
        r.negative = a.negative;
    } else {
        int order = compare_limbs(x, y);
        if (order == 0)
            return number();
        r.mantissa = order > 0 ? subtract_limbs(x, y) : subtract_limbs(y, x);
        r.negative = order > 0 ? a.negative : b.negative;
    }
    normalize(r);
    return r;
}

// a + b rounded up or down to `precision` limbs. An operand wholly below
// the other's last limb but two stands in as 0 or as one unit there, on the
// side that keeps the bound: 1 + 10^-(10^12) costs what 1 + 1 does.
inline number add(const number &a, const number &b, size_t precision, bool up)
{
    if (a.is_zero() || b.is_zero())
        return round_directed(a.is_zero() ? b : a, precision, up);
    const number &big = a.top() >= b.top() ? a : b, &small = a.top() >= b.top() ? b : a;
    long long floor = big.top() - (long long)precision - 2;
    if (small.top() < floor) {
        bool pushes_up = !small.negative;
        if (pushes_up != up)
            return round_directed(big, precision, up);
        return round_directed(add_exact(big, power_of_base(floor, small.negative)), precision, up);
    }
    return round_directed(add_exact(a, b), precision, up);
}

inline number multiply_exact(const number &a, const number &b)
{
    number r;
    if (a.is_zero() || b.is_zero())
        return r;
    r.mantissa = multiply_limbs(a.mantissa, b.mantissa);
    r.exponent = a.exponent + b.exponent;
    r.negative = a.negative != b.negative;
    normalize(r);
    return r;
}

// a / b (b not zero) to more limbs than `precision`, truncated, and whether
// anything was dropped: rounded either way from one division.
struct truncated {
    number value;
    bool inexact = false;

    number rounded(size_t precision, bool up) const { return round_directed(value, precision, up, inexact); }
};

inline truncated divide(const number &a, const number &b, size_t precision)
{
    truncated q;
    if (a.is_zero())
        return q;
    // Enough limbs of quotient that rounding to `precision` drops some.
    long long shift = (long long)precision + 2 + (long long)b.mantissa.size() - (long long)a.mantissa.size();
    if (shift < 0)
        shift = 0;
    q.value.mantissa = divide_limbs(shift_up(a.mantissa, (size_t)shift), b.mantissa, &q.inexact);
    q.value.exponent = a.exponent - b.exponent - shift;
    q.value.negative = a.negative != b.negative;
    normalize(q.value);
    return q;
}

// sqrt(a) (a >= 0) to more limbs than `precision`, truncated.
inline truncated square_root(const number &a, size_t precision)
{
    truncated r;
    if (a.is_zero())
        return r;
    limbs m = a.mantissa;
    long long exponent = a.exponent;
    if (exponent % 2 != 0) {
        m = shift_up(m, 1);
        exponent--;
    }
    // An even count of limbs more, so that the root has precision + 2.
    long long want = 2 * ((long long)precision + 2) - (long long)m.size();
    long long extra = want > 0 ? want + (want % 2) : 0;
    m = shift_up(m, (size_t)extra);
    exponent -= extra;
    limbs root = square_root_limbs(m);
    r.inexact = compare_limbs(multiply_limbs(root, root), m) != 0;
    r.value.mantissa = root;
    r.value.exponent = exponent / 2;
    normalize(r.value);
    return r;
}

// The decimal digits' value as a float: "1234567891" with exponent -1 (of
// ten) is 123456789.1, rounded to `precision` limbs.
inline number from_digits(const std::string &digits, long long exponent, bool negative, size_t precision, bool up)
{
    number x;
    if (digits.empty())
        return x;
    long long shift = ((exponent % 9) + 9) % 9;  // zeros that align the exponent to a limb
    std::string padded = digits + std::string((size_t)shift, '0');
    for (size_t end = padded.size(); end > 0;) {
        size_t start = end >= 9 ? end - 9 : 0;
        uint32_t limb = 0;
        for (size_t i = start; i < end; i++)
            limb = limb * 10 + (uint32_t)(padded[i] - '0');
        x.mantissa.push_back(limb);
        end = start;
    }
    x.exponent = (exponent - shift) / 9;
    x.negative = negative;
    return round_directed(x, precision, up);
}

// The value's decimal digits and the power of ten of the last, exactly.
inline std::string digits_of(const number &x, long long *exponent)
{
    std::string text;
    for (size_t i = x.mantissa.size(); i-- > 0;) {
        std::string part = std::to_string(x.mantissa[i]);
        text += std::string(9 - part.size(), '0') + part;
    }
    *exponent = x.exponent * 9;
    return text;
}

} // namespace real_float
} // namespace spj

#endif
