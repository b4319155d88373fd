#include "checker_process.h"
#include "oracle.h"
#include "reference_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A token for a position, written as a pattern: {r} stands for the reference
// numeral at that position, {r,} for it with a decimal comma, {hex} and {HEX}
// for its value as a hex float, {400 zeros} for as many zeros.
struct TokenCase {
    const char *name;
    const char *pattern;
    const char *verdict;
};

std::string replace_all(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string expand(const std::string &pattern, const std::string &reference)
{
    std::string comma = reference, hex_value = hex(oracle_binary64(reference)), upper_hex = hex_value;
    std::replace(comma.begin(), comma.end(), '.', ',');
    std::transform(upper_hex.begin(), upper_hex.end(), upper_hex.begin(), ::toupper);
    std::string token = replace_all(pattern, "{r,}", comma);
    token = replace_all(token, "{r}", reference);
    token = replace_all(token, "{hex}", hex_value);
    token = replace_all(token, "{HEX}", upper_hex);
    return replace_all(token, "{400 zeros}", std::string(400, '0'));
}

// Verdicts that hold at positions 0, 100 and 199: their references are positive
// and farther from zero than their bounds.
const TokenCase anywhere_cases[] = {
    {"nan", "nan", "WA"},
    {"NAN", "NAN", "WA"},
    {"-nan", "-nan", "WA"},
    {"+NaN", "+NaN", "WA"},
    {"nan(123)", "nan(123)", "WA"},
    {"nan()", "nan()", "WA"},
    {"inf", "inf", "WA"},
    {"-INF", "-INF", "WA"},
    {"+Inf", "+Inf", "WA"},
    {"infinity", "infinity", "WA"},
    {"-Infinity", "-Infinity", "WA"},
    {"INFINITY", "INFINITY", "WA"},
    {"a word", "answer", "WA"},
    {"a letter before the numeral", "x{r}", "WA"},
    {"a lone minus", "-", "WA"},
    {"a lone plus", "+", "WA"},
    {"a lone point", ".", "WA"},
    {"a signed point", "-.", "WA"},
    {"two signs", "+-{r}", "WA"},
    {"a comma", ",", "WA"},
    {"a comma before the numeral", ",{r}", "WA"},
    {"a decimal comma", "{r,}", "WA"},
    {"an exponent alone", "e5", "WA"},
    {"overflow to +inf", "1e309", "WA"},
    {"overflow to -inf", "-1e309", "WA"},
    {"a huge exponent", "1e99999999999", "WA"},
    {"400 digits", "1{400 zeros}", "WA"},
    {"the reference in hex", "{hex}", "AC"},
    {"the reference in upper-case hex", "{HEX}", "AC"},
    {"a hex float that is not the reference", "0x1p0", "WA"},
    {"a leading plus", "+{r}", "AC"},
    {"leading zeros", "000{r}", "AC"},
    {"a leading plus and zeros", "+000{r}", "AC"},
    {"trailing zeros", "{r}00000", "AC"},
    {"exponent form", "{r}e0", "AC"},
    {"signed exponent form", "{r}E+000", "AC"},
    {"the sign changed", "-{r}", "WA"},
    {"zero", "0", "WA"},
    {"negative zero", "-0.0", "WA"},
    {"the smallest subnormal", "4.9406564584124654e-324", "WA"},
    {"a negative subnormal", "-0x1p-1074", "WA"},
    {"underflow to zero", "1e-400", "WA"},
};

// Position 2 has the reference 3.54e-10 and the absolute bound 1e-6, so zero,
// negative zero and every subnormal are accepted there.
const TokenCase near_zero_cases[] = {
    {"zero", "0", "AC"},
    {"negative zero", "-0", "AC"},
    {"plus zero in exponent form", "+0e-10", "AC"},
    {"the smallest subnormal", "4.9406564584124654e-324", "AC"},
    {"the largest subnormal, negative", "-2.2250738585072009e-308", "AC"},
    {"a hex subnormal", "0x0.0000000000001p-1022", "AC"},
    {"underflow to zero", "-1e-400", "AC"},
    {"nan", "nan", "WA"},
    {"inf", "inf", "WA"},
    {"a lone point", ".", "WA"},
};

void expect_at(size_t position, const TokenCase &c)
{
    std::string token = expand(c.pattern, reference_numerals()[position]);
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
        EXPECT_TRUE(gives(run_checker(join(reference_numerals()) + expand(c.pattern, "1.5") + "\n"), "AC"))
            << c.name << " after the last value";
}
