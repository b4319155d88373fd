// The bounds report of the kit's input validators, as BAPCtools asks for
// it with --constraints_file PATH: one line a name read with a range,
//   NAME NAME REACHED_LEAST REACHED_MOST LEAST_SEEN MOST_SEEN LEAST MOST
// in the order the names are first read; every expected line below is
// worked out by hand from that rule.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "validator_runs.h"

namespace {

struct ReportCase {
    std::vector<std::string> script;  // the kit validator probe's
    std::string file;
    std::string report;
};

const std::string e30 = "1000000000000000000000000000000";

const ReportCase report_cases[] = {
    // Both ends reached, then neither: a value one inside each end reaches
    // none.
    {{"integer", "1", "5", "line-end", "integer", "1", "5"}, "1\n5", "n n 1 1 1 5 1 5\n"},
    {{"integer", "1", "5", "line-end", "integer", "1", "5"}, "2\n4", "n n 0 0 2 4 1 5\n"},
    {{"integer", "1", "5"}, "5", "n n 0 1 5 5 1 5\n"},
    {{"integer", "-9223372036854775808", "9223372036854775807"}, "-9223372036854775808",
     "n n 1 0 -9223372036854775808 -9223372036854775808 -9223372036854775808 9223372036854775807\n"},
    // Decimals by value, written out in full: -1.50 is the least, -1.5.
    {{"decimal", "-1.5", "2.25", "2"}, "-1.50", "x x 1 0 -1.5 -1.5 -1.5 2.25\n"},
    {{"decimal", "-1.5", "2.25", "2"}, "2.24", "x x 0 0 2.24 2.24 -1.5 2.25\n"},
    {{"decimal", "-0.000001", "1e12", "6"}, "0.000001", "x x 0 0 0.000001 0.000001 -0.000001 1000000000000\n"},
    {{"big", "-1e30", "1e30"}, "-" + e30, "b b 1 0 -" + e30 + " -" + e30 + " -" + e30 + " " + e30 + "\n"},
    {{"big", "-1e30", "1e30"}, std::string(30, '9'),
     "b b 0 0 " + std::string(30, '9') + " " + std::string(30, '9') + " -" + e30 + " " + e30 + "\n"},
    // Lengths of tokens, lines and sentences, under NAME.length.
    {{"tokens", "3", "1", "3", "lowercase"}, "a bcd ef\n", "a.length a.length 1 1 1 3 1 3\n"},
    {{"tokens", "3", "1", "3", "lowercase"}, "ab ab ab\n", "a.length a.length 0 0 2 2 1 3\n"},
    {{"token", "1", "10", "lowercase"}, "abcdefghij", "s.length s.length 0 1 10 10 1 10\n"},
    {{"line", "0", "4", "=.#"}, "\n", "row.length row.length 1 0 0 0 0 4\n"},
    {{"line", "0", "4", "=.#"}, "####\n", "row.length row.length 0 1 4 4 0 4\n"},
    {{"sentence", "1", "11", "lowercase"}, "the cat sat\n", "text.length text.length 0 1 11 11 1 11\n"},
    // A list's values all count under the list's name.
    {{"integers", "3", "-7", "7"}, "-7 0 7\n", "a a 1 1 -7 7 -7 7\n"},
    {{"decimals", "2", "0", "1", "3"}, "0.5 0.250\n", "a a 0 0 0.25 0.5 0 1\n"},
    // Names in the order of their first read; a name read with two ranges
    // has the widest, and reaches an end only where a value meets its own
    // read's: 3 is the least of the second read, but was read by the first.
    {{"name", "m", "integer", "1", "9", "space", "name", "k", "integer", "1", "5", "space", "name", "m", "integer", "3",
      "7", "line-end"},
     "3 2 7\n", "m m 0 1 3 7 1 9\nk k 0 0 2 2 1 5\n"},
    {{"name", "m", "integer", "1", "9", "space", "name", "m", "integer", "3", "7"}, "3 4", "m m 0 0 3 4 1 9\n"},
    // A space in a name would split the line's words.
    {{"name", "a b", "integer", "0", "9"}, "0", "a_b a_b 1 0 0 0 0 9\n"},
    {{"name", "a\tb", "integer", "0", "9"}, "9", "a_b a_b 0 1 9 9 0 9\n"},
    // A literal has no range: nothing to write, but the file is written.
    {{"word", "YES"}, "YES", ""},
};

// The probe in both protocols on each file, asked for the report.
TEST(KitValidatorBounds, TheReportOfEachRead)
{
    std::string folder = temporary_folder(), path = folder + "/bounds.txt";
    for (const ReportCase &c : report_cases) {
        for (const char *protocol : {"icpc", "testlib"}) {
            remove(path.c_str());
            CheckerRun run;
            run.input = c.file;
            run.args = c.script;
            run.args.insert(run.args.end(), {"--constraints_file", path});
            CheckerResult result = run_program(validator(protocol, "kit-probe"), run);
            EXPECT_EQ(result.exit_status, std::string(protocol) == "icpc" ? 42 : 0)
                << protocol << " on " << c.file << ": " << result.out << result.err;
            EXPECT_TRUE(file_exists(path)) << protocol << " on " << c.file;
            EXPECT_EQ(file_text(path), c.report) << protocol << " on " << c.file;
        }
    }
    remove(path.c_str());
    rmdir(folder.c_str());
}

// Runs the probe in one protocol with `arguments` on `file`.
CheckerResult probe(const char *protocol, const std::vector<std::string> &arguments, const std::string &file)
{
    CheckerRun run;
    run.input = file;
    run.args = arguments;
    return run_program(validator(protocol, "kit-probe"), run);
}

// The flag and its path are the run's, wherever they stand among the
// validator's arguments: the probe would take them for its script.
TEST(KitValidatorBounds, TheFlagIsTakenFromAmongTheArguments)
{
    std::string folder = temporary_folder(), first = folder + "/first.txt", last = folder + "/last.txt";
    CheckerResult result = probe(
        "icpc", {"integer", "1", "5", "--constraints_file", first, "line-end", "--constraints_file", last}, "3\n");
    EXPECT_EQ(result.exit_status, 42) << result.out;
    EXPECT_EQ(file_text(last), "n n 0 0 3 3 1 5\n");
    EXPECT_FALSE(file_exists(first)) << "given twice, the last path is the one written";
    remove(last.c_str());
    rmdir(folder.c_str());
}

// Without the flag no report is written, not even in the working folder.
TEST(KitValidatorBounds, NoFlagNoReport)
{
    std::string folder = temporary_folder();
    char *cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    CheckerResult icpc = probe("icpc", {"integer", "1", "5"}, "1");
    CheckerResult testlib = probe("testlib", {"integer", "1", "5"}, "1");
    EXPECT_EQ(icpc.exit_status, 42);
    EXPECT_EQ(testlib.exit_status, 0);
    EXPECT_EQ(rmdir(folder.c_str()), 0) << folder << " is not left empty";
    EXPECT_EQ(chdir(cwd), 0);
    free(cwd);
}

// An invalid file writes no report: a file at the path is left as it was,
// so that an invalid test's values never count.
TEST(KitValidatorBounds, AnInvalidFileWritesNone)
{
    std::string folder = temporary_folder(), path = folder + "/bounds.txt";
    for (const char *protocol : {"icpc", "testlib"}) {
        FILE *f = fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        fputs("before\n", f);
        fclose(f);
        CheckerResult result = probe(protocol, {"integer", "1", "5", "--constraints_file", path}, "6");
        EXPECT_EQ(result.exit_status, std::string(protocol) == "icpc" ? 43 : 3);
        EXPECT_EQ(file_text(path), "before\n") << protocol;
    }
    remove(path.c_str());
    rmdir(folder.c_str());
}

// A flag without its path, and a report that cannot be written, reject the
// file with the reason: the run cannot do what it was asked.
TEST(KitValidatorBounds, AReportThatCannotBeWrittenIsSaid)
{
    expect_validation("kit-probe", {"integer", "1", "5", "--constraints_file"}, "1",
                      "--constraints_file should be followed by the path of the file to write");
    const std::string path = "/nonexistent-folder/bounds.txt";
    expect_validation("kit-probe", {"integer", "1", "5", "--constraints_file", path}, "1",
                      "the constraints file " + path + " cannot be written: No such file or directory");
}

} // namespace
