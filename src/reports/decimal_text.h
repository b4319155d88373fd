#ifndef DECIMAL_TEXT_H
#define DECIMAL_TEXT_H

#include <stdio.h>
#include <string.h>

#include "compare/exact_sum.h"
#include "compare/numeral.h"
#include "compare/tolerance.h"

// Exact decimal values for reports: the error |s - a|, its excess over a
// bound, the relative error; printed exactly where they are short, else
// rounded to report_digits significant digits and marked so. Only integer
// digit arithmetic, so a report reads the same on every build.

const long long exact_report_digits = 40;
const int report_digits = 20;

// digits * 10^last, most significant digit first.
struct decimal_value {
    uint8_t digit[exact_report_digits + 2];
    int count;  // 0 for zero
    long long last;
    bool negative;
    bool rounded;  // not the exact value
    bool huge;     // beyond what a long long exponent holds: last gives the side, or 0 for unknown
};

// Drops the digits of v past `keep`, rounding half up on the first dropped.
inline void round_half_up(decimal_value *v, int keep)
{
    bool up = v->digit[keep] >= 5;
    v->last += v->count - keep;
    v->count = keep;
    if (!up)
        return;
    int i = v->count - 1;
    while (i >= 0 && v->digit[i] == 9)
        v->digit[i--] = 0;
    if (i >= 0) {
        v->digit[i]++;
    } else {
        memmove(v->digit + 1, v->digit, (size_t)v->count);
        v->digit[0] = 1;
        v->last++;
    }
}

// From a big-endian digit string: exact when short, else rounded half up.
inline decimal_value decimal_from_digits(const uint8_t *digits, long long count, big_exponent last, bool negative,
                                         bool tail)
{
    decimal_value v;
    v.negative = negative;
    v.rounded = tail;
    v.huge = false;
    v.count = 0;
    v.last = 0;
    if (count == 0)
        return v;
    long long last_small;
    if (!exponent_small(last, &last_small) || last_small > (1LL << 60) || last_small < -(1LL << 60)) {
        v.huge = true;
        v.last = exponent_has_unknowns(last) ? 0 : exponent_sign(last);
        v.rounded = true;
        return v;
    }
    long long keep = count <= exact_report_digits ? count : report_digits + 1;
    for (long long i = 0; i < keep; i++)
        v.digit[i] = digits[i];
    v.count = (int)keep;
    v.last = last_small + (count - keep);
    if (keep < count) {
        v.rounded = true;
        round_half_up(&v, report_digits);
    }
    while (v.count > 0 && v.digit[v.count - 1] == 0) {
        v.count--;
        v.last++;
    }
    return v;
}

inline decimal_value decimal_of_numeral(const numeral *n)
{
    return decimal_from_digits(n->digits, n->kept, n->last, n->negative && !numeral_is_zero(n), n->tail);
}

// The accumulator's value (least significant digit first).
inline decimal_value decimal_of_sum(const sum_accumulator *s, bool rounded)
{
    static uint8_t digits[sum_digits];
    for (long long i = 0; i < s->count; i++)
        digits[i] = s->digit[s->count - 1 - i];
    decimal_value v = decimal_from_digits(digits, s->count, s->low, s->sign < 0, false);
    v.rounded = v.rounded || rounded;
    return v;
}

// Positional for orders from -7 to 20, else d.ddde+N; "(rounded)" after a
// value that is not exact.
inline void format_decimal(const decimal_value &v, char *text, size_t size)
{
    if (v.count == 0 && !v.huge) {
        snprintf(text, size, v.rounded ? "0 (rounded)" : "0");
        return;
    }
    if (v.huge) {
        snprintf(text, size, "%s%s", v.negative ? "-" : "",
                 v.last > 0   ? "(a number of more than 10^18 digits)"
                 : v.last < 0 ? "(a number below 10^-(10^18))"
                              : "(a number whose exponent has more than 600 digits)");
        return;
    }
    char body[exact_report_digits + 64];
    size_t used = 0;
    long long order = v.last + v.count - 1;
    if (order >= -7 && order < 21) {
        if (order < 0) {
            used += (size_t)snprintf(body + used, sizeof body - used, "0.");
            for (long long i = -1; i > order; i--)
                body[used++] = '0';
        }
        for (int i = 0; i < v.count; i++) {
            body[used++] = (char)('0' + v.digit[i]);
            long long exponent = order - i;  // of this digit
            if (exponent == 0 && i + 1 < v.count)
                body[used++] = '.';
        }
        for (long long i = v.last; i > 0; i--)
            body[used++] = '0';
        body[used] = '\0';
    } else {
        body[used++] = (char)('0' + v.digit[0]);
        if (v.count > 1)
            body[used++] = '.';
        for (int i = 1; i < v.count; i++)
            body[used++] = (char)('0' + v.digit[i]);
        snprintf(body + used, sizeof body - used, "e%+lld", order);
    }
    snprintf(text, size, "%s%s%s", v.negative ? "-" : "", body, v.rounded ? " (rounded)" : "");
}

// |s - a| exactly, where the digits kept reach; `*difference` is left with
// the signed difference s - a for further sums.
inline decimal_value distance_of(const numeral *s, const numeral *a, sum_accumulator *difference, bool *alignable)
{
    bool tail;
    *alignable = numeral_difference(s, a, difference, &tail);
    if (!*alignable) {
        // Magnitudes so far apart that the larger is the distance, rounded.
        bool s_larger = !numeral_is_zero(s) &&
                        (numeral_is_zero(a) || exponent_compare(numeral_order(s), numeral_order(a)) >= 0);
        const numeral *larger = s_larger ? s : a;
        decimal_value v = decimal_of_numeral(larger);
        v.negative = false;
        v.rounded = true;
        return v;
    }
    decimal_value v = decimal_of_sum(difference, tail);
    v.negative = false;
    return v;
}

// error - bound, where the error is the magnitude of `difference`.
inline decimal_value excess_of(const sum_accumulator *difference, bool rounded, const bound_value &b)
{
    static uint8_t error_digits[sum_digits];
    static sum_accumulator excess;
    excess.sign = 0;
    excess.count = 0;
    bool alignable = true;
    if (difference->sign != 0)
        alignable = accumulate(&excess, term_of_sum(difference, error_digits, 1));
    if (alignable && b.count > 0)
        alignable = accumulate(&excess, {-1, b.digits, b.count, b.last, false});
    if (!alignable) {
        decimal_value v = decimal_of_sum(difference, true);
        v.negative = false;
        return v;
    }
    return decimal_of_sum(&excess, rounded || b.tail);
}

// n / d for non-zero digit strings (most significant first), to
// report_digits significant digits; exact where it ends within them.
inline decimal_value quotient_of(const uint8_t *n, long long n_count, long long n_last, const uint8_t *d,
                                 long long d_count, long long d_last, bool rounded)
{
    static uint8_t remainder[numeral_digits + sum_digits + 2];
    decimal_value q;
    q.negative = false;
    q.huge = false;
    q.rounded = rounded;
    q.count = 0;
    // remainder holds d_count + 1 digits, most significant first.
    long long width = d_count + 1;
    for (long long i = 0; i < width; i++)
        remainder[i] = 0;
    // Bringing down numerator digit k (from 1, zeros past its end) gives the
    // quotient digit of place n_count - k in n / d. The first d_count - 1 of
    // them are below d and give zeros: they are laid in at once, zeros past
    // a short numerator too, so that the division takes a step per quotient
    // digit, not per digit of d.
    long long taken = d_count - 1;
    if (taken > 0)
        memcpy(remainder + width - taken, n, (size_t)(n_count < taken ? n_count : taken));
    long long quotient_last = n_count + n_last - d_last - taken;
    bool nonzero_remainder = false;
    for (long long step = 0; q.count < exact_report_digits + 1; step++) {
        // Bring down the next digit (zeros after the numerator's end).
        memmove(remainder, remainder + 1, (size_t)(width - 1));
        remainder[width - 1] = taken < n_count ? n[taken] : 0;
        taken++;
        quotient_last--;
        int digit = 0;
        for (;;) {  // remainder >= d, aligned at the right?
            bool at_least = remainder[0] != 0;
            if (!at_least) {
                long long i = 0;
                while (i < d_count && remainder[i + 1] == d[i])
                    i++;
                at_least = i == d_count || remainder[i + 1] > d[i];
            }
            if (!at_least)
                break;
            int borrow = 0;
            for (long long i = width - 1; i >= 0; i--) {
                int value = remainder[i] - (i >= 1 ? d[i - 1] : 0) - borrow;
                borrow = value < 0;
                remainder[i] = (uint8_t)(value + 10 * borrow);
            }
            digit++;
        }
        nonzero_remainder = false;
        for (long long i = 0; i < width && !nonzero_remainder; i++)
            nonzero_remainder = remainder[i] != 0;
        if (q.count > 0 || digit > 0) {
            q.digit[q.count++] = (uint8_t)digit;
            q.last = quotient_last;
        }
        if (!nonzero_remainder && taken >= n_count && q.count > 0)
            break;
        if (step > n_count + d_count + report_digits + 2 && q.count == 0)
            break;  // cannot happen for non-zero operands
    }
    if (nonzero_remainder || taken < n_count || q.count > exact_report_digits) {
        // Does not end within the digits a report shows whole: rounded, half up.
        q.rounded = true;
        if (q.count > report_digits)
            round_half_up(&q, report_digits);
    }
    while (q.count > 0 && q.digit[q.count - 1] == 0) {
        q.count--;
        q.last++;
    }
    return q;
}

#endif
