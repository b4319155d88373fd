#ifndef EXACT_SUM_H
#define EXACT_SUM_H

#include <stdint.h>

#include "compare/big_exponent.h"
#include "compare/numeral.h"

// The sign of a sum of a few decimal terms, decided exactly without ever
// writing out the zeros between terms of far apart magnitudes. A term is
// either exact, digits * 10^last, or a tail: a number of known sign whose
// magnitude lies strictly between 0 and 10^last, which is all that is known
// of the digits of a numeral beyond those kept.

struct sum_term {
    int sign;               // +1 or -1
    const uint8_t *digits;  // most significant first; none for a tail
    long long count;
    big_exponent last;  // exponent of the last digit; for a tail, the bound
    bool tail;
};

const int sum_terms_most = 8;
const long long sum_digits = 4LL * numeral_digits + 256;

// The exponent of the leading digit; for a tail, the most it can be.
inline big_exponent term_top(const sum_term &t)
{
    return exponent_plus(t.last, t.tail ? -1 : t.count - 1);
}

// The exact part summed so far: sign * digits * 10^low, digits least
// significant first, the last one not zero.
struct sum_accumulator {
    int sign;  // 0 for zero
    uint8_t digit[sum_digits];
    long long count;
    big_exponent low;
};

inline big_exponent accumulator_top(const sum_accumulator *s)
{
    return exponent_plus(s->low, s->count - 1);
}

// Adds an exact term; false when the two cannot be aligned in the room
// there is (only for terms whose digits span more than that).
inline bool accumulate(sum_accumulator *s, const sum_term &t)
{
    static int8_t work[sum_digits + 2];
    long long shift_s = 0, shift_t = 0;  // where each starts in the result
    big_exponent low = t.last;
    if (s->sign != 0) {
        long long difference;
        if (!exponent_difference(s->low, t.last, &difference))
            return false;
        if (difference > 0)
            shift_s = difference;
        else {
            shift_t = -difference;
            low = s->low;
        }
    }
    long long length = s->sign ? s->count + shift_s : 0;
    if (t.count + shift_t > length)
        length = t.count + shift_t;
    if (length + 1 > sum_digits)
        return false;
    for (long long i = 0; i <= length; i++)
        work[i] = 0;
    if (s->sign)
        for (long long i = 0; i < s->count; i++)
            work[i + shift_s] = (int8_t)(s->sign * s->digit[i]);
    for (long long i = 0; i < t.count; i++)
        work[shift_t + i] = (int8_t)(work[shift_t + i] + t.sign * t.digits[t.count - 1 - i]);
    // Carries, least significant first; a final carry of -1 means the sum
    // is negative, in ten's complement.
    int carry = 0;
    for (long long i = 0; i <= length; i++) {
        int value = work[i] + carry;
        carry = value < 0 ? -1 : value > 9 ? 1 : 0;
        work[i] = (int8_t)(value - 10 * carry);
    }
    int sign = 1;
    if (carry < 0) {
        sign = -1;
        int borrow = 0;  // the magnitude: 10^(length+1) - value
        for (long long i = 0; i <= length; i++) {
            int value = -work[i] - borrow;
            borrow = value < 0;
            work[i] = (int8_t)(value + 10 * borrow);
        }
    }
    long long first = 0, end = length + 1;
    while (end > 0 && work[end - 1] == 0)
        end--;
    while (first < end && work[first] == 0)
        first++;
    if (first == end) {
        s->sign = 0;
        s->count = 0;
        return true;
    }
    for (long long i = first; i < end; i++)
        s->digit[i - first] = (uint8_t)work[i];
    s->count = end - first;
    s->low = exponent_plus(low, first);
    s->sign = sign;
    return true;
}

// -1, 0 or +1: the sign of the sum; 2 when the digits kept cannot tell.
const int sign_unknown = 2;

// The digits of a signed sum, most significant first, as a term.
inline sum_term term_of_sum(const sum_accumulator *s, uint8_t *buffer, int sign)
{
    for (long long i = 0; i < s->count; i++)
        buffer[i] = s->digit[s->count - 1 - i];
    return {sign, buffer, s->count, s->low, false};
}

// The sign of `sum` plus the terms left, largest first, the first a tail.
// A tail is only known to lie strictly between 0 and 10^last, so the sum
// decides only where the tails that pull against it cannot outweigh it.
inline int sign_with_tails(sum_accumulator *sum, const sum_term *terms, int count)
{
    // All pulling one way: no need to add anything.
    int sign = sum->sign != 0 ? sum->sign : terms[0].sign;
    bool one_way = true;
    for (int j = 0; j < count; j++)
        one_way = one_way && terms[j].sign == sign;
    if (one_way)
        return sign;
    for (int j = 0; j < count; j++)
        if (!terms[j].tail && !accumulate(sum, terms[j]))
            return sign_unknown;
    if (sum->sign == 0)
        return sign_unknown;  // tails of both signs and nothing else
    // |sum| minus the bounds of the tails against it: at least zero decides.
    static sum_accumulator margin;
    static uint8_t sum_digits_buffer[sum_digits];
    static const uint8_t one = 1;
    margin.sign = 0;
    margin.count = 0;
    if (!accumulate(&margin, term_of_sum(sum, sum_digits_buffer, 1)))
        return sign_unknown;
    for (int j = 0; j < count; j++)
        if (terms[j].tail && terms[j].sign != sum->sign && !accumulate(&margin, {-1, &one, 1, terms[j].last, false}))
            return sign_unknown;
    return margin.sign >= 0 ? sum->sign : sign_unknown;
}

inline int sum_sign(sum_term *terms, int count)
{
    // Largest first.
    for (int i = 1; i < count; i++)
        for (int j = i; j > 0; j--) {
            int order = exponent_compare(term_top(terms[j]), term_top(terms[j - 1]));
            if (order == exponent_unknown)
                return sign_unknown;
            if (order <= 0)
                break;
            sum_term swap = terms[j];
            terms[j] = terms[j - 1];
            terms[j - 1] = swap;
        }
    static sum_accumulator sum;
    sum.sign = 0;
    sum.count = 0;
    for (int i = 0; i < count; i++) {
        const sum_term &t = terms[i];
        // Everything left is below (count - i) * 10^(top + 1), which
        // cannot outweigh a sum of at least that: one of order top + 2 or
        // more, or of order top + 1 whose leading digit is count - i or more.
        if (sum.sign != 0) {
            int above = exponent_compare(accumulator_top(&sum), exponent_plus(term_top(t), 1));
            if (above == exponent_unknown)
                return sign_unknown;
            if (above > 0 || (above == 0 && sum.digit[sum.count - 1] >= count - i))
                return sum.sign;
        }
        if (t.tail)
            return sign_with_tails(&sum, terms + i, count - i);
        if (!accumulate(&sum, t))
            return sign_unknown;
    }
    return sum.sign;
}

// The terms of a numeral, with `sign` for its own: its digits, and its tail
// when it has one. Returns how many it added.
inline int numeral_terms(const numeral *n, int sign, sum_term *terms)
{
    if (numeral_is_zero(n))
        return 0;
    int count = 0;
    terms[count++] = {sign, n->digits, n->kept, n->last, false};
    if (n->tail)
        terms[count++] = {sign, nullptr, 0, n->last, true};
    return count;
}

// s - a, exactly as far as the digits kept reach: false where the two are
// too far apart to write out in the room there is. `*tail` says whether
// either has digits beyond those kept, so that the sum is not exact.
inline bool numeral_difference(const numeral *s, const numeral *a, sum_accumulator *difference, bool *tail)
{
    difference->sign = 0;
    difference->count = 0;
    sum_term terms[4];
    int count = numeral_terms(s, s->negative ? -1 : 1, terms);
    count += numeral_terms(a, a->negative ? 1 : -1, terms + count);
    *tail = false;
    for (int i = 0; i < count; i++) {
        if (terms[i].tail)
            *tail = true;
        else if (!accumulate(difference, terms[i]))
            return false;
    }
    return true;
}

#endif
