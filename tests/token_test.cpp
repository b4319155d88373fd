#include "checker_process.h"
#include "oracle.h"
#include "reference_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A token for a position, made from that position's reference numeral.
using TokenMaker = std::string (*)(const std::string &reference);

struct TokenCase {
    const char *name;
    TokenMaker token;
    const char *verdict;
};

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), ::toupper);
    return text;
}

std::string with_comma(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Verdicts that hold at positions 0, 100 and 199: their references are positive
// and farther from zero than their bounds.
const TokenCase anywhere_cases[] = {
    {"nan", [](const std::string &) -> std::string { return "nan"; }, "WA"},
    {"NAN", [](const std::string &) -> std::string { return "NAN"; }, "WA"},
    {"-nan", [](const std::string &) -> std::string { return "-nan"; }, "WA"},
    {"+NaN", [](const std::string &) -> std::string { return "+NaN"; }, "WA"},
    {"nan(123)", [](const std::string &) -> std::string { return "nan(123)"; }, "WA"},
    {"nan()", [](const std::string &) -> std::string { return "nan()"; }, "WA"},
    {"inf", [](const std::string &) -> std::string { return "inf"; }, "WA"},
    {"-INF", [](const std::string &) -> std::string { return "-INF"; }, "WA"},
    {"+Inf", [](const std::string &) -> std::string { return "+Inf"; }, "WA"},
    {"infinity", [](const std::string &) -> std::string { return "infinity"; }, "WA"},
    {"-Infinity", [](const std::string &) -> std::string { return "-Infinity"; }, "WA"},
    {"INFINITY", [](const std::string &) -> std::string { return "INFINITY"; }, "WA"},
    {"a word", [](const std::string &) -> std::string { return "answer"; }, "WA"},
    {"a letter before the numeral", [](const std::string &r) { return "x" + r; }, "WA"},
    {"a lone minus", [](const std::string &) -> std::string { return "-"; }, "WA"},
    {"a lone plus", [](const std::string &) -> std::string { return "+"; }, "WA"},
    {"a lone point", [](const std::string &) -> std::string { return "."; }, "WA"},
    {"a signed point", [](const std::string &) -> std::string { return "-."; }, "WA"},
    {"two signs", [](const std::string &r) { return "+-" + r; }, "WA"},
    {"a comma", [](const std::string &) -> std::string { return ","; }, "WA"},
    {"a comma before the numeral", [](const std::string &r) { return "," + r; }, "WA"},
    {"a decimal comma", [](const std::string &r) { return with_comma(r); }, "WA"},
    {"an exponent alone", [](const std::string &) -> std::string { return "e5"; }, "WA"},
    {"overflow to +inf", [](const std::string &) -> std::string { return "1e309"; }, "WA"},
    {"overflow to -inf", [](const std::string &) -> std::string { return "-1e309"; }, "WA"},
    {"a huge exponent", [](const std::string &) -> std::string { return "1e99999999999"; }, "WA"},
    {"400 digits", [](const std::string &) { return "1" + std::string(400, '0'); }, "WA"},
    {"the reference in hex", [](const std::string &r) { return hex(oracle_binary64(r)); }, "AC"},
    {"the reference in upper-case hex", [](const std::string &r) { return upper(hex(oracle_binary64(r))); },
     "AC"},
    {"a hex float that is not the reference", [](const std::string &) -> std::string { return "0x1p0"; },
     "WA"},
    {"a leading plus", [](const std::string &r) { return "+" + r; }, "AC"},
    {"leading zeros", [](const std::string &r) { return "000" + r; }, "AC"},
    {"a leading plus and zeros", [](const std::string &r) { return "+000" + r; }, "AC"},
    {"trailing zeros", [](const std::string &r) { return r + "00000"; }, "AC"},
    {"exponent form", [](const std::string &r) { return r + "e0"; }, "AC"},
    {"signed exponent form", [](const std::string &r) { return r + "E+000"; }, "AC"},
    {"the sign changed", [](const std::string &r) { return "-" + r; }, "WA"},
    {"zero", [](const std::string &) -> std::string { return "0"; }, "WA"},
    {"negative zero", [](const std::string &) -> std::string { return "-0.0"; }, "WA"},
    {"the smallest subnormal", [](const std::string &) -> std::string { return "4.9406564584124654e-324"; },
     "WA"},
    {"a negative subnormal", [](const std::string &) -> std::string { return "-0x1p-1074"; }, "WA"},
    {"underflow to zero", [](const std::string &) -> std::string { return "1e-400"; }, "WA"},
};

// Position 2 has the reference 3.54e-10 and the absolute bound 1e-6, so zero,
// negative zero and every subnormal are accepted there.
const TokenCase near_zero_cases[] = {
    {"zero", [](const std::string &) -> std::string { return "0"; }, "AC"},
    {"negative zero", [](const std::string &) -> std::string { return "-0"; }, "AC"},
    {"plus zero in exponent form", [](const std::string &) -> std::string { return "+0e-10"; }, "AC"},
    {"the smallest subnormal", [](const std::string &) -> std::string { return "4.9406564584124654e-324"; },
     "AC"},
    {"the largest subnormal, negative",
     [](const std::string &) -> std::string { return "-2.2250738585072009e-308"; }, "AC"},
    {"a hex subnormal", [](const std::string &) -> std::string { return "0x0.0000000000001p-1022"; }, "AC"},
    {"underflow to zero", [](const std::string &) -> std::string { return "-1e-400"; }, "AC"},
    {"nan", [](const std::string &) -> std::string { return "nan"; }, "WA"},
    {"inf", [](const std::string &) -> std::string { return "inf"; }, "WA"},
    {"a lone point", [](const std::string &) -> std::string { return "."; }, "WA"},
};

void expect_at(size_t position, const TokenCase &c)
{
    std::string token = c.token(reference_numerals()[position]);
    EXPECT_TRUE(gives(run_checker(join(references_with(position, token))), c.verdict))
        << c.name << ": \"" << token << "\" at position " << position;
}

} // namespace

TEST(Tokens, AtTheFirstAMiddleAndTheLastPosition)
{
    for (size_t position : {(size_t)0, (size_t)100, (size_t)199})
        for (const TokenCase &c : anywhere_cases)
            expect_at(position, c);
}

TEST(Tokens, NearZeroAtTheSmallestReference)
{
    for (const TokenCase &c : near_zero_cases)
        expect_at(2, c);
}

// After the 200th value nothing is read, so no token there can change "AC";
// before it every bad token ends the run with "WA" even if correct values
// follow.
TEST(Tokens, OnlyTheFirst200ValuesAreRead)
{
    for (const TokenCase &c : anywhere_cases)
        EXPECT_TRUE(gives(run_checker(join(reference_numerals()) + c.token("1.5") + "\n"), "AC"))
            << c.name << " after the last value";
}
