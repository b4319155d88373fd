// The kit's exact decimals against GMP's rationals and MPFR's binary values:
// parsing, order, sums, differences, products, tolerances and the exact
// value of a double or long double.
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <random>
#include <string>

#include "spj/checker.h"

namespace {

using spj::decimal;

// An exact rational for digits * 10^exponent, built apart from the kit.
mpq_class rational_of(const decimal &d)
{
    if (d.is_zero())
        return 0;
    mpz_class whole(d.digits(), 10), scale;
    long long e = d.exponent();
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, (unsigned long)(e < 0 ? -e : e));
    mpq_class q = e < 0 ? mpq_class(whole, scale) : mpq_class(whole * scale);
    q.canonicalize();
    return d.is_negative() ? mpq_class(-q) : q;
}

// A random numeral of the float grammar, in one of its forms, and its value.
std::string random_numeral(std::mt19937_64 &random, mpq_class *value)
{
    std::uniform_int_distribution<int> count(0, 12), digit(0, 9), choice(0, 2), exponent(-30, 30);
    std::string integer, fraction;
    for (int i = count(random); i > 0; i--)
        integer += (char)('0' + digit(random));
    for (int i = count(random); i > 0; i--)
        fraction += (char)('0' + digit(random));
    if (integer.empty() && fraction.empty())
        integer = "0";
    const char *const signs[] = {"", "+", "-"};
    std::string sign = signs[choice(random)];
    // digits, digits "." digits, digits ".", "." digits
    std::string text = sign + integer;
    if (!fraction.empty() || (!integer.empty() && choice(random) == 0))
        text += "." + fraction;
    int e = 0;
    if (choice(random) != 0) {
        e = exponent(random);
        text += (choice(random) == 0 ? "E" : "e") + std::to_string(e);
    }
    // The value, from the parts alone.
    mpz_class whole(integer + fraction, 10), scale;
    long shift = e - (long)fraction.size();
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, (unsigned long)(shift < 0 ? -shift : shift));
    *value = shift < 0 ? mpq_class(whole, scale) : mpq_class(whole * scale);
    value->canonicalize();
    if (sign == "-")
        *value = -*value;
    return text;
}

TEST(KitDecimal, RandomArithmeticAgreesWithRationals)
{
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 20000; i++) {
        mpq_class qa, qb;
        std::string ta = random_numeral(random, &qa), tb = random_numeral(random, &qb);
        decimal a(ta), b(tb);
        SCOPED_TRACE("a = " + ta + ", b = " + tb);
        ASSERT_EQ(rational_of(a), qa);
        ASSERT_EQ(rational_of(a + b), qa + qb);
        ASSERT_EQ(rational_of(a - b), qa - qb);
        ASSERT_EQ(rational_of(a * b), qa * qb);
        ASSERT_EQ(compare(a, b), cmp(qa, qb) < 0 ? -1 : cmp(qa, qb) > 0 ? 1 : 0);
        ASSERT_EQ(a == b, qa == qb);
        // |a - b| against a bound drawn the same way, by every rule.
        mpq_class qe;
        decimal e(random_numeral(random, &qe));
        e = abs(e);
        qe = abs(qe);
        mpq_class distance = abs(qa - qb);
        ASSERT_EQ(spj::within_bound(a, b, e), distance <= qe);
        ASSERT_EQ(within(a, b, spj::tolerance::relative_only(e)), distance <= qe * abs(qb));
        ASSERT_EQ(within(a, b, spj::tolerance::either(e)), distance <= qe || distance <= qe * abs(qb));
        ASSERT_EQ(spj::sum_within({a, b, -e}, e), abs(qa + qb - qe) <= qe);
        // Two tolerances apart, and a negative one, which is not set.
        mpq_class qf;
        decimal f(random_numeral(random, &qf));
        spj::tolerance both = {e, f, true, true};
        bool relative = qf >= 0 && distance <= qf * abs(qb);
        ASSERT_EQ(within(a, b, both), distance <= qe || relative) << "relative " << f.str();
        ASSERT_EQ(within(a, b, spj::tolerance::absolute_only(f)), qf >= 0 && distance <= qf) << f.str();
        ASSERT_EQ(spj::within_bound(a, b, f), distance <= qf) << f.str();
    }
}

// A difference of the bound's own magnitude, on both sides of it and at it:
// the short path compares digits once the tops agree.
TEST(KitDecimal, WithinAtTheBoundsOwnMagnitude)
{
    struct Case {
        const char *team, *answer, *absolute, *relative;
    };
    const Case cases[] = {
        {"1.0000005", "1", "5e-7", "-1"},       {"1.0000007", "1", "5e-7", "-1"},
        {"0.9999995", "1", "5e-7", "-1"},       {"0.99999949", "1", "5e-7", "-1"},
        {"1000.0005", "1000", "-1", "5e-7"},    {"1000.0007", "1000", "-1", "5e-7"},
        {"-1000.0005", "-1000", "-1", "5e-7"},  {"-999.9993", "-1000", "-1", "5e-7"},
        {"1000.0005", "1000", "4e-4", "5e-7"},  {"1000.00051", "1000", "4e-4", "5e-7"},
        {"-0.0000004", "0.0000001", "5e-7", "-1"}, {"-0.00000041", "0.0000001", "5e-7", "-1"},
    };
    for (const Case &c : cases) {
        mpq_class team = rational_of(decimal(c.team)), answer = rational_of(decimal(c.answer));
        mpq_class absolute = rational_of(decimal(c.absolute)), relative = rational_of(decimal(c.relative));
        mpq_class distance = abs(team - answer);
        bool expected = (absolute >= 0 && distance <= absolute) || (relative >= 0 && distance <= relative * abs(answer));
        spj::tolerance t = {decimal(c.absolute), decimal(c.relative), true, true};
        EXPECT_EQ(within(decimal(c.team), decimal(c.answer), t), expected) << c.team << " against " << c.answer;
    }
}

// Terms far apart are decided without writing out the digits between them.
TEST(KitDecimal, SignsOfFarApartSums)
{
    struct Case {
        const char *a, *b, *c;
        int sign;
    };
    const Case cases[] = {
        {"1", "-1", "1e-999999999999", 1},               // cancels, then the tiny term decides
        {"1", "-1", "-1e-999999999999", -1},
        {"1", "-1", "0", 0},
        {"1e999999999999", "-1", "1e-999999999999", 1},  // the big one decides alone
        {"-1e-999999999999", "1e-999999999999", "0", 0},
        {"1.5", "-1.4999999999999999999999999999999999999999", "-1e-40", 0},  // 40 digits apart: one run
        {"1.5", "-1.4999999999999999999999999999999999999999", "-1e-41", 1},
        {"1.5", "-1.5", "-1e-41", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decimal::sign_of_sum({decimal(c.a), decimal(c.b), decimal(c.c)}), c.sign)
            << c.a << " + " << c.b << " + " << c.c;
    EXPECT_TRUE(spj::within_bound(decimal("1e-999999999999"), decimal(0), decimal("1e-6")));
    EXPECT_FALSE(spj::within_bound(decimal("1e999999999999"), decimal(0), decimal("1e-6")));
}

// Both sides of each limit of the exact arithmetic.
TEST(KitDecimal, LimitsOfExactArithmetic)
{
    // A sum spanning 1,000,000 digits, and one more.
    EXPECT_EQ((decimal("1e-999999") + decimal(1)).digits().size(), 1000000u);
    EXPECT_THROW(decimal("1e-1000000") + decimal(1), spj::arithmetic_limit);
    // 100,000 by 100,000 digits, and one more.
    decimal long_value = decimal(1) - decimal("1e-100000");  // 100,000 nines
    ASSERT_EQ(long_value.digits().size(), 100000u);
    EXPECT_EQ(rational_of(long_value * long_value), rational_of(long_value) * rational_of(long_value));
    EXPECT_THROW(long_value * (decimal(1) - decimal("1e-100001")), spj::arithmetic_limit);
    // Exponents as read: 10^15 either way, and past it out of range.
    decimal d;
    EXPECT_EQ(decimal::parse("1e1000000000000000", 18, &d), decimal::parsed);
    EXPECT_EQ(decimal::parse("1e1000000000000001", 18, &d), decimal::out_of_range);
    EXPECT_EQ(decimal::parse("100e999999999999999", 19, &d), decimal::out_of_range);
    EXPECT_EQ(decimal::parse("1e-1000000000000000", 19, &d), decimal::parsed);
    EXPECT_EQ(decimal::parse("1e-1000000000000001", 19, &d), decimal::out_of_range);
    // Zero is zero with any exponent.
    EXPECT_EQ(decimal::parse("0e99999999999999999999999", 25, &d), decimal::parsed);
    EXPECT_TRUE(d.is_zero());
    // A literal past the exponent limit names it.
    try {
        decimal("1e1000000000000001");
        ADD_FAILURE() << "a literal past the exponent limit was taken";
    } catch (const std::invalid_argument &e) {
        EXPECT_EQ(std::string(e.what()), "a decimal numeral with an exponent beyond 10^15, the most a decimal may "
                                         "have: \"1e1000000000000001\"");
    }
    EXPECT_THROW(decimal("1e"), std::invalid_argument);
    // A product's exponent: 10^15 either way, and past it refused as a sum
    // past its span is, never carried on.
    EXPECT_EQ((decimal("1e600000000000000") * decimal("1e400000000000000")).exponent(), 1000000000000000LL);
    EXPECT_EQ((decimal("-2e-600000000000000") * decimal("5e-400000000000000")).exponent(), -1000000000000000LL + 1);
    EXPECT_THROW(decimal("1e600000000000000") * decimal("1e400000000000001"), spj::arithmetic_limit);
    EXPECT_THROW(decimal("3e-600000000000000") * decimal("3e-400000000000001"), spj::arithmetic_limit);
    try {
        decimal("1e1000000000000000") * decimal(10);
        ADD_FAILURE() << "a product past the exponent limit was carried on";
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_EQ(std::string(e.what()), "a product with an exponent beyond 10^15");
    }
}

// brief(): the exact value up to 40 significant digits, else the first 40
// and their count.
TEST(KitDecimal, BriefAtFortyDigits)
{
    const std::string forty = "1234567890123456789012345678901234567891";
    EXPECT_EQ(decimal(forty).brief(), "1.234567890123456789012345678901234567891e39");
    EXPECT_EQ(decimal("-0." + forty).brief(), "-0." + forty);
    EXPECT_EQ(decimal(forty + "7").brief(), "1.234567890123456789012345678901234567891e40... (41 digits)");
    EXPECT_EQ(decimal("0." + forty + "7").brief(), "0.1234567890123456789012345678901234567891... (41 digits)");
    // The first 40 digits shown as they are, trailing zeros dropped.
    EXPECT_EQ(decimal(std::string(39, '9') + "01").brief(), "9." + std::string(38, '9') + "e40... (41 digits)");
}

TEST(KitDecimal, TheFloatGrammar)
{
    const char *decimals[] = {"+.5", "1.", "-0e5", "0", "-0.0", "00012.3400", ".5E+3", "7e-0", "1E00000000000000000000001"};
    const char *others[] = {"nan", "inf", "-inf", "0x1p0", "1,5", "", "+", "-", ".", "1e", "1e+", "e5", ".e1",
                            "1.2.3", "1e5.0", "1 ", " 1", "1d", "١"};
    decimal d;
    for (const char *text : decimals)
        EXPECT_EQ(decimal::parse(text, strlen(text), &d), decimal::parsed) << text;
    for (const char *text : others)
        EXPECT_EQ(decimal::parse(text, strlen(text), &d), decimal::malformed) << text;
    EXPECT_EQ(decimal("00012.3400").str(), "12.34");
    EXPECT_EQ(decimal("-0e5").str(), "0");
    EXPECT_FALSE(decimal("-0e5").is_negative());
    EXPECT_EQ(decimal("1E00000000000000000000001").str(), "10");
}

// A double or long double is the exact binary value, as MPFR has it.
TEST(KitDecimal, BinaryValuesExactly)
{
    std::mt19937_64 random(7);
    mpfr_t m;
    mpfr_init2(m, 128);
    mpq_class q;
    for (int i = 0; i < 3000; i++) {
        uint64_t bits = random();
        double x;
        memcpy(&x, &bits, sizeof x);
        if (std::isnan(x) || std::isinf(x))
            continue;
        mpfr_set_d(m, x, MPFR_RNDN);
        mpfr_get_q(q.get_mpq_t(), m);
        ASSERT_EQ(rational_of(decimal::exact(x)), q) << std::hexfloat << x;
        long double y = (long double)x * (long double)(1 + (bits & 0xFFFF)) / 3;
        mpfr_set_ld(m, y, MPFR_RNDN);
        mpfr_get_q(q.get_mpq_t(), m);
        ASSERT_EQ(rational_of(decimal::exact(y)), q) << std::hexfloat << y;
    }
    // Corners: the least subnormal, the largest finite, and a long
    // double's least subnormal.
    for (double x : {0x1p-1074, 0x1.fffffffffffffp+1023, -0x1p-1022}) {
        mpfr_set_d(m, x, MPFR_RNDN);
        mpfr_get_q(q.get_mpq_t(), m);
        EXPECT_EQ(rational_of(decimal::exact(x)), q) << std::hexfloat << x;
    }
    long double least = std::numeric_limits<long double>::denorm_min();
    mpfr_set_ld(m, least, MPFR_RNDN);
    mpfr_get_q(q.get_mpq_t(), m);
    EXPECT_EQ(rational_of(decimal::exact(least)), q);
    mpfr_clear(m);
    // 0.1 written against the double 0.1: 5.55e-18 apart.
    decimal tenth("0.1"), binary = decimal::exact(0.1);
    EXPECT_FALSE(spj::within_bound(tenth, binary, decimal(0)));
    EXPECT_TRUE(spj::within_bound(tenth, binary, decimal("1e-17")));
    EXPECT_EQ(decimal("0.1").to_double(), 0.1);
    EXPECT_EQ(decimal("0.1").to_long_double(), 0.1L);
}

} // namespace
