// The compare engine in three judges' protocols, end to end: SPJ-compare
// (the package format's 42 / 43 / judge error), SPJ-compare-testlib
// (testlib's 0 / 1 or 2 / 3, its report and XML result) and SPJ-compare-cms
// (1.0 / 0.0 / exit 1), the last two judging by the flags their build fixed
// and SPJ-compare given the same. On every case the three give the exact
// oracle's verdict.
#include "checker_process.h"
#include "compare_oracle.h"
#include "companions.h"
#include "fifo_writer.h"
#include "reference_values.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Verdict { accepted, rejected, judge_error };

std::string text_of(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? read_file(path) : "";
}

#define REQUIRE_PROGRAMS()                                                                                    \
    if (companion_path("SPJ-compare-testlib").empty() || companion_path("SPJ-compare-cms").empty()) {         \
        GTEST_SKIP() << "no SPJ-compare-testlib and SPJ-compare-cms beside this checker";                     \
    }

#define REQUIRE_TESTLIB()                                                                                     \
    if (companion_path("SPJ-compare-testlib").empty()) {                                                      \
        GTEST_SKIP() << "no SPJ-compare-testlib beside this checker";                                         \
    }

// The flags SPJ-compare-testlib was built with, as arguments.
std::vector<std::string> fixed_flags()
{
    CheckerRun run;
    run.args = {"--flags"};
    CheckerResult result = run_program(companion_path("SPJ-compare-testlib"), run);
    EXPECT_TRUE(result.exited && result.exit_status == 0 && result.err.empty()) << result.err;
    std::vector<std::string> words;
    std::string word;
    for (char c : result.out + " ") {
        if (c != ' ' && c != '\n') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// What one protocol made of a case: its verdict, its exit status and what
// it said (the jury's report, the testlib message, the CMS messages, or a
// judge error's reason).
struct Judged {
    Verdict verdict;
    int status;
    std::string said;
};

Judged judge_icpc(const std::string &answer, const std::string &team, const std::vector<std::string> &flags)
{
    const ScratchFiles &files = scratch_files();
    const std::string folder = files.feedback + "/";
    for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt", "judgeimage.svg"})
        unlink((folder + name).c_str());
    CheckerRun run;
    run.input = team;
    run.args = {files.input, answer, folder};
    run.args.insert(run.args.end(), flags.begin(), flags.end());
    CheckerResult r = run_program(companion_path("SPJ-compare"), run);
    EXPECT_TRUE(r.exited && r.out.empty() && r.err.empty()) << r.err;
    const std::string lead = "SPJ-compare: judge error: ", error = text_of(folder + "judgeerror.txt");
    if (r.exit_status == 1 && error.rfind(lead, 0) == 0)
        return {judge_error, 1, error.substr(lead.size(), error.size() - lead.size() - 1)};
    return {r.exit_status == 42 ? accepted : rejected, r.exit_status, text_of(folder + "judgemessage.txt")};
}

struct TestlibRun {
    CheckerResult result;
    std::string report;
};

// A testlib program on an output, with the report file and any arguments
// after it.
TestlibRun run_testlib(const char *program, const std::string &output, const std::string &answer,
                       const std::vector<std::string> &extra = {})
{
    const ScratchFiles &files = scratch_files();
    write_file(files.output, output);
    unlink(files.report.c_str());
    CheckerRun run;
    run.args = {files.input, files.output, answer, files.report};
    run.args.insert(run.args.end(), extra.begin(), extra.end());
    TestlibRun t;
    t.result = run_program(companion_path(program), run);
    t.report = text_of(files.report);
    EXPECT_TRUE(t.result.exited && t.result.out.empty()) << program << ": " << t.result.out;
    return t;
}

Judged judge_testlib(const std::string &answer, const std::string &team)
{
    TestlibRun t = run_testlib("SPJ-compare-testlib", team, answer);
    EXPECT_EQ(t.report, t.result.err) << "the report file and standard error differ";
    int status = t.result.exit_status;
    return {status == 0 ? accepted : status == 3 ? judge_error : rejected, status, t.result.err};
}

Judged judge_cms(const std::string &answer, const std::string &team)
{
    const ScratchFiles &files = scratch_files();
    write_file(files.output, team);
    CheckerRun run;
    run.args = {files.input, answer, files.output};
    CheckerResult r = run_program(companion_path("SPJ-compare-cms"), run);
    EXPECT_TRUE(r.exited) << r.err;
    if (r.exit_status == 1 && r.out.empty())
        return {judge_error, 1, r.err};
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_TRUE(r.out == "1.0\n" || r.out == "0.0\n") << r.out;
    return {r.out == "1.0\n" ? accepted : rejected, r.exit_status, r.err};
}

} // namespace

// One table through the three protocols: the same verdict as the oracle in
// each, testlib's presentation error exactly for a token that should be a
// number and is not and an output that ends early, CMS's admin messages the
// jury's report line for line, and a judge error's reason the same in all.
TEST(CompareProtocols, AgreeWithEachOtherAndTheOracle)
{
    REQUIRE_PROGRAMS();
    const std::vector<std::string> flags = fixed_flags();
    const std::string astronomical = "9e" + std::string(601, '1');
    struct Case {
        const char *name;
        std::string answer, team;
        bool undecidable;  // by the digits kept: a judge error
    };
    const Case cases[] = {
        {"within, one per line", "1.5 x\n2\n", "1.5000015 X 2.000002\n", false},
        {"exactly at an absolute bound of 1e-6", "0.1\n", "0.100001\n", false},
        {"past the bound", "2\n", "2.0000021\n", false},
        {"a word that differs", "yes\n", "no\n", false},
        {"markup in words", "a<b\n", "a&b\"\n", false},
        {"a token that is not a number", "1.5\n", "1.5x\n", false},
        {"nan for a number", "0.1\n", "nan\n", false},
        {"the output ends early", "1 2\n", "1\n", false},
        {"an extra token", "1\n", "1 2\n", false},
        {"both empty", "", "", false},
        {"CR LF against LF", "1\r\n2\r\n", "1\n2\n", false},
        {"the same exponent of 601 digits", astronomical + "\n", astronomical + "\n", false},
        {"exponents of 601 digits, apart", astronomical + "\n", astronomical + "2\n", true},
    };
    const std::string answer = scratch_files().feedback + "/protocols.ans";
    for (const Case &c : cases) {
        write_file(answer, c.answer);
        OracleKind kind = oracle_judge_files(c.answer, c.team, flags);
        Verdict expected = c.undecidable ? judge_error : kind == oracle_accepted ? accepted : rejected;
        Judged icpc = judge_icpc(answer, c.team, flags), testlib = judge_testlib(answer, c.team),
               cms = judge_cms(answer, c.team);
        EXPECT_EQ(icpc.verdict, expected) << c.name << ", SPJ-compare: " << icpc.said;
        EXPECT_EQ(testlib.verdict, expected) << c.name << ", SPJ-compare-testlib: " << testlib.said;
        EXPECT_EQ(cms.verdict, expected) << c.name << ", SPJ-compare-cms: " << cms.said;
        if (expected == judge_error) {
            EXPECT_EQ(testlib.said, "FAIL " + icpc.said + "\n") << c.name;
            EXPECT_EQ(cms.said, "SPJ-compare-cms: judge error\nADMIN_MESSAGE: SPJ-compare-cms: judge error: " +
                                    icpc.said + "\n")
                << c.name;
            continue;
        }
        bool format = kind == oracle_not_a_number || kind == oracle_missing;
        int status = expected == accepted ? 0 : format ? 2 : 1;
        const char *words = expected == accepted ? "ok " : format ? "wrong output format " : "wrong answer ";
        EXPECT_EQ(testlib.status, status) << c.name << ": " << testlib.said;
        EXPECT_EQ(testlib.said.rfind(words, 0), 0u) << c.name << ": " << testlib.said;
        EXPECT_EQ(std::count(testlib.said.begin(), testlib.said.end(), '\n'), 1) << c.name << ": one line";
        EXPECT_EQ(cms.said, expected == accepted ? "translate:success\n" : "translate:wrong\n" + admin_messages(icpc.said))
            << c.name;
    }
}

// With space_change_sensitive, white space that differs is testlib's
// presentation error and a token that differs its wrong answer; each named
// where it stands.
TEST(CompareProtocols, WhiteSpaceIsTestlibsFormatError)
{
    struct Case {
        const char *name;
        std::string answer, team;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"the same", "1 2\n", "1 2\n", 0, "ok 2 tokens match\n"},
        {"two blanks for one", "1 2\n", "1  2\n", 2,
         "wrong output format the white space after token 1 differs: the output has \" \" at line 1, column 3, the "
         "answer no white space at line 1, column 3\n"},
        {"a line break for a blank", "1 2\n", "1\n2\n", 2,
         "wrong output format the white space after token 1 differs: the output has \"\\x0a\" at line 1, column 2, "
         "the answer \" \" at line 1, column 2\n"},
        {"no line break at the end", "1 2\n", "1 2", 2,
         "wrong output format the white space after token 2 differs: the output has no white space at line 1, column "
         "4, the answer \"\\x0a\" at line 1, column 4\n"},
        {"a value out of tolerance", "1 2\n", "1 2.1\n", 1, ""},
    };
    const ScratchFiles &files = scratch_files();
    const std::string answer = files.feedback + "/space.ans";
    for (const Case &c : cases) {
        write_file(answer, c.answer);
        write_file(files.output, c.team);
        CheckerRun run;
        run.args = {files.input, files.output, answer};
        run.host_program = true;
        CheckerResult r = run_program(SPJ_SPACE_SENSITIVE_TESTLIB, run);
        EXPECT_EQ(r.exit_status, c.status) << c.name << ": " << r.err;
        if (!c.message.empty())
            EXPECT_EQ(r.err, c.message) << c.name;
        else
            EXPECT_EQ(r.err.rfind("wrong answer token 2: \"2.1\" at line 1, column 3 is out of tolerance", 0), 0u)
                << c.name << ": " << r.err;
    }
}

namespace {

// `count` words, a line each.
std::string words(int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += "w" + std::to_string(i) + "\n";
    return text;
}

} // namespace

// testlib's message on one line: the token, where it stands in both files,
// and for a float the error and each bound, every number the oracle's.
TEST(CompareProtocols, TestlibMessageOnOneLine)
{
    REQUIRE_TESTLIB();
    if (fixed_flags() != std::vector<std::string>{"float_tolerance", "1e-6"})
        GTEST_SKIP() << "built with other flags than float_tolerance 1e-6";
    mpq_t error, bound, excess;
    mpq_inits(error, bound, excess, nullptr);
    exact_value("0.0000031", error);
    std::string numbers = "error " + report_decimal(error);
    for (const char *factor : {"1", "2.5"}) {
        exact_value(std::string(factor) + "e-6", bound);
        mpq_sub(excess, error, bound);
        numbers += std::string("; ") + (factor[0] == '1' ? "absolute" : "relative") + " bound " +
                   report_decimal(bound) + " (float_tolerance 1e-6) exceeded by " + report_decimal(excess);
    }
    mpq_clears(error, bound, excess, nullptr);
    struct Case {
        std::string answer, team, message;
    };
    const Case cases[] = {
        {"x\n2.5\n", "x 2.5000031\n",
         "wrong answer token 2: \"2.5000031\" at line 1, column 3 is out of tolerance of the answer's \"2.5\" at line "
         "2, column 1: " + numbers + "\n"},
        {"yes\n", "\n no\n",
         "wrong answer token 1: \"no\" at line 2, column 2 differs from the answer's \"yes\" at line 1, column 1 "
         "(letters compared up to case)\n"},
        {"1.5\n", "x\n",
         "wrong output format token 1: \"x\" at line 1, column 1 is not a number, the answer's \"1.5\" at line 1, "
         "column 1\n"},
        {"1 2\n", "1\n",
         "wrong output format the output ends after 1 token and the answer has more: \"2\" at line 1, column 3\n"},
        {"1\n", "1 <&>\n", "wrong answer the answer has 1 token and the output more: \"<&>\" at line 1, column 3\n"},
        {"1 2\n", "1.0 2\n", "ok 2 tokens match\n"},
        // The count written by hand: none, one, and the digits of larger ones in order.
        {"", "", "ok 0 tokens match\n"},
        {"7\n", "7\n", "ok 1 token matches\n"},
        {words(10), words(10), "ok 10 tokens match\n"},
        {words(1203), words(1203), "ok 1203 tokens match\n"},
    };
    const std::string answer = scratch_files().feedback + "/one-line.ans";
    for (const Case &c : cases) {
        write_file(answer, c.answer);
        TestlibRun t = run_testlib("SPJ-compare-testlib", c.team, answer);
        EXPECT_EQ(t.result.err, c.message);
        EXPECT_EQ(t.report, c.message);
    }
}

// With -appes (or -APPES) the report file holds testlib's XML result, which
// parses whatever the message holds; the exit status and standard error are
// as without it. For SPJ-compare-testlib and SPJ-testlib alike.
TEST(CompareProtocols, XmlResultParses)
{
    REQUIRE_TESTLIB();
    if (companion_path("SPJ-testlib").empty())
        GTEST_SKIP() << "no SPJ-testlib beside this checker";
    if (!have_program("xmllint"))
        GTEST_SKIP() << "needs xmllint (Debian: libxml2-utils)";
    const ScratchFiles &files = scratch_files();
    const std::string answer = files.feedback + "/xml.ans", missing = files.feedback + "/missing.ans";
    write_file(answer, "x 1.5\n");
    std::string references = read_file(SPJ_EXAMPLES_DIR "/accepted.txt");
    struct Case {
        const char *program;
        std::string output, answer;
        const char *outcome;
        int status;
    };
    const Case cases[] = {
        {"SPJ-compare-testlib", "x 1.5\n", answer, "accepted", 0},
        {"SPJ-compare-testlib", "<&\"'\x01\xff\xc3\xa9 1.5\n", answer, "wrong-answer", 1},
        {"SPJ-compare-testlib", "x\n", answer, "presentation-error", 2},
        {"SPJ-compare-testlib", "x 1.5\n", missing, "fail", 3},
        {"SPJ-testlib", references, files.empty_answer, "accepted", 0},
        {"SPJ-testlib", read_file(SPJ_EXAMPLES_DIR "/rejected.txt"), files.empty_answer, "wrong-answer", 1},
        {"SPJ-testlib", "<&\"\x01\xff\n", files.empty_answer, "presentation-error", 2},
        {"SPJ-testlib", references, missing, "fail", 3},
    };
    for (const Case &c : cases)
        for (const char *flag : {"-appes", "-APPES"}) {
            std::string name = std::string(c.program) + " " + flag + ", " + c.outcome;
            TestlibRun plain = run_testlib(c.program, c.output, c.answer);
            TestlibRun xml = run_testlib(c.program, c.output, c.answer, {flag});
            EXPECT_EQ(xml.result.exit_status, c.status) << name << ": " << xml.result.err;
            EXPECT_EQ(plain.result.exit_status, c.status) << name;
            EXPECT_EQ(xml.result.err, plain.result.err) << name;
            int status;
            std::string lint = capture("xmllint --noout '" + files.report + "' 2>&1", &status);
            EXPECT_EQ(status, 0) << name << ": not well-formed: " << lint << xml.report;
            EXPECT_EQ(xml.report.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result outcome=\"", 0), 0u)
                << name << ": " << xml.report;
            std::string outcome = capture("xmllint --xpath 'string(/result/@outcome)' '" + files.report + "'", &status);
            EXPECT_EQ(outcome, std::string(c.outcome) + "\n") << name;  // xmllint ends it with a line break
            // The text is the message after its words, as the plain report has it.
            std::string text = capture("xmllint --xpath 'string(/result)' '" + files.report + "'", &status);
            std::string details = plain.report.substr(plain.report.find(' ') + 1);
            if (std::string(c.outcome) == "wrong-answer" || std::string(c.outcome) == "presentation-error")
                details = plain.report.substr(plain.report.find(c.status == 1 ? "answer " : "format ") + 7);
            EXPECT_EQ(text, details) << name;
        }
}

// The testlib and CMS programs' own judge errors: each a fail with its
// reason, never a verdict.
TEST(CompareProtocols, JudgeErrors)
{
    REQUIRE_PROGRAMS();
    const ScratchFiles &files = scratch_files();
    const std::string missing = files.feedback + "/missing", answer = files.feedback + "/errors.ans";
    write_file(answer, "1\n");
    write_file(files.output, "1\n");
    struct Case {
        const char *program;
        std::vector<std::string> args;
        std::string reason;
        int status;
    };
    const std::string flags = "built with the flags: " + [] {
        std::string joined;
        for (const std::string &word : fixed_flags())
            joined += (joined.empty() ? "" : " ") + word;
        return joined;
    }();
    const std::string io_error = checker_libc() == "musl" ? "I/O error" : "Input/output error";
    const Case cases[] = {
        {"SPJ-compare-testlib", {files.input, files.output},
         "usage: SPJ-compare-testlib input_file output_file answer_file [report_file [-appes]]; " + flags, 3},
        {"SPJ-compare-testlib", {files.input, missing, answer},
         "cannot open the output file " + missing + ": No such file or directory", 3},
        {"SPJ-compare-testlib", {files.input, files.output, files.feedback},
         "cannot read the answer file " + files.feedback + ": Is a directory", 3},
        {"SPJ-compare-testlib", {missing, files.output, answer},
         "cannot open the input file " + missing + ": No such file or directory", 3},
        {"SPJ-compare-testlib", {files.feedback, files.output, answer},
         "cannot read the input file " + files.feedback + ": Is a directory", 3},
        {"SPJ-compare-testlib", {"/proc/self/mem", files.output, answer},
         "cannot read the input file /proc/self/mem: " + io_error, 3},
        {"SPJ-compare-testlib", {files.input, files.feedback, answer},
         "cannot read the output file " + files.feedback + ": Is a directory", 3},
        {"SPJ-compare-testlib", {files.input, "/proc/self/mem", answer},
         "cannot read the output file /proc/self/mem: " + io_error, 3},
        {"SPJ-compare-testlib", {files.input, files.output, answer, "/dev/full"},
         "cannot write the report file /dev/full: No space left on device", 3},
        {"SPJ-compare-testlib", {files.input, files.output, answer, "/dev/full", "-appes"},
         "cannot write the report file /dev/full: No space left on device", 3},
        {"SPJ-compare-cms", {files.input, answer},
         "usage: SPJ-compare-cms input_file correct_output_file contestant_output_file; " + flags, 1},
        {"SPJ-compare-cms", {files.input, answer, missing},
         "cannot open the contestant's output file " + missing + ": No such file or directory", 1},
        {"SPJ-compare-cms", {files.input, answer, files.feedback},
         "cannot read the contestant's output file " + files.feedback + ": Is a directory", 1},
        {"SPJ-compare-cms", {files.input, answer, "/proc/self/mem"},
         "cannot read the contestant's output file /proc/self/mem: " + io_error, 1},
        {"SPJ-compare-cms", {files.input, missing, files.output},
         "cannot open the answer file " + missing + ": No such file or directory", 1},
        {"SPJ-compare-cms", {files.feedback, answer, files.output},
         "cannot read the input file " + files.feedback + ": Is a directory", 1},
        {"SPJ-compare-cms", {"/proc/self/mem", answer, files.output},
         "cannot read the input file /proc/self/mem: " + io_error, 1},
    };
    for (const Case &c : cases) {
        CheckerRun run;
        run.args = c.args;
        CheckerResult r = run_program(companion_path(c.program), run);
        EXPECT_TRUE(r.exited && r.out.empty()) << c.program << ": " << r.out;
        EXPECT_EQ(r.exit_status, c.status) << c.program << ": " << c.reason;
        if (c.status == 3)
            EXPECT_EQ(r.err, "FAIL " + c.reason + "\n");
        else
            EXPECT_EQ(r.err, std::string("SPJ-compare-cms: judge error\nADMIN_MESSAGE: SPJ-compare-cms: judge error: ") +
                                 c.reason + "\n");
    }
    // An outcome that cannot be written: CMS would find none.
    CheckerRun full;
    full.args = {files.input, answer, files.output};
    full.stdout_path = "/dev/full";
    CheckerResult r = run_program(companion_path("SPJ-compare-cms"), full);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "SPJ-compare-cms: judge error\nADMIN_MESSAGE: SPJ-compare-cms: judge error: cannot write the "
                     "outcome to standard output: No space left on device\n");
}

namespace {

// The white-space runs of a text, the empty ones at its ends included.
std::vector<std::string> space_runs(const std::string &text)
{
    std::vector<std::string> runs(1);
    bool in_token = false;
    for (char c : text) {
        bool space = strchr(" \f\n\r\t\v", c) && c;
        if (space && in_token)
            runs.emplace_back();
        if (space)
            runs.back() += c;
        in_token = !space;
    }
    if (in_token)
        runs.emplace_back();
    return runs;
}

} // namespace

// Both files are read as the bytes they hold, on every system: a CR LF is
// two white-space bytes, a Ctrl-Z a byte like any other, and a token cut by
// the end of a 64 KiB read block one token. The verdict is the oracle's for
// the flags the program holds (with space_change_sensitive, white space
// byte for byte) and the message names the output's byte where it stands.
// The test command runs this against the one-file source built for Windows
// too, where a file read in text mode would lose every CR and end at a
// Ctrl-Z.
TEST(CompareProtocols, TestlibReadsFilesAsBytes)
{
    REQUIRE_TESTLIB();
    const std::vector<std::string> flags = fixed_flags();
    const bool sensitive = std::find(flags.begin(), flags.end(), "space_change_sensitive") != flags.end();
    // 13,106 lines of 5 bytes: the next token starts 6 bytes before the
    // first block's end.
    std::string crlf_lines, lf_lines;
    for (int i = 0; i < 13106; i++) {
        crlf_lines += "0.5\r\n";
        lf_lines += "0.5\n";
    }
    const size_t cut = crlf_lines.size();
    struct Case {
        const char *name;
        std::string answer, team;
        size_t team_at;  // the output's byte that the message names
    };
    const Case cases[] = {
        {"CR LF answer, LF output", "1.5\r\n2\r\n", "1.5\n2\n", 3},
        {"CR LF both, out of tolerance on line 3", "1\r\n2\r\n3\r\n", "1\r\n2\r\n3.1\r\n", 6},
        {"a lone CR in the output", "1 2\n", "1\r2\n", 1},
        {"a Ctrl-Z after the output's last token", "1 2\n", "1 2\x1a\n", 2},
        {"a Ctrl-Z after the answer's last token", "1 2\x1a\n", "1 2\n", 2},
        {"a Ctrl-Z before the output's second line", "1\r\n2\r\n", "1\x1a\r\n2\r\n", 0},
        {"a token across the block's end, within", crlf_lines + "0.5\r\n7\r\n", crlf_lines + "0.500000123\r\n7\r\n",
         0},
        {"a token across the block's end, past the bound", crlf_lines + "0.5\r\n7\r\n",
         crlf_lines + "0.500001234\r\n7\r\n", cut},
        {"over 64 KiB, out of tolerance on the last line", crlf_lines + "0.5\r\n7\r\n",
         crlf_lines + "0.500000123\r\n7.00001\r\n", cut + 13},
        {"over 64 KiB, LF output against a CR LF answer", crlf_lines + "1\r\n", lf_lines + "1\n", 3},
    };
    const std::string answer = scratch_files().feedback + "/bytes.ans";
    for (const Case &c : cases) {
        write_file(answer, c.answer);
        OracleKind kind = oracle_judge_files(c.answer, c.team, flags);
        bool space_differs = sensitive && space_runs(c.answer) != space_runs(c.team);
        // A case where both a token and the white space differ would depend
        // on which is found first.
        ASSERT_TRUE(!space_differs || kind == oracle_accepted) << c.name;
        bool format = space_differs || kind == oracle_not_a_number || kind == oracle_missing;
        int status = kind == oracle_accepted && !space_differs ? 0 : format ? 2 : 1;
        TestlibRun t = run_testlib("SPJ-compare-testlib", c.team, answer);
        std::string name = std::string(c.name) + (sensitive ? ", space_change_sensitive" : "");
        EXPECT_EQ(t.result.exit_status, status) << name << ": " << t.result.err;
        EXPECT_EQ(t.report, t.result.err) << name;
        if (status == 0) {
            EXPECT_EQ(t.result.err, "ok " + std::to_string(space_runs(c.answer).size() - 1) + " tokens match\n") << name;
            continue;
        }
        const std::string words = status == 2 ? "wrong output format " : "wrong answer ";
        const std::string place = (space_differs ? " at " : "\" at ") + position_of(c.team, c.team_at);
        EXPECT_EQ(t.result.err.rfind(words, 0), 0u) << name << ": " << t.result.err;
        EXPECT_NE(t.result.err.find(place), std::string::npos) << name << ": " << t.result.err << "has no" << place;
    }
}

namespace {

// How the team output reaches a program.
enum Channel { on_disk, through_pipe, through_fifo };
const char *const channel_names[] = {"a file on disk", "a pipe", "a FIFO"};

// Everything a compare program gave with `team` as the team output, given
// as a file on disk, a pipe fed a few bytes at a time (standard input for
// SPJ-compare, else /proc/self/fd/0 as the output file) or a FIFO written
// by another thread: its exit status, standard output and error, and the
// files it wrote.
std::string run_through(const char *program, const std::string &answer, const std::string &team, Channel channel)
{
    const ScratchFiles &files = scratch_files();
    const std::string folder = files.feedback + "/", fifo = scratch_folder() + "/team.fifo";
    const std::vector<std::string> written = {folder + "judgemessage.txt", folder + "teammessage.txt",
                                              folder + "judgeerror.txt", folder + "judgeimage.svg", files.report};
    for (const std::string &file : written)
        unlink(file.c_str());
    write_file(files.output, team);
    const bool icpc = std::string(program) == "SPJ-compare", testlib = std::string(program) == "SPJ-compare-testlib";
    const std::string output = channel == on_disk ? files.output : channel == through_fifo ? fifo : "/proc/self/fd/0";
    CheckerRun run;
    if (channel == through_pipe) {
        run.input = team;
        // Reads that end inside tokens; a long output in fewer pieces.
        run.input_piece = team.size() < 4096 ? 5 : 4093;
    }
    if (icpc) {
        run.stdin_path = channel == through_pipe ? "" : output;
        run.args = {files.input, answer, folder};
        std::vector<std::string> flags = fixed_flags();
        run.args.insert(run.args.end(), flags.begin(), flags.end());
    } else if (testlib) {
        run.args = {files.input, output, answer, files.report};
    } else {
        run.args = {files.input, answer, output};
    }
    std::unique_ptr<FifoWriter> writer(channel == through_fifo ? new FifoWriter(fifo, team) : nullptr);
    CheckerResult r = run_program(companion_path(program), run);
    writer.reset();
    std::string text = "exit status " + std::to_string(r.exit_status) + (r.exited ? "" : " (did not exit)") +
                       "\nstdout: " + r.out + "\nstderr: " + r.err;
    for (const std::string &file : written)
        text += "\n" + file + ": " + text_of(file);
    return text;
}

} // namespace

// A team output that comes through a pipe or a FIFO is judged and quoted as
// the same bytes in a file on disk, by each compare program.
TEST(CompareProtocols, TeamOutputThroughAPipeIsReadAsOnDisk)
{
    REQUIRE_PROGRAMS();
    if (companion_path("SPJ-compare").empty() || companion_path("SPJ-compare").find(".exe") != std::string::npos)
        GTEST_SKIP() << "no SPJ-compare, or no pipes by name for a Windows build";
    const std::string answer = scratch_files().feedback + "/through.ans";
    write_file(answer, "1.5 apple 2\n");
    const std::string word(100, 'w'), numeral = "1.5" + std::string(100, '0');
    std::string lines;  // past the first 64 KiB block
    for (int i = 0; i < 14000; i++)
        lines += "1.5 apple 2\n";
    struct Case {
        const char *name;
        std::string team;
        std::string testlib;  // SPJ-compare-testlib's message, "" where another check says it
    };
    const Case cases[] = {
        {"accepted", "1.5 apple 2\n", "ok 3 tokens match\n"},
        {"a token that differs", "1.5 apples 2\n",
         "wrong answer token 2: \"apples\" at line 1, column 5 differs from the answer's \"apple\" at line 1, "
         "column 5 (letters compared up to case)\n"},
        {"too few tokens", "1.5 apple", "wrong output format the output ends after 2 tokens and the answer has more: "
                                        "\"2\" at line 1, column 11\n"},
        {"a long word", "1.5 " + word + " 2\n", ""},
        {"a long numeral, within", numeral + " apple 2\n", "ok 3 tokens match\n"},
        {"a long numeral, out of tolerance", "1.6" + std::string(100, '0') + " apple 2", ""},
        {"more tokens", "1.5 apple 2 3", ""},
        {"empty", "", ""},
        {"over 64 KiB, then a token that differs", lines + "1.5 pear 2\n", ""},
    };
    for (const Case &c : cases) {
        for (const char *program : {"SPJ-compare", "SPJ-compare-testlib", "SPJ-compare-cms"}) {
            std::string on_file = run_through(program, answer, c.team, on_disk);
            if (std::string(program) == "SPJ-compare-testlib" && !c.testlib.empty()) {
                EXPECT_NE(on_file.find("\nstderr: " + c.testlib + "\n"), std::string::npos) << c.name << ": " << on_file;
            }
            for (Channel channel : {through_pipe, through_fifo})
                EXPECT_EQ(run_through(program, answer, c.team, channel), on_file)
                    << program << ", " << c.name << ", through " << channel_names[channel];
        }
    }
}

// The input file is not used: any file that can be read will do, whatever
// it holds, and the verdict is the output's.
TEST(CompareProtocols, AnyReadableInputFile)
{
    REQUIRE_PROGRAMS();
    const ScratchFiles &files = scratch_files();
    const std::string input = scratch_folder() + "/any.in", answer = files.feedback + "/any.ans";
    write_file(answer, "1.5 apple\n");
    struct Case {
        const char *program;
        const char *team;
        int status;
    };
    const Case cases[] = {
        {"SPJ-compare", "1.5 apple", 42},         {"SPJ-compare", "1.5 pear", 43},
        {"SPJ-compare-testlib", "1.5 apple", 0}, {"SPJ-compare-testlib", "1.5 pear", 1},
        {"SPJ-compare-cms", "1.5 apple", 0},     {"SPJ-compare-cms", "1.5 pear", 0},
    };
    // One byte, the least that is read; and bytes that no answer holds.
    for (const std::string &contents : {std::string("x"), std::string(100000, '\xff')}) {
        write_file(input, contents);
        for (const Case &c : cases) {
            if (companion_path(c.program).empty())
                continue;
            write_file(files.output, c.team);
            CheckerRun run;
            run.input = c.team;
            const std::string program = c.program;
            run.args = program == "SPJ-compare"           ? std::vector<std::string>{input, answer, files.feedback}
                       : program == "SPJ-compare-testlib" ? std::vector<std::string>{input, files.output, answer}
                                                          : std::vector<std::string>{input, answer, files.output};
            CheckerResult r = run_program(companion_path(c.program), run);
            EXPECT_EQ(r.exit_status, c.status) << c.program << " on \"" << c.team << "\": " << r.err;
            if (program == "SPJ-compare-cms") {
                EXPECT_EQ(r.out, c.team[4] == 'a' ? "1.0\n" : "0.0\n") << c.team;
            }
        }
    }
}
