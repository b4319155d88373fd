#ifndef NUMERAL_H
#define NUMERAL_H

#include <stdint.h>
#include <string.h>

#include "compare/big_exponent.h"

// A numeral of the package format's float grammar, read one byte at a time
// and kept exactly as far as it can matter:
//
//   float = sign? ( digit* "." digit+ | digit+ "." | digit+ ) ( [Ee] sign? digit+ )?
//
// Its value is digits * 10^last, where `digits` are its first significant
// digits (at most numeral_digits of them, trailing zeros dropped) and `last`
// the exponent of the last of them; `tail` says whether a non-zero digit
// follows the ones kept, that is whether the value lies strictly between
// that and the next numeral of as many digits.

const int numeral_digits = 1 << 16;

enum numeral_state {
    numeral_start,
    numeral_sign,
    numeral_integer,         // digits, then maybe a point
    numeral_point_first,     // a point with no digits before it
    numeral_point_after,     // digits and a point: complete
    numeral_fraction,        // digits after the point
    numeral_exponent_mark,   // e or E
    numeral_exponent_sign,
    numeral_exponent_digits,
    numeral_failed,
};

struct numeral {
    numeral_state state;
    bool negative;
    uint8_t *digits;  // numeral_digits of room, owned by the caller
    long long kept;    // significant digits kept (trailing zeros too, until the end)
    bool tail;
    long long point;   // the value is 0.d1d2d3... * 10^(point + exponent)
    bool exponent_negative;
    int exponent_digits;  // significant digits of the written exponent, counted to one past those kept
    big_exponent exponent;
    uint32_t exponent_chunk;  // its latest digits, not yet in `exponent`
    int exponent_chunk_digits;
    exponent_source source;  // which unknown an exponent too long to keep is
    // The written exponent's significant digits, the first numeral_digits
    // of them, where the owner gives room for them: two exponents too long
    // to keep are the same unknown where their digits are the same.
    uint8_t *exponent_text;
    long long exponent_length;  // significant digits of the written exponent, all of them
    // The same value when it is small: at most 19 digits and an exponent of
    // at most 17, for the fast path.
    uint64_t small_digits;
    long long small_exponent;
    // After numeral_finish:
    bool valid;
    big_exponent last;  // exponent of the last kept digit
    bool small;         // small_digits * 10^small_last is the exact value
    long long small_last;
    bool digits_pending;  // read whole at once: `digits` not written yet
};

constexpr uint64_t powers_of_ten_u64[20] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                                            100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
                                            1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
                                            1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
                                            1000000000000000000ULL, 10000000000000000000ULL};

// Writes the digits of a numeral read whole, for the exact engine and the
// reports, which read `digits`.
inline void numeral_fill_digits(numeral *n)
{
    if (!n->digits_pending)
        return;
    int kept = 1;
    while (kept < 20 && n->small_digits >= powers_of_ten_u64[kept])
        kept++;
    n->kept = kept;
    n->point = n->small_last + kept - n->small_exponent;
    uint64_t rest = n->small_digits;
    for (long long i = n->kept; i > 0; rest /= 10)
        n->digits[--i] = (uint8_t)(rest % 10);
    n->digits_pending = false;
}

inline void numeral_start_reading(numeral *n, uint8_t *digits, exponent_source source,
                                  uint8_t *exponent_text = nullptr)
{
    n->source = source;
    n->state = numeral_start;
    n->negative = false;
    n->digits = digits;
    n->exponent_text = exponent_text;
    n->kept = 0;
    n->tail = false;
    n->point = 0;
    n->exponent_negative = false;
    n->exponent_digits = 0;
    n->exponent_chunk = 0;
    n->exponent_chunk_digits = 0;
    n->exponent_length = 0;
    n->small_digits = 0;
    n->small_exponent = 0;
    n->valid = false;
    n->small = false;
    n->digits_pending = false;
}

inline void numeral_keep(numeral *n, int digit)
{
    if (n->kept < numeral_digits) {
        if (n->kept < 19)
            n->small_digits = n->small_digits * 10 + (uint64_t)digit;
        n->digits[n->kept++] = (uint8_t)digit;
    } else if (digit != 0) {
        n->tail = true;
    }
}

// A digit of the significand, before the point or after it.
inline void numeral_significand_digit(numeral *n, int digit, bool after_point)
{
    if (n->kept == 0 && digit == 0) {
        if (after_point)
            n->point--;
        return;
    }
    if (!after_point)
        n->point++;
    numeral_keep(n, digit);
}

// The exponent's digits held back, into it: nine at a time cost what one
// did.
inline void numeral_flush_exponent(numeral *n)
{
    if (n->exponent_chunk_digits == 0)
        return;
    exponent_push_digits(&n->exponent, n->exponent_chunk, (uint32_t)powers_of_ten_u64[n->exponent_chunk_digits]);
    n->exponent_chunk = 0;
    n->exponent_chunk_digits = 0;
}

inline void numeral_exponent_digit(numeral *n, int digit)
{
    if (n->exponent_digits == 0 && digit == 0)
        return;
    if (n->exponent_text && n->exponent_length < numeral_digits)
        n->exponent_text[n->exponent_length] = (uint8_t)digit;
    n->exponent_length++;
    if (n->exponent_digits == 0)
        n->exponent = exponent_from(0);
    if (n->exponent_digits < 18)
        n->small_exponent = n->small_exponent * 10 + digit;
    if (n->exponent_digits < exponent_decimal_digits) {
        n->exponent_chunk = n->exponent_chunk * 10 + (uint32_t)digit;
        if (++n->exponent_chunk_digits == 9)
            numeral_flush_exponent(n);
    } else if (n->exponent_digits == exponent_decimal_digits) {
        n->exponent = exponent_astronomical(n->source);
        n->exponent_chunk_digits = 0;
    } else {
        return;  // its length no longer matters, and an int must not wrap
    }
    n->exponent_digits++;
}

// Takes the next byte of the token.
inline void numeral_push(numeral *n, unsigned char c)
{
    bool digit = c >= '0' && c <= '9';
    switch (n->state) {
    case numeral_start:
        if (c == '+' || c == '-') {
            n->negative = c == '-';
            n->state = numeral_sign;
            return;
        }
        [[fallthrough]];  // a token without a sign
    case numeral_sign:
        if (digit) {
            numeral_significand_digit(n, c - '0', false);
            n->state = numeral_integer;
        } else {
            n->state = c == '.' ? numeral_point_first : numeral_failed;
        }
        return;
    case numeral_integer:
        if (digit)
            numeral_significand_digit(n, c - '0', false);
        else if (c == '.')
            n->state = numeral_point_after;
        else
            n->state = c == 'e' || c == 'E' ? numeral_exponent_mark : numeral_failed;
        return;
    case numeral_point_first:
    case numeral_point_after:
    case numeral_fraction:
        if (digit) {
            numeral_significand_digit(n, c - '0', true);
            n->state = numeral_fraction;
        } else if ((c == 'e' || c == 'E') && n->state != numeral_point_first) {
            n->state = numeral_exponent_mark;
        } else {
            n->state = numeral_failed;
        }
        return;
    case numeral_exponent_mark:
        if (c == '+' || c == '-') {
            n->exponent_negative = c == '-';
            n->state = numeral_exponent_sign;
            return;
        }
        [[fallthrough]];
    case numeral_exponent_sign:
    case numeral_exponent_digits:
        if (digit) {
            numeral_exponent_digit(n, c - '0');
            n->state = numeral_exponent_digits;
        } else {
            n->state = numeral_failed;
        }
        return;
    case numeral_failed:
        return;
    }
}

// Whether a byte can begin a numeral of the grammar.
inline bool numeral_start_byte(unsigned char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
}

inline bool numeral_grammar_failed(const numeral *n)
{
    return n->state == numeral_failed;
}

// Ends the token: whether it is a numeral, and if so its exact form.
inline bool numeral_finish(numeral *n)
{
    n->valid = n->state == numeral_integer || n->state == numeral_point_after || n->state == numeral_fraction ||
               n->state == numeral_exponent_digits;
    if (!n->valid)
        return false;
    // Trailing zeros say nothing; without a tail they are dropped.
    long long dropped = 0;
    if (!n->tail)
        while (n->kept > 0 && n->digits[n->kept - 1] == 0) {
            n->kept--;
            dropped++;
        }
    if (n->kept == 0) {  // zero, whatever its sign and exponent
        n->last = exponent_from(0);
        n->small = true;
        n->small_digits = 0;
        n->small_last = 0;
        return true;
    }
    numeral_flush_exponent(n);
    big_exponent written = n->exponent_digits ? n->exponent : exponent_from(0);
    if (n->exponent_negative)
        written = exponent_negate(written);
    n->last = exponent_plus(written, n->point - n->kept);
    // The fast form: the digits fit 19 places and the exponent is modest.
    if (n->kept <= 19 && !n->tail && n->exponent_digits <= 17 && n->point > -(1LL << 40) &&
        n->point < (1LL << 40)) {
        uint64_t value = n->small_digits;
        for (long long i = n->kept; i < (n->kept + dropped < 19 ? n->kept + dropped : 19); i++)
            value /= 10;  // small_digits held the dropped zeros too
        n->small_digits = value;
        long long exponent = n->exponent_negative ? -n->small_exponent : n->small_exponent;
        n->small_last = exponent + n->point - n->kept;
        n->small = true;
    }
    return true;
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && \
    !defined(SPJ_PORTABLE_SCAN)
#define SPJ_WORD_DIGITS 1
#else
#define SPJ_WORD_DIGITS 0
#endif

#if SPJ_WORD_DIGITS
// The run of ASCII digits that starts a 64-bit word of eight bytes (the
// first byte the lowest, as little-endian machines load it): how many there
// are, 0 to 8, and their value. Past the first byte that is not a digit,
// borrows and carries may spoil the bytes; none of them are used.
inline int word_digits(uint64_t word, uint64_t *value)
{
    uint64_t t = word - 0x3030303030303030ULL;
    // A digit's byte is 0 to 9 in t, and 0x76 to 0x7F after adding 0x76: no
    // high bit in either. Any other byte sets a high bit in one of them.
    uint64_t other = (t | (t + 0x7676767676767676ULL)) & 0x8080808080808080ULL;
    int count = other ? __builtin_ctzll(other) / 8 : 8;
    if (count == 0)
        return 0;
    // The digits to the top of the word, zeros below them as leading zeros;
    // then pairs, fours and all eight, the earlier byte the more significant.
    t <<= 8 * (8 - count);
    t = (t * 10 + (t >> 8)) & 0x00FF00FF00FF00FFULL;
    t = (t * 100 + (t >> 16)) & 0x0000FFFF0000FFFFULL;
    t = (t * 10000 + (t >> 32)) & 0xFFFFFFFFULL;
    *value = t;
    return count;
}
#endif

// The digits from p on while they last, added to *value as further digits
// of it (the caller bounds how many count). Eight bytes at a time where
// eight are there to load.
inline const unsigned char *read_digits(const unsigned char *p, const unsigned char *end, uint64_t *value)
{
#if SPJ_WORD_DIGITS
    while (end - p >= 8) {
        uint64_t word, run = 0;
        memcpy(&word, p, 8);
        int count = word_digits(word, &run);
        *value = *value * powers_of_ten_u64[count] + run;
        p += count;
        if (count < 8)
            return p;
    }
#endif
    unsigned c;
    for (; p < end && (c = (unsigned)*p - '0') <= 9; p++)
        *value = *value * 10 + c;
    return p;
}

// Reads a numeral of the usual form at once, from p up to at most `limit`
// bytes: optional sign, at most 19 significant digits with an optional point,
// an exponent of at most 9 digits. Stops at the first byte that cannot go on
// the numeral and returns how many it took, leaving the numeral as
// numeral_finish would; -1, with nothing decided, where the numeral is not
// of that form (the caller then goes byte by byte).
inline long long numeral_scan_simple(numeral *n, const unsigned char *p, long long limit)
{
    const unsigned char *start = p, *end = p + limit;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // Leading zeros, then the digits that count, before and after the point.
    const unsigned char *digits_start = p;
    while (p < end && *p == '0')
        p++;
    uint64_t value = 0;
    unsigned c;
    const unsigned char *first = p;
    p = read_digits(p, end, &value);
    long long significant = p - first, fraction = 0;
    bool any = p > digits_start;
    if (p < end && *p == '.') {
        const unsigned char *after = ++p;
        if (value == 0)
            while (p < end && *p == '0')
                p++;
        const unsigned char *counted = p;
        p = read_digits(p, end, &value);
        significant += p - counted;
        fraction = p - after;
        any = any || fraction > 0;
    }
    if (!any || significant > 19)
        return -1;
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        p++;
        bool exponent_negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            exponent_negative = *p++ == '-';
        const unsigned char *exponent_start = p;
        for (; p < end && (c = (unsigned)*p - '0') <= 9; p++) {
            if (p - exponent_start == 9)
                return -1;  // a long exponent goes byte by byte
            exponent = exponent * 10 + c;
        }
        if (p == exponent_start)
            return -1;
        if (exponent_negative)
            exponent = -exponent;
    }
    n->state = numeral_integer;  // complete
    n->negative = negative;
    n->tail = false;
    n->exponent_digits = 0;  // short: never too long to keep
    n->valid = true;
    n->small = true;
    long long last = exponent - fraction;
    n->digits_pending = false;
    if (value == 0) {
        n->kept = 0;
        n->small_digits = 0;
        n->small_last = 0;
        n->point = 0;
        n->last = exponent_small_value(0);
        return p - start;
    }
    while (value % 10 == 0) {
        value /= 10;
        last++;
    }
    // The digits, their count and `point` wait for numeral_fill_digits: the
    // usual decision needs none of them.
    n->kept = 1;
    n->digits_pending = true;
    n->small_digits = value;
    n->small_last = last;
    n->small_exponent = exponent;
    n->last = exponent_small_value(last);
    return p - start;
}

// The same for a whole token of known length.
inline bool numeral_read_simple(numeral *n, const unsigned char *p, long long length)
{
    if (numeral_scan_simple(n, p, length) == length)
        return true;
    numeral_start_reading(n, n->digits, n->source, n->exponent_text);  // as it was, for reading byte by byte
    return false;
}

// A whole token of known length: at once where it has the usual form, else
// byte by byte. Whether it is a numeral.
inline bool numeral_read_whole(numeral *n, const unsigned char *p, long long length)
{
    if (numeral_read_simple(n, p, length))
        return true;
    for (long long i = 0; i < length; i++) {
        numeral_push(n, p[i]);
        if (numeral_grammar_failed(n)) {  // no byte after can mend it
            n->valid = false;
            return false;
        }
    }
    return numeral_finish(n);
}

inline bool numeral_is_zero(const numeral *n)
{
    return n->kept == 0;
}

// The exponent of the leading digit of a non-zero numeral.
inline big_exponent numeral_order(const numeral *n)
{
    return exponent_plus(n->last, n->kept - 1);
}

#endif
