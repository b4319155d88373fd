#include "checker_process.h"
#include "oracle.h"
#include "reference_values.h"
#include "report_oracle.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string first(size_t count)
{
    std::vector<std::string> tokens = reference_numerals();
    tokens.resize(count);
    return join(tokens);
}

std::string quoted(const std::string &token)
{
    return "\"" + token + "\"";
}

// The companion's whole report, byte for byte; run_explain checks nothing
// itself, so the exit status and standard error are checked here.
void expect_report(const std::string &name, const CheckerRun &run, const std::string &report)
{
    CheckerResult result = run_explain(run);
    EXPECT_TRUE(result.exited && result.exit_status == 0 && result.err.empty())
        << name << ": exit status " << result.exit_status << ", stderr \"" << result.err << "\"";
    EXPECT_EQ(result.out, report) << name;
}

void expect_report(const std::string &name, const std::string &input, const std::string &report)
{
    CheckerRun run;
    run.input = input;
    expect_report(name, run, report);
}

struct ValueCase {
    const char *name;
    size_t position;
    std::string token;
};

} // namespace

// Every number in the report is checked against the oracle: the value read,
// the reference, the error and the bound in decimal and in extended hex, and
// the error as a multiple of the bound.
TEST(Explain, ReportsAValueOutOfTolerance)
{
    const std::vector<double> &r = reference_values();
    const ValueCase cases[] = {
        {"the bundled example", 3, "2828430021.9177628"},
        {"one ulp past a relative bound", 7, decimal17(neighbour(oracle_farthest_accepted(r[7], +1), +1))},
        {"one ulp past a relative bound below", 150, decimal17(neighbour(oracle_farthest_accepted(r[150], -1), -1))},
        {"just past the absolute bound at 1", 1, "0.999999"},
        // Here the bound rounds differently in binary64 and in the extended
        // format, and this value lies between the two.
        {"one ulp past the absolute bound near zero", 2, "0x1.0c87cdada37a5p-20"},
        {"the sign changed", 0, "-0.707106781187"},
        {"zero for a relative bound", 120, "0"},
        {"far away", 199, "1e300"},
        {"a tiny value for the largest reference", 3, "4.9406564584124654e-324"},
        // The decimal exponents where the report turns to exponent form.
        {"an error of 17 integer digits", 3, "5e16"},
        {"an error of 18 integer digits", 3, "5e17"},
        {"an error below 1e-4", 2, "2e-5"},
        {"an error below 1e-5", 2, "2e-6"},
    };
    for (const ValueCase &c : cases)
        expect_report(c.name, join(references_with(c.position, c.token)),
                      expected_out_of_tolerance(c.position, quoted(c.token), oracle_binary64(c.token)));
    expect_report("the bundled example file", read_file(SPJ_EXAMPLES_DIR "/rejected.txt"),
                  expected_out_of_tolerance(3, quoted("2828430021.9177628"), 2828430021.9177628));
    expect_report("a numeral after much white space", join(references_with(5, std::string(3000, '\n') + "0.5")),
                  expected_out_of_tolerance(5, quoted("0.5"), 0.5));
}

TEST(Explain, ReportsTheTightestAcceptedValue)
{
    const std::vector<double> &r = reference_values();
    const ValueCase cases[] = {
        {"at its lower bound", 120, decimal17(oracle_farthest_accepted(r[120], -1))},
        {"at its upper bound", 199, decimal17(oracle_farthest_accepted(r[199], +1))},
        {"just inside the absolute bound at 1", 1, "1.000001"},
        {"well inside the absolute bound near zero", 2, "5e-7"},
        {"at the absolute bound near zero, in hex", 2, hex(oracle_farthest_accepted(r[2], +1))},
    };
    for (const ValueCase &c : cases)
        expect_report(c.name, join(references_with(c.position, c.token)),
                      expected_tightest(c.position, quoted(c.token), oracle_binary64(c.token)));
    expect_report("the bundled example file", read_file(SPJ_EXAMPLES_DIR "/accepted-near-bound.txt"),
                  expected_tightest(120, quoted("170533.825"), 170533.825));
    expect_report("the reference values", read_file(SPJ_EXAMPLES_DIR "/accepted.txt"),
                  "AC: all 200 values are within tolerance\n  every value equals its reference\nAC\n");
}

// Of values that use the same share of their bounds the first is named. Both
// errors here are exactly 2^-21 against the same absolute bound.
TEST(Explain, NamesTheFirstOfTwoTightestValues)
{
    double x0 = reference_values()[0] + 0x1p-21, x1 = 1 + 0x1p-21;
    ASSERT_EQ(expected_share(x0, 0, true), expected_share(x1, 1, true));
    std::vector<std::string> tokens = reference_numerals();
    tokens[0] = hex(x0);
    tokens[1] = hex(x1);
    expect_report("a tie at positions 0 and 1", join(tokens), expected_tightest(0, quoted(hex(x0)), x0));
}

TEST(Explain, ReportsEachKindOfFailure)
{
    const std::string long_numeral = "9" + std::string(999, '0');
    const std::string long_word(5000, 'z');
    struct Case {
        const char *name;
        std::string input;
        std::string report;
    };
    const Case cases[] = {
        {"too few values", first(199), "WA: the input ended after 199 values; 200 are needed\nWA\n"},
        {"one value", first(1), "WA: the input ended after 1 value; 200 are needed\nWA\n"},
        {"too few values, the last without a line break", first(198) + reference_numerals()[198],
         "WA: the input ended after 199 values; 200 are needed\nWA\n"},
        {"no values", " \n", "WA: the input ended after 0 values; 200 are needed\nWA\n"},
        {"a word", join(references_with(5, "abc")),
         "WA at value 6 of 200 (position 5): \"abc\" is not a number\nWA\n"},
        {"a word glued to a sign", join(references_with(9, "-x1")),
         "WA at value 10 of 200 (position 9): \"-x1\" is not a number\nWA\n"},
        {"a bad token after much white space", join(references_with(5, std::string(3000, ' ') + "abc")),
         "WA at value 6 of 200 (position 5): \"abc\" is not a number\nWA\n"},
        {"NaN", join(references_with(0, "nan")),
         "WA at value 1 of 200 (position 0): \"nan\" reads as NaN, which is never accepted\nWA\n"},
        {"minus infinity", join(references_with(199, "-inf")),
         "WA at value 200 of 200 (position 199): \"-inf\" reads as minus infinity, which is never accepted\nWA\n"},
        {"overflow", join(references_with(50, "1e999")),
         "WA at value 51 of 200 (position 50): \"1e999\" reads as infinity, which is never accepted\nWA\n"},
        {"a long numeral, shortened", join(references_with(3, long_numeral)),
         "WA at value 4 of 200 (position 3): \"" + long_numeral.substr(0, 48) +
             "...\" (1000 characters) reads as infinity, which is never accepted\nWA\n"},
        {"a long bad token, shortened", join(references_with(3, long_word)),
         "WA at value 4 of 200 (position 3): \"" + long_word.substr(0, 48) + "...\" (and more) is not a number\nWA\n"},
    };
    for (const Case &c : cases)
        expect_report(c.name, c.input, c.report);

    CheckerRun unreadable;
    unreadable.stdin_path = "/";
    expect_report("a directory as standard input", unreadable,
                  "WA: standard input could not be read after 0 values; 200 are needed\nWA\n");
}

// A read that fails is an error, not the end of the input, even when a later
// read would succeed: a socket whose reads time out while the rest of the
// input is late. The checker rejects there, and so must the report.
TEST(Explain, AReadErrorIsNotTheEndOfTheInput)
{
    std::vector<std::string> rest = reference_numerals();
    rest.erase(rest.begin(), rest.begin() + 10);
    CheckerRun run;
    run.input = first(10);
    run.receive_timeout_ms = 300;
    run.late_input = join(rest);
    run.late_input_after_ms = 20000;
    EXPECT_TRUE(gives(run_checker(run), "WA"));
    expect_report("plain", run, "WA: standard input could not be read after 10 values; 200 are needed\nWA\n");
    CheckerRun all = run;
    all.args = {"--all"};
    char header[128];
    snprintf(header, sizeof header, "%8s  %-24s  %-20s  %12s  %s\n", "position", "token", "reference", "error/bound",
             "result");
    std::string rows;
    for (size_t position = 0; position < 10; position++) {
        char row[160];
        snprintf(row, sizeof row, "%8zu  %-24s  %-20s  %12s  %s\n", position, reference_numerals()[position].c_str(),
                 oracle_shortest(reference_values()[position]).c_str(), "0", "accepted");
        rows += row;
    }
    expect_report("--all", all,
                  header + rows + "      10  standard input could not be read after 10 values; 200 are needed\n"
                                  "summary: 10 of 200 values read, 10 accepted, 0 out of tolerance, 190 missing\nWA\n");
}

// A token is quoted as it appeared, with the bytes that would garble a line
// escaped; the white space before it is not part of it.
TEST(Explain, QuotesTokens)
{
    struct Case {
        std::string token;
        const char *quoted;
    };
    const Case cases[] = {
        {"a\\b", "\"a\\\\b\""},
        {"\"x\"", "\"\\\"x\\\"\""},
        {"x\x7f", "\"x\\x7f\""},
        {"\x01" "abc\x1b[0m", "\"\\x01abc\\x1b[0m\""},
        {std::string("a\0b", 3), "\"a\\x00b\""},
        {"\xc3\xa9t\xc3\xa9", "\"\\xc3\\xa9t\\xc3\\xa9\""},
        {"\xff\xfe", "\"\\xff\\xfe\""},
        {"\v\f \t\r\nabc", "\"abc\""},
        {"~}|{`_^]@?>=<;:/.", "\"~}|{`_^]@?>=<;:/.\""},
    };
    for (const Case &c : cases)
        expect_report(c.quoted, join(references_with(5, c.token)),
                      std::string("WA at value 6 of 200 (position 5): ") + c.quoted + " is not a number\nWA\n");
}

TEST(Explain, TakesHelp)
{
    CheckerRun run;
    run.args = {"--help"};
    CheckerResult result = run_explain(run);
    EXPECT_TRUE(result.exited && result.exit_status == 0 && result.err.empty());
    EXPECT_EQ(result.out.rfind("usage: SPJ-explain", 0), 0u) << result.out;
}

// A standard output that does not take the report is an error said on
// standard error, exit status 2; where SIGPIPE keeps its default, a pipe
// whose reader has gone ends the program by the signal, as it ends cat.
TEST(Explain, AReportThatCannotBeWrittenIsAnError)
{
    struct Case {
        const char *name;
        std::function<void(CheckerRun &)> set;
        const char *reason;  // null: ended by SIGPIPE
    };
    const Case cases[] = {
        {"a full disk", [](CheckerRun &r) { r.stdout_path = "/dev/full"; }, "No space left on device"},
        {"a closed standard output", [](CheckerRun &r) { r.close_stdout = true; }, "Bad file descriptor"},
        {"a pipe whose reader has gone, SIGPIPE ignored",
         [](CheckerRun &r) {
             r.stdout_reader_gone = true;
             r.ignore_sigpipe = true;
         },
         "Broken pipe"},
        {"a pipe whose reader has gone", [](CheckerRun &r) { r.stdout_reader_gone = true; }, nullptr},
    };
    for (const Case &c : cases) {
        for (const char *option : {"", "--all", "--help"}) {
            CheckerRun run;
            run.input = read_file(SPJ_EXAMPLES_DIR "/rejected.txt");
            if (*option)
                run.args = {option};
            c.set(run);
            CheckerResult result = run_explain(run);
            if (!c.reason) {
                EXPECT_EQ(result.signal, SIGPIPE) << c.name << " " << option;
                EXPECT_EQ(result.err, "") << c.name << " " << option;
                continue;
            }
            EXPECT_TRUE(result.exited && result.exit_status == 2)
                << c.name << " " << option << ": exit status " << result.exit_status << ", signal " << result.signal;
            EXPECT_EQ(result.err, std::string("SPJ-explain: cannot write to standard output: ") + c.reason + "\n")
                << c.name << " " << option;
        }
    }
}
