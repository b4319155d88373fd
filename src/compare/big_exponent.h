#ifndef BIG_EXPONENT_H
#define BIG_EXPONENT_H

#include <stdint.h>
#include <string.h>

// Decimal exponents of any written size. Those written with at most
// exponent_decimal_digits significant digits are kept exactly; a longer one
// is an unknown W >= 10^exponent_decimal_digits of its own, one per numeral
// that can be in a comparison. So an exponent is
//
//   known + sum of unknown[i] * W_i
//
// with `known` a fixed-width two's complement integer of 32-bit limbs (least
// significant first) and small integer coefficients: the same unknown on
// both sides of a comparison cancels exactly, and different ones decide only
// where every value they may take gives the same answer.

const int exponent_limbs = 64;
const int exponent_decimal_digits = 600;  // fits, with room for sums

enum exponent_source { exponent_of_answer, exponent_of_team, exponent_of_absolute, exponent_of_relative };
const int exponent_sources = 4;

// Most exponents are small: those are kept as a long long alone, and the
// limbs and unknowns are filled only for larger ones.
const long long exponent_small_limit = 1LL << 61;

struct big_exponent {
    bool big;         // the limbs and unknowns hold the value
    long long value;  // the value when not big, below exponent_small_limit
    uint32_t limb[exponent_limbs];
    int8_t unknown[exponent_sources];
};

// What exponent_compare says where the unknowns leave it open.
const int exponent_unknown = 2;

inline big_exponent exponent_widened(const big_exponent &e)
{
    if (e.big)
        return e;
    big_exponent wide_form;
    uint64_t bits = (uint64_t)e.value;
    wide_form.limb[0] = (uint32_t)bits;
    wide_form.limb[1] = (uint32_t)(bits >> 32);
    uint32_t fill = e.value < 0 ? 0xFFFFFFFF : 0;
    for (int i = 2; i < exponent_limbs; i++)
        wide_form.limb[i] = fill;
    for (int i = 0; i < exponent_sources; i++)
        wide_form.unknown[i] = 0;
    wide_form.big = true;
    wide_form.value = 0;
    return wide_form;
}

inline big_exponent exponent_small_value(long long value)
{
    big_exponent e;
    e.big = false;
    e.value = value;
    return e;
}

inline big_exponent exponent_from(long long value)
{
    if (value < exponent_small_limit && value > -exponent_small_limit)
        return exponent_small_value(value);
    return exponent_widened(exponent_small_value(value));
}

// The exponent of a numeral whose written exponent has more digits than are
// kept: W of that numeral.
inline big_exponent exponent_astronomical(exponent_source source)
{
    big_exponent e = exponent_widened(exponent_small_value(0));
    e.unknown[source] = 1;
    return e;
}

inline bool exponent_has_unknowns(const big_exponent &e)
{
    if (!e.big)
        return false;
    for (int i = 0; i < exponent_sources; i++)
        if (e.unknown[i] != 0)
            return true;
    return false;
}

inline bool exponent_known_negative(const big_exponent &e)
{
    return e.big ? e.limb[exponent_limbs - 1] >> 31 : e.value < 0;
}

inline big_exponent exponent_add(const big_exponent &a_in, const big_exponent &b_in)
{
    if (!a_in.big && !b_in.big)
        return exponent_from(a_in.value + b_in.value);  // each below 2^61: no overflow
    big_exponent a = exponent_widened(a_in), b = exponent_widened(b_in);
    big_exponent sum;
    sum.big = true;
    sum.value = 0;
    uint64_t carry = 0;
    for (int i = 0; i < exponent_limbs; i++) {
        carry += (uint64_t)a.limb[i] + b.limb[i];
        sum.limb[i] = (uint32_t)carry;
        carry >>= 32;
    }
    for (int i = 0; i < exponent_sources; i++)
        sum.unknown[i] = (int8_t)(a.unknown[i] + b.unknown[i]);
    return sum;
}

inline big_exponent exponent_negate(const big_exponent &a)
{
    if (!a.big)
        return exponent_small_value(-a.value);
    big_exponent negated;
    negated.big = true;
    negated.value = 0;
    uint64_t carry = 1;
    for (int i = 0; i < exponent_limbs; i++) {
        carry += (uint32_t)~a.limb[i];
        negated.limb[i] = (uint32_t)carry;
        carry >>= 32;
    }
    for (int i = 0; i < exponent_sources; i++)
        negated.unknown[i] = (int8_t)-a.unknown[i];
    return negated;
}

inline big_exponent exponent_plus(const big_exponent &a, long long b)
{
    return exponent_add(a, exponent_from(b));
}

// e * scale + value for a non-negative e of fewer than
// exponent_decimal_digits digits, scale at most 10^9 and value below it:
// the digits of a written exponent nine at a time.
inline void exponent_push_digits(big_exponent *e, uint32_t value, uint32_t scale)
{
    if (!e->big && e->value < (exponent_small_limit - value) / scale) {
        e->value = e->value * scale + value;
        return;
    }
    *e = exponent_widened(*e);
    uint64_t carry = value;
    for (int i = 0; i < exponent_limbs; i++) {
        carry += (uint64_t)e->limb[i] * scale;
        e->limb[i] = (uint32_t)carry;
        carry >>= 32;
    }
}

// -1, 0 or 1 as the known part alone is below, equal to or above zero.
inline int exponent_known_sign(const big_exponent &e)
{
    if (!e.big)
        return e.value < 0 ? -1 : e.value > 0;
    if (exponent_known_negative(e))
        return -1;
    for (int i = 0; i < exponent_limbs; i++)
        if (e.limb[i] != 0)
            return 1;
    return 0;
}

// The least value any unknown takes, 10^exponent_decimal_digits, in limbs.
inline const big_exponent &exponent_unknown_floor()
{
    static big_exponent floor;
    static bool made;
    if (!made) {
        floor = exponent_widened(exponent_small_value(1));
        for (int i = 0; i < exponent_decimal_digits; i++)
            exponent_push_digits(&floor, 0, 10);
        made = true;
    }
    return floor;
}

// The sign of e: -1, 0 or 1, or exponent_unknown where the unknowns in it
// leave it open.
inline int exponent_sign(const big_exponent &e)
{
    if (!exponent_has_unknowns(e))
        return exponent_known_sign(e);
    int positive = 0, negative = 0;
    for (int i = 0; i < exponent_sources; i++) {
        if (e.unknown[i] > 0)
            positive += e.unknown[i];
        else
            negative -= e.unknown[i];
    }
    if (positive > 0 && negative > 0)
        return exponent_unknown;
    // Every unknown at its floor gives the value nearest zero on their side.
    int side = positive > 0 ? 1 : -1;
    big_exponent nearest = e;
    for (int i = 0; i < exponent_sources; i++)
        nearest.unknown[i] = 0;
    for (int k = 0; k < positive + negative; k++)
        nearest = side > 0 ? exponent_add(nearest, exponent_unknown_floor())
                           : exponent_add(nearest, exponent_negate(exponent_unknown_floor()));
    return exponent_known_sign(nearest) == side ? side : exponent_unknown;
}

// -1, 0 or 1 as a is below, equal to or above b; exponent_unknown where
// that depends on the values of exponents too long to keep.
inline int exponent_compare(const big_exponent &a, const big_exponent &b)
{
    if (!a.big && !b.big)
        return a.value < b.value ? -1 : a.value > b.value;
    return exponent_sign(exponent_add(a, exponent_negate(b)));
}

// a - b as a long long when it is known and lies within +-2^62.
inline bool exponent_difference(const big_exponent &a, const big_exponent &b, long long *difference)
{
    if (!a.big && !b.big) {
        *difference = a.value - b.value;
        return true;
    }
    big_exponent d = exponent_widened(exponent_add(a, exponent_negate(b)));
    if (exponent_has_unknowns(d))
        return false;
    uint32_t fill = exponent_known_negative(d) ? 0xFFFFFFFF : 0;
    for (int i = 2; i < exponent_limbs; i++)
        if (d.limb[i] != fill)
            return false;
    long long value = (long long)((uint64_t)d.limb[1] << 32 | d.limb[0]);
    if (value > (1LL << 62) || value < -(1LL << 62))
        return false;
    *difference = value;
    return true;
}

// The value as a long long, when it is known and lies within +-2^62.
inline bool exponent_small(const big_exponent &a, long long *value)
{
    return exponent_difference(a, exponent_from(0), value);
}

#endif
