#ifndef QUICK_NUMERAL_H
#define QUICK_NUMERAL_H

#include <stdint.h>
#include <string.h>

#include "compare/block_scan.h"
#include "compare/numeral.h"

// A token of the float grammar read from its masks: the structure from where
// its bytes that are not digits stand (a sign first, a point, an exponent
// mark and its sign), then its digits converted together. Only the usual
// form: at most 19 digits before the exponent, leading zeros counted, and
// an exponent of at most 9 digits; anything else is left to the numeral
// reader, which reads every form.

// value * 10^last, exactly; trailing zeros are not dropped.
struct quick_numeral {
    uint64_t value;
    long long last;
    bool negative;
};

#if SPJ_WORD_DIGITS
// The `count` (1 to 8) digits at p, eight bytes loaded at once.
inline uint64_t convert_digit_word(const unsigned char *p, int count)
{
    uint64_t t;
    memcpy(&t, p, 8);
    t -= 0x3030303030303030ULL;
    // The digits to the top of the word, zeros below them as leading zeros;
    // then pairs, fours and all eight, the earlier byte the more significant.
    t <<= 8 * (8 - count);
    t = (t * 10 + (t >> 8)) & 0x00FF00FF00FF00FFULL;
    t = (t * 100 + (t >> 16)) & 0x0000FFFF0000FFFFULL;
    return (t * 10000 + (t >> 32)) & 0xFFFFFFFFULL;
}
#endif

// The value of the `count` digits at p (at most 19), added to `value` as
// further digits of it. The caller has room to load eight bytes from p.
inline uint64_t convert_digits(const unsigned char *p, int count, uint64_t value)
{
#if SPJ_WORD_DIGITS
    for (; count >= 8; p += 8, count -= 8)
        value = value * 100000000 + convert_digit_word(p, 8);
    if (count > 0)
        value = value * powers_of_ten_u64[count] + convert_digit_word(p, count);
#else
    for (int i = 0; i < count; i++)
        value = value * 10 + (uint64_t)(p[i] - '0');
#endif
    return value;
}

#if SPJ_WORD_DIGITS
// Eight digits, one a byte, the first the lowest byte: their value.
SPJ_ALWAYS_INLINE uint64_t eight_digit_value(uint64_t t)
{
    t = (t * 10 + (t >> 8)) & 0x00FF00FF00FF00FFULL;
    t = (t * 100 + (t >> 16)) & 0x0000FFFF0000FFFFULL;
    return (t * 10000 + (t >> 32)) & 0xFFFFFFFFULL;
}

// The significand of `length` bytes at p (at most 16), digits with a point
// at `point` or none (-1), converted together: two words of eight bytes
// loaded, the point's byte taken out, and each word's digits moved to its
// top, leading zeros below them. The caller has room to load sixteen bytes
// from p.
SPJ_ALWAYS_INLINE uint64_t convert_significand(const unsigned char *p, int length, int point)
{
    uint64_t low, high;
    memcpy(&low, p, 8);
    memcpy(&high, p + 8, 8);
    int count = length;
    if (point >= 0) {
        if (point < 8) {
            uint64_t below = (1ULL << (8 * point)) - 1;
            low = (low & below) | ((low >> 8) & ~below) | high << 56;
            high >>= 8;
        } else {
            uint64_t below = (1ULL << (8 * (point - 8))) - 1;
            high = (high & below) | ((high >> 8) & ~below);
        }
        count--;
    }
    // Apart, so that no borrow from the bytes past the digits reaches one.
    low -= 0x3030303030303030ULL;
    high -= 0x3030303030303030ULL;
    if (count <= 8)
        return eight_digit_value(low << (8 * (8 - count)));
    return eight_digit_value(low) * powers_of_ten_u64[count - 8] + eight_digit_value(high << (8 * (16 - count)));
}
#endif

// Where the parts of a numeral of the usual form stand in its token.
struct quick_shape {
    int start;           // of the significand: 1 after a sign, else 0
    int point;           // -1 for none
    int mark;            // of the exponent, or the token's length
    uint64_t other;      // the bytes that are not digits, as a mask
    bool negative;
    long long exponent;  // its value
};

// The shape of the token of `length` bytes at p, whose digits are the set
// bits of `digit` (bit i for byte i): true where it is a numeral of the
// usual form. Only its few bytes that are not digits are looked at.
SPJ_ALWAYS_INLINE bool quick_shape_of(const unsigned char *p, int length, uint64_t digit, quick_shape *n)
{
    uint64_t token = (1ULL << length) - 1;  // length is below 64
    n->other = token & ~digit;
    int start = 0, point = -1, mark = length, exponent_start = length;
    n->negative = false;
    bool exponent_negative = false;
    // A sign can only come first, or right after the exponent mark.
    for (uint64_t other = n->other; other; other &= other - 1) {
        int at = lowest_bit(other);
        unsigned char c = p[at];
        if (c == '.' && point < 0 && mark == length) {
            point = at;
        } else if ((c == 'e' || c == 'E') && mark == length) {
            mark = at;
            exponent_start = at + 1;
        } else if ((c == '+' || c == '-') && at == 0) {
            n->negative = c == '-';
            start = 1;
        } else if ((c == '+' || c == '-') && at == mark + 1) {
            exponent_negative = c == '-';
            exponent_start = at + 1;
        } else {
            return false;
        }
    }
    int significand = mark - start - (point >= 0);
    int exponent_digits = length - exponent_start;
    if (significand == 0 || significand > 19 || (mark < length && (exponent_digits == 0 || exponent_digits > 9)))
        return false;
    long long exponent = 0;
    for (int i = exponent_start; i < length; i++)
        exponent = exponent * 10 + (p[i] - '0');
    n->exponent = exponent_negative ? -exponent : exponent;
    n->start = start;
    n->point = point;
    n->mark = mark;
    return true;
}

// The exponent of the place of the significand's digit at byte i.
inline long long digit_place(const quick_shape *n, int i)
{
    int integer_end = n->point >= 0 ? n->point : n->mark;
    return i < integer_end ? n->exponent + (integer_end - 1 - i) : n->exponent - (i - n->point);
}

// The value of a numeral of that shape.
SPJ_ALWAYS_INLINE quick_numeral quick_value_of(const unsigned char *p, const quick_shape *n)
{
    int start = n->start, point = n->point, mark = n->mark;
    int fraction_digits = point >= 0 ? mark - point - 1 : 0;
    uint64_t value;
#if SPJ_WORD_DIGITS
    if (mark - start <= 16) {
        value = convert_significand(p + start, mark - start, point >= 0 ? point - start : -1);
    } else
#endif
    {
        value = convert_digits(p + start, (point >= 0 ? point : mark) - start, 0);
        if (fraction_digits > 0)
            value = convert_digits(p + point + 1, fraction_digits, value);
    }
    return {value, n->exponent - fraction_digits, n->negative};
}

// The token of `length` bytes at p with these digits: true with its value
// where it is a numeral of the usual form.
SPJ_ALWAYS_INLINE bool quick_numeral_of(const unsigned char *p, int length, uint64_t digit, quick_numeral *n)
{
    quick_shape shape;
    if (!quick_shape_of(p, length, digit, &shape))
        return false;
    *n = quick_value_of(p, &shape);
    return true;
}

#endif
