#include "checker_process.h"
#include "reference_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> first(size_t count)
{
    const std::vector<std::string> &all = reference_numerals();
    return std::vector<std::string>(all.begin(), all.begin() + (long)count);
}

std::vector<std::string> from(size_t position)
{
    const std::vector<std::string> &all = reference_numerals();
    return std::vector<std::string>(all.begin() + (long)position, all.end());
}

// The reference numerals with a separator chosen per gap.
std::string joined_by(const std::function<std::string(size_t)> &separator)
{
    std::string text;
    for (size_t i = 0; i < reference_numerals().size(); i++)
        text += reference_numerals()[i] + separator(i);
    return text;
}

struct LayoutCase {
    const char *name;
    std::string input;
    const char *verdict;
};

} // namespace

TEST(Layout, WhiteSpaceAndWhatFollowsTheValues)
{
    const std::string all = join(reference_numerals());
    std::string last_glued = all;
    last_glued.back() = 'x';  // "...59414.39704236783x": the numeral ends at the letter
    const LayoutCase cases[] = {
        {"one value per line", all, "AC"},
        {"all on one line", join(reference_numerals(), " "), "AC"},
        {"no line break after the last value", join(first(199)) + reference_numerals()[199], "AC"},
        {"tabs and CRLF", joined_by([](size_t i) { return i % 2 ? "\t" : "\r\n"; }), "AC"},
        {"vertical tab, form feed, runs of blanks",
         joined_by([](size_t i) { return i % 3 == 0 ? "\v" : i % 3 == 1 ? "\f" : "   \n\n  "; }),
         "AC"},
        {"white space before the first value", " \n\t\r\n" + all, "AC"},
        {"more numbers after the 200th", all + "1 2 3\n4.5\n", "AC"},
        {"text after the 200th", all + "the end\n", "AC"},
        {"garbage after the 200th", all + "nan inf ,,,\x01\xff", "AC"},
        {"last value glued to letters", last_glued + "yz", "AC"},
        {"a value glued to letters before the 200th",
         join(first(4)) + reference_numerals()[4] + "x " + join(from(5)), "WA"},
        {"a comma between two values", join(first(1), ",") + join(from(1)), "WA"},
        {"a comma after every value", join(reference_numerals(), ",\n"), "WA"},
        {"199 values", join(first(199)), "WA"},
        {"empty input", "", "WA"},
        {"blank input", " \n\t\r\n  \n", "WA"},
        {"wrong value at position 0, then the 199 correct ones",
         "0.5\n" + join(from(1)), "WA"},
        {"values shifted by one: the first is missing", join(from(1)), "WA"},
        {"values shifted by one: an extra value in front", "0.707106781187\n" + all, "WA"},
        {"a sign right after a value starts the next one", join(first(1), "") + "+" + join(from(1)),
         "AC"},
    };
    for (const LayoutCase &c : cases)
        EXPECT_TRUE(gives(run_checker(c.input), c.verdict)) << c.name;
}

TEST(Layout, BundledExamples)
{
    EXPECT_TRUE(gives(run_checker(read_file(SPJ_EXAMPLES_DIR "/accepted.txt")), "AC"));
    EXPECT_TRUE(gives(run_checker(read_file(SPJ_EXAMPLES_DIR "/accepted-near-bound.txt")), "AC"));
    EXPECT_TRUE(gives(run_checker(read_file(SPJ_EXAMPLES_DIR "/rejected.txt")), "WA"));
}
