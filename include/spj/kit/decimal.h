#ifndef SPJ_KIT_DECIMAL_H
#define SPJ_KIT_DECIMAL_H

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

// Decimals kept exactly as written: sign * digits * 10^exponent, with the
// sum, difference, product and order of two decimals computed exactly, and
// binary floating-point values turned into the decimals they are.

namespace spj {

// Where a value was read: its file, line and column (both from 1).
struct place {
    const char *file = nullptr;  // null for a value the checker computed
    long long line = 0, column = 0;
    bool team = false;           // read from the team's output

    std::string text() const
    {
        if (!file)
            return "computed";
        return std::string(file) + ", line " + std::to_string(line) + ", column " + std::to_string(column);
    }
};

// Exact arithmetic whose result would be too long to compute. Where a team's
// value made it so (`origin` is then the place of that value) the team's
// output is rejected with the reason; otherwise the checker cannot decide,
// which is a judge error.
struct arithmetic_limit : std::runtime_error {
    explicit arithmetic_limit(const std::string &what, const place &value_origin = place())
        : std::runtime_error(what), origin(value_origin)
    {
    }
    place origin;
};

// The most digits a sum or difference may span, from its highest digit to
// its lowest, and the most digit pairs a product may multiply.
const long long sum_digit_limit = 1000000;
const long long product_digit_pairs = 10000000000LL;
// The most a decimal's exponent may be, either way: a value read with a
// larger one (and not zero) is out of range.
const long long exponent_limit = 1000000000000000LL;  // 10^15

class decimal {
public:
    decimal() = default;
    decimal(int value) : decimal((long long)value) {}
    decimal(long value) : decimal((long long)value) {}
    decimal(long long value)
    {
        negative_ = value < 0;
        unsigned long long magnitude = negative_ ? 0ULL - (unsigned long long)value : (unsigned long long)value;
        digits_ = std::to_string(magnitude);
        normalize();
    }
    // A numeral of the float grammar, as a literal in the checker's code:
    // decimal("1e-6"). A text that is not one is a fault of the checker.
    explicit decimal(const std::string &text)
    {
        parse_result read = parse(text.data(), text.size(), this);
        if (read == out_of_range)
            throw std::invalid_argument("a decimal numeral with an exponent beyond 10^15, the most a decimal may "
                                        "have: \"" + text + "\"");
        if (read != parsed)
            throw std::invalid_argument("not a decimal numeral: \"" + text + "\"");
    }
    explicit decimal(const char *text) : decimal(std::string(text)) {}

    // The exact value of a binary floating-point number; its infinities
    // and NaNs have none.
    static decimal exact(double value) { return from_binary((long double)value); }
    static decimal exact(long double value) { return from_binary(value); }

    enum parse_result { parsed, malformed, out_of_range };

    // Reads a whole numeral of the float grammar
    //   sign? ( digit* "." digit+ | digit+ "." | digit+ ) ( [Ee] sign? digit+ )?
    // into `out`.
    static parse_result parse(const char *text, size_t length, decimal *out)
    {
        size_t i = 0;
        bool negative = false;
        if (i < length && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        size_t integer = i, before = 0, after = 0, fraction = 0;
        for (; i < length && is_digit(text[i]); i++)
            before++;
        if (i < length && text[i] == '.') {
            fraction = ++i;
            for (; i < length && is_digit(text[i]); i++)
                after++;
        }
        if (before + after == 0)
            return malformed;
        long long point = (long long)after;  // digits after the point
        long long written = 0;
        bool exponent_too_large = false;
        if (i < length && (text[i] == 'e' || text[i] == 'E')) {
            i++;
            bool exponent_negative = false;
            if (i < length && (text[i] == '+' || text[i] == '-'))
                exponent_negative = text[i++] == '-';
            size_t first = i;
            for (; i < length && is_digit(text[i]); i++) {
                if (written > exponent_limit)
                    exponent_too_large = true;
                else
                    written = written * 10 + (text[i] - '0');
            }
            if (i == first)
                return malformed;
            if (exponent_negative)
                written = -written;
        }
        if (i != length)
            return malformed;
        decimal value;
        value.negative_ = negative;
        value.digits_.reserve(before + after);
        value.digits_.append(text + integer, before).append(text + fraction, after);
        value.exponent_ = 0;
        value.normalize();
        if (value.is_zero()) {
            *out = value;
            return parsed;
        }
        // The digits' own length cannot push it past the limit, for a token
        // is far shorter.
        value.exponent_ += written - point;
        if (exponent_too_large || value.exponent_ > exponent_limit || value.exponent_ < -exponent_limit)
            return out_of_range;
        *out = value;
        return parsed;
    }

    bool is_zero() const { return digits_.empty(); }
    bool is_negative() const { return negative_; }
    int sign() const { return is_zero() ? 0 : negative_ ? -1 : 1; }
    // Its significant digits, no leading or trailing zeros ("" for zero),
    // and the power of ten of the last of them.
    const std::string &digits() const { return digits_; }
    long long exponent() const { return exponent_; }
    // Where it was read, for messages; a computed value has no file.
    place where;
    // The team's value this one was computed from, if any (the first of
    // them): where a limit of the arithmetic is passed, the team's output is
    // rejected naming it.
    place team_origin() const { return where.team ? where : origin_; }

    // The position just above its highest digit: 10^(top-1) <= |x| < 10^top.
    long long top() const { return (long long)digits_.size() + exponent_; }

    // The nearest double or long double, ties to even as the C library
    // reads numerals: a rounded value, for computations that cannot be exact.
    double to_double() const { return strtod(numeral().c_str(), nullptr); }
    long double to_long_double() const { return strtold(numeral().c_str(), nullptr); }

    // The exact value as a numeral: plain where it is short, else with an
    // exponent ("-1.25e-30").
    std::string str() const
    {
        if (is_zero())
            return "0";
        std::string s = negative_ ? "-" : "";
        long long length = (long long)digits_.size();
        if (exponent_ >= 0 && top() <= 30)
            return s + digits_ + std::string((size_t)exponent_, '0');
        if (exponent_ < 0 && top() > 0)
            return s + digits_.substr(0, (size_t)top()) + "." + digits_.substr((size_t)top());
        if (exponent_ < 0 && top() > -6)
            return s + "0." + std::string((size_t)-top(), '0') + digits_;
        s += digits_.substr(0, 1);
        if (length > 1)
            s += "." + digits_.substr(1);
        return s + "e" + std::to_string(top() - 1);
    }

    // For messages: the exact value up to 40 significant digits, else its
    // first 40 and how many there are.
    std::string brief() const
    {
        if (digits_.size() <= 40)
            return str();
        decimal head = *this;
        head.digits_.resize(40);
        head.exponent_ += (long long)digits_.size() - 40;
        head.normalize();
        return head.str() + "... (" + std::to_string(digits_.size()) + " digits)";
    }

    friend int compare(const decimal &a, const decimal &b)
    {
        if (a.sign() != b.sign())
            return a.sign() < b.sign() ? -1 : 1;
        int magnitude = compare_magnitudes(a, b);
        return a.negative_ ? -magnitude : magnitude;
    }
    friend bool operator==(const decimal &a, const decimal &b) { return compare(a, b) == 0; }
    friend bool operator!=(const decimal &a, const decimal &b) { return compare(a, b) != 0; }
    friend bool operator<(const decimal &a, const decimal &b) { return compare(a, b) < 0; }
    friend bool operator<=(const decimal &a, const decimal &b) { return compare(a, b) <= 0; }
    friend bool operator>(const decimal &a, const decimal &b) { return compare(a, b) > 0; }
    friend bool operator>=(const decimal &a, const decimal &b) { return compare(a, b) >= 0; }

    friend decimal operator-(const decimal &a)
    {
        decimal r = without_place(a);
        if (!r.is_zero())
            r.negative_ = !r.negative_;
        return r;
    }
    friend decimal abs(const decimal &a) { return a.is_negative() ? -a : without_place(a); }
    friend decimal operator+(const decimal &a, const decimal &b) { return add(a, b, false); }
    friend decimal operator-(const decimal &a, const decimal &b) { return add(a, b, true); }
    friend decimal operator*(const decimal &a, const decimal &b) { return multiply(a, b); }
    decimal &operator+=(const decimal &b) { return *this = *this + b; }
    decimal &operator-=(const decimal &b) { return *this = *this - b; }
    decimal &operator*=(const decimal &b) { return *this = *this * b; }

    friend std::ostream &operator<<(std::ostream &out, const decimal &d) { return out << d.brief(); }

    // The sign of a sum of decimals, whatever their exponents: only the
    // terms that can meet are added, so that 1 + 10^-(10^12) costs what
    // 1 + 1 does.
    static int sign_of_sum(std::vector<decimal> terms)
    {
        terms.erase(std::remove_if(terms.begin(), terms.end(), [](const decimal &t) { return t.is_zero(); }),
                    terms.end());
        std::sort(terms.begin(), terms.end(), [](const decimal &a, const decimal &b) { return a.top() > b.top(); });
        for (size_t first = 0; first < terms.size();) {
            // A run of terms that overlap, or nearly: each next one reaches
            // within `gap` digits of the lowest digit so far.
            const long long gap = 40;
            decimal sum = terms[first];
            long long lowest = terms[first].exponent_;
            size_t next = first + 1;
            for (; next < terms.size() && terms[next].top() + gap > lowest; next++) {
                sum = sum + terms[next];
                lowest = std::min(lowest, terms[next].exponent_);
            }
            // What is left lies below 10^(lowest - gap), and with fewer than
            // 10^gap terms sums to less than 10^lowest, which a non-zero
            // sum of digits no lower than `lowest` reaches.
            if (!sum.is_zero())
                return sum.sign();
            first = next;
        }
        return 0;
    }

private:
    bool negative_ = false;
    std::string digits_;  // significant digits, most significant first
    long long exponent_ = 0;
    place origin_;

    static place origin_of(const decimal &a, const decimal &b)
    {
        place p = a.team_origin();
        return p.team ? p : b.team_origin();
    }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    static decimal without_place(const decimal &a)
    {
        decimal r = a;
        r.origin_ = a.team_origin();
        r.where = place();
        return r;
    }

    void normalize()
    {
        size_t lead = digits_.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits_.clear();
            negative_ = false;
            exponent_ = 0;
            return;
        }
        digits_.erase(0, lead);
        size_t last = digits_.find_last_not_of('0');
        exponent_ += (long long)(digits_.size() - 1 - last);
        digits_.resize(last + 1);
    }

    std::string numeral() const
    {
        if (is_zero())
            return negative_ ? "-0" : "0";
        return (negative_ ? "-" : "") + digits_ + "e" + std::to_string(exponent_);
    }

    static int compare_magnitudes(const decimal &a, const decimal &b)
    {
        if (a.top() != b.top())
            return a.top() < b.top() ? -1 : 1;
        // The same highest position: digits compare as text, and the longer
        // of two with a common start has a non-zero digit more.
        size_t common = std::min(a.digits_.size(), b.digits_.size());
        int head = memcmp(a.digits_.data(), b.digits_.data(), common);
        if (head != 0)
            return head < 0 ? -1 : 1;
        if (a.digits_.size() == b.digits_.size())
            return 0;
        return a.digits_.size() < b.digits_.size() ? -1 : 1;
    }

    // The digit of 10^position in |x|.
    int digit_at(long long position) const
    {
        long long index = top() - 1 - position;
        if (index < 0 || index >= (long long)digits_.size())
            return 0;
        return digits_[(size_t)index] - '0';
    }

    static decimal add(const decimal &a, const decimal &b, bool subtract)
    {
        bool b_negative = subtract ? !b.negative_ && !b.is_zero() : b.negative_;
        if (b.is_zero()) {
            decimal r = without_place(a);
            r.origin_ = origin_of(a, b);
            return r;
        }
        if (a.is_zero()) {
            decimal r = without_place(b);
            r.negative_ = b_negative;
            r.origin_ = origin_of(a, b);
            return r;
        }
        long long high = std::max(a.top(), b.top()), low = std::min(a.exponent_, b.exponent_);
        if (high - low <= 18)
            return add_short(a, b, b_negative, low);
        if (high - low > sum_digit_limit)
            throw arithmetic_limit("a sum spanning more than " + std::to_string(sum_digit_limit) + " digits",
                                   origin_of(a, b));
        size_t span = (size_t)(high - low);
        std::string out(span + 1, '0');  // a digit more for a carry
        decimal r;
        if (a.negative_ == b_negative) {
            int carry = 0;
            for (size_t i = 0; i <= span; i++) {
                long long position = low + (long long)i;
                int d = a.digit_at(position) + b.digit_at(position) + carry;
                carry = d >= 10;
                out[span - i] = (char)('0' + d - 10 * carry);
            }
            r.negative_ = a.negative_;
        } else {
            // The larger magnitude less the smaller, with the larger's sign.
            int order = compare_magnitudes(a, b);
            if (order == 0) {
                decimal zero;
                zero.origin_ = origin_of(a, b);
                return zero;
            }
            const decimal &big = order > 0 ? a : b, &small = order > 0 ? b : a;
            int borrow = 0;
            for (size_t i = 0; i <= span; i++) {
                long long position = low + (long long)i;
                int d = big.digit_at(position) - small.digit_at(position) - borrow;
                borrow = d < 0;
                out[span - i] = (char)('0' + d + 10 * borrow);
            }
            r.negative_ = order > 0 ? a.negative_ : b_negative;
        }
        r.digits_ = out;
        r.exponent_ = low;
        r.origin_ = origin_of(a, b);
        r.normalize();
        return r;
    }

    // Its digits times 10^(exponent - low) as a whole number, for a value
    // whose digits from its top down to `low` are at most 18.
    uint64_t scaled_to(long long low) const
    {
        uint64_t value = 0;
        for (char c : digits_)
            value = value * 10 + (uint64_t)(c - '0');
        for (long long i = low; i < exponent_; i++)
            value *= 10;
        return value;
    }

    // a + b (b's sign given) where both span at most 18 digits down to
    // `low`: the sum of two numbers below 10^18 fits in 64 bits.
    static decimal add_short(const decimal &a, const decimal &b, bool b_negative, long long low)
    {
        uint64_t x = a.scaled_to(low), y = b.scaled_to(low);
        decimal r;
        if (a.negative_ == b_negative) {
            r.digits_ = std::to_string(x + y);
            r.negative_ = a.negative_;
        } else if (x != y) {
            r.digits_ = std::to_string(x > y ? x - y : y - x);
            r.negative_ = x > y ? a.negative_ : b_negative;
        }
        r.exponent_ = low;
        r.origin_ = origin_of(a, b);
        r.normalize();
        return r;
    }

    // Digits as base-10^9 limbs, least significant first.
    static std::vector<uint32_t> limbs_of(const std::string &digits)
    {
        std::vector<uint32_t> limbs;
        for (size_t end = digits.size(); end > 0;) {
            size_t start = end >= 9 ? end - 9 : 0;
            uint32_t limb = 0;
            for (size_t i = start; i < end; i++)
                limb = limb * 10 + (uint32_t)(digits[i] - '0');
            limbs.push_back(limb);
            end = start;
        }
        return limbs;
    }

    static std::string digits_of(const std::vector<uint32_t> &limbs)
    {
        std::string text;
        for (size_t i = limbs.size(); i-- > 0;) {
            std::string part = std::to_string(limbs[i]);
            text += std::string(9 - part.size(), '0') + part;
        }
        return text;
    }

    static std::vector<uint32_t> multiply_limbs(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
    {
        const uint64_t base = 1000000000;
        std::vector<uint64_t> wide(a.size() + b.size() + 1, 0);
        for (size_t i = 0; i < a.size(); i++) {
            uint64_t carry = 0;
            for (size_t j = 0; j < b.size(); j++) {
                uint64_t t = wide[i + j] + (uint64_t)a[i] * b[j] + carry;
                wide[i + j] = t % base;
                carry = t / base;
            }
            for (size_t k = i + b.size(); carry; k++) {
                uint64_t t = wide[k] + carry;
                wide[k] = t % base;
                carry = t / base;
            }
        }
        std::vector<uint32_t> out(wide.size());
        for (size_t i = 0; i < wide.size(); i++)
            out[i] = (uint32_t)wide[i];
        while (!out.empty() && out.back() == 0)
            out.pop_back();
        return out;
    }

    static decimal multiply(const decimal &a, const decimal &b)
    {
        decimal r;
        r.origin_ = origin_of(a, b);
        if (a.is_zero() || b.is_zero())
            return r;
        if ((long double)a.digits_.size() * (long double)b.digits_.size() > (long double)product_digit_pairs)
            throw arithmetic_limit("a product of more than " + std::to_string(product_digit_pairs) +
                                   " digit pairs", r.origin_);
        r.negative_ = a.negative_ != b.negative_;
        if (a.digits_.size() + b.digits_.size() <= 19)  // below 10^19 < 2^64
            r.digits_ = std::to_string(a.scaled_to(a.exponent_) * b.scaled_to(b.exponent_));
        else
            r.digits_ = digits_of(multiply_limbs(limbs_of(a.digits_), limbs_of(b.digits_)));
        r.exponent_ = a.exponent_ + b.exponent_;
        r.normalize();
        if (r.exponent_ > exponent_limit || r.exponent_ < -exponent_limit)
            throw arithmetic_limit("a product with an exponent beyond 10^15", r.origin_);
        return r;
    }

    // 2^n or 5^n as limbs, by squaring.
    static std::vector<uint32_t> power_limbs(uint32_t base, long long n)
    {
        std::vector<uint32_t> result(1, 1), square(1, base);
        for (; n > 0; n >>= 1) {
            if (n & 1)
                result = multiply_limbs(result, square);
            if (n > 1)
                square = multiply_limbs(square, square);
        }
        return result;
    }

    // value = m * 2^e with m a whole number: the significand's bits taken
    // 32 at a time, each step exact in the binary format itself.
    static decimal from_binary(long double value)
    {
        if (std::isnan(value) || std::isinf(value))
            throw std::invalid_argument("an infinity or NaN has no decimal value");
        decimal r;
        if (value == 0)
            return r;
        bool negative = value < 0;
        int e = 0;
        long double fraction = std::frexp(negative ? -value : value, &e);  // in [0.5, 1)
        std::vector<uint32_t> whole(1, 0);  // base 10^9
        long long binary_exponent = e;
        while (fraction != 0) {
            fraction = std::ldexp(fraction, 32);
            long double part = std::floor(fraction);
            fraction -= part;
            binary_exponent -= 32;
            // whole = whole * 2^32 + part
            uint64_t high = (uint64_t)part;
            std::vector<uint32_t> shifted = multiply_limbs(whole, std::vector<uint32_t>{294967296u, 4u});
            uint64_t carry = high;
            for (size_t i = 0; carry; i++) {
                if (i == shifted.size())
                    shifted.push_back(0);
                uint64_t t = shifted[i] + carry;
                shifted[i] = (uint32_t)(t % 1000000000);
                carry = t / 1000000000;
            }
            whole = shifted;
        }
        std::vector<uint32_t> magnitude = binary_exponent >= 0 ? multiply_limbs(whole, power_limbs(2, binary_exponent))
                                                               : multiply_limbs(whole, power_limbs(5, -binary_exponent));
        r.digits_ = digits_of(magnitude);
        r.exponent_ = binary_exponent >= 0 ? 0 : binary_exponent;
        r.negative_ = negative;
        r.normalize();
        return r;
    }
};

inline decimal max(const decimal &a, const decimal &b) { return a < b ? b : a; }
inline decimal min(const decimal &a, const decimal &b) { return b < a ? b : a; }

// Whether |team - answer| <= bound, decided exactly at any distance: by
// the difference itself where its digits are few, else by sums whose
// far-apart terms are never written out.
inline bool within_bound(const decimal &team, const decimal &answer, const decimal &bound)
{
    if (bound.is_negative())
        return false;
    long long high = std::max(team.top(), answer.top()), low = std::min(team.exponent(), answer.exponent());
    if (team.is_zero() || answer.is_zero() || high - low <= 64) {
        decimal difference = team - answer;
        return difference.is_negative() ? compare(-difference, bound) <= 0 : compare(difference, bound) <= 0;
    }
    return decimal::sign_of_sum({team, -answer, -bound}) <= 0 && decimal::sign_of_sum({answer, -team, -bound}) <= 0;
}

// Whether |terms summed| <= bound, decided exactly: far-apart terms (1 and
// 10^-(10^12)) are never written out in full.
inline bool sum_within(std::vector<decimal> terms, const decimal &bound)
{
    std::vector<decimal> negated;
    for (const decimal &t : terms)
        negated.push_back(-t);
    terms.push_back(-bound);
    negated.push_back(-bound);
    return decimal::sign_of_sum(terms) <= 0 && decimal::sign_of_sum(negated) <= 0;
}

// The sum of the terms for a message: its first 40 digits, or where the
// exact sum would pass the arithmetic's limits, a word saying so.
inline std::string sum_text(const std::vector<decimal> &terms)
{
    try {
        decimal sum;
        for (const decimal &t : terms)
            sum += t;
        return sum.brief();
    } catch (const arithmetic_limit &) {
        return "(a sum too long to write out)";
    }
}

// SPJ-compare's rule for a float token: |team - answer| <= absolute, or
// |team - answer| <= relative * |answer|; a negative tolerance is not set.
struct tolerance {
    decimal absolute, relative;
    bool absolute_set = false, relative_set = false;

    static tolerance absolute_only(const decimal &e) { return {e, decimal(), true, false}; }
    static tolerance relative_only(const decimal &e) { return {decimal(), e, false, true}; }
    // float_tolerance e: absolute or relative, either one.
    static tolerance either(const decimal &e) { return {e, e, true, true}; }
};

namespace short_decimal {

// The digits of a decimal of at most 19 as a whole number, below 10^19.
inline bool whole_of(const decimal &x, uint64_t *out)
{
    if (x.digits().size() > 19)
        return false;
    uint64_t value = 0;
    for (char c : x.digits())
        value = value * 10 + (uint64_t)(c - '0');
    *out = value;
    return true;
}

inline long long digit_count(uint64_t x)
{
    long long count = 0;
    for (; x; x /= 10)
        count++;
    return count;
}

// Whether x 10^ex <= y 10^ey for x, y below 10^19: by their tops, and at
// the same top the one of the larger exponent brought to the other's,
// which keeps it below 10^19.
inline bool at_most(uint64_t x, long long ex, uint64_t y, long long ey)
{
    if (x == 0 || y == 0)
        return x == 0;
    long long top_x = digit_count(x) + ex, top_y = digit_count(y) + ey;
    if (top_x != top_y)
        return top_x < top_y;
    for (; ex > ey; ex--)
        x *= 10;
    for (; ey > ex; ey--)
        y *= 10;
    return x <= y;
}

// |team - answer| <= the rule's bound, in 64 bits where the difference
// spans at most 18 digits and each bound has at most 19; false in
// *decided where it cannot tell.
inline bool within(const decimal &team, const decimal &answer, const tolerance &t, bool absolute, bool relative,
                   bool *decided)
{
    *decided = false;
    uint64_t x, y, bound;
    if (team.is_zero() || answer.is_zero() || !whole_of(team, &x) || !whole_of(answer, &y))
        return false;
    long long low = std::min(team.exponent(), answer.exponent());
    if (std::max(team.top(), answer.top()) - low > 18)
        return false;
    for (long long e = team.exponent(); e > low; e--)
        x *= 10;
    for (long long e = answer.exponent(); e > low; e--)
        y *= 10;
    uint64_t difference = team.is_negative() != answer.is_negative() ? x + y : x > y ? x - y : y - x;
    bool within_absolute = false, within_relative = false;
    if (absolute) {
        if (!whole_of(t.absolute, &bound))
            return false;
        within_absolute = at_most(difference, low, bound, t.absolute.exponent());
    }
    if (relative) {
        uint64_t factor, magnitude;
        if (!whole_of(t.relative, &factor) || t.relative.digits().size() + answer.digits().size() > 19)
            return false;
        whole_of(answer, &magnitude);
        within_relative = at_most(difference, low, factor * magnitude, t.relative.exponent() + answer.exponent());
    }
    *decided = true;
    return within_absolute || within_relative;
}

} // namespace short_decimal

// |team - answer| within either bound is within the larger: one difference,
// in 64 bits where the numbers are short.
inline bool within(const decimal &team, const decimal &answer, const tolerance &t)
{
    bool absolute = t.absolute_set && !t.absolute.is_negative(), relative = t.relative_set && !t.relative.is_negative();
    if (!absolute && !relative)
        return false;
    bool decided;
    bool fast = short_decimal::within(team, answer, t, absolute, relative, &decided);
    if (decided)
        return fast;
    if (!relative)
        return within_bound(team, answer, t.absolute);
    decimal scaled = t.relative * abs(answer);
    return within_bound(team, answer, absolute && t.absolute > scaled ? t.absolute : scaled);
}

} // namespace spj

#endif
