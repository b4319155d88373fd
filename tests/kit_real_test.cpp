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

// Where two radicands meet, a decision needs at most 36,864 significant
// digits: sqrt(2) + sqrt(3) against its own first 36,000 digits is decided,
// against 37,000 it is past the limit, which names the team's value where
// one takes part. With one radicand there is no limit: sqrt(2) against its
// first 37,000 digits is decided by squares.
TEST(RealLimits, DigitsOnBothSides)
{
    real sum = sqrt(real(2)) + sqrt(real(3));
    spj::real_detail::work_left() = spj::real_work_limit;
    EXPECT_EQ(compare(sum, real(decimal(two_roots_cut(36000)))), 1);
    spj::real_detail::work_left() = spj::real_work_limit;
    try {
        compare(sum, real(from_team(two_roots_cut(37000))));
        ADD_FAILURE() << "decided past the digit limit";
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_STREQ(e.what(), "a decision that needs more than 36864 significant digits");
        EXPECT_TRUE(e.origin.team);
        EXPECT_EQ(e.origin.text(), "team output, line 3, column 7");
    }
    spj::real_detail::work_left() = spj::real_work_limit;
    try {
        compare(sum, real(decimal(two_roots_cut(37000))));
        ADD_FAILURE() << "decided past the digit limit";
    } catch (const spj::arithmetic_limit &e) {
        EXPECT_FALSE(e.origin.team) << "no team value: the jury's";
    }
    spj::real_detail::work_left() = spj::real_work_limit;
    EXPECT_EQ(compare(sqrt(real(2)), real(from_team(root_two(37000)))), 1);
}

// All decisions of one check share a budget of work: with none left a
// decision is past the limit, with enough it is made. Intervals of up to 36
// digits are not counted.
TEST(RealLimits, WorkOnBothSides)
{
    // s * s - 2 for s = sqrt(2) straddles zero in doubles and is decided at
    // 36 digits: nothing counted.
    spj::real_detail::work_left() = 0;
    real s = sqrt(real(from_team("2")));
    EXPECT_EQ((s * s - real(2)).sign(), 0);
    EXPECT_EQ(spj::real_detail::work_left(), 0);
    // 10^20 + 10^-25 - 10^20 needs 72 digits (8 limbs): each leaf costs
    // (digits + 8) / 9 + 8 limb products, each sum 2 * 8, each node 256
    // more: 3 * 265 + 2 * 272.
    auto tiny_left = [] { return real(from_team("1e20")) + real("1e-25") - real("1e20"); };
    spj::real_detail::work_left() = 1338;
    EXPECT_THROW(tiny_left().sign(), spj::arithmetic_limit);
    spj::real_detail::work_left() = 1339;
    EXPECT_EQ(tiny_left().sign(), 1);
    EXPECT_EQ(spj::real_detail::work_left(), 0);
    // A running sum decided at each step evaluates only its new nodes: each
    // term of 40 digits needs 72, so the term and the step's value cost 269
    // each (5 + 8 + 256), the sum and the difference 272, and once the
    // first sum's 0 264. Equality is what the doubles never decide.
    spj::real_detail::work_left() = spj::real_work_limit;
    decimal term = decimal(1) + decimal("1e-39");
    real sum;
    for (int i = 0; i < 100000; i++) {
        sum += real(from_team(term.str()));
        ASSERT_TRUE(sum == real(decimal(i + 1) * term)) << i;
    }
    EXPECT_EQ(spj::real_detail::work_left(), spj::real_work_limit - 100000 * (2 * 269 + 2 * 272) - 264);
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
        // Divisors whose doubles' enclosure starts at 0 exactly.
        {[] { return real(1) / real(from_team("0")); }, "a division by zero", true},
        {[] { return real(from_team("1")) / sqrt(real(0)); }, "a division by zero", true},
        {[] { return real(1) / abs(real(from_team("0")) * real(7)); }, "a division by zero", true},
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

namespace {

// --- what outside testing found -----------------------------------------------

// Each row once a wrong decision, a crash or a decision past the limit.
TEST(RealFindings, DecidedRight)
{
    std::string fifty_thousand(50000, '7');
    struct Case {
        std::function<bool()> holds;
        const char *why;
    };
    const Case cases[] = {
        // sqrt(71e-60) exactly: a radicand whose first interval reaches
        // below zero, decided in the root's evaluation (three times, as a
        // run of checks would).
        {[] {
             real a("634638340782"), v = sqrt(sqrt(a) * sqrt(a) - a + real("71e-60"));
             return v.sign() == 1 && v == sqrt(real("71e-60")) && v == sqrt(real("71e-60"));
         },
         "a radicand straddling zero at first"},
        // Two points 10^-20 apart with 21-digit coordinates.
        {[] {
             real dx = real("1.00000000000000000001") - real("1.00000000000000000002");
             real dy = real("3.00000000000000000007") - real("3.00000000000000000007");
             return sqrt(dx * dx + dy * dy) == real("1e-20");
         },
         "a distance of close points"},
        {[] { return sqrt(real("3e-5000")) * sqrt(real("3e-5000")) == real("3e-5000"); }, "a tiny root squared"},
        {[&] { return sqrt(real(fifty_thousand) * real(fifty_thousand)) == real(fifty_thousand); },
         "the root of a 100,000-digit square"},
        {[] {
             real up, down;
             for (int k = 1; k <= 8; k++)
                 up += sqrt(real(k));
             for (int k = 8; k >= 1; k--)
                 down += sqrt(real(k));
             return up == down && up < down + real("1e-3000");
         },
         "eight roots summed in two orders"},
        // 5999999999999999999999999999 / 3000000000000000000000000001 is
        // 2 - 10^-27 + 3.3 10^-55: its remainder lies below the limbs that
        // 1.999999999999999999999999999 = 2 - 10^-27 shares with it.
        {[] {
             const char *n = "5999999999999999999999999999", *d = "3000000000000000000000000001",
                        *c = "1.999999999999999999999999999";
             int expected = sgn(rational(n) / rational(d) - rational(c));
             return expected == 1 && compare(real(n) / real(d), real(c)) == expected;
         },
         "a quotient's remainder below its last limb"},
        {[] {
             return spj::within(real("-1.0000005"), real(-1), spj::tolerance::relative_only(decimal("1e-6"))) &&
                    !spj::within(real("-1.0000011"), real(-1), spj::tolerance::relative_only(decimal("1e-6")));
         },
         "a relative bound of a negative answer"},
        // A query's reply rounded to 12 places: sqrt(x^2 + y^2) for x =
        // 5e-13 and y = 1e-999999999 lies above the tie 5e-13.
        {[] {
             real x("0.0000000000005"), y("1e-999999999"), d = sqrt(x * x + y * y);
             return d > x && d.to_fixed(12) == "0.000000000001";
         },
         "a rounded distance a hair above its tie"},
    };
    for (const Case &c : cases) {
        spj::real_detail::work_left() = spj::real_work_limit;
        EXPECT_TRUE(c.holds()) << c.why;
    }
    spj::real_detail::work_left() = spj::real_work_limit;
}

// Found by fuzzing against GMP and MPFR: decisions, doubles, roundings and
// text that once ran past the limit, wrote a wrong digit or ran out of
// memory, on values with few digits.
TEST(RealFindings, FuzzedValuesOfFewDigits)
{
    spj::real_detail::work_left() = spj::real_work_limit;
    // 1 / (1 / w) is w, but its interval's upper end stayed a unit of its
    // last nonzero limb above at any precision.
    real w = real(1) - real("1e-400"), z = real(1) / (real(1) / w), r = sqrt(real(2)) + sqrt(real(3));
    EXPECT_EQ(compare(z + r, w + r + real("1e-500")), -1);
    EXPECT_EQ(compare(z * r, w * r), 0);
    // Ties between two doubles, reached through quotients.
    struct Tie {
        real value;
        mpq_class exact;
    };
    const Tie ties[] = {
        {real("-9e5") / (real("-9") / real("18590619749300")), mpq_class(rational("1859061974930000000"))},
        {real("1.00000000000000011102230246251565404236316680908203125") / real(7) * real(7),
         rational("1.00000000000000011102230246251565404236316680908203125")},
    };
    for (const Tie &t : ties) {
        mpfr_t x;
        mpfr_init2(x, 256);
        mpfr_set_q(x, t.exact.get_mpq_t(), MPFR_RNDN);
        EXPECT_EQ(t.value.to_double(), mpfr_get_d(x, MPFR_RNDN)) << t.exact.get_str();
        mpfr_clear(x);
    }
    EXPECT_EQ(ties[0].value.brief(), "1859061974930000000");
    // Rounded to places after far-apart cancellations, and a whole part of
    // 20,000 digits against GMP's.
    EXPECT_EQ(((real("1e100000") + real(5)) - real("1e100000")).to_fixed(0), "5");
    EXPECT_EQ(((real("-63923575000000.0") - real("-633e999326")) + real("-633e999326")).to_fixed(0),
              "-63923575000000");
    mpz_class power, seventh;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, 20000);
    seventh = (2 * power + 7) / 14;  // floor(10^20000 / 7 + 1/2)
    EXPECT_EQ((real("1e20000") / real(7)).to_fixed(0), seventh.get_str());
    // A whole part of 10^12 digits is past the limit, never written out.
    EXPECT_THROW((real("1e1000000000000") / real(7)).to_fixed(0), spj::arithmetic_limit);
    // 4/3 after a cancellation from 10^100000: no digit the intervals left
    // wide, so not "~0.333...".
    std::string text = ((real("1e100000") + real(1)) - real("1e100000") + real(1) / real(3)).brief();
    EXPECT_EQ(text.find("0.333"), std::string::npos) << text;
    // The root of a radicand decided positive, however close to zero.
    real s = sqrt(real(".89e2")), v = s * s - real(".89e2") + real("2e-999999999");
    EXPECT_EQ(sqrt(v).sign(), 1);
    spj::real_detail::work_left() = spj::real_work_limit;
}

// brief() writes far-apart terms as they are up to four of them.
TEST(RealFindings, BriefOfFarApartTerms)
{
    real four = real("1e200") + real(1) + real("1e-200") + real("1e-400");
    EXPECT_EQ(four.brief(), "1e200 + 1 + 1e-200 + 1e-400");
    EXPECT_EQ((four + real("1e-600")).brief(), "~1e200");
}

// --- one radicand, decided by squares ------------------------------------------

// The sign of a + b sqrt(s) by GMP's rationals: that of a and b where they
// agree, else of a^2 - b^2 s times a's.
int surd_sign(const mpq_class &a, const mpq_class &b, const mpq_class &s)
{
    int sa = sgn(a), sb = sgn(b);
    if (sb == 0 || sa == sb)
        return sa == 0 ? sb : sa;
    if (sa == 0)
        return sb;
    return sa * sgn(a * a - b * b * s);
}

// A long numeral: up to 300 digits, exponents near zero or thousands of
// orders away.
std::string long_numeral(std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> length(1, 300), digit(0, 9), percent(0, 99), far(-3000, 3000), near(-30, 30);
    std::string text = percent(random) < 40 ? "-" : "";
    int count = percent(random) < 50 ? 1 + digit(random) : length(random);
    for (int i = 0; i < count; i++)
        text += (char)('0' + (i == 0 ? 1 + digit(random) % 9 : digit(random)));
    return text + "e" + std::to_string(percent(random) < 15 ? far(random) : near(random));
}

TEST(RealOneRoot, AgainstSquares)
{
    std::mt19937_64 random(17320508);
    std::uniform_int_distribution<int> percent(0, 99), small(1, 40);
    for (int round = 0; round < 2000; round++) {
        spj::real_detail::work_left() = spj::real_work_limit;
        // s a square (m 10^-k)^2 one time in four, so that a + b sqrt(s)
        // can be 0: a = -b m 10^-k.
        std::string tb = long_numeral(random), tc = long_numeral(random), ta, ts;
        int m = small(random), k = small(random);
        bool square = percent(random) < 25;
        std::string root_of_square = std::to_string(m) + "e-" + std::to_string(k);
        ts = square ? std::to_string(m * m) + "e-" + std::to_string(2 * k) : long_numeral(random);
        if (ts[0] == '-')
            ts.erase(0, 1);
        mpq_class s = rational(ts), b = rational(tb), c = rational(tc), a;
        real rs(ts), rb(tb), rc(tc), ra;
        if (square && percent(random) < 60) {
            a = -b * rational(root_of_square);
            ra = -rb * real(root_of_square);
        } else {
            ta = long_numeral(random);
            a = rational(ta);
            ra = real(ta);
        }
        std::string what = "a = " + (ta.empty() ? "-b sqrt(s)" : ta) + ", b = " + tb + ", s = " + ts + ", c = " + tc;
        real root = sqrt(rs);
        ASSERT_EQ((ra + rb * root).sign(), surd_sign(a, b, s)) << "a + b sqrt(s), " << what;
        // (a + b sqrt(s)) c - a c = b c sqrt(s), and its square.
        ASSERT_EQ(((ra + rb * root) * rc - ra * rc).sign(), surd_sign(0, b * c, s)) << "times c, " << what;
        ASSERT_TRUE(root * root == rs) << what;
        // (a + b sqrt(s)) / c against a / c + (b / c) sqrt(s): equal.
        ASSERT_TRUE((ra + rb * root) / rc == ra / rc + rb / rc * sqrt(rs)) << what;
        // Division by a value with the root: x / y * y is x, and 1 / y has
        // y's sign.
        real y = rc + root;
        mpq_class zero = 0;
        if (surd_sign(c, 1, s) != 0) {
            ASSERT_TRUE((ra + rb * root) / y * y == ra + rb * root) << "over c + sqrt(s), " << what;
            ASSERT_EQ((real(1) / y).sign(), surd_sign(c, 1, s)) << "1 / (c + sqrt(s)), " << what;
        }
        (void)zero;
        // A distance sqrt(s) against c, at the tie where s = c^2.
        mpq_class c2 = c * c;
        real rc2 = rc * rc;
        ASSERT_EQ(compare(sqrt(rc2), abs(rc)), 0) << what;
        ASSERT_EQ(compare(sqrt(rs), rc), c < 0 ? 1 : sgn(s - c2)) << what;
    }
    spj::real_detail::work_left() = spj::real_work_limit;
}

// The zero bound counts a root written twice alike once, and roots of
// different radicands apart.
TEST(RealOneRoot, DistinctRootsInTheZeroBound)
{
    auto roots = [](const real &x) { return spj::real_detail::plan_of(x.expression()).roots; };
    real two = sqrt(real(2)), three = sqrt(real(3));
    EXPECT_EQ(roots(two + three), 2u);
    EXPECT_EQ(roots(two + three - sqrt(real(2))), 2u) << "sqrt(2) built twice";
    EXPECT_EQ(roots(sqrt(real("2.0")) - sqrt(real("2"))), 1u) << "the same decimal written otherwise";
    EXPECT_EQ(roots(sqrt(real(2) + real(1)) - sqrt(real(1) + real(2))), 2u) << "alike in value only";
    EXPECT_EQ(roots(sqrt(two) + sqrt(three)), 4u) << "nested";
    real up, down;
    for (int k = 1; k <= 8; k++)
        up += sqrt(real(k));
    for (int k = 8; k >= 1; k--)
        down += sqrt(real(k));
    EXPECT_EQ(roots(up - down), 8u);
}

// --- the filter's enclosure ----------------------------------------------------

mpq_class exactly(double x)
{
    mpq_class q;
    q = x;  // GMP's conversion of a double is exact
    return q;
}

bool encloses(const spj::real_filter::enclosure &e, const mpq_class &value)
{
    if (std::isnan(e.low) || std::isnan(e.high) || e.low > e.high)
        return false;
    bool low_ok = std::isinf(e.low) ? e.low < 0 : exactly(e.low) <= value;
    bool high_ok = std::isinf(e.high) ? e.high > 0 : exactly(e.high) >= value;
    return low_ok && high_ok;
}

// Random expressions of + - * / over hostile numerals (long ones, huge and
// tiny exponents, values past the doubles' range), their enclosures built
// by the filter's operations, each checked against GMP's exact value; and
// roots through squares.
TEST(RealFilter, EnclosesTheExactValue)
{
    namespace rf = spj::real_filter;
    std::mt19937_64 random(27182818);
    std::uniform_int_distribution<int> choice(0, 9), percent(0, 99), huge(300, 400);
    auto numeral = [&] {
        int chance = percent(random);
        if (chance < 10)
            return std::string("0");
        if (chance < 20)
            return std::string(percent(random) < 50 ? "-" : "") + "1" + std::string((size_t)percent(random), '7') +
                   "e" + (percent(random) < 50 ? "-" : "") + std::to_string(huge(random));
        return chance < 60 ? random_numeral(random) : long_numeral(random);
    };
    int decided = 0;
    for (int round = 0; round < 20000; round++) {
        std::string ta = numeral(), tb = numeral();
        mpq_class a = rational(ta), b = rational(tb);
        rf::enclosure ea = rf::of_decimal(decimal(ta)), eb = rf::of_decimal(decimal(tb));
        ASSERT_TRUE(encloses(ea, a)) << ta;
        ASSERT_TRUE(encloses(eb, b)) << tb;
        // Three steps of one operation each, the first operand the last result.
        for (int step = 0; step < 3; step++) {
            std::string tc = numeral();
            mpq_class c = rational(tc);
            rf::enclosure ec = rf::of_decimal(decimal(tc)), result;
            mpq_class value;
            std::string op;
            switch (choice(random) % 5) {
            case 0:
                result = rf::add(ea, ec), value = a + c, op = " + ";
                break;
            case 1:
                result = rf::subtract(ea, ec), value = a - c, op = " - ";
                break;
            case 2:
                result = rf::multiply(ea, ec), value = a * c, op = " * ";
                break;
            case 3:
                if (c == 0)
                    continue;
                result = rf::divide(ea, ec), value = a / c, op = " / ";
                break;
            default:
                // a cancellation: a less a hair off itself
                result = rf::subtract(ea, eb), value = a - b, op = " - ";
                break;
            }
            ASSERT_TRUE(encloses(result, value)) << "(" << ta << ")" << op << tc << " at step " << step;
            decided += rf::sign(result) != 2;
            ea = result, a = value, ta = "(" + ta + op + tc + ")";
            if (ta.size() > 4000)
                break;
        }
        // sqrt(|a|): its ends squared hold |a|.
        rf::enclosure root = rf::square_root(rf::absolute(ea));
        mpq_class magnitude = abs(a);
        if (!std::isinf(root.low)) {
            ASSERT_LE(exactly(root.low) * exactly(root.low), magnitude) << "sqrt(|" << ta << "|)";
        }
        if (!std::isinf(root.high)) {
            ASSERT_GE(exactly(root.high) * exactly(root.high), magnitude) << "sqrt(|" << ta << "|)";
        }
        ASSERT_GE(root.low, 0) << ta;
    }
    EXPECT_GT(decided, 20000) << "the filter decides most signs";
    // Unknown at the operations it cannot bound, and whatever uses them.
    EXPECT_EQ(rf::sign(rf::divide({1, 1}, {-1, 1})), 2);
    EXPECT_EQ(rf::sign(rf::square_root({-1, 1})), 2);
    // 0 times an unknown value is not known to be 0: it may not exist.
    spj::real_detail::work_left() = spj::real_work_limit;
    EXPECT_THROW((real(0) * (real(1) / (real(3) * (real(1) / real(3)) - real(1)))).sign(), spj::arithmetic_limit);
    EXPECT_THROW((abs(sqrt(real("1e-30") - real("1.0000000000000000000001e-30"))) + real(1)).sign(),
                 spj::arithmetic_limit);
}

// |k sqrt(a) - c| against e for c a hair from k sqrt(a): the doubles cannot
// tell, and the decimal intervals of the difference straddle zero unevenly,
// so that abs() must keep the larger end. By squares: |y| > e where k
// sqrt(a) lies above c + e or below c - e.
int root_above(const mpq_class &k2a, const mpq_class &v) { return v < 0 ? 1 : sgn(k2a - v * v); }

TEST(RealBounds, AbsoluteValuesOfCloseDifferences)
{
    std::mt19937_64 random(14142135);
    std::uniform_int_distribution<int> small(2, 99), percent(0, 99), shift(17, 30);
    for (int round = 0; round < 3000; round++) {
        spj::real_detail::work_left() = spj::real_work_limit;
        int a = small(random), k = small(random);
        // c: k sqrt(a) to 40 digits, moved by a random 10^-17 to 10^-30.
        mpz_class scale, n, root;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, 80);
        n = scale * a * k * k;
        mpz_sqrt(root.get_mpz_t(), n.get_mpz_t());
        std::string digits = root.get_str();
        std::string tc = digits.substr(0, digits.size() - 40) + "." + digits.substr(digits.size() - 40);
        std::string move = (percent(random) < 50 ? "-" : "") + std::to_string(small(random)) + "e-" +
                           std::to_string(shift(random));
        std::string te = std::to_string(small(random)) + "e-" + std::to_string(shift(random));
        mpq_class c = rational(tc) + rational(move), e = rational(te), k2a = mpq_class(k * k * a);
        int above = root_above(k2a, c + e), below = -root_above(k2a, c - e);
        int expected = above > 0 || below > 0 ? 1 : above == 0 || below == 0 ? 0 : -1;
        real y = real(k) * sqrt(real(a)) - (real(tc) + real(move));
        ASSERT_EQ(compare(abs(y), real(te)), expected) << "|" << k << " sqrt(" << a << ") - (" << tc << " + " << move
                                                          << ")| against " << te;
        ASSERT_EQ(compare(abs(-y), real(te)), expected) << "negated";
    }
}

// --- text and doubles ----------------------------------------------------------

// to_double() is the nearest double: MPFR's, from the exact value at as
// many bits as its numerator and denominator have and 128 more, so that a
// value a hair off a tie between two doubles (1 + 2^-53 + 10^-1000) stays
// off it; a root likewise, MPFR's roots being correctly rounded.
TEST(RealText, NearestDoubleAgainstMpfr)
{
    std::mt19937_64 random(16180339);
    for (int round = 0; round < 2000; round++) {
        spj::real_detail::work_left() = spj::real_work_limit;
        std::vector<std::string> shared = {random_numeral(random), "1"};
        Expression e = random_expression(random, shared, 3);
        if (e.exact == 0)
            continue;
        mpfr_prec_t bits = (mpfr_prec_t)(mpz_sizeinbase(e.exact.get_num_mpz_t(), 2) +
                                         mpz_sizeinbase(e.exact.get_den_mpz_t(), 2) + 128);
        mpfr_t x;
        mpfr_init2(x, bits);
        mpfr_set_q(x, e.exact.get_mpq_t(), MPFR_RNDN);
        ASSERT_EQ(e.value.to_double(), mpfr_get_d(x, MPFR_RNDN)) << e.text;
        mpfr_abs(x, x, MPFR_RNDN);
        mpfr_sqrt(x, x, MPFR_RNDN);
        ASSERT_EQ(sqrt(abs(e.value)).to_double(), mpfr_get_d(x, MPFR_RNDN)) << "sqrt |" << e.text << "|";
        mpfr_clear(x);
    }
    // A value left after cancellations, by intervals and by exact sums.
    real big("75890055715e138");
    EXPECT_EQ(((sqrt(big) + real("93800769709")) - sqrt(big)).to_double(), 93800769709.0);
    EXPECT_EQ(((real("1e584150206") + real(4)) - real("1e584150206")).to_double(), 4.0);
    // Ties to even: 1 + 2^-53 is halfway between 1 and the next double.
    EXPECT_EQ((real(1) + real(1) / real(decimal("9007199254740992"))).to_double(), 1.0);
    EXPECT_EQ((real(1) + real(3) / real(decimal("9007199254740992"))).to_double(), 1.0 + 4.0 / 9007199254740992.0);
    EXPECT_EQ(real("1e400").to_double(), HUGE_VAL);
    EXPECT_EQ((-real("1e-400")).to_double(), -0.0);
}

// floor(|x| 10^k + 1/2) by GMP: for a rational directly, for sqrt(q) as the
// largest n with (2n - 1)^2 <= 4 q 10^(2k).
std::string fixed_oracle(const mpq_class &value, int places, bool root)
{
    mpz_class scale, n;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, (unsigned long)places);
    mpq_class magnitude = abs(value);
    if (!root) {
        mpq_class t = magnitude * scale + mpq_class(1, 2);
        mpz_fdiv_q(n.get_mpz_t(), t.get_num_mpz_t(), t.get_den_mpz_t());
    } else {
        mpq_class t = 4 * magnitude * scale * scale;
        mpz_class whole, m;
        mpz_fdiv_q(whole.get_mpz_t(), t.get_num_mpz_t(), t.get_den_mpz_t());
        mpz_sqrt(m.get_mpz_t(), whole.get_mpz_t());
        n = (m + 1) / 2;
    }
    std::string digits = n.get_str();
    if (digits.size() <= (size_t)places)
        digits.insert(0, (size_t)places + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - (size_t)places, ".");
    return (value < 0 && n != 0 && !root ? "-" : "") + digits;
}

TEST(RealText, FixedAgainstRationals)
{
    struct Case {
        const char *value;
        int places;
        const char *expected;
        const char *why;
    };
    const Case cases[] = {
        {"0.5", 0, "1", "a tie, away from zero"},
        {"-0.5", 0, "-1", "and below zero"},
        {"-0.45", 1, "-0.5", "a tie at one place"},
        {"0.4999999999999999999999999999999", 0, "0", "a hair below the tie"},
        {"-0.0004", 3, "0.000", "rounded to zero, without a sign"},
        {"123456789012345678901234567890.5", 0, "123456789012345678901234567891", "30 digits"},
        {"7", 3, "7.000", "a whole number"},
        {"1e-99999", 5, "0.00000", "far below the last place"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(real(c.value).to_fixed(c.places), c.expected) << c.why;
        EXPECT_EQ(fixed_oracle(rational(c.value), c.places, false), c.expected) << "the oracle: " << c.why;
    }
    EXPECT_EQ((real(1) / real(3)).to_fixed(3), "0.333");
    // Ties whose intervals are never a point: decided exactly, away from 0.
    real half = real(1) / real(3) * real(3) / real(2), root_half = sqrt(real(2)) * sqrt(real(2)) / real(4);
    EXPECT_EQ(fixed_oracle(mpq_class(1, 2), 0, false), "1");
    EXPECT_EQ(half.to_fixed(0), "1");
    EXPECT_EQ((-half).to_fixed(0), "-1");
    EXPECT_EQ(root_half.to_fixed(0), "1");
    EXPECT_EQ((root_half - real("1e-999")).to_fixed(0), "0");
    EXPECT_EQ((real(2) / real(3)).to_fixed(0), "1");
    EXPECT_THROW(real(1).to_fixed(-1), std::invalid_argument);
    // Random quotients and roots at 0 to 40 places, ties among them.
    std::mt19937_64 random(31415926);
    std::uniform_int_distribution<int> places(0, 40), percent(0, 99), small(1, 999);
    for (int round = 0; round < 3000; round++) {
        spj::real_detail::work_left() = spj::real_work_limit;
        int k = places(random);
        std::string numerator = random_numeral(random), denominator = std::to_string(small(random));
        if (numerator == "0" || std::abs(std::stol(numerator.substr(numerator.find('e') + 1))) > 40)
            continue;  // values of thousands of digits cost a second each and test nothing more
        mpq_class q = rational(numerator) / rational(denominator);
        real value = real(numerator) / real(denominator);
        ASSERT_EQ(value.to_fixed(k), fixed_oracle(q, k, false)) << numerator << " / " << denominator << " at " << k;
        // A root of a square of a tie (2m + 1) / 2 10^-k one time in four.
        if (percent(random) < 25) {
            mpz_class m = small(random);
            q = mpq_class(2 * m + 1, 2);
            mpz_class scale;
            mpz_ui_pow_ui(scale.get_mpz_t(), 10, (unsigned long)k);
            q /= scale;
            q *= q;
            q.canonicalize();
        } else {
            q = abs(q);
        }
        real square = real(decimal(q.get_num().get_str())) / real(decimal(q.get_den().get_str()));
        ASSERT_EQ(sqrt(square).to_fixed(k), fixed_oracle(q, k, true)) << "sqrt(" << q.get_str() << ") at " << k;
    }
}

} // namespace
