#ifndef SPJ_KIT_REAL_H
#define SPJ_KIT_REAL_H

#include <stdint.h>
#include <stdlib.h>

#include <string.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "spj/kit/decimal.h"
#include "spj/kit/real_decide.h"
#include "spj/kit/real_float.h"
#include "spj/kit/real_node.h"

// Exact real numbers: decimals closed under + - * / and square roots, with
// order, sign and equality decided exactly.
//
// A real is the expression that computes it, kept as written
// (real_node.h). A decision (real_decide.h) first asks the enclosure of two
// doubles that every node carries (real_filter.h); where it straddles zero,
// the expression is evaluated in intervals of decimal floats rounded
// outward (real_interval.h), at 36 digits, then 72; where it has at most
// one radicand, it is computed exactly as a + b sqrt(s) (real_exact.h);
// else intervals go on, 144 digits, 288, ..., until the interval lies on one
// side of zero or inside the bound of Burnikel, Fleischer, Mehlhorn and
// Schirra, from the leaves' sizes and the count of distinct square roots,
// within which a nonzero value of the expression cannot lie.

namespace spj {

class real {
public:
    real() : real(decimal()) {}
    real(int value) : real(decimal(value)) {}
    real(long value) : real(decimal(value)) {}
    real(long long value) : real(decimal(value)) {}
    real(const decimal &value) : node_(real_detail::make_leaf(value)) {}
    // A numeral of the float grammar, as for decimal: real("1e-6").
    explicit real(const std::string &text) : real(decimal(text)) {}
    explicit real(const char *text) : real(decimal(text)) {}

    friend real operator+(const real &a, const real &b) { return real(make(real_detail::node::add, a, b)); }
    friend real operator-(const real &a, const real &b) { return real(make(real_detail::node::subtract, a, b)); }
    friend real operator*(const real &a, const real &b) { return real(make(real_detail::node::multiply, a, b)); }
    // Division by zero passes the arithmetic's limit (the team's fault where
    // its value takes part), when a decision reaches it.
    friend real operator/(const real &a, const real &b) { return real(make(real_detail::node::divide, a, b)); }
    friend real operator-(const real &a) { return real(make(real_detail::node::negate, a)); }
    real &operator+=(const real &b) { return *this = *this + b; }
    real &operator-=(const real &b) { return *this = *this - b; }
    real &operator*=(const real &b) { return *this = *this * b; }
    real &operator/=(const real &b) { return *this = *this / b; }
    // The root of a negative value passes the arithmetic's limit, as
    // division by zero does.
    friend real sqrt(const real &a) { return real(make(real_detail::node::square_root, a)); }
    friend real abs(const real &a) { return real(make(real_detail::node::absolute, a)); }

    int sign() const { return real_detail::decide(node_); }
    bool is_zero() const { return sign() == 0; }

    friend int compare(const real &a, const real &b) { return (a - b).sign(); }
    friend bool operator==(const real &a, const real &b) { return compare(a, b) == 0; }
    friend bool operator!=(const real &a, const real &b) { return compare(a, b) != 0; }
    friend bool operator<(const real &a, const real &b) { return compare(a, b) < 0; }
    friend bool operator<=(const real &a, const real &b) { return compare(a, b) <= 0; }
    friend bool operator>(const real &a, const real &b) { return compare(a, b) > 0; }
    friend bool operator>=(const real &a, const real &b) { return compare(a, b) >= 0; }

    // The nearest double, ties to even (an infinity beyond the doubles'
    // range): a guess from the value's interval, refined until its ends
    // round to doubles at most a few apart (or from its exact decimal sum,
    // where a cancellation of far-apart terms leaves the intervals no
    // digit), settled on the exact midpoints around it.
    double to_double() const
    {
        int s = sign();
        if (s == 0)
            return 0;
        double guess = 0;
        bool guessed = false;
        for (size_t precision = 3; !guessed && (long long)precision * 9 < real_digit_limit; precision *= 2) {
            const real_detail::interval &x = real_detail::evaluate(node_, precision);
            if (x.whole)
                continue;
            double low = nearest_double(x.low), high = nearest_double(x.high);
            // Ends a few doubles apart make a guess good enough: a tie
            // between two doubles keeps them one apart however fine.
            guessed = low == high || few_doubles_apart(low, high);
            guess = low;
        }
        if (!guessed) {
            std::vector<decimal> terms;
            if (!real_detail::exact_sum(node_, &terms))
                real_detail::past_limit(*node_, "a double nearest a value that needs more than " +
                                                    std::to_string(real_digit_limit) + " significant digits");
            decimal total;
            for (const decimal &t : terms)
                total += t;
            guess = total.to_double();
        }
        // The C library's strtod made the guess, and not every one rounds
        // correctly: the midpoints around it, compared exactly, settle it.
        double magnitude = nearest_by_midpoints(s < 0 ? -*this : *this, std::fabs(guess));
        return s < 0 ? -magnitude : magnitude;
    }

    // The value rounded to `places` digits after the point, ties away from
    // zero, as text: "0.333" for 1/3 at 3 places, "2" for 1.5 at 0, "-0.5"
    // for -0.45 at 1; a value that rounds to zero has no minus sign.
    std::string to_fixed(int places) const
    {
        if (places < 0)
            throw std::invalid_argument("to_fixed() takes the count of places after the point, at least 0");
        real scaled = abs(*this) * real(decimal("1e" + std::to_string(places))) + real(decimal("0.5"));
        std::string whole = floor_text(scaled);
        if (whole.size() <= (size_t)places)
            whole.insert(0, (size_t)places + 1 - whole.size(), '0');
        std::string text = whole;
        if (places > 0)
            text.insert(whole.size() - (size_t)places, ".");
        bool zero = whole.find_first_not_of('0') == std::string::npos;
        return (sign() < 0 && !zero ? "-" : "") + text;
    }

    // For messages: the value itself where it is a decimal of at most 40
    // digits, else "~" and its first 20 significant digits; a value lost in
    // a cancellation of far-apart terms as those terms, where they are
    // known, else by its sign alone.
    std::string brief() const
    {
        if (node_->op == real_detail::node::leaf)
            return real_detail::value_of(*node_).brief();
        int s = sign();
        if (s == 0)
            return "0";
        const real_detail::interval &x = real_detail::evaluate(node_, 6);
        bool point = !x.whole && real_float::compare(x.low, x.high) == 0;
        std::vector<decimal> terms;
        if (!point && real_detail::exact_sum(node_, &terms) && terms.size() == 1)
            return terms[0].brief();
        if (!point && !terms.empty() && terms.size() <= 4 &&
            std::all_of(terms.begin(), terms.end(), [](const decimal &t) { return t.digits().size() <= 40; })) {
            std::string text;
            for (const decimal &t : terms)
                text += text.empty() ? t.str() : (t.is_negative() ? " - " + (-t).str() : " + " + t.str());
            return text;
        }
        // Its first digits where both ends of an interval share them: an
        // interval that a cancellation left wide says nothing of them.
        for (size_t precision = 6; (long long)precision * 9 <= real_digit_limit; precision *= 2) {
            const real_detail::interval &y = real_detail::evaluate(node_, precision);
            if (ends_agree(y))
                return leading_digits(y);
            // Ends on either side of a short decimal (2 = 1.999... and
            // 2.000...1) never agree: the value may be that decimal.
            if (precision == 12 && !y.whole && !y.high.is_zero() &&
                std::llabs(y.high.top()) < exponent_limit / 9 - 10) {
                decimal cut = first_digits(y.high, 20);
                if (compare(*this, real(cut)) == 0)
                    return cut.brief();
            }
        }
        return s > 0 ? "(a positive value whose digits are past the arithmetic's limit)"
                     : "(a negative value whose digits are past the arithmetic's limit)";
    }

    friend std::ostream &operator<<(std::ostream &out, const real &x) { return out << x.brief(); }

    // The expression behind the value, for tests and tools.
    const real_detail::node_ptr &expression() const { return node_; }

private:
    real_detail::node_ptr node_;

    explicit real(const real_detail::node_ptr &n) : node_(n) {}

    static real_detail::node_ptr make(real_detail::node::op_t op, const real &a, const real &b)
    {
        return real_detail::make_node(op, a.node_, b.node_);
    }
    static real_detail::node_ptr make(real_detail::node::op_t op, const real &a)
    {
        return real_detail::make_node(op, a.node_, nullptr);
    }

    // The significant digits of x (not zero) and the power of ten above
    // them: 10^(top-1) <= |x| < 10^top.
    static std::string significant_digits(const real_float::number &x, long long *top)
    {
        long long exponent = 0;
        std::string digits = real_float::digits_of(x, &exponent);
        digits.erase(0, digits.find_first_not_of('0'));
        *top = exponent + (long long)digits.size();
        return digits;
    }

    // The first `count` significant digits of x, cut.
    static decimal first_digits(const real_float::number &x, size_t count)
    {
        long long top = 0;
        std::string digits = significant_digits(x, &top);
        long long exponent = top - (long long)digits.size();
        if (digits.size() > count) {
            exponent += (long long)(digits.size() - count);
            digits.resize(count);
        }
        return decimal(std::string(x.negative ? "-" : "") + digits + "e" + std::to_string(exponent));
    }

    // Whether the ends of x are of one sign and magnitude and share their
    // first 20 significant digits, or are one point.
    static bool ends_agree(const real_detail::interval &x)
    {
        if (x.whole || x.low.is_zero() || x.high.is_zero() || x.low.negative != x.high.negative)
            return false;
        if (real_float::compare(x.low, x.high) == 0)
            return true;
        long long low_top = 0, high_top = 0;
        std::string low = significant_digits(x.low, &low_top) + std::string(20, '0'),
                    high = significant_digits(x.high, &high_top) + std::string(20, '0');
        return low_top == high_top && low.compare(0, 20, high, 0, 20) == 0;
    }

    static std::string leading_digits(const real_detail::interval &x)
    {
        long long top = 0;
        std::string digits = significant_digits(x.low, &top);
        bool exact = real_float::compare(x.low, x.high) == 0;
        if (exact && digits.size() <= 40 && std::llabs(top - (long long)digits.size()) < exponent_limit)
            return decimal_of(x.low).brief();
        std::string head = digits.substr(0, 20);
        long long head_exponent = top - (long long)head.size();
        std::string sign = x.low.negative ? "-" : "";
        std::string text = std::llabs(head_exponent) < exponent_limit
                               ? decimal(sign + head + "e" + std::to_string(head_exponent)).str()
                               : sign + head.substr(0, 1) + "." + head.substr(1) + "e" + std::to_string(top - 1);
        return (exact ? "" : "~") + text;
    }

    static bool few_doubles_apart(double a, double b)
    {
        const double largest = std::numeric_limits<double>::max();
        if (!(std::fabs(a) <= largest && std::fabs(b) <= largest) || (a < 0) != (b < 0))
            return false;
        uint64_t x, y;
        a = std::fabs(a), b = std::fabs(b);
        memcpy(&x, &a, sizeof x);
        memcpy(&y, &b, sizeof y);
        return (x > y ? x - y : y - x) <= 4;
    }

    static bool is_even(double x)
    {
        uint64_t bits;
        memcpy(&bits, &x, sizeof bits);
        return (bits & 1) == 0;
    }

    // The nearest double to x > 0, ties to even, walked to from a guess:
    // up while x lies above the midpoint to the next double (at the top,
    // the point where rounding reaches infinity), down while below the one
    // to the previous.
    static double nearest_by_midpoints(const real &x, double guess)
    {
        const double largest = std::numeric_limits<double>::max(), infinity = std::numeric_limits<double>::infinity();
        const decimal half("0.5");
        if (!(guess < infinity))
            guess = largest;
        for (;;) {
            double up = std::nextafter(guess, infinity);
            decimal above = up < infinity ? (decimal::exact(guess) + decimal::exact(up)) * half
                                          : decimal::exact(largest) +
                                                (decimal::exact(largest) - decimal::exact(std::nextafter(largest, 0.0))) * half;
            int order = compare(x, real(above));
            if (order > 0 || (order == 0 && !is_even(guess))) {
                if (!(up < infinity))
                    return infinity;
                guess = up;
                continue;
            }
            if (guess == 0)
                return 0;
            double down = std::nextafter(guess, 0.0);
            order = compare(x, real((decimal::exact(down) + decimal::exact(guess)) * half));
            if (order < 0 || (order == 0 && !is_even(guess))) {
                guess = down;
                continue;
            }
            return guess;
        }
    }

    static double nearest_double(const real_float::number &x)
    {
        long long exponent = 0;
        std::string digits = real_float::digits_of(x, &exponent);
        if (digits.empty())
            return 0;
        return strtod(((x.negative ? "-" : "") + digits + "e" + std::to_string(exponent)).c_str(), nullptr);
    }

    // The digits of floor(x) >= 0 of one end of an interval.
    static std::string floor_digits(const real_float::number &x)
    {
        long long exponent = 0;
        std::string digits = real_float::digits_of(x, &exponent);
        if (exponent >= 0)
            digits += std::string((size_t)exponent, '0');
        else
            digits.resize(digits.size() > (size_t)-exponent ? digits.size() - (size_t)-exponent : 0);
        size_t lead = digits.find_first_not_of('0');
        return lead == std::string::npos ? "0" : digits.substr(lead);
    }

    // floor(x) of x >= 0: its interval refined until the floors of its ends
    // are at most one apart, and the upper one decided exactly.
    static std::string floor_text(const real &x)
    {
        for (size_t precision = 2; (long long)precision * 9 <= real_digit_limit; precision *= 2) {
            const real_detail::interval &i = real_detail::evaluate(x.node_, precision);
            if (i.whole)
                continue;
            // A whole part of more digits than a decision may take is past
            // the limit, never written out.
            if ((double)i.high.top() * 9 > (double)real_digit_limit)
                break;
            std::string low = floor_digits(i.low), high = floor_digits(i.high);
            if (low == high)
                return low;
            decimal upper(high);
            if (compare(decimal(low) + decimal(1), upper) != 0)
                continue;
            return x >= real(upper) ? high : low;
        }
        // A cancellation of far-apart terms: their exact sum, where it is one.
        std::vector<decimal> terms;
        if (real_detail::exact_sum(x.node_, &terms)) {
            decimal total;
            try {
                for (const decimal &t : terms)
                    total += t;
            } catch (const arithmetic_limit &) {
                terms.clear();
            }
            if (!terms.empty() && total.top() <= real_digit_limit) {
                real_float::number n = real_float::from_digits(total.digits(), total.exponent(), false,
                                                               total.digits().size() / 9 + 2, false);
                return floor_digits(n);
            }
        }
        real_detail::past_limit(*x.node_, "a value rounded to more than " + std::to_string(real_digit_limit) +
                                              " significant digits");
    }

    static decimal decimal_of(const real_float::number &x)
    {
        long long exponent = 0;
        std::string digits = real_float::digits_of(x, &exponent);
        if (digits.empty())
            return decimal();
        return decimal(std::string(x.negative ? "-" : "") + digits + "e" + std::to_string(exponent));
    }
};

inline real max(const real &a, const real &b) { return a < b ? b : a; }
inline real min(const real &a, const real &b) { return b < a ? b : a; }

// Whether |team - answer| <= bound, decided exactly.
inline bool within_bound(const real &team, const real &answer, const real &bound)
{
    return (team - answer - bound).sign() <= 0 && (answer - team - bound).sign() <= 0;
}

// Whether |terms summed| <= bound, decided exactly.
inline bool sum_within(const std::vector<real> &terms, const real &bound)
{
    real sum;
    for (const real &t : terms)
        sum += t;
    return within_bound(sum, real(), bound);
}

inline bool within(const real &team, const real &answer, const tolerance &t)
{
    if (t.absolute_set && within_bound(team, answer, real(t.absolute)))
        return true;
    return t.relative_set && within_bound(team, answer, real(t.relative) * abs(answer));
}

} // namespace spj

#endif
