#ifndef SPJ_KIT_SCORE_H
#define SPJ_KIT_SCORE_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "spj/kit/decimal.h"

// A score as a judge reads it: a number written in text. An exact score n/m
// is written exactly where its decimal expansion ends within
// score_exact_digits significant digits, and otherwise as the shortest text
// that reads back as the double nearest to n/m.

namespace spj {

const size_t score_exact_digits = 40;

// A double as the shortest text that reads back as the same double.
inline std::string score_text(double score)
{
    char text[32];
    for (int digits = 1; digits <= 17; digits++) {
        snprintf(text, sizeof text, "%.*g", digits, score);
        if (strtod(text, nullptr) == score)
            break;
    }
    return text;
}

// digits * 10^exponent without an exponent, as every judge reads a number:
// "0.0025", "12.5", "300".
inline std::string positional_text(const std::string &digits, long long exponent)
{
    if (exponent >= 0)
        return digits + std::string((size_t)exponent, '0');
    size_t after = (size_t)-exponent;
    if (digits.size() > after)
        return digits.substr(0, digits.size() - after) + "." + digits.substr(digits.size() - after);
    return "0." + std::string(after - digits.size(), '0') + digits;
}

// n / m for n >= 0 and 0 < m <= 10^18, as text.
inline std::string quotient_text(const decimal &n, uint64_t m)
{
    if (n.is_zero())
        return "0";
    // Long division of n's digits, then of zeros, by m: remainders below m
    // keep remainder * 10 + 9 below 2^64.
    const std::string &digits = n.digits();
    std::string quotient;
    uint64_t remainder = 0;
    size_t taken = 0;
    long long zeros = 0;  // digits brought down past n's own
    size_t significant = 0;
    while ((taken < digits.size() || remainder != 0) && significant <= score_exact_digits + 4) {
        int digit = 0;
        if (taken < digits.size())
            digit = digits[taken++] - '0';
        else
            zeros++;
        uint64_t current = remainder * 10 + (uint64_t)digit;
        int q = (int)(current / m);
        remainder = current % m;
        if (q != 0 || significant != 0) {
            quotient += (char)('0' + q);
            significant++;
        }
    }
    long long exponent = n.exponent() + (long long)(digits.size() - taken) - zeros;
    bool exact = taken == digits.size() && remainder == 0;
    if (exact && significant <= score_exact_digits)
        return positional_text(quotient.substr(quotient.find_first_not_of('0')), exponent);
    // What is left is more than nothing and less than a unit of the last
    // digit: a digit 1 after it stands for it, so that the C library's
    // correctly rounded reading meets no false tie.
    std::string numeral = quotient + (exact ? "" : "1") + "e" + std::to_string(exact ? exponent : exponent - 1);
    return score_text(strtod(numeral.c_str(), nullptr));
}

} // namespace spj

#endif
