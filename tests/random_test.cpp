#include "checker_process.h"
#include "oracle.h"
#include "reference_values.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Edges {
    double inside[2];  // farthest accepted value below and above the reference
};

const std::vector<Edges> &edges()
{
    static const std::vector<Edges> all = [] {
        std::vector<Edges> result;
        for (double r : reference_values())
            result.push_back({{oracle_farthest_accepted(r, -1), oracle_farthest_accepted(r, +1)}});
        return result;
    }();
    return all;
}

double step(double x, int direction, unsigned count)
{
    while (count-- > 0)
        x = neighbour(x, direction);
    return x;
}

// An accepted value for this position: mostly on one of its edges or a few
// ulps inside it, where an arithmetic that rounds differently decides
// differently, now and then anywhere between the edges.
double inside_value(std::mt19937_64 &random, size_t position)
{
    const Edges &e = edges()[position];
    if (random() % 8 == 0)
        return std::uniform_real_distribution<double>(e.inside[0], e.inside[1])(random);
    int side = random() % 2 ? +1 : -1;
    return step(e.inside[side > 0], -side, (unsigned)(random() % 3));
}

// A rejected value: mostly the first one beyond an edge, or a few ulps
// farther, now and then far.
double outside_value(std::mt19937_64 &random, size_t position)
{
    const Edges &e = edges()[position];
    int side = random() % 2 ? +1 : -1;
    double edge = e.inside[side > 0];
    if (random() % 8 == 0)
        return edge + (edge - reference_values()[position]) * (double)(1 + random() % 1000);
    return step(edge, side, random() % 2 ? 1 : 2 + (unsigned)(random() % 3));
}

// Where the value out of tolerance goes: one time in four at one of the three
// positions with the absolute bound, which a uniform choice would seldom
// reach, else anywhere.
size_t rejected_position(std::mt19937_64 &random)
{
    return random() % 4 == 0 ? random() % 3 : random() % reference_values().size();
}

// Forms that keep every binary64 value exactly, and forms that round it.
const char *const exact_formats[] = {"%.17g", "%.25e", "%.30f", "%a", "%A", "%.20E", "%.40g"};
const char *const rounding_formats[] = {"%.15g", "%.16g", "%.12f", "%.10e"};

template <size_t N>
const char *any_of(std::mt19937_64 &random, const char *const (&formats)[N])
{
    return formats[random() % N];
}

// The value printed in the given form, with an optional plus sign or leading
// zeros.
std::string print_value(std::mt19937_64 &random, double value, const char *format)
{
    char digits[512];
    snprintf(digits, sizeof digits, format, fabs(value));
    std::string sign = signbit(value) ? "-" : random() % 4 == 0 ? "+" : "";
    std::string zeros(random() % 4 == 0 ? random() % 5 : 0, '0');
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        zeros.clear();  // "00x1p0" would not be a numeral
    return sign + zeros + digits;
}

// A numeral for this value that the oracle accepts at this position (or
// rejects, when `accepted` is false): any form, unless a rounding form moved
// it across the edge, then an exact one.
std::string numeral_for(std::mt19937_64 &random, double value, size_t position, bool accepted)
{
    const char *format = random() % 3 == 0 ? any_of(random, rounding_formats) : any_of(random, exact_formats);
    std::string numeral = print_value(random, value, format);
    if (oracle_accepts(oracle_binary64(numeral), reference_values()[position]) == accepted)
        return numeral;
    return print_value(random, value, any_of(random, exact_formats));
}

std::string pick_separator(std::mt19937_64 &random)
{
    static const char *const separators[] = {"\n", " ", "\t", "\r\n", "  \n\t", "\v", "\f", "\n\n"};
    return separators[random() % (sizeof separators / sizeof separators[0])];
}

// All 200 values: every one accepted, or all but one, at a random position.
std::vector<std::string> make_tokens(std::mt19937_64 &random, bool all_accepted)
{
    size_t count = reference_values().size();
    size_t rejected = all_accepted ? count : rejected_position(random);
    std::vector<std::string> tokens;
    for (size_t position = 0; position < count; position++) {
        bool accepted = position != rejected;
        double value = accepted ? inside_value(random, position) : outside_value(random, position);
        tokens.push_back(numeral_for(random, value, position, accepted));
    }
    return tokens;
}

std::string replay(const std::vector<std::string> &tokens)
{
    std::string text;
    for (size_t i = 0; i < tokens.size(); i++)
        text += "  " + std::to_string(i) + ": " + tokens[i] + " = " + hex(oracle_binary64(tokens[i])) + "\n";
    return text;
}

} // namespace

// Seeded inputs of 200 numerals near the bounds in many printed forms. Half
// are meant to be accepted and half to have one value out of tolerance; the
// expected verdict is always the oracle's reading of the very text that the
// checker is given, and the mix of verdicts is checked too, so that the suite
// cannot decay into inputs that all get the same verdict.
TEST(Random, NumeralsNearTheBoundsInManyForms)
{
    unsigned long seed = environment_number("SPJ_RANDOM_SEED", 1);
    unsigned long inputs = environment_number("SPJ_RANDOM_INPUTS", 1000);
    std::mt19937_64 random(seed);
    unsigned long verdicts_ac = 0, verdicts_wa = 0;
    int failures = 0;
    for (unsigned long n = 0; n < inputs && failures < 3; n++) {
        std::vector<std::string> tokens = make_tokens(random, n % 2 == 0);
        std::string input;
        for (const std::string &token : tokens)
            input += token + pick_separator(random);
        std::string expected = oracle_verdict(tokens, reference_values());
        (expected == "AC" ? verdicts_ac : verdicts_wa)++;
        CheckerResult result = run_checker(input);
        if (gives(result, expected))
            continue;
        failures++;
        ADD_FAILURE() << "seed " << seed << ", input " << n << ": " << gives(result, expected).message()
                      << "\ntokens (position: text = value):\n" << replay(tokens);
    }
    if (failures == 0) {
        EXPECT_GE(verdicts_ac * 4, inputs) << verdicts_ac << " of " << inputs << " inputs are to be accepted";
        EXPECT_GE(verdicts_wa * 4, inputs) << verdicts_wa << " of " << inputs << " inputs are to be rejected";
    }
}
