#include "compare_oracle.h"

#include <gtest/gtest.h>
#include <gmpxx.h>

#include <algorithm>
#include <vector>


// The grammar taken apart at its marks (a regular expression engine would
// recurse once a byte on numerals of thousands of digits): an optional sign,
// a significand of digits with at most one point and a digit on some side
// of it, then optionally e or E, an optional sign and digits.
bool grammar_float(const std::string &token)
{
    const std::string digits = "0123456789";
    size_t start = token.size() > 0 && (token[0] == '+' || token[0] == '-') ? 1 : 0;
    size_t mark = token.find_first_of("eE", start);
    std::string significand = token.substr(start, mark == std::string::npos ? std::string::npos : mark - start);
    size_t point = significand.find('.');
    std::string before = significand.substr(0, point);
    std::string after = point == std::string::npos ? "" : significand.substr(point + 1);
    if (before.find_first_not_of(digits) != std::string::npos || after.find_first_not_of(digits) != std::string::npos ||
        (before.empty() && after.empty()))
        return false;
    if (mark == std::string::npos)
        return true;
    std::string exponent = token.substr(mark + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
        exponent.erase(0, 1);
    return !exponent.empty() && exponent.find_first_not_of(digits) == std::string::npos;
}

std::string two_roots_cut(long digits)
{
    mpz_class scale, two, three;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, (unsigned long)(2 * digits));
    mpz_class n2 = scale * 2, n3 = scale * 3;
    mpz_sqrt(two.get_mpz_t(), n2.get_mpz_t());
    mpz_sqrt(three.get_mpz_t(), n3.get_mpz_t());
    std::string text = mpz_class(two + three).get_str();
    return text.substr(0, 1) + "." + text.substr(1);
}

void exact_value(const std::string &numeral, mpq_t value)
{
    EXPECT_TRUE(grammar_float(numeral)) << numeral;
    size_t mark = numeral.find_first_of("eE");
    std::string significand = numeral.substr(0, mark);
    long exponent = mark == std::string::npos ? 0 : std::stol(numeral.substr(mark + 1));
    bool negative = significand[0] == '-';
    if (significand[0] == '+' || significand[0] == '-')
        significand.erase(0, 1);
    size_t point = significand.find('.');
    if (point != std::string::npos) {
        exponent -= (long)(significand.size() - point - 1);
        significand.erase(point, 1);
    }
    mpz_t digits, power;
    mpz_inits(digits, power, nullptr);
    mpz_set_str(digits, significand.c_str(), 10);
    mpz_ui_pow_ui(power, 10, (unsigned long)(exponent < 0 ? -exponent : exponent));
    mpq_set_z(value, digits);
    if (exponent >= 0) {
        mpz_mul(mpq_numref(value), mpq_numref(value), power);
    } else {
        mpz_set(mpq_denref(value), power);
        mpq_canonicalize(value);
    }
    if (negative)
        mpq_neg(value, value);
    mpz_clears(digits, power, nullptr);
}

namespace {

// A numeral as digits * 10^exponent, both integers of any length, so that
// exponents of hundreds of digits stay exact.
struct Scaled {
    mpz_class digits, exponent;
};

Scaled scaled_value(const std::string &numeral)
{
    EXPECT_TRUE(grammar_float(numeral)) << numeral.substr(0, 80);
    Scaled v{0, 0};
    size_t mark = numeral.find_first_of("eE");
    std::string significand = numeral.substr(0, mark);
    if (mark != std::string::npos) {
        std::string exponent = numeral.substr(mark + 1);
        if (exponent[0] == '+')
            exponent.erase(0, 1);
        v.exponent = mpz_class(exponent, 10);
    }
    bool negative = significand[0] == '-';
    if (significand[0] == '+' || significand[0] == '-')
        significand.erase(0, 1);
    size_t point = significand.find('.');
    if (point != std::string::npos) {
        v.exponent -= (unsigned long)(significand.size() - point - 1);
        significand.erase(point, 1);
    }
    v.digits = mpz_class(significand, 10);
    if (negative)
        v.digits = -v.digits;
    return v;
}

mpz_class power_of_ten(const mpz_class &k)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, k.get_ui());
    return power;
}

// The exponent of the digit after a term's leading one: above the term.
mpz_class ceiling_of(const Scaled &t)
{
    return t.exponent + (unsigned long)mpz_sizeinbase(t.digits.get_mpz_t(), 10);
}

// Terms whose magnitudes lie this many places apart or more are never
// written out together: a group below another cannot reach the larger
// group's last digit, so it counts only where the larger one sums to zero.
const unsigned long group_gap = 1000000;

// The sign of a sum of terms: the terms in groups of nearby magnitudes,
// largest first, each group summed exactly.
int sign_of_sum(std::vector<Scaled> terms)
{
    std::vector<Scaled> nonzero;
    for (const Scaled &t : terms)
        if (t.digits != 0)
            nonzero.push_back(t);
    std::sort(nonzero.begin(), nonzero.end(),
              [](const Scaled &x, const Scaled &y) { return ceiling_of(x) > ceiling_of(y); });
    for (size_t first = 0; first < nonzero.size();) {
        size_t end = first + 1;
        mpz_class low = nonzero[first].exponent;
        while (end < nonzero.size() && low - ceiling_of(nonzero[end]) < group_gap) {
            if (nonzero[end].exponent < low)
                low = nonzero[end].exponent;
            end++;
        }
        for (size_t i = first; i < end; i++)
            if (nonzero[i].exponent < low)
                low = nonzero[i].exponent;
        mpz_class sum = 0;
        for (size_t i = first; i < end; i++)
            sum += nonzero[i].digits * power_of_ten(nonzero[i].exponent - low);
        if (sum != 0)
            return sgn(sum);
        first = end;
    }
    return 0;
}

Scaled negated(const Scaled &t)
{
    return {-t.digits, t.exponent};
}

} // namespace

bool oracle_within(const std::string &team, const std::string &answer, const std::string &absolute,
                   const std::string &relative)
{
    Scaled s = scaled_value(team), a = scaled_value(answer);
    // |s - a| as terms: s - a, or a - s.
    int side = sign_of_sum({s, negated(a)});
    std::vector<Scaled> distance = {side >= 0 ? s : negated(s), side >= 0 ? negated(a) : a};
    auto within = [&distance](const Scaled &bound) {
        std::vector<Scaled> terms = {bound};
        for (const Scaled &t : distance)
            terms.push_back(negated(t));
        return sign_of_sum(terms) >= 0;
    };
    bool accepted = false;
    if (!absolute.empty())
        accepted = within(scaled_value(absolute));
    if (!relative.empty()) {
        Scaled r = scaled_value(relative);
        accepted = accepted || within({r.digits * abs(a.digits), r.exponent + a.exponent});
    }
    return accepted;
}

namespace {

std::vector<std::string> split_tokens(const std::string &text)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    const char *space = " \f\n\r\t\v";
    while ((at = text.find_first_not_of(std::string(space, 6), at)) != std::string::npos) {
        size_t end = text.find_first_of(std::string(space, 6), at);
        tokens.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return tokens;
}

std::string folded(std::string token, bool case_sensitive)
{
    for (char &c : token)
        c = (char)(!case_sensitive && c >= 'A' && c <= 'Z' ? c + 32 : c);
    return token;
}

} // namespace

OracleKind oracle_judge_files(const std::string &answer, const std::string &team,
                              const std::vector<std::string> &args)
{
    std::string absolute, relative;
    bool case_sensitive = false;
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] == "case_sensitive")
            case_sensitive = true;
        if (i + 1 < args.size() && (args[i] == "float_absolute_tolerance" || args[i] == "float_tolerance"))
            absolute = args[i + 1];
        if (i + 1 < args.size() && (args[i] == "float_relative_tolerance" || args[i] == "float_tolerance"))
            relative = args[i + 1];
    }
    std::vector<std::string> a = split_tokens(answer), s = split_tokens(team);
    bool floats = !absolute.empty() || !relative.empty();
    for (size_t i = 0; i < a.size(); i++) {
        if (i == s.size())
            return oracle_missing;
        if (floats && grammar_float(a[i])) {
            if (!grammar_float(s[i]))
                return oracle_not_a_number;
            if (!oracle_within(s[i], a[i], absolute, relative))
                return oracle_out_of_tolerance;
        } else if (folded(a[i], case_sensitive) != folded(s[i], case_sensitive)) {
            return oracle_differs;
        }
    }
    return s.size() > a.size() ? oracle_extra : oracle_accepted;
}

namespace {

// The digits of |value| * 10^shift, an integer, and whether the value needs
// no more places than `shift` to be written.
std::string scaled_digits(const mpq_t value, long shift, bool *whole)
{
    mpz_t numerator, quotient, remainder, power;
    mpz_inits(numerator, quotient, remainder, power, nullptr);
    mpz_abs(numerator, mpq_numref(value));
    mpz_ui_pow_ui(power, 10, (unsigned long)(shift < 0 ? -shift : shift));
    if (shift >= 0)
        mpz_mul(numerator, numerator, power);
    mpz_tdiv_qr(quotient, remainder, numerator, mpq_denref(value));
    if (shift < 0) {
        mpz_t q2;
        mpz_init(q2);
        mpz_tdiv_qr(q2, numerator, quotient, power);
        *whole = mpz_sgn(remainder) == 0 && mpz_sgn(numerator) == 0;
        mpz_set(quotient, q2);
        mpz_clear(q2);
    } else {
        *whole = mpz_sgn(remainder) == 0;
    }
    char *text = mpz_get_str(nullptr, 10, quotient);
    std::string digits = text;
    void (*release)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, digits.size() + 1);
    mpz_clears(numerator, quotient, remainder, power, nullptr);
    return digits;
}

// The exponent of the leading digit of a non-zero |value|.
long leading_exponent(const mpq_t value)
{
    mpq_t magnitude, power;
    mpq_inits(magnitude, power, nullptr);
    mpq_abs(magnitude, value);
    long exponent = (long)mpz_sizeinbase(mpq_numref(magnitude), 10) - (long)mpz_sizeinbase(mpq_denref(magnitude), 10);
    for (;;) {  // 10^exponent <= |value| < 10^(exponent+1)
        mpz_ui_pow_ui(mpq_numref(power), 10, (unsigned long)(exponent < 0 ? -exponent : exponent));
        mpz_set_ui(mpq_denref(power), 1);
        if (exponent < 0)
            mpq_inv(power, power);
        if (mpq_cmp(magnitude, power) < 0) {
            exponent--;
            continue;
        }
        mpq_mul_2exp(power, power, 0);
        mpz_mul_ui(mpq_numref(power), mpq_numref(power), 10);
        mpq_canonicalize(power);
        if (mpq_cmp(magnitude, power) >= 0) {
            exponent++;
            continue;
        }
        break;
    }
    mpq_clears(magnitude, power, nullptr);
    return exponent;
}

} // namespace

std::string exact_decimal(const mpq_t value)
{
    if (mpq_sgn(value) == 0)
        return "0";
    for (long places = 0;; places++) {
        bool whole;
        std::string digits = scaled_digits(value, places, &whole);
        if (!whole)
            continue;
        if (places > 0) {
            if (digits.size() <= (size_t)places)
                digits = std::string((size_t)places - digits.size() + 1, '0') + digits;
            digits.insert(digits.size() - (size_t)places, ".");
        }
        return (mpq_sgn(value) < 0 ? "-" : "") + digits;
    }
}

std::string report_decimal(const mpq_t value)
{
    if (mpq_sgn(value) == 0)
        return "0";
    long order = leading_exponent(value);
    // 40 significant digits: exact when that is all of them.
    bool whole;
    std::string digits = scaled_digits(value, 39 - order, &whole);
    bool rounded = !whole;
    if (rounded) {
        std::string twenty = scaled_digits(value, 19 - order, &whole);
        std::string next = scaled_digits(value, 20 - order, &whole);
        mpz_t n;
        mpz_init_set_str(n, twenty.c_str(), 10);
        if (next.back() >= '5')
            mpz_add_ui(n, n, 1);
        char *text = mpz_get_str(nullptr, 10, n);
        digits = text;
        void (*release)(void *, size_t);
        mp_get_memory_functions(nullptr, nullptr, &release);
        release(text, digits.size() + 1);
        mpz_clear(n);
        if (digits.size() > 20) {  // 99..9 rounded up to 10^20
            order++;
            digits.pop_back();
        }
    }
    long last = order - (long)digits.size() + 1;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        last++;
    }
    std::string body;
    if (order >= -7 && order < 21) {
        if (order < 0)
            body = "0." + std::string((size_t)(-order - 1), '0') + digits;
        else if (last >= 0)
            body = digits + std::string((size_t)last, '0');
        else
            body = digits.substr(0, (size_t)order + 1) + "." + digits.substr((size_t)order + 1);
    } else {
        body = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
               (order < 0 ? "-" : "+") + std::to_string(order < 0 ? -order : order);
    }
    return (mpq_sgn(value) < 0 ? "-" : "") + body + (rounded ? " (rounded)" : "");
}

std::string position_of(const std::string &text, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; i++) {
        column = text[i] == '\n' ? 1 : column + 1;
        line += text[i] == '\n';
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
