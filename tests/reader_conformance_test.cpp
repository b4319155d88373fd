#include "checker_process.h"
#include "oracle.h"
#include "reference_values.h"

#include <gtest/gtest.h>
#include <math.h>
#include <mpfr.h>
#include <stdint.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

// Whether the checker's C library reads every numeral as MPFR rounds it to
// binary64. The numerals sit where a reader that is not correctly rounded goes
// wrong: on the midpoint between two binary64 values, a hair either side of
// it, or deciding only in the last of hundreds of digits. reader_probe, built
// against the same C library as the checker and run the same way, prints the
// bits of what "%lf" gives for each.

namespace {

struct Numeral {
    std::string text;
    std::string why;
};

// Exact value of a double and of the midpoints between doubles: 2200 bits
// hold any sum of two of them exactly.
const mpfr_prec_t exact_precision = 2200;

// Digits and exponent of |value| in `base` (value = 0.DIGITS x base^exponent),
// trailing zeros dropped; exact when `digits` is large enough for the value.
std::string mpfr_digits(mpfr_srcptr value, int base, size_t digits, mpfr_exp_t &exponent)
{
    mpfr_t magnitude;
    mpfr_init2(magnitude, mpfr_get_prec(value));
    mpfr_abs(magnitude, value, MPFR_RNDN);
    char *text = mpfr_get_str(nullptr, &exponent, base, digits, magnitude, MPFR_RNDN);
    std::string result = text;
    mpfr_free_str(text);
    mpfr_clear(magnitude);
    result.erase(result.find_last_not_of('0') + 1);
    return result;
}

std::string sign_of(mpfr_srcptr value)
{
    return mpfr_sgn(value) < 0 ? "-" : "";
}

std::string decimal_numeral(mpfr_srcptr value, const std::string &digits, mpfr_exp_t exponent)
{
    return sign_of(value) + "0." + digits + "e" + std::to_string(exponent);
}

std::string hex_numeral(mpfr_srcptr value, const std::string &digits, mpfr_exp_t exponent)
{
    return sign_of(value) + "0x0." + digits + "p" + std::to_string(4 * exponent);
}

// The digit string less one unit in its last place, its last digit not zero,
// followed by `nines` of the base's largest digit.
std::string one_less(std::string digits, size_t nines, char nine)
{
    char &last = digits.back();
    last = last == 'a' ? '9' : (char)(last - 1);
    return digits + std::string(nines, nine);
}

// Whether the decimal text lies strictly on the side `direction` of `point`.
bool beyond(const std::string &text, mpfr_srcptr point, int direction)
{
    mpfr_t value;
    mpfr_init2(value, exact_precision);
    mpfr_strtofr(value, text.c_str(), nullptr, 10, MPFR_RNDN);
    int side = mpfr_cmp(value, point);
    mpfr_clear(value);
    return side * direction > 0;
}

// Numerals at and around the midpoint between a and its upward neighbour.
void add_midpoint_numerals(double a, std::vector<Numeral> &numerals)
{
    const std::string where = "midpoint above " + hex(a);
    mpfr_t midpoint, nudged;
    mpfr_inits2(exact_precision, midpoint, nudged, (mpfr_ptr)0);
    mpfr_set_d(midpoint, a, MPFR_RNDN);
    mpfr_add_d(midpoint, midpoint, neighbour(a, +1), MPFR_RNDN);
    mpfr_div_2ui(midpoint, midpoint, 1, MPFR_RNDN);
    bool negative = mpfr_sgn(midpoint) < 0;

    mpfr_exp_t exponent;
    std::string digits = mpfr_digits(midpoint, 10, 1100, exponent);
    numerals.push_back({decimal_numeral(midpoint, digits, exponent), where + ", exactly: ties to even"});
    // Exact to the last digit, then one more digit decides, far beyond where
    // a reader that keeps a fixed number of digits stops looking.
    size_t length = std::max<size_t>(digits.size() + 1, 500);
    std::string away = digits + std::string(length - digits.size() - 1, '0') + "1";
    std::string toward = one_less(digits, length - digits.size(), '9');
    numerals.push_back({decimal_numeral(midpoint, negative ? toward : away, exponent),
                        where + ", plus one unit in digit " + std::to_string(length)});
    numerals.push_back({decimal_numeral(midpoint, negative ? away : toward, exponent),
                        where + ", minus one unit in digit " + std::to_string(length)});

    // A relative hair either side, in the fewest digits (17 to 40) that keep
    // the numeral on that side.
    for (int bits : {64, 70}) {
        for (int direction : {-1, +1}) {
            mpfr_set(nudged, midpoint, MPFR_RNDN);
            mpfr_div_2ui(nudged, nudged, (unsigned long)bits, MPFR_RNDN);
            if (direction < 0)
                mpfr_neg(nudged, nudged, MPFR_RNDN);
            mpfr_add(nudged, midpoint, nudged, MPFR_RNDN);
            int side = negative ? -direction : direction;
            for (size_t count = 17; count <= 40; count++) {
                std::string text = decimal_numeral(nudged, mpfr_digits(nudged, 10, count, exponent), exponent);
                if (beyond(text, midpoint, side) || count == 40) {
                    numerals.push_back({text, where + (direction > 0 ? ", times 1 + 2^-" : ", times 1 - 2^-") +
                                                  std::to_string(bits)});
                    break;
                }
            }
        }
    }

    std::string hex_digits = mpfr_digits(midpoint, 16, 300, exponent);
    numerals.push_back({hex_numeral(midpoint, hex_digits, exponent), where + ", in hex: ties to even"});
    std::string hex_away = hex_digits + "00001";
    std::string hex_toward = one_less(hex_digits, 5, 'f');
    numerals.push_back({hex_numeral(midpoint, negative ? hex_toward : hex_away, exponent),
                        where + ", in hex, a hair above"});
    numerals.push_back({hex_numeral(midpoint, negative ? hex_away : hex_toward, exponent),
                        where + ", in hex, a hair below"});
    mpfr_clears(midpoint, nudged, (mpfr_ptr)0);
}

double from_bits(uint64_t bits)
{
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// Where midpoints are taken: above each reference and around each edge of
// its tolerance, where the spacing of binary64 values changes, in the
// subnormal range, at the top of the range, and at random values of every
// magnitude (fixed seed).
std::vector<double> midpoint_bases()
{
    std::vector<double> bases;
    for (double r : reference_values()) {
        bases.push_back(r);
        for (int direction : {-1, +1}) {
            double edge = oracle_farthest_accepted(r, direction);
            bases.push_back(edge);
            bases.push_back(neighbour(edge, -1));
        }
    }
    for (int power : {-1022, -1000, -100, -1, 0, 1, 52, 53, 100, 1000, 1023}) {
        bases.push_back(ldexp(1.0, power));
        bases.push_back(neighbour(ldexp(1.0, power), -1));
    }
    // Subnormals: the smallest, ones with few and with many significant bits,
    // and the largest (its midpoint lies just below the smallest normal).
    for (uint64_t bits : {0x0000000000000001ull, 0x0000000000000002ull, 0x00000000000007e5ull, 0x0001234567890abcull,
                          0x000ffffffffffffeull, 0x000fffffffffffffull})
        bases.push_back(from_bits(bits));
    bases.push_back(neighbour(from_bits(0x7fefffffffffffffull), -1));  // midpoint below the largest double
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 200; i++) {
        double value = from_bits(random() & 0xffefffffffffffffull);  // finite, below the largest
        if (value != 0)
            bases.push_back(value);
    }
    return bases;
}

// Numerals whose place in history or in the format makes them a corner.
const std::vector<Numeral> &corner_numerals()
{
    static const std::vector<Numeral> numerals = {
        {"7.07107781186999961877911492769133161573336110450327396392822265625e-1",
         "an exact midpoint near reference 0: ties to even, downward"},
        {"1.00000100000000002872855946189911691135421278886497020721435546875e+0",
         "an exact midpoint near reference 1: ties to even, upward"},
        {"2.8284299503448846339597366750240325927734375e+9", "an exact midpoint near reference 3"},
        {"2.2250738585072011e-308", "just below the smallest normal: the largest subnormal"},
        {"2.2250738585072012e-308", "rounds up to the smallest normal"},
        {"2.2250738585072014e-308", "the smallest normal"},
        {"4.9406564584124654e-324", "the smallest subnormal"},
        {"2.4703282292062328e-324", "just above half the smallest subnormal: rounds up to it"},
        {"1e-320", "a subnormal with few significant bits"},
        {"0x1p-1074", "the smallest subnormal in hex"},
        {"0x0.0000000000001p-1022", "the same, written as a subnormal"},
        {"0x1.8p-1074", "1.5 times the smallest subnormal: ties to even, up to 2^-1073"},
        {"0x1.fffffffffffffp+1023", "the largest double in hex"},
        {"1.7976931348623157e308", "the largest double"},
        {"9007199254740993", "2^53 + 1, an integer midpoint: ties to even, down to 2^53"},
        {"9007199254740993.0000000000000000000000000000001", "a hair above 2^53 + 1: up to 2^53 + 2"},
        {"0x1.6a09e667f4bb88p-1", "a hex midpoint near reference 0"},
        {"0x1.6a09e667f4bb8800000000000000000000001p-1", "a hair above that hex midpoint"},
        {"0." + std::string(400, '0') + "1e401", "400 zeros after the point, then a 1: 1"},
        {"1" + std::string(400, '0') + "e-400", "400 zeros before the point: 1"},
        {std::string(300, '0') + "1.5", "300 leading zeros"},
        {"0.1", "not a binary fraction"},
        {"-0.0", "negative zero"},
    };
    return numerals;
}

std::vector<Numeral> conformance_numerals()
{
    std::vector<Numeral> numerals = corner_numerals();
    for (double base : midpoint_bases())
        add_midpoint_numerals(base, numerals);
    return numerals;
}

std::string bits_text(double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    char text[17];
    snprintf(text, sizeof text, "%016llx", (unsigned long long)bits);
    return text;
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string shortened(const std::string &text)
{
    return text.size() <= 90 ? text : text.substr(0, 60) + "...(" + std::to_string(text.size()) + " characters)";
}

// The value of a numeral rounded first to 64 bits and then to binary64.
double rounded_twice(const std::string &numeral)
{
    mpfr_t value;
    mpfr_init2(value, 64);
    mpfr_strtofr(value, numeral.c_str(), nullptr, 0, MPFR_RNDN);
    double result = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(value);
    return result;
}

bool is_hex(const std::string &numeral)
{
    return numeral.find_first_of("xX") != std::string::npos;
}

// What reader_probe must print for a numeral. glibc, musl and the UCRT round
// correctly. Of the two Windows readers that a build takes only on request,
// msvcrt reads the 0 of a hexadecimal numeral and stops at the x, and MinGW's
// own rounds to 64 bits first.
std::string expected_line(const std::string &libc, const std::string &numeral)
{
    if (libc == "msvcrt" && is_hex(numeral)) {
        bool negative = numeral[0] == '-';
        return bits_text(negative ? -0.0 : 0.0) + " and " + std::to_string(numeral.size() - (negative ? 2 : 1)) +
               " characters unread";
    }
    if (libc == "mingw")
        return bits_text(rounded_twice(numeral));
    return bits_text(oracle_binary64(numeral));
}

} // namespace

TEST(ReaderConformance, EveryNumeralReadsAsItsCLibraryShould)
{
    std::string probe = companion_path("reader_probe");
    if (probe.empty())
        GTEST_SKIP() << "no reader_probe beside this checker";
    std::vector<Numeral> numerals = conformance_numerals();
    std::vector<std::string> texts;
    for (const Numeral &numeral : numerals)
        texts.push_back(numeral.text);
    CheckerRun run;
    run.input = join(texts);
    run.timeout_ms = 600000;
    CheckerResult result = run_program(probe, run);
    ASSERT_TRUE(result.exited && result.exit_status == 0 && result.err.empty())
        << "reader_probe did not finish cleanly: exit status " << result.exit_status << ", stderr " << result.err;
    std::vector<std::string> read = lines_of(result.out);
    ASSERT_EQ(read.size(), numerals.size()) << "one line per numeral";
    const std::string libc = checker_libc();
    size_t unexpected = 0, decimal = 0, decimal_right = 0, hexadecimal = 0, hexadecimal_right = 0;
    for (size_t i = 0; i < numerals.size(); i++) {
        const std::string &text = numerals[i].text;
        double correct = oracle_binary64(text);
        std::string expected = expected_line(libc, text);
        bool right = read[i] == bits_text(correct);
        (is_hex(text) ? hexadecimal : decimal)++;
        (is_hex(text) ? hexadecimal_right : decimal_right) += right;
        if (read[i] != expected && ++unexpected <= 20)
            ADD_FAILURE() << "\"" << shortened(text) << "\" (" << numerals[i].why << "): read as " << read[i]
                          << ", expected of " << libc << " " << expected << ", correctly rounded "
                          << bits_text(correct) << " = " << hex(correct);
    }
    EXPECT_EQ(unexpected, 0u) << "numerals of " << numerals.size() << " not read as " << libc << " reads them";
    std::cout << "reader conformance (" << libc << "): correctly rounded " << decimal_right << " of " << decimal
              << " decimal and " << hexadecimal_right << " of " << hexadecimal << " hexadecimal numerals\n";
}

// The checker itself at the bound: the midpoint between the last accepted
// value and the first rejected one, and a hair either side of it, at several
// positions on both sides. A reader off by one ulp there flips the verdict.
TEST(ReaderConformance, MidpointsAtTheBoundGiveTheOraclesVerdict)
{
    const std::vector<double> &references = reference_values();
    for (size_t position : {0, 1, 2, 3, 57, 115, 199}) {
        double r = references[position];
        for (int direction : {-1, +1}) {
            double edge = oracle_farthest_accepted(r, direction);
            std::vector<Numeral> numerals;
            add_midpoint_numerals(direction > 0 ? edge : neighbour(edge, -1), numerals);
            for (const Numeral &numeral : numerals) {
                std::vector<std::string> tokens = references_with(position, numeral.text);
                std::string expected = oracle_verdict(tokens, references);
                EXPECT_TRUE(gives(run_checker(join(tokens)), expected))
                    << "position " << position << ", \"" << shortened(numeral.text) << "\" (" << numeral.why << ")";
            }
        }
    }
}

// The three inputs that tell a reader which rounds twice (first to 64 bits,
// then to 53) from a correctly rounded one.
TEST(ReaderConformance, DoubleRoundingInputs)
{
    const struct {
        size_t position;
        const char *numeral;
        const char *verdict;
    } cases[] = {
        {0, "7.07107781186999961877911492769133161573336110450327396392822265625e-1", "WA"},
        {1, "1.00000100000000002872855946189911691135421278886497020721435546875e+0", "AC"},
        {3, "2.8284299503448846339597366750240325927734375e+9", "AC"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> tokens = references_with(c.position, c.numeral);
        ASSERT_EQ(oracle_verdict(tokens, reference_values()), c.verdict) << c.numeral;
        EXPECT_TRUE(gives(run_checker(join(tokens)), c.verdict)) << "position " << c.position << ": " << c.numeral;
    }
}
