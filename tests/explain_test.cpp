#include "checker_process.h"
#include "oracle.h"
#include "reference_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string first(size_t count)
{
    std::vector<std::string> tokens = reference_numerals();
    tokens.resize(count);
    return join(tokens);
}

// The companion's report must end with the verdict line and contain each
// piece; every run goes through run_explain, so stderr and the exit status
// are checked as for the checker.
void expect_report(const std::string &name, const CheckerRun &run, const std::vector<std::string> &pieces,
                   const std::string &verdict)
{
    CheckerResult result = run_explain(run);
    EXPECT_TRUE(result.exited && result.exit_status == 0 && result.err.empty()) << name;
    std::string ending = "\n" + verdict + "\n";
    EXPECT_TRUE(result.out.size() >= ending.size() &&
                result.out.compare(result.out.size() - ending.size(), ending.size(), ending) == 0)
        << name << ": the report does not end with " << verdict << ":\n" << result.out;
    for (const std::string &piece : pieces)
        EXPECT_NE(result.out.find(piece), std::string::npos)
            << name << ": no \"" << piece << "\" in the report:\n" << result.out;
}

void expect_report(const std::string &name, const std::string &input, const std::vector<std::string> &pieces,
                   const std::string &verdict)
{
    CheckerRun run;
    run.input = input;
    expect_report(name, run, pieces, verdict);
}

} // namespace

TEST(Explain, ReportsEachKindOfFailure)
{
    // Position 7 just past its upper bound, as the oracle draws it.
    double past_bound = neighbour(oracle_farthest_accepted(reference_values()[7], +1), +1);
    expect_report("relative bound", read_file(SPJ_EXAMPLES_DIR "/rejected.txt"),
                  {"value 4 of 200 (position 3)", "\"2828430021.9177628\"", "out of tolerance",
                   "reference  2828427121.9177628", "relative"},
                  "WA");
    expect_report("one ulp past a relative bound", join(references_with(7, decimal17(past_bound))),
                  {"value 8 of 200 (position 7)", "\"" + decimal17(past_bound) + "\"", hex(past_bound), "relative"},
                  "WA");
    expect_report("absolute bound", join(references_with(1, "0.999999")),
                  {"value 2 of 200 (position 1)", "\"0.999999\"", "out of tolerance", "absolute"}, "WA");
    expect_report("too few values", first(199), {"the input ended after 199 values"}, "WA");
    expect_report("no values", " \n", {"the input ended after 0 values"}, "WA");
    expect_report("a word", join(references_with(5, "abc")),
                  {"value 6 of 200 (position 5)", "\"abc\" is not a number"}, "WA");
    expect_report("a word glued to a sign", join(references_with(9, "-x1")),
                  {"(position 9)", "\"-x1\" is not a number"}, "WA");
    expect_report("NaN", join(references_with(0, "nan")), {"(position 0)", "\"nan\" reads as NaN"}, "WA");
    expect_report("infinity", join(references_with(199, "-inf")),
                  {"value 200 of 200 (position 199)", "\"-inf\" reads as minus infinity"}, "WA");
    expect_report("overflow", join(references_with(50, "1e999")),
                  {"(position 50)", "\"1e999\" reads as infinity"}, "WA");
    expect_report("a long numeral, shortened", join(references_with(3, "9" + std::string(999, '0'))),
                  {"(position 3)", "\"9000000000", "...\" (1000 characters)"}, "WA");
    expect_report("a bad token after much white space", join(references_with(5, std::string(3000, ' ') + "abc")),
                  {"(position 5): \"abc\" is not a number"}, "WA");
    expect_report("a numeral after much white space", join(references_with(5, std::string(3000, '\n') + "0.5")),
                  {"(position 5): \"0.5\" is out of tolerance"}, "WA");
    expect_report("a long bad token, shortened", join(references_with(3, std::string(5000, 'z'))),
                  {"(position 3)", "\"zzzzzzzz", "...\"", "is not a number"}, "WA");

    CheckerRun unreadable;
    unreadable.stdin_path = "/";
    expect_report("a directory as standard input", unreadable, {"standard input could not be read"}, "WA");
}

TEST(Explain, ReportsTheTightestAcceptedValue)
{
    expect_report("the reference values", read_file(SPJ_EXAMPLES_DIR "/accepted.txt"),
                  {"AC: all 200 values are within tolerance", "every value equals its reference"}, "AC");
    double at_bound = oracle_farthest_accepted(reference_values()[120], -1);
    expect_report("one value at its bound", join(references_with(120, decimal17(at_bound))),
                  {"tightest   value 121 of 200 (position 120)", "\"" + decimal17(at_bound) + "\"", hex(at_bound),
                   "relative"},
                  "AC");
    expect_report("one value well inside its absolute bound", join(references_with(2, "5e-7")),
                  {"tightest   value 3 of 200 (position 2)", "\"5e-7\"", "absolute"}, "AC");
}

TEST(Explain, TakesHelp)
{
    CheckerRun run;
    run.args = {"--help"};
    CheckerResult result = run_explain(run);
    EXPECT_TRUE(result.exited && result.exit_status == 0 && result.err.empty());
    EXPECT_EQ(result.out.rfind("usage: SPJ-explain", 0), 0u) << result.out;
}
