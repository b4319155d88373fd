// SPJ-explain --all (every value, not only up to the decision) and --svg (the
// error profile as a picture).
#include "checker_process.h"
#include "companions.h"
#include "oracle.h"
#include "reference_values.h"
#include "report_oracle.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> references_from(size_t position)
{
    const std::vector<std::string> &all = reference_numerals();
    return std::vector<std::string>(all.begin() + (long)position, all.end());
}

std::vector<std::string> tokens_of(const std::string &text)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t\n\r\v\f", at)) != std::string::npos) {
        size_t end = text.find_first_of(" \t\n\r\v\f", at);
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

CheckerResult run_all(const CheckerRun &run, const std::vector<std::string> &extra = {})
{
    CheckerRun all = run;
    all.args = {"--all"};
    all.args.insert(all.args.end(), extra.begin(), extra.end());
    return run_explain(all);
}

// The inputs of the table, each with the checker's own verdict.
struct TableCase {
    const char *name;
    std::vector<std::string> tokens;
};

std::vector<TableCase> table_cases()
{
    const std::vector<double> &r = reference_values();
    std::vector<std::string> both_bounds = reference_numerals();
    both_bounds[1] = "0.999999";
    both_bounds[150] = decimal17(neighbour(oracle_farthest_accepted(r[150], +1), +1));
    both_bounds[160] = "nan";
    std::vector<std::string> bad_token = reference_numerals();
    bad_token[50] = "abc";
    bad_token[20] = "20";
    std::vector<std::string> shortened = reference_numerals();
    shortened.resize(150);
    shortened[149] = "1e999";
    // A token that the reader takes in part before it fails: reading on past
    // it would find the next value.
    std::vector<std::string> partly_read = bad_token;
    partly_read[50] = "-";
    // The same before any value is rejected, then seven more valid values:
    // two values read, not nine.
    std::vector<std::string> sign_early = reference_numerals();
    sign_early.resize(10);
    sign_early[2] = "-";
    // Errors of exactly 2^-21 against the same absolute bound: the first is
    // named.
    std::vector<std::string> tie = reference_numerals();
    tie[0] = hex(r[0] + 0x1p-21);
    tie[1] = hex(1 + 0x1p-21);
    // The table's token column holds 24 bytes; a longer token is shortened.
    std::vector<std::string> wide = reference_numerals();
    wide[0] = "0.7071067811870000000000";
    wide[1] = "1.00000000000000000000000";
    std::vector<TableCase> cases = {
        {"all correct", reference_numerals()},
        {"one value off", tokens_of(read_file(SPJ_EXAMPLES_DIR "/rejected.txt"))},
        {"a value off on each bound kind, and a NaN", both_bounds},
        {"values shifted by one", references_from(1)},
        {"precision lost everywhere", tokens_of(read_file(SPJ_EXAMPLES_DIR "/single-precision.txt"))},
        {"a bad token at position 50", bad_token},
        {"150 values then the end of the input", shortened},
        {"the tightest accepted value", tokens_of(read_file(SPJ_EXAMPLES_DIR "/accepted-near-bound.txt"))},
        {"a sign alone after a rejected value", partly_read},
        {"a sign alone after two values, then seven more", sign_early},
        {"two values tie for the tightest", tie},
        {"tokens of 24 and 25 bytes", wide},
    };
    // glibc reads "1e" as 1; musl fails on it, having taken both bytes.
    if (checker_libc() != "glibc") {
        std::vector<std::string> exponent = bad_token;
        exponent[50] = "1e";
        cases.push_back({"an exponent marker without digits after a rejected value", exponent});
    }
    return cases;
}

} // namespace

// Every row, the summary and the verdict against the oracle; the last line is
// the checker's own verdict on the same input.
TEST(ExplainAll, ReportsEveryValue)
{
    for (const TableCase &c : table_cases()) {
        CheckerRun run;
        run.input = join(c.tokens);
        CheckerResult checker = run_checker(run);
        CheckerResult result = run_all(run);
        EXPECT_TRUE(result.exited && result.exit_status == 0 && result.err.empty()) << c.name;
        EXPECT_EQ(result.out, expected_table(c.tokens)) << c.name;
        EXPECT_EQ(last_line(result.out) + "\n", checker.out) << c.name << ": not the checker's verdict";
    }
}

// Reading stops at value 200 even when more keeps coming.
TEST(ExplainAll, ReadsNoFurtherThanValue200)
{
    CheckerRun run;
    run.input = read_file(SPJ_EXAMPLES_DIR "/rejected.txt");
    run.endless_tail = "1.5 2.5 3.5\n";
    run.timeout_ms = 20000;
    CheckerResult result = run_all(run);
    EXPECT_TRUE(result.exited && result.exit_status == 0 && result.err.empty()) << result.err;
    EXPECT_EQ(result.out, expected_table(tokens_of(read_file(SPJ_EXAMPLES_DIR "/rejected.txt"))));
}

TEST(ExplainAll, UsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    const Case cases[] = {
        {{"--al"}, "SPJ-explain: unknown option \"--al\"; see SPJ-explain --help\n"},
        {{"--all", "-x"}, "SPJ-explain: unknown option \"-x\"; see SPJ-explain --help\n"},
        {{"--svg"}, "SPJ-explain: no file name after \"--svg\"; see SPJ-explain --help\n"},
        {{"file.txt"}, "SPJ-explain: unknown option \"file.txt\"; see SPJ-explain --help\n"},
        {{"--svg="}, "SPJ-explain: unknown option \"--svg=\"; see SPJ-explain --help\n"},
    };
    for (const Case &c : cases) {
        CheckerRun run;
        run.input = read_file(SPJ_EXAMPLES_DIR "/accepted.txt");
        run.args = c.args;
        CheckerResult result = run_explain(run);
        EXPECT_TRUE(result.exited && result.exit_status == 2 && result.out.empty()) << c.args[0];
        EXPECT_EQ(result.err, c.message);
    }
    // A picture that cannot be written: a message, status 2, and still the
    // report and its verdict.
    CheckerRun run;
    run.input = read_file(SPJ_EXAMPLES_DIR "/rejected.txt");
    run.args = {"--svg", "/nonexistent/profile.svg"};
    CheckerResult result = run_explain(run);
    EXPECT_TRUE(result.exited && result.exit_status == 2) << result.exit_status;
    EXPECT_EQ(result.err, "SPJ-explain: cannot write the picture to \"/nonexistent/profile.svg\": "
                          "No such file or directory\n");
    EXPECT_EQ(last_line(result.out), "WA");

    // A picture cut short, by a full disk or by the file size limit, is not
    // reported as written.
    struct Cut {
        const char *name;
        std::string file;
        unsigned long size_limit;
        const char *reason;
    };
    const Cut cuts[] = {
        {"a full disk", "/dev/full", 0, "No space left on device"},
        {"a file size limit", scratch_files().feedback + "/limited.svg", 2000, "File too large"},
    };
    for (const Cut &cut : cuts) {
        CheckerRun limited;
        limited.input = read_file(SPJ_EXAMPLES_DIR "/rejected.txt");
        limited.args = {"--svg", cut.file};
        limited.file_size_limit = cut.size_limit;
        CheckerResult cut_short = run_explain(limited);
        EXPECT_TRUE(cut_short.exited && cut_short.exit_status == 2)
            << cut.name << ": exit status " << cut_short.exit_status << ", signal " << cut_short.signal;
        EXPECT_EQ(cut_short.err, "SPJ-explain: cannot write the picture to \"" + cut.file + "\": " + cut.reason + "\n")
            << cut.name;
        EXPECT_EQ(last_line(cut_short.out), "WA") << cut.name;
    }
}

namespace {

std::string scratch_name(const std::string &name)
{
    return scratch_files().feedback + "/" + name;
}

// Pixels near a colour in a binary PPM image, from row `top` down: the plot,
// without the legend above it.
size_t pixels_near(const std::string &ppm, int red, int green, int blue, long top)
{
    // Header: P6, width, height, maximum, each after white space.
    std::vector<long> fields;
    size_t at = 2;
    while (fields.size() < 3) {
        at = ppm.find_first_of("0123456789", at);
        size_t end = ppm.find_first_not_of("0123456789", at);
        fields.push_back(atol(ppm.substr(at, end - at).c_str()));
        at = end;
    }
    size_t count = 0, first = at + 1 + (size_t)(top * fields[0] * 3);
    for (size_t p = first; p + 2 < ppm.size(); p += 3)
        if (abs((unsigned char)ppm[p] - red) < 10 && abs((unsigned char)ppm[p + 1] - green) < 10 &&
            abs((unsigned char)ppm[p + 2] - blue) < 10)
            count++;
    return count;
}

} // namespace

// The picture is well-formed XML with one mark per value read, of the class
// the oracle gives it, and a real renderer draws those marks.
TEST(ExplainSvg, DrawsOneMarkPerValueRead)
{
    if (!have_program("xmllint") || !have_program("rsvg-convert") || !have_program("pngtopnm"))
        GTEST_SKIP() << "needs xmllint, rsvg-convert and pngtopnm (Debian: libxml2-utils, librsvg2-bin, netpbm)";
    const std::string svg = scratch_name("profile.svg"), png = scratch_name("profile.png");
    for (const TableCase &c : table_cases())
        for (bool all : {false, true}) {
            std::string name = std::string(c.name) + (all ? ", --all" : "");
            unlink(svg.c_str());
            CheckerRun run;
            run.input = join(c.tokens);
            run.args = {"--svg", svg};
            if (all)
                run.args.push_back("--all");
            CheckerResult result = run_explain(run);
            ASSERT_TRUE(result.exited && result.exit_status == 0 && result.err.empty()) << name << ": " << result.err;
            int status;
            std::string lint = capture("xmllint --noout '" + svg + "' 2>&1", &status);
            EXPECT_EQ(status, 0) << name << ": not well-formed XML: " << lint;

            // The oracle's rows: up to the decision, or without --all up to it.
            std::string text = read_file(svg);
            std::regex mark("<circle class=\"(accepted|rejected)\" id=\"value-([0-9]+)\"");
            std::vector<std::string> classes;
            for (std::sregex_iterator m(text.begin(), text.end(), mark), end; m != end; ++m) {
                EXPECT_EQ((size_t)std::stoul((*m)[2]), classes.size()) << name << ": marks out of order";
                classes.push_back((*m)[1]);
            }
            std::vector<std::string> expected;
            for (size_t p = 0; p < c.tokens.size() && p < 200 && oracle_reads(c.tokens[p]); p++) {
                bool accepted = oracle_accepts(oracle_binary64(c.tokens[p]), reference_values()[p]);
                expected.push_back(accepted ? "accepted" : "rejected");
                if (!accepted && !all)
                    break;
            }
            EXPECT_EQ(classes, expected) << name;
            // The subtitle counts the values read: none past the deciding token.
            std::string read = ">" + std::to_string(expected.size()) + (expected.size() == 1 ? " value" : " values") +
                               " read<";
            EXPECT_NE(text.find(read), std::string::npos) << name << ": no \"" << read << "\"";

            capture("rsvg-convert -o '" + png + "' '" + svg + "' 2>&1", &status);
            ASSERT_EQ(status, 0) << name << ": rsvg-convert failed";
            std::string ppm = capture("pngtopnm '" + png + "' 2>/dev/null", &status);
            ASSERT_TRUE(status == 0 && ppm.rfind("P6", 0) == 0) << name << ": pngtopnm failed";
            bool any_accepted = std::find(expected.begin(), expected.end(), "accepted") != expected.end();
            bool any_rejected = std::find(expected.begin(), expected.end(), "rejected") != expected.end();
            // The marks' fills, below the legend.
            EXPECT_EQ(pixels_near(ppm, 0x24, 0x71, 0xa3, 70) > 0, any_accepted) << name << ": accepted marks";
            EXPECT_EQ(pixels_near(ppm, 0xe7, 0x4c, 0x3c, 70) > 0, any_rejected) << name << ": rejected marks";
        }
}

// The picture in the README is the one this build draws.
TEST(ExplainSvg, TheBundledPictureIsCurrent)
{
    const std::string svg = scratch_name("single-precision.svg");
    CheckerRun run;
    run.input = read_file(SPJ_EXAMPLES_DIR "/single-precision.txt");
    run.args = {"--all", "--svg", svg};
    CheckerResult result = run_explain(run);
    ASSERT_TRUE(result.exited && result.exit_status == 0) << result.err;
    EXPECT_TRUE(read_file(svg) == read_file(SPJ_EXAMPLES_DIR "/single-precision.svg"))
        << "examples/single-precision.svg is out of date: build/SPJ-explain --all --svg "
           "examples/single-precision.svg < examples/single-precision.txt";
}

// "--svg -" writes the picture to standard output, as the convention is,
// and the report to standard error, each whole: no file named "-". A
// standard output that does not take the picture is an error said after
// the report, exit status 2.
TEST(ExplainSvg, ADashIsStandardOutput)
{
    const std::string rejected = read_file(SPJ_EXAMPLES_DIR "/rejected.txt");
    const std::string single = read_file(SPJ_EXAMPLES_DIR "/single-precision.txt");
    const std::string report =
        expected_out_of_tolerance(3, "\"2828430021.9177628\"", oracle_binary64("2828430021.9177628"));
    const std::string table = expected_table(tokens_of(single));
    const std::string cannot = "SPJ-explain: cannot write to standard output: ";
    const std::string dash_file = scratch_name("-");
    struct Case {
        const char *name;
        std::vector<std::string> args;
        std::string input;
        const char *stdout_path;  // "" captures it; "closed" closes it
        int status;
        std::string err;
        const char *picture;  // the file standard output must equal, null for none
    };
    const Case cases[] = {
        {"--all --svg -", {"--all", "--svg", "-"}, single, "", 0, table, SPJ_EXAMPLES_DIR "/single-precision.svg"},
        {"--svg=- --all", {"--svg=-", "--all"}, single, "", 0, table, SPJ_EXAMPLES_DIR "/single-precision.svg"},
        {"--svg - on a full disk", {"--svg", "-"}, rejected, "/dev/full", 2,
         report + cannot + "No space left on device\n", nullptr},
        {"--svg - with standard output closed", {"--svg", "-"}, rejected, "closed", 2,
         report + cannot + "Bad file descriptor\n", nullptr},
        // A file named "-" is written as any other, by a path with a folder.
        {"--svg FOLDER/-", {"--all", "--svg", dash_file}, single, "", 0, "", nullptr},
    };
    for (const Case &c : cases) {
        unlink("-");
        unlink(dash_file.c_str());
        CheckerRun run;
        run.input = c.input;
        run.args = c.args;
        run.close_stdout = std::string(c.stdout_path) == "closed";
        run.stdout_path = run.close_stdout ? "" : c.stdout_path;
        CheckerResult result = run_explain(run);
        EXPECT_TRUE(result.exited && result.exit_status == c.status) << c.name << ": exit status " << result.exit_status;
        EXPECT_EQ(result.err, c.err) << c.name;
        if (c.picture) {
            EXPECT_TRUE(result.out == read_file(c.picture)) << c.name << ": standard output is not the picture";
        }
        struct stat status;
        EXPECT_NE(stat("-", &status), 0) << c.name << ": a file named \"-\" was written";
        if (c.args.back() == dash_file) {
            EXPECT_EQ(result.out, table) << c.name;
            EXPECT_TRUE(read_file(dash_file) == read_file(SPJ_EXAMPLES_DIR "/single-precision.svg")) << c.name;
        }
    }
}
