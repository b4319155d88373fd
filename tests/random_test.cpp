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

unsigned long environment_number(const char *name, unsigned long fallback)
{
    const char *text = getenv(name);
    return text && *text ? strtoul(text, nullptr, 10) : fallback;
}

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

// A value for this position: mostly within a few ulps inside one of its edges
// or anywhere between them, now and then a few ulps outside.
double pick_value(std::mt19937_64 &random, size_t position)
{
    const Edges &e = edges()[position];
    int side = random() % 2 ? +1 : -1;
    double edge = e.inside[side > 0];
    unsigned ulps = (unsigned)(random() % 4);
    switch (random() % 200) {
    case 0:
        return step(edge, side, 1 + ulps);  // rejected
    case 1:
    case 2:
    case 3:
        return std::uniform_real_distribution<double>(e.inside[0], e.inside[1])(random);
    default:
        return step(edge, -side, ulps);
    }
}

// The value printed in one of many forms; some keep it exactly, some round it.
std::string print_value(std::mt19937_64 &random, double value)
{
    static const char *const formats[] = {"%.17g", "%.25e", "%.30f", "%a",   "%A",
                                          "%.20E", "%.15g", "%.16g", "%.12f"};
    const char *format = formats[random() % (sizeof formats / sizeof formats[0])];
    char digits[512];
    snprintf(digits, sizeof digits, format, fabs(value));
    std::string sign = signbit(value) ? "-" : random() % 4 == 0 ? "+" : "";
    std::string zeros(random() % 4 == 0 ? random() % 5 : 0, '0');
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        zeros.clear();  // "00x1p0" would not be a numeral
    return sign + zeros + digits;
}

std::string pick_separator(std::mt19937_64 &random)
{
    static const char *const separators[] = {"\n", " ", "\t", "\r\n", "  \n\t", "\v", "\f", "\n\n"};
    return separators[random() % (sizeof separators / sizeof separators[0])];
}

} // namespace

// Seeded inputs of numerals near the bounds; the expected verdict is the
// oracle's reading of the very text that the checker is given.
TEST(Random, NumeralsNearTheBoundsInManyForms)
{
    unsigned long seed = environment_number("SPJ_RANDOM_SEED", 1);
    unsigned long inputs = environment_number("SPJ_RANDOM_INPUTS", 1500);
    std::mt19937_64 random(seed);
    int failures = 0;
    for (unsigned long n = 0; n < inputs && failures < 3; n++) {
        std::vector<std::string> tokens;
        std::string input;
        for (size_t position = 0; position < reference_values().size(); position++) {
            tokens.push_back(print_value(random, pick_value(random, position)));
            input += tokens.back() + pick_separator(random);
            if (!oracle_accepts(oracle_binary64(tokens.back()), reference_values()[position]))
                break;
        }
        std::string expected = oracle_verdict(tokens, reference_values());
        CheckerResult result = run_checker(input);
        if (gives(result, expected))
            continue;
        failures++;
        std::string replay;
        for (size_t i = 0; i < tokens.size(); i++)
            replay += "  " + std::to_string(i) + ": " + tokens[i] + " = " +
                      hex(oracle_binary64(tokens[i])) + "\n";
        ADD_FAILURE() << "seed " << seed << ", input " << n << ": " << gives(result, expected).message()
                      << "\ntokens (position: text = value):\n" << replay;
    }
}
