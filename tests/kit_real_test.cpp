// The kit's exact reals against GMP's rationals: random expressions of + - *
// and /, square roots compared through squares, ties at a tolerance's
// bound, values a billion orders apart, and both sides of every limit.
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <random>
#include <string>
#include <type_traits>

#include "compare_oracle.h"
#include "spj/checker.h"

namespace {

using spj::decimal;
using spj::real;

// Existing checkers on decimals keep their exact decimal arithmetic.
static_assert(std::is_same<decltype(decimal(1) + decimal(2)), decimal>::value, "decimal sums stay decimals");
static_assert(std::is_same<decltype(decimal(1) * real(2)), real>::value, "a real in a product makes a real");

// The value of a numeral of the float grammar, by the compare engine's
// oracle, apart from the kit.
mpq_class rational(const std::string &numeral)
{
    mpq_class q;
    exact_value(numeral, q.get_mpq_t());
    return q;
}

int sign_of(const mpq_class &q) { return sgn(q); }

// A random numeral: up to 30 digits, an exponent near zero or, one time in
// eight, thousands of orders away; one time in ten zero.
std::string random_numeral(std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> digits(1, 30), digit(0, 9), percent(0, 99), near(-40, 40), far(-3000, 3000);
    int chance = percent(random);
    if (chance < 10)
        return "0";
    std::string text = chance < 50 ? "-" : "";
    int count = digits(random);
    for (int i = 0; i < count; i++)
        text += (char)('0' + (i == 0 ? 1 + digit(random) % 9 : digit(random)));
    return text + "e" + std::to_string(percent(random) < 12 ? far(random) : near(random));
}

// A random expression of + - * / over random numerals and a few shared
// leaves (so that cancellations happen), as a real, a rational and a text.
struct Expression {
    real value;
    mpq_class exact;
    std::string text;
};

Expression random_expression(std::mt19937_64 &random, const std::vector<std::string> &shared, int depth)
{
    std::uniform_int_distribution<int> choice(0, 9), pick(0, (int)shared.size() - 1);
    if (depth == 0 || choice(random) < 2) {
        std::string numeral = choice(random) < 5 ? shared[(size_t)pick(random)] : random_numeral(random);
        return {real(decimal(numeral)), rational(numeral), numeral};
    }
    Expression a = random_expression(random, shared, depth - 1), b = random_expression(random, shared, depth - 1);
    switch (choice(random) % 4) {
    case 0:
        return {a.value + b.value, a.exact + b.exact, "(" + a.text + " + " + b.text + ")"};
    case 1:
        return {a.value - b.value, a.exact - b.exact, "(" + a.text + " - " + b.text + ")"};
    case 2:
        return {a.value * b.value, a.exact * b.exact, "(" + a.text + " * " + b.text + ")"};
    default:
        if (b.exact == 0)
            return {a.value * b.value, a.exact * b.exact, "(" + a.text + " * " + b.text + ")"};
        return {a.value / b.value, a.exact / b.exact, "(" + a.text + " / " + b.text + ")"};
    }
}

TEST(RealOracle, RationalExpressionsAgainstRationals)
{
    std::mt19937_64 random(20261214);
    for (int round = 0; round < 3000; round++) {
        spj::real_detail::work_left() = spj::real_work_limit;
        std::vector<std::string> shared = {random_numeral(random), random_numeral(random), "1"};
        Expression a = random_expression(random, shared, 3), b = random_expression(random, shared, 3);
        ASSERT_EQ(a.value.sign(), sign_of(a.exact)) << "sign of " << a.text;
        ASSERT_EQ(compare(a.value, b.value), sign_of(a.exact - b.exact)) << a.text << " against " << b.text;
        // An expression less itself in another form is exactly zero.
        ASSERT_TRUE(a.value - a.value * real(3) / real(3) == real(0)) << a.text;
    }
}

// Cancellations of terms a billion orders apart, which no interval settles.
TEST(RealOracle, FarApartTermsCancelExactly)
{
    real tiny("1e-999999999"), huge("1e999999999"), one(1);
    EXPECT_EQ((tiny + one - one).sign(), 1);
    EXPECT_EQ((tiny + one - one - tiny).sign(), 0);
    EXPECT_EQ((one - (one + tiny)).sign(), -1);
    EXPECT_TRUE(tiny * huge == one);
    EXPECT_TRUE((huge + one) * (huge - one) == huge * huge - one);
    EXPECT_TRUE(one / (one + tiny) < one);
    EXPECT_TRUE(one / (one - tiny) > one);
    EXPECT_TRUE((huge + tiny) / huge > one);
    // Exponents at the decimals' own limit, 10^15, squared.
    real top("1e1000000000000000"), bottom("1e-1000000000000000");
    EXPECT_TRUE(top * top > top);
    EXPECT_TRUE(bottom * bottom < bottom);
    EXPECT_TRUE(top * bottom * top * bottom == one);
    EXPECT_EQ((top * top * bottom * bottom * bottom).sign(), 1);
}

// sign(sqrt(a) - c) and the like, through squares: c >= 0 against
// sqrt(a) is c^2 against a; sqrt(a) + sqrt(b) against c >= 0 is
// 2 sqrt(ab) against t = c^2 - a - b, so t < 0 or 4ab against t^2.
int root_minus(const mpq_class &a, const mpq_class &c) { return c < 0 ? 1 : sign_of(a - c * c); }

int two_roots_minus(const mpq_class &a, const mpq_class &b, const mpq_class &c)
{
    if (c < 0)
        return 1;
    mpq_class t = c * c - a - b;
    return t < 0 ? 1 : sign_of(4 * a * b - t * t);
}

TEST(RealOracle, SquareRootsThroughSquares)
{
    std::mt19937_64 random(141421356);
    std::uniform_int_distribution<int> small(0, 2000), percent(0, 99), exponent(-12, 12);
    auto numeral = [&](int whole, int e) { return std::to_string(whole) + "e" + std::to_string(e); };
    for (int round = 0; round < 3000; round++) {
        spj::real_detail::work_left() = spj::real_work_limit;
        // Squares of decimals one time in two, so that roots are exact and
        // ties happen.
        int qa = small(random), qb = small(random), ea = exponent(random), eb = exponent(random);
        bool squares = percent(random) < 50;
        std::string ta = squares ? numeral(qa * qa, 2 * ea) : numeral(small(random), ea);
        std::string tb = squares ? numeral(qb * qb, 2 * ea) : numeral(small(random) + 1, eb);
        std::string tc = percent(random) < 30 ? numeral(qa, ea)
                         : percent(random) < 50 ? numeral(qa + qb, ea)
                                                : (percent(random) < 20 ? "-" : "") + numeral(small(random), exponent(random));
        mpq_class a = rational(ta), b = rational(tb), c = rational(tc);
        real ra(ta), rb(tb), rc(tc);
        std::string what = "a = " + ta + ", b = " + tb + ", c = " + tc;
        ASSERT_EQ((sqrt(ra) - rc).sign(), root_minus(a, c)) << "sqrt(a) - c, " << what;
        ASSERT_EQ((sqrt(ra) + sqrt(rb) - rc).sign(), two_roots_minus(a, b, c)) << "sqrt(a) + sqrt(b) - c, " << what;
        ASSERT_EQ((sqrt(ra) * sqrt(rb) - rc).sign(), root_minus(a * b, c)) << "sqrt(a) sqrt(b) - c, " << what;
        ASSERT_EQ((sqrt(ra) / sqrt(rb) - rc).sign(), root_minus(a / b, c)) << "sqrt(a) / sqrt(b) - c, " << what;
        ASSERT_EQ(compare(sqrt(ra * rb), sqrt(ra) * sqrt(rb)), 0) << what;
    }
    // sqrt(b^2 + 1) - b for b = 9 10^17 is 5.6e-19: at 36 digits its
    // interval is [0, 10^-18], and only a zero test that counts the root's
    // size sees that so small an interval may still hold a nonzero value.
    std::string b = "900000000000000000";
    EXPECT_EQ((sqrt(real("810000000000000000000000000000000001")) - real(b)).sign(), 1);
    EXPECT_EQ((sqrt(real("810000000000000000000000000000000000")) - real(b)).sign(), 0);
    EXPECT_EQ((sqrt(real("809999999999999999999999999999999999")) - real(b)).sign(), -1);
    // Nested roots: sqrt(2) + sqrt(3) = sqrt(5 + 2 sqrt(6)), and a hair off.
    real two(2), three(3), five(5), six(6);
    EXPECT_TRUE(sqrt(two) + sqrt(three) == sqrt(five + two * sqrt(six)));
    EXPECT_TRUE(sqrt(two) + sqrt(three) < sqrt(five + two * sqrt(six) + real("1e-500")));
    EXPECT_TRUE(sqrt(sqrt(real(16))) == two);
}

// The tolerance's bound met exactly, and missed by far less than any
// double can show, decided alike by the oracle.
TEST(RealBounds, TiesAtTheBound)
{
    struct Case {
        const char *team, *square, *bound, *why;  // |team - sqrt(square)| <= bound * max(1, sqrt(square))
    };
    const Case cases[] = {
        {"5.000005", "25", "1e-6", "r = 5: at the bound"},
        {"5.0000050000000000000000000000000000000001", "25", "1e-6", "past it by 10^-40"},
        {"4.999995", "25", "1e-6", "at the bound below"},
        {"0.000001000000000000000000000000000000000000000000000000000000000000000000000000000000000001", "1e-180",
         "1e-6", "r = 10^-90: d = 10^-6 + 10^-90 at the absolute bound"},
        {"0.0000010000000000000000000000000000000000000000000000000000000000000000000000000000000000011", "1e-180",
         "1e-6", "past it by 10^-91"},
        {"1.4142149765872961", "2", "1e-6", "r = sqrt(2): a 17-digit answer just inside"},
        {"1.4142149765872962", "2", "1e-6", "and one unit of its last digit outside"},
    };
    for (const Case &c : cases) {
        mpq_class d = rational(c.team), s = rational(c.square), e = rational(c.bound);
        // |d - r| <= e max(1, r), through squares as the distance oracle does.
        bool expected;
        if (s >= 1)
            expected = d >= 0 && d * d >= (1 - e) * (1 - e) * s && d * d <= (1 + e) * (1 + e) * s;
        else
            expected = d + e >= 0 && (d + e) * (d + e) >= s && (d - e < 0 || (d - e) * (d - e) <= s);
        real r = sqrt(real(c.square));
        real bound = real(c.bound) * max(real(1), r);
        EXPECT_EQ(spj::within_bound(real(c.team), r, bound), expected) << c.why;
        EXPECT_EQ(abs(real(c.team) - r) <= bound, expected) << c.why;
        EXPECT_EQ(spj::sum_within({real(c.team), -r}, bound), expected) << c.why;
    }
    // The kit's tolerance rule on reals: 10^-6 absolute or relative.
    EXPECT_TRUE(spj::within(real("1.0000010000000000"), sqrt(real(1)), spj::tolerance::either(decimal("1e-6"))));
    EXPECT_FALSE(spj::within(real("1.0000010000000001"), sqrt(real(1)), spj::tolerance::either(decimal("1e-6"))));
    EXPECT_TRUE(spj::within(real("2000.002"), sqrt(real(4000000)), spj::tolerance::relative_only(decimal("1e-6"))));
    EXPECT_FALSE(spj::within(real("2000.002"), sqrt(real(4000000)), spj::tolerance::absolute_only(decimal("1e-6"))));
}

// sqrt(2)'s first digits after the point, from GMP's integer root.
std::string root_two(long digits)
{
    mpz_class n, root;
    mpz_ui_pow_ui(n.get_mpz_t(), 10, (unsigned long)(2 * digits));
    n *= 2;
    mpz_sqrt(root.get_mpz_t(), n.get_mpz_t());
    std::string text = root.get_str();
    return text.substr(0, 1) + "." + text.substr(1);
}

decimal from_team(const std::string &numeral)
{
    decimal d(numeral);
    d.where.file = "team output";
    d.where.line = 3;
    d.where.column = 7;
    d.where.team = true;
    return d;
}

// A decision needs at most 36,864 significant digits: sqrt(2) against its
// own first 36,000 digits is decided, against 37,000 it is past the limit,
// which names the team's value where one takes part.
TEST(RealLimits, DigitsOnBothSides)
{
    spj::real_detail::work_left() = spj::real_work_limit;
    EXPECT_EQ(compare(sqrt(real(2)), real(decimal(root_two(36000)))), 1);
    spj::real_detail::work_left() = spj::real_work_limit;
    try {
        compare(sqrt(real(2)), real(from_team(root_two(37000))));
        ADD_FAILURE() << "decided past the digit limit";
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_STREQ(e.what(), "a decision that needs more than 36864 significant digits");
        EXPECT_TRUE(e.origin.team);
        EXPECT_EQ(e.origin.text(), "team output, line 3, column 7");
    }
    spj::real_detail::work_left() = spj::real_work_limit;
    try {
        compare(sqrt(real(2)), real(decimal(root_two(37000))));
        ADD_FAILURE() << "decided past the digit limit";
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_FALSE(e.origin.team) << "no team value: the jury's";
    }
}

// All decisions of one check share a budget of work: with none left a
// decision is past the limit, with enough it is made.
TEST(RealLimits, WorkOnBothSides)
{
    // sqrt(2) is 3 nodes (2, the root and its unused second operand), each
    // evaluated once at 2 limbs for 2^2 limb products.
    spj::real_detail::work_left() = 11;
    EXPECT_THROW(sqrt(real(from_team("2"))).sign(), spj::arithmetic_limit);
    spj::real_detail::work_left() = 12;
    EXPECT_EQ(sqrt(real(from_team("2"))).sign(), 1);
    // A running sum decided at each step evaluates only its new nodes.
    spj::real_detail::work_left() = spj::real_work_limit;
    real sum;
    for (int i = 0; i < 100000; i++) {
        sum += real(from_team("0.001"));
        ASSERT_TRUE(sum > real(0)) << i;
    }
    // Each step makes 4 nodes (the term, the sum, 0 and the difference).
    EXPECT_GT(spj::real_detail::work_left(), spj::real_work_limit - 100000 * 4 * 4 - 100);
    EXPECT_TRUE(sum == real(100));
    spj::real_detail::work_left() = spj::real_work_limit;
}

// A chain a million sums long is decided and freed in loops: a recursion
// a million deep would overflow the stack.
TEST(RealLimits, AMillionLongChain)
{
    spj::real_detail::work_left() = spj::real_work_limit;
    {
        real sum;
        for (int i = 0; i < 1000000; i++)
            sum += real(1);
        EXPECT_TRUE(sum == real(1000000));
    }
    real product(1);
    for (int i = 0; i < 1000000; i++)
        product = product * real(1);
    product = real(2);
    EXPECT_EQ(product.sign(), 1);
}

// Division by zero and the root of a negative value: past the limit, the
// team's where its value is in them.
TEST(RealLimits, DivisionByZeroAndNegativeRoots)
{
    spj::real_detail::work_left() = spj::real_work_limit;
    struct Case {
        std::function<real()> value;
        const char *what;
        bool team;
    };
    const Case cases[] = {
        {[] { return real(1) / (real(from_team("0.5")) * real(2) - real(1)); }, "a division by zero", true},
        {[] { return real(1) / (sqrt(real(2)) * sqrt(real(2)) - real(2)); }, "a division by zero", false},
        {[] { return sqrt(real(from_team("0.25")) - real("0.2500000000000000000000000000000000000001")); },
         "a square root of a negative value", true},
        {[] { return sqrt(real(-1)); }, "a square root of a negative value", false},
    };
    for (const Case &c : cases) {
        try {
            c.value().sign();
            ADD_FAILURE() << c.what;
        } catch (const spj::arithmetic_limit &e) {
            EXPECT_STREQ(e.what(), c.what);
            EXPECT_EQ(e.origin.team, c.team) << c.what;
        }
    }
    // A root of zero, however reached, is zero.
    EXPECT_EQ(sqrt(sqrt(real(2)) * sqrt(real(2)) - real(2)).sign(), 0);
}

// A decimal computed from a team's value carries it: the decimals' own
// limits name it too.
TEST(RealLimits, DecimalLimitsNameTheTeamValue)
{
    try {
        decimal sum = from_team("1e-1000001") + decimal(1);
        ADD_FAILURE() << sum.brief();
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_TRUE(e.origin.team);
        EXPECT_EQ(e.origin.text(), "team output, line 3, column 7");
    }
    try {
        decimal sum = decimal("1e-1000001") + decimal(1);
        ADD_FAILURE() << sum.brief();
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_FALSE(e.origin.team);
    }
    // Through a product and a negation.
    try {
        decimal product = -(from_team("1.5") * decimal(2)) + decimal("1e-1000001");
        ADD_FAILURE() << product.brief();
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_TRUE(e.origin.team);
    }
}

// Text for messages, against MPFR's digits of sqrt(2) and 1/3.
TEST(RealText, BriefAndDouble)
{
    mpfr_t root;
    mpfr_init2(root, 200);
    mpfr_sqrt_ui(root, 2, MPFR_RNDN);
    char digits[64];
    mpfr_exp_t exponent;
    mpfr_get_str(digits, &exponent, 10, 30, root, MPFR_RNDZ);
    std::string expected = std::string("~") + digits[0] + "." + std::string(digits + 1, 19);
    EXPECT_EQ(sqrt(real(2)).brief(), expected);
    EXPECT_EQ(sqrt(real(2)).to_double(), mpfr_get_d(root, MPFR_RNDN));
    mpfr_clear(root);
    EXPECT_EQ((real(1) / real(3)).brief(), "~0.33333333333333333333");
    EXPECT_EQ((-real(2) / real(3)).brief(), "~-0.66666666666666666666");
    EXPECT_EQ((real(1) / real(8)).brief(), "0.125");
    EXPECT_EQ(sqrt(real("1.44e-10")).brief(), "0.000012");
    EXPECT_EQ((real("1e-999999999") + real(1) - real(1)).brief(), "1e-999999999");
    EXPECT_EQ((real(1) + real("1e-999999999")).brief(), "1 + 1e-999999999");
    EXPECT_EQ((sqrt(real(2)) * sqrt(real(2)) - real(2)).brief(), "0");
    EXPECT_EQ(real(decimal("-2.5")).brief(), "-2.5");
    EXPECT_EQ(spj::text(real(7) / real(2)), "3.5");
    EXPECT_EQ((real(1) / real(3)).to_double(), 1.0 / 3.0);
}

} // namespace
