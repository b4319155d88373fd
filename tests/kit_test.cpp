// The checker kit end to end: the example checkers and a probe of the kit's
// reading and verdict paths, each built for the three protocols and run as
// the judges run them, every decision checked against exact rationals.
#include <gmpxx.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <mpfr.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "checker_process.h"
#include "companions.h"
#include "fifo_writer.h"
#include "small_file_system.h"
#include "compare_oracle.h"
#include "elf_loader.h"
#include "reference_values.h"

namespace {

bool exists(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

// A file's bytes, or nothing where it was not written.
std::string slurp(const std::string &path)
{
    return exists(path) ? read_file(path) : "";
}

// A checker built for one protocol: in $SPJ_KIT_CHECKERS (a build of the
// one-file kit, maybe for Windows) or this build's checkers/.
std::string program(const std::string &name, const std::string &protocol)
{
    const char *folder = getenv("SPJ_KIT_CHECKERS");
    std::string path = std::string(folder ? folder : SPJ_KIT_CHECKERS_DIR) + "/" + name + "-" + protocol;
    return exists(path + ".exe") ? path + ".exe" : path;
}

// One decision in every protocol, and what each wrote.
struct Judged {
    std::string decision;  // accepted, partial S, rejected, judge error
    int testlib_status = -1;
    std::string jury, team;  // ICPC's judgemessage.txt and teammessage.txt
    std::string judge_error;  // ICPC's judgeerror.txt
    std::string testlib_line, cms_out, cms_err;
};

std::string cms_admin_lines(const std::string &jury)
{
    std::string out;
    std::istringstream lines(jury);
    for (std::string line; std::getline(lines, line);)
        out += "ADMIN_MESSAGE: " + line + "\n";
    return out;
}

// Runs `name` in the three protocols on the same files; fails the test
// unless they decide alike and each writes what its protocol fixes.
Judged judge(const std::string &name, const std::string &input, const std::string &answer, const std::string &team,
             const std::vector<std::string> &icpc_arguments = {})
{
    const std::string dir = scratch_folder(), in = dir + "/in", ans = dir + "/ans", out = dir + "/out", fb = dir + "/fb";
    write_file(in, input);
    write_file(ans, answer);
    write_file(out, team);
    mkdir(fb.c_str(), 0700);
    for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt", "score_multiplier.txt"})
        unlink((fb + "/" + file).c_str());
    Judged j;

    CheckerRun icpc;
    icpc.stdin_path = out;
    icpc.args = {in, ans, fb};
    icpc.args.insert(icpc.args.end(), icpc_arguments.begin(), icpc_arguments.end());
    CheckerResult r = run_program(program(name, "icpc"), icpc);
    j.jury = written_text(slurp(fb + "/judgemessage.txt"));
    j.team = written_text(slurp(fb + "/teammessage.txt"));
    j.judge_error = written_text(slurp(fb + "/judgeerror.txt"));
    std::string multiplier = written_text(slurp(fb + "/score_multiplier.txt"));
    EXPECT_TRUE(r.exited) << name;
    EXPECT_EQ(r.out, "") << name;
    EXPECT_EQ(r.err, "") << name;
    if (r.exit_status == 42 && !exists(fb + "/score_multiplier.txt"))
        j.decision = "accepted";
    else if (r.exit_status == 42)
        j.decision = "partial " + multiplier.substr(0, multiplier.size() - 1);
    else if (r.exit_status == 43)
        j.decision = "rejected";
    else if (r.exit_status == 1)
        j.decision = "judge error";
    else
        j.decision = "ICPC exit status " + std::to_string(r.exit_status);
    if (j.decision != "judge error")
        EXPECT_EQ(j.judge_error, "") << name;
    else
        EXPECT_EQ(j.judge_error.rfind(name + ": judge error: ", 0), 0u) << j.judge_error;
    if (multiplier != "") {
        EXPECT_EQ(multiplier.back(), '\n');
    }

    CheckerRun testlib;
    testlib.args = {in, out, ans};
    r = run_program(program(name, "testlib"), testlib);
    j.testlib_status = r.exit_status;
    j.testlib_line = r.err;
    EXPECT_EQ(r.out, "");
    const char *words[] = {"ok ", "wrong answer ", "wrong output format ", "FAIL "};
    std::string decision = r.exit_status == 0   ? "accepted"
                           : r.exit_status == 7 ? "partial"
                           : r.exit_status == 1 || r.exit_status == 2 ? "rejected"
                           : r.exit_status == 3 ? "judge error"
                                                : "testlib exit status " + std::to_string(r.exit_status);
    // The one message is the jury's, else the team's, as the ICPC run
    // wrote them.
    std::string message = !j.jury.empty() ? j.jury : !j.team.empty() ? j.team
                                                    : r.exit_status == 0 ? "accepted\n"
                                                                         : "(no message)\n";
    if (decision == "partial") {
        std::string points = j.decision.substr(j.decision.find(' ') + 1);
        decision = "partial " + points;
        EXPECT_EQ(r.err, "points " + points + " " + message);
    } else if (r.exit_status >= 0 && r.exit_status <= 3) {
        EXPECT_EQ(r.err.rfind(words[r.exit_status], 0), 0u) << r.err;
        if (r.exit_status != 3) {
            EXPECT_EQ(r.err, words[r.exit_status] + message);
        }
    }
    EXPECT_EQ(decision, j.decision) << "testlib against ICPC for " << name << " on \"" << team << "\"";

    CheckerRun cms;
    cms.args = {in, ans, out};
    r = run_program(program(name, "cms"), cms);
    j.cms_out = r.out;
    j.cms_err = r.err;
    if (j.decision == "judge error") {
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(name + ": judge error\nADMIN_MESSAGE: " + name + ": judge error: ", 0), 0u) << r.err;
    } else {
        EXPECT_EQ(r.exit_status, 0);
        std::string lead = j.decision == "accepted" ? "1.0\n" : j.decision == "rejected" ? "0.0\n"
                                                                                         : j.decision.substr(8) + "\n";
        std::string translated = j.decision == "accepted"   ? "translate:success\n"
                                 : j.decision == "rejected" ? "translate:wrong\n"
                                                            : "translate:partial\n";
        EXPECT_EQ(r.out, lead) << "CMS against ICPC for " << name << " on \"" << team << "\"";
        EXPECT_EQ(r.err, translated + cms_admin_lines(j.jury));
    }
    return j;
}

// A numeral of the float grammar as an exact rational, by the compare
// engine's oracle.
mpq_class rational(const std::string &text)
{
    mpq_class q;
    exact_value(text, q.get_mpq_t());
    return q;
}

mpq_class absolute(const mpq_class &q) { return q < 0 ? mpq_class(-q) : q; }

std::vector<std::string> words(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// --- circle -----------------------------------------------------------------

// |(px - x)^2 + (py - y)^2 - r^2| <= 10^-6 max(1, r^2), in rationals.
std::string circle_oracle(const std::string &input, const std::string &team)
{
    std::vector<std::string> in = words(input), out = words(team);
    mpq_class x = rational(in[0]), y = rational(in[1]), r = rational(in[2]);
    mpq_class dx = rational(out[0]) - x, dy = rational(out[1]) - y;
    mpq_class r2 = r * r, bound = mpq_class(1, 1000000) * (r2 > 1 ? r2 : mpq_class(1));
    return absolute(dx * dx + dy * dy - r2) <= bound ? "accepted" : "rejected";
}

TEST(KitExamples, CircleDecidesOnTheDecimalsAsWritten)
{
    struct Case {
        const char *input, *team, *why;
        // Where the rationals would need 10^12 digits, the decision by hand.
        const char *by_hand = nullptr;
    };
    const Case cases[] = {
        {"0 0 1", "0.6 0.8\n", "on the circle"},
        {"0 0 1", "1 0.001\n", "dx^2 + dy^2 - r^2 = 1e-6 exactly: in doubles 1.0000000000287557e-06"},
        {"0 0 1", "1 0.0010000001\n", "just past the bound outside"},
        {"0 0 1", "1 0.0009999999\n", "just inside"},
        {"0 0 0.003", "0.0004 0.0028\n", "r^2 - dx^2 - dy^2 = 1e-6 exactly, inside"},
        {"0 0 0.003", "0.0004 0.00279\n", "just past the bound inside"},
        {"1000 -1000 1000", "1000 -2000.0005\n", "a relative bound of 1 at r^2 = 10^6: miss 1.00000025"},
        {"1000 -1000 1000", "1000 -2000.0004999\n", "inside the relative bound"},
        {"0 0 1", "+.6 .8\n", "signs and points as the float grammar has them"},
        {"0 0 1", "6E-1 8e-1", "exponents, and no final line break"},
        {"0 0 1", "0.6\r\n0.8\r\n", "CR LF is white space"},
        {"0 0 1", "-0e5 1.\n", "-0e5 is zero and 1. is one"},
        // Team values far from the jury's in magnitude: a verdict, never a
        // judge error. On the circle x = 1, r = 1 within 2e-1000001.
        {"1 0 1", "1e-1000001 0\n", "px - x spans a million digits: accepted"},
        {"1 0 1", "1e100001 0\n", "far off: rejected"},
        {"0.5 0 1", "1e-2000000 0\n", "dx of two million digits: rejected"},
        {"0.5 0 1", "1e-100000 0\n", "dx squared has 200,000 digits"},
        {"0.5 0 1", "1e-100001 0\n", "one digit more than the decimals multiply"},
        {"0 0 1", "1e999999999999 0\n", "a team value 10^12 orders above the others", "rejected"},
        // dx^2 + dy^2 is 10^-1999999999998: about 1 from r^2 = 1.
        {"0 0 1", "1e-999999999999 0\n", "a team value 10^12 orders below the others", "rejected"},
        // dx^2 + dy^2 - r^2 = 10^-1999999999998, far inside 10^-6.
        {"0 0 1", "1e-999999999999 1\n", "cancelling far below: within", "accepted"},
    };
    for (const Case &c : cases) {
        Judged j = judge("circle", c.input, "1 0\n", c.team);
        EXPECT_EQ(j.decision, c.by_hand ? c.by_hand : circle_oracle(c.input, c.team)) << c.why;
        if (j.decision == "rejected") {
            EXPECT_EQ(j.team, "the point is not on the circle\n");
            EXPECT_EQ(j.testlib_status, 1) << c.why;
        }
    }
    // A team value of 100,000 bytes: 0.6 moved by 10^-99997, so that
    // dx^2 + dy^2 - 1 is about 1.2e-99997. Then (1 + 10^-19998, 0.001):
    // dx^2 + dy^2 - 1 is 10^-6 + 2e-19998 + 10^-39996, past the bound by
    // less than 10^-19997, which only the exact sums see.
    std::string inside = "0.6" + std::string(99994, '0') + "1", outside = "1." + std::string(19997, '0') + "1";
    ASSERT_EQ(inside.size(), 99998u);
    for (const std::string &team : {inside + " 0.8\n", "0.8 " + inside + "\n", outside + " 0.001\n",
                                    outside + " 0.000999999\n"})
        EXPECT_EQ(judge("circle", "0 0 1", "1 0\n", team).decision, circle_oracle("0 0 1", team)) << team.substr(0, 20);
}

// The jury's message gives the miss exactly: 0.0010000001^2 is
// 0.00000100000020000001; where the sum is too long to compute, says so.
TEST(KitExamples, CircleMessagesGiveTheMiss)
{
    EXPECT_EQ(judge("circle", "0 0 1", "1 0", "1 0.0010000001").jury,
              "(1, 0.0010000001): dx^2 + dy^2 - r^2 = 0.00000100000020000001, beyond 0.000001\n");
    EXPECT_EQ(judge("circle", "0 0 1", "1 0", "1e-999999999999 0").jury,
              "(1e-999999999999, 0): dx^2 + dy^2 - r^2 = -1 + 1e-1999999999998, beyond 0.000001\n");
    // Far-apart terms as they are: (10^100001 - 1)^2 - 1 = 10^200002 -
    // 2 10^100001, and (1.5 10^100001 - 1)^2 + 0.49 - 1. A term of more
    // than 40 digits by the first 20 digits of the value (by Python's
    // decimal module at 400 digits: 1.52415787532388367504953...e200002; its
    // 20th digit is 0).
    EXPECT_EQ(judge("circle", "0 0 1", "1 0", "1e100001 0").jury,
              "(1e100001, 0): dx^2 + dy^2 - r^2 = 1e200002 - 1, beyond 0.000001\n");
    EXPECT_EQ(judge("circle", "1 0 1", "1 0", "1e100001 0").jury,
              "(1e100001, 0): dx^2 + dy^2 - r^2 = 1e200002 - 2e100001, beyond 0.000001\n");
    EXPECT_EQ(judge("circle", "1 0 1", "1 0", "1.5e100001 0.7").jury,
              "(1.5e100001, 0.7): dx^2 + dy^2 - r^2 = 2.25e200002 - 3e100001 + 0.49, beyond 0.000001\n");
    EXPECT_EQ(judge("circle", "1 0 1", "1 0", "1.2345678901234567890123456789012345678901e100001 0.7").jury,
              "(1.23456789012345678901234567890123456789e100001... (41 digits), 0.7): dx^2 + dy^2 - r^2 = "
              "~1.524157875323883675e200002, beyond 0.000001\n");
}

TEST(KitExamples, CircleRejectsAnythingButTwoDecimals)
{
    struct Case {
        const char *team, *jury;
    };
    const Case cases[] = {
        {"0.6 abc\n", "team output, line 1, column 5: py is \"abc\", not a decimal"},
        {"nan 0\n", "team output, line 1, column 1: px is \"nan\", not a decimal"},
        {"inf 0\n", "team output, line 1, column 1: px is \"inf\", not a decimal"},
        {"0x1p0 0\n", "team output, line 1, column 1: px is \"0x1p0\", not a decimal"},
        {"1,5 0\n", "team output, line 1, column 1: px is \"1,5\", not a decimal"},
        {"0.6\n", "team output ends where py should be (line 2, column 1)"},
        {"", "team output ends where px should be (line 1, column 1)"},
        {"0.6 0.8 1\n", "team output, line 1, column 9: extra output \"1\" after the last value"},
        {"0.6\n\n  0.8\nend", "team output, line 4, column 1: extra output \"end\" after the last value"},
        {"1e 0\n", "team output, line 1, column 1: px is \"1e\", not a decimal"},
        {"1e99999999999999999 0\n",
         "team output, line 1, column 1: px is \"1e99999999999999999\", with an exponent beyond 10^15, out of range"},
    };
    for (const Case &c : cases) {
        Judged j = judge("circle", "0 0 1", "1 0\n", c.team);
        EXPECT_EQ(j.decision, "rejected") << c.team;
        // Bad format in testlib; an out-of-range value is a wrong answer.
        bool range = std::string(c.jury).find("out of range") != std::string::npos;
        EXPECT_EQ(j.testlib_status, range ? 1 : 2) << c.team;
        EXPECT_EQ(j.jury, std::string(c.jury) + "\n");
        EXPECT_EQ(j.team, std::string(c.jury) + "\n") << "the team's own output, nothing of the jury's";
    }
    // A NUL byte is a byte of the token, quoted as such.
    Judged nul = judge("circle", "0 0 1", "1 0\n", std::string("0.6\0x 0.8", 9));
    EXPECT_EQ(nul.jury, "team output, line 1, column 1: px is \"0.6\\x00x\", not a decimal\n");
}

TEST(KitExamples, CircleJudgeErrorsAreTheJurysFiles)
{
    struct Case {
        const char *input, *answer, *reason;
    };
    const Case cases[] = {
        {"0 0 -1", "1 0", "the radius -1 is not positive"},
        {"0 0", "1 0", "input ends where r should be (line 1, column 4)"},
        {"0 0 one", "1 0", "input, line 1, column 5: r is \"one\", not a decimal"},
        {"0 0 1", "1 x", "answer, line 1, column 3: the jury's py is \"x\", not a decimal"},
        {"0 0 0", "1 0", "the radius 0 is not positive"},
    };
    for (const Case &c : cases) {
        Judged j = judge("circle", c.input, c.answer, "0.6 0.8\n");
        ASSERT_EQ(j.decision, "judge error") << c.reason;
        EXPECT_EQ(j.judge_error, std::string("circle: judge error: ") + c.reason + "\n");
        EXPECT_EQ(j.testlib_line, std::string("FAIL ") + c.reason + "\n");
        EXPECT_EQ(j.testlib_status, 3);
    }
}

// --- distance ------------------------------------------------------------------

// |d - r| <= 10^-6 max(1, r) for r = sqrt(dx^2 + dy^2), in rationals: with
// s = r^2, each side of the rule is a comparison of squares.
std::string distance_oracle(const std::string &input, const std::string &team)
{
    std::vector<std::string> in = words(input);
    mpq_class dx = rational(in[0]) - rational(in[2]), dy = rational(in[1]) - rational(in[3]);
    mpq_class s = dx * dx + dy * dy, d = rational(words(team)[0]), e(1, 1000000);
    bool within;
    if (s >= 1) {  // (1 - e) r <= d <= (1 + e) r
        mpq_class low = (1 - e) * (1 - e) * s, high = (1 + e) * (1 + e) * s;
        within = d >= 0 && d * d >= low && d * d <= high;
    } else {  // r - e <= d <= r + e: d + e >= r and d - e <= r
        mpq_class up = d + e, down = d - e;
        within = up >= 0 && up * up >= s && (down < 0 || down * down <= s);
    }
    return within ? "accepted" : "rejected";
}

// The first `digits` digits after the point of sqrt(square), square a
// decimal of the oracle's, as a numeral: the root rounded down.
std::string root_truncated(const std::string &square, long digits)
{
    mpq_class q = rational(square);
    mpz_class scale, n, root;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, (unsigned long)(2 * digits));
    n = q.get_num() * scale / q.get_den();
    mpz_sqrt(root.get_mpz_t(), n.get_mpz_t());
    std::string text = root.get_str();
    return text.substr(0, text.size() - (size_t)digits) + "." + text.substr(text.size() - (size_t)digits);
}

// The numeral one unit above a numeral with a point: its last digit's unit
// added (the last digit is below 9 in every use here).
std::string one_unit_up(std::string numeral)
{
    EXPECT_NE(numeral.back(), '9');
    numeral.back()++;
    return numeral;
}

TEST(KitExamples, DistanceDecidesSquareRootsExactly)
{
    struct Case {
        std::string input, team, why;
        // Where the rationals would need a billion digits, the decision by hand.
        const char *by_hand = nullptr;
    };
    // (1 + 10^-6) sqrt(2) and (1 - 10^-6) sqrt(2) to 45 digits, rounded down:
    // one unit up crosses the bound.
    std::string above = root_truncated("2.000004000002", 45), below = root_truncated("1.999996000002", 45);
    const Case cases[] = {
        {"0 0 3 4", "5.000005", "r = 5: exactly at the bound"},
        {"0 0 3 4", "5.0000050000000001", "a hair past it"},
        {"0 0 3 4", "4.999995", "at the bound below"},
        {"0 0 3 4", "4.9999949999999999", "a hair past it below"},
        {"0 0 1 1", above, "r = sqrt(2): within 10^-45 of the bound above"},
        {"0 0 1 1", one_unit_up(above), "past it by less than 10^-45"},
        {"0 0 1 1", below, "past the bound below by less than 10^-45"},
        {"0 0 1 1", one_unit_up(below), "within it below"},
        {"0 0 1 1", "1.41421356", "an ordinary answer"},
        {"1e-300 0 0 0", "0.000001000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "00000000000000000000000000000000000000000000000000001",
         "r = 10^-300, d = 10^-6 + 10^-300: exactly the absolute bound"},
        {"1e-300 0 0 0", "1.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "00000000000000000000000000000000000000000000000000000001e-6",
         "10^-6 + 10^-300 + 10^-306: past it"},
        {"1e-300 0 0 0", "-0.000000999999999999", "a negative d within 10^-6 of a tiny r"},
        {"-3 -4 0 0", "5e0", "negative coordinates"},
        {"0 0 0 0", "0.000001", "r = 0: the absolute bound"},
        {"0 0 0 0", "0.0000010000000001", "r = 0, past it"},
        // Team values of any magnitude: a verdict, never a judge error.
        {"0 0 3 4", "1e-999999999", "d far below r", "rejected"},
        {"0 0 3 4", "1e999999999", "d far above r", "rejected"},
        {"1e-300 0 0 0", "1e-999999999", "d far below a tiny r: within 10^-6", "accepted"},
        {"0 0 3 4", "-1e999999999", "a negative d far away", "rejected"},
        {"0 0 3 4", "5.000005e-0", "an exponent of zero"},
        {"0 0 3 4", "5.000004" + std::string(99990, '9'), "100,000 bytes, inside by 10^-99996"},
        {"0 0 3 4", "5.000005" + std::string(99990, '0') + "1", "100,000 bytes, outside by 10^-99998"},
        {"0 0 3 4", "4.999995" + std::string(99990, '0') + "1", "100,000 bytes, inside below"},
        {"1e12 1e12 -1e12 -1e12", "2828427.12474619009760337744841939615713934375075389614635335947598146495",
         "r = 2 sqrt(2) 10^12, an ordinary long answer"},
    };
    for (const Case &c : cases) {
        Judged j = judge("distance", c.input, "5\n", c.team + "\n");
        EXPECT_EQ(j.decision, c.by_hand ? c.by_hand : distance_oracle(c.input, c.team)) << c.why;
        if (j.decision == "rejected") {
            EXPECT_EQ(j.team, "the distance is wrong\n") << c.why;
            EXPECT_EQ(j.testlib_status, 1) << c.why;
        }
    }
}

// Close points whose coordinates have 19 to 70 digits: the radicand's
// first interval reaches below zero and is decided inside the root's
// evaluation (once a read of freed memory). Random, with a fixed seed, in
// each protocol's build and the sanitizers'.
TEST(KitExamples, DistanceOfClosePointsWithLongCoordinates)
{
    std::mt19937_64 random(1618033);
    std::uniform_int_distribution<int> digit(0, 9), length(19, 70), percent(0, 99);
    auto coordinate = [&](const std::string &head) {
        std::string text = head + ".";
        int count = length(random);
        for (int i = 0; i < count; i++)
            text += (char)('0' + digit(random));
        return text;
    };
    for (int round = 0; round < 40; round++) {
        std::string x = coordinate("12"), y = coordinate("-7");
        // The second point shares all but the last few digits.
        std::string x2 = x, y2 = y;
        x2.back() = (char)('0' + digit(random));
        y2[y2.size() - 2] = (char)('0' + digit(random));
        std::string input = x + " " + y + " " + x2 + " " + y2;
        std::string team = percent(random) < 50 ? "0" : percent(random) < 50 ? "0.000001" : "0.0000010000000000000000001";
        Judged j = judge("distance", input, "0\n", team + "\n");
        EXPECT_EQ(j.decision, distance_oracle(input, team)) << input << " / " << team;
    }
}

// The jury's message for one rejection at the bound, byte for byte, and a
// square root given by its first 20 digits.
TEST(KitExamples, DistanceMessages)
{
    EXPECT_EQ(judge("distance", "0 0 3 4", "5", "5.0000050000000001").jury,
              "d = 5.0000050000000001, the distance is 5: off by 0.0000050000000001, beyond 0.000005\n");
    // sqrt(2) = 1.41421356237309504880168...
    EXPECT_EQ(judge("distance", "0 0 1 1", "1.41421356", "1.5").jury,
              "d = 1.5, the distance is ~1.4142135623730950488: off by ~0.085786437626904951198, beyond "
              "~0.0000014142135623730950488\n");
}

TEST(KitExamples, DistanceFormatAndJudgeErrors)
{
    struct Case {
        const char *input, *answer, *team, *decision, *message;
    };
    const Case cases[] = {
        {"0 0 3 4", "5", "5 5\n", "rejected", "team output, line 1, column 3: extra output \"5\" after the last value"},
        {"0 0 3 4", "5", "five\n", "rejected", "team output, line 1, column 1: d is \"five\", not a decimal"},
        {"0 0 3 4", "5", "", "rejected", "team output ends where d should be (line 1, column 1)"},
        {"0 0 3", "5", "5\n", "judge error", "input ends where y2 should be (line 1, column 6)"},
        {"0 0 3 x", "5", "5\n", "judge error", "input, line 1, column 7: y2 is \"x\", not a decimal"},
        {"0 0 3 4", "", "5\n", "judge error", "answer ends where the jury's distance should be (line 1, column 1)"},
    };
    for (const Case &c : cases) {
        Judged j = judge("distance", c.input, c.answer, c.team);
        ASSERT_EQ(j.decision, c.decision) << c.message;
        if (j.decision == "rejected") {
            EXPECT_EQ(j.jury, std::string(c.message) + "\n");
            EXPECT_EQ(j.testlib_status, 2) << "a format fault is a presentation error";
        } else {
            EXPECT_EQ(j.judge_error, std::string("distance: judge error: ") + c.message + "\n");
        }
    }
}

// A distance has one radicand, so it is decided exactly however long the
// team's value: d is (1 + 10^-6) sqrt(2) to 30,000 to 60,000 digits, cut
// or one unit up, against the oracle's squares (|d - r| <= 10^-6 r, r =
// sqrt(2), is d^2 <= 2.000004000002 for d above r).
TEST(KitExamples, DistanceDecidesLongTeamValuesWithoutALimit)
{
    for (long digits : {30000L, 40000L, 60000L}) {
        for (bool up : {false, true}) {
            std::string team = root_truncated("2.000004000002", digits);
            if (up)
                team = one_unit_up(team);
            mpq_class d = rational(team);
            std::string expected = d * d <= rational("2.000004000002") ? "accepted" : "rejected";
            Judged j = judge("distance", "0 0 1 1", "1.4", team + "\n");
            EXPECT_EQ(j.decision, expected) << digits << " digits" << (up ? ", one unit up" : "");
            if (expected == "rejected") {
                EXPECT_NE(j.jury.find(", the distance is ~1.4142135623730950488: off by"), std::string::npos)
                    << j.jury.substr(0, 200);
            }
        }
    }
}

// Where two radicands meet the digit limit holds: a team's value against
// sqrt(2) + sqrt(3) is decided at 36,000 digits, and at 37,000 rejected by
// name, never a judge error. The value cut from GMP's integer roots lies
// below the sum.
TEST(KitExamples, TwoRadicandsPastTheDigitLimit)
{
    Judged decided = judge("kit-probe", "real roots", "", two_roots_cut(36000) + "\n");
    EXPECT_EQ(decided.decision, "accepted");
    EXPECT_EQ(decided.jury, "compare -1\n");
    Judged limited = judge("kit-probe", "real roots", "", two_roots_cut(37000) + "\n");
    EXPECT_EQ(limited.decision, "rejected");
    EXPECT_EQ(limited.jury, "team output, line 1, column 1: the team's value needs exact arithmetic past its limit: a "
                            "decision that needs more than 36864 significant digits\n");
    EXPECT_EQ(limited.testlib_status, 1);
}

// --- any-order ----------------------------------------------------------------

// Whether some one-to-one pairing puts every team value within 10^-6 of its
// answer, absolute or relative: tried over every permutation.
std::string any_order_oracle(const std::vector<std::string> &answer, const std::vector<std::string> &team)
{
    if (answer.size() != team.size())
        return "rejected";
    std::vector<size_t> order(team.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = i;
    mpq_class e(1, 1000000);
    do {
        bool all = true;
        for (size_t i = 0; i < order.size() && all; i++) {
            mpq_class a = rational(answer[i]), d = absolute(rational(team[order[i]]) - a);
            all = d <= e || d <= e * absolute(a);
        }
        if (all)
            return "accepted";
    } while (std::next_permutation(order.begin(), order.end()));
    return "rejected";
}

TEST(KitExamples, AnyOrderPairsOneToOne)
{
    struct Case {
        const char *answer, *team, *why;
    };
    const Case cases[] = {
        {"1 2 3", "3 1 2", "a permutation"},
        {"0.5 7", "7 0.500001", "absolute bound exactly"},
        {"0.5 7", "7 0.5000010000001", "just past it"},
        {"1000 -1000", "-1000.001 1000.001", "relative bounds exactly, both signs"},
        {"1000 -1000", "-1000.001 1000.0010001", "just past the relative one"},
        {"0 0.0000015", "0.000001 0.0000005", "each fits only one answer"},
        {"0 0.0000015", "0.0000005 0.0000025", "each would take the same answer"},
        {"1e6 1e6 2", "1000001 2.000002 999999", "relative around a repeated value"},
        {"-0 0", "0e10 -0.0", "zeros of every form"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> answer = words(c.answer), team = words(c.team);
        Judged j = judge("any-order", std::to_string(answer.size()) + "\n", std::string(c.answer) + "\n", c.team);
        EXPECT_EQ(j.decision, any_order_oracle(answer, team)) << c.why;
        if (j.decision == "rejected") {
            EXPECT_EQ(j.testlib_status, 1) << c.why;
        }
    }
}

TEST(KitExamples, AnyOrderFormatAndLimits)
{
    struct Case {
        const char *input, *team;
        const char *decision;
        int testlib_status;
    };
    const Case cases[] = {
        {"3", "1 2", "rejected", 2},         // fewer
        {"3", "1 2 3 4", "rejected", 2},     // more
        {"3", "1 two 3", "rejected", 2},     // not a number
        {"0", "1 2 3", "judge error", 3},    // n below its range
        {"200001", "1 2 3", "judge error", 3},  // and above it
        {"3x", "1 2 3", "judge error", 3},   // not an integer
    };
    for (const Case &c : cases) {
        Judged j = judge("any-order", c.input, "1 2 3\n", c.team);
        EXPECT_EQ(j.decision, c.decision) << c.input << " / " << c.team;
        EXPECT_EQ(j.testlib_status, c.testlib_status) << c.input << " / " << c.team;
    }
    EXPECT_EQ(judge("any-order", "3", "1 2 3", "1 2 3").judge_error, "");
    EXPECT_EQ(judge("any-order", "0", "1 2 3", "1 2 3").judge_error,
              "any-order: judge error: input, line 1, column 1: n is 0, out of range [1, 200000]\n");

    // n = 200000, the most, each value just inside its bound, in reverse.
    std::string answer, team;
    for (int i = 0; i < 200000; i++) {
        answer += std::to_string(i) + ".5\n";
        team += std::to_string(199999 - i) + ".5000009 ";
    }
    EXPECT_EQ(judge("any-order", "200000", answer, team).decision, "accepted");
}

// --- tiers --------------------------------------------------------------------

std::string tiers_oracle(const std::string &answer, const std::string &team)
{
    mpq_class v = rational(answer), d = absolute(rational(team) - v);
    mpq_class scale = absolute(v) > 1 ? absolute(v) : mpq_class(1);
    if (d <= scale / 1000000)
        return "accepted";
    if (d <= scale / 1000)
        return "partial 0.5";
    return "rejected";
}

TEST(KitExamples, TiersScoresInEveryProtocol)
{
    struct Case {
        const char *answer, *team;
    };
    const Case cases[] = {
        {"2", "2"},           {"2", "2.000002"},  {"2", "2.0000020001"}, {"2", "1.998"},
        {"2", "2.002"},       {"2", "2.0020001"}, {"0.5", "0.499999"},   {"0.5", "0.4989999"},
        {"0.5", "0.499"},     {"-3e3", "-2997"},  {"-3e3", "-2996.9999"}, {"1e-9", "0.001000001"},
    };
    for (const Case &c : cases) {
        Judged j = judge("tiers", "", std::string(c.answer) + "\n", std::string(c.team) + "\n");
        std::string expected = tiers_oracle(c.answer, c.team);
        EXPECT_EQ(j.decision, expected) << c.answer << " " << c.team;
        if (expected == "partial 0.5") {
            EXPECT_EQ(j.testlib_status, 7);
            EXPECT_EQ(j.team, "close, but not within 1e-6\n");
            EXPECT_EQ(j.cms_out, "0.5\n");
        }
        // Built for the judges that read score.txt: the score in points,
        // for the half answer and for an accept alike.
        const std::string dir = scratch_folder(), fb = dir + "/t-fb";
        mkdir(fb.c_str(), 0700);
        unlink((fb + "/score.txt").c_str());
        write_file(dir + "/t-in", "");
        write_file(dir + "/t-ans", std::string(c.answer) + "\n");
        CheckerRun icpc;
        icpc.args = {dir + "/t-in", dir + "/t-ans", fb};
        icpc.input = std::string(c.team) + "\n";
        CheckerResult r = run_program(program("tiers-points", "icpc"), icpc);
        EXPECT_EQ(r.exit_status, expected == "rejected" ? 43 : 42) << c.answer << " " << c.team;
        EXPECT_EQ(slurp(fb + "/score.txt"), expected == "accepted"      ? "1\n"
                                            : expected == "partial 0.5" ? "0.5\n"
                                                                        : "")
            << c.answer << " " << c.team;
        EXPECT_FALSE(exists(fb + "/score_multiplier.txt"));
    }
    // The answer file is the jury's: a malformed one is a judge error.
    EXPECT_EQ(judge("tiers", "", "2 3\n", "2\n").decision, "judge error");
    EXPECT_EQ(judge("tiers", "", "two\n", "2\n").decision, "judge error");
    EXPECT_EQ(judge("tiers", "", "2\n", "2 2\n").testlib_status, 2);
}

// --- the kit's own paths, through the probe ----------------------------------

TEST(KitReading, ValuesKnowTheirPlaces)
{
    Judged j = judge("kit-probe",
                     "team decimal\nteam integer -5 5\nteam big-integer\nteam line\nteam line\nteam token\n"
                     "answer decimal\nteam end\n",
                     "\n\n   -12.50e1\n",
                     "  +.5\n\t-05 \r\n123456789012345678901234567890 rest of\r\n\x01\x80 line\n\n  tok\n");
    EXPECT_EQ(j.decision, "accepted");
    EXPECT_EQ(j.jury,
              "0.5 at team output, line 1, column 3\n"
              "-5\n"
              "123456789012345678901234567890\n"
              "line \" rest of\"\n"
              "line \"\\x01\\x80 line\"\n"
              "3 bytes\n"
              "-125 at answer, line 3, column 4\n"
              "end\n");
}

TEST(KitReading, EveryErrorPathNamesItsPlace)
{
    struct Case {
        const char *script, *answer, *team;
        const char *decision;
        int testlib_status;
        const char *message;  // the jury's, or the judge error's reason
    };
    const Case cases[] = {
        {"team integer 1 10", "", "11", "rejected", 1, "team output, line 1, column 1: n is 11, out of range [1, 10]"},
        {"team integer 1 10", "", "\n 100000000000000000000000", "rejected", 1,
         "team output, line 2, column 2: n is 100000000000000000000000, out of range [1, 10]"},
        {"team integer 1 10", "", "1.0", "rejected", 2, "team output, line 1, column 1: n is \"1.0\", not an integer"},
        {"team integer 1 10", "", "-", "rejected", 2, "team output, line 1, column 1: n is \"-\", not an integer"},
        {"team ranged 0 1", "", "1.0000000000000000001", "rejected", 1,
         "team output, line 1, column 1: a value is 1.0000000000000000001, out of range [0, 1]"},
        {"team word yes", "", "YES", "rejected", 1, "team output, line 1, column 1: the word is \"YES\", not \"yes\""},
        {"team line", "", "", "rejected", 2, "team output ends where a line should be (line 1, column 1)"},
        {"team decimal\nteam end", "", "1\n2 3", "rejected", 2,
         "team output, line 2, column 1: extra output \"2\" after the last value"},
        {"answer integer 1 10", "0", "", "judge error", 3, "answer, line 1, column 1: n is 0, out of range [1, 10]"},
        {"answer decimal", "1,5", "", "judge error", 3, "answer, line 1, column 1: a value is \"1,5\", not a decimal"},
        {"answer decimal", "", "", "judge error", 3, "answer ends where a value should be (line 1, column 1)"},
        {"answer end", "1 2", "", "judge error", 3, "answer, line 1, column 1: extra output \"1\" after the last value"},
        {"verdict none", "", "", "judge error", 3, "the checker returned without a verdict"},
        {"verdict judge", "", "", "judge error", 3, "asked for: "},
        {"verdict score 1.5", "", "", "judge error", 3, "the score 1.5 is not from 0 to 1"},
        {"verdict score -0.25", "", "", "judge error", 3, "the score -0.25 is not from 0 to 1"},
        {"verdict wrong", "", "", "rejected", 1, ""},
        {"verdict presentation", "", "", "rejected", 2, ""},
        {"verdict score 0", "", "", "rejected", 1, ""},
        {"verdict score 1", "", "", "accepted", 0, ""},
        {"verdict score 0.25", "", "", "partial 0.25", 7, ""},
        {"send line x", "", "", "judge error", 3, "send() outside an interaction"},
        {"nonsense here", "", "", "judge error", 3, "unknown command here"},
    };
    for (const Case &c : cases) {
        Judged j = judge("kit-probe", c.script, c.answer, c.team);
        EXPECT_EQ(j.decision, c.decision) << c.script;
        EXPECT_EQ(j.testlib_status, c.testlib_status) << c.script;
        if (j.decision == "judge error") {
            EXPECT_EQ(j.judge_error, std::string("kit-probe: judge error: ") + c.message + "\n") << c.script;
            EXPECT_EQ(j.jury, "") << c.script;
        } else if (*c.message) {
            EXPECT_EQ(j.jury, std::string(c.message) + "\n") << c.script;
        }
    }
}

TEST(KitReading, AHugeTeamTokenIsRefusedNotKept)
{
    const std::string dir = scratch_folder(), in = dir + "/huge-in", ans = dir + "/huge-ans", fb = dir + "/fb";
    write_file(in, "team decimal\n");
    write_file(ans, "");
    mkdir(fb.c_str(), 0700);
    unlink((fb + "/judgemessage.txt").c_str());
    CheckerRun run;
    run.args = {in, ans, fb};
    run.input = "1";
    run.endless_tail = std::string(1 << 16, '7');  // a token that never ends
    run.address_space_limit = 1UL << 30;
    CheckerResult r = run_program(program("kit-probe", "icpc"), run);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exit_status, 43);
    EXPECT_EQ(written_text(slurp(fb + "/judgemessage.txt")),
              "team output, line 1, column 1: a value is a token longer than 100000 bytes\n");
    // One byte under the limit is read whole.
    EXPECT_EQ(judge("kit-probe", "team token", "", std::string(100000, '7')).jury, "100000 bytes\n");
    EXPECT_EQ(judge("kit-probe", "team token", "", std::string(100001, '7')).testlib_status, 2);
}

// Each reader's limit from both sides, and the forms at its edges.
TEST(KitReading, LimitsOnBothSides)
{
    struct Case {
        const char *script;
        std::string team;
        const char *decision;
        std::string jury;
    };
    const std::string quoted_48 = std::string(48, 'q'), control_48(48, '\x01');
    std::string control_shown_48;
    for (int i = 0; i < 48; i++)
        control_shown_48 += "\\x01";
    const Case cases[] = {
        // A leading + is an integer's sign, and leading zeros go.
        {"team big-integer", "+123", "accepted", "123\n"},
        {"team big-integer", "+00120", "accepted", "120\n"},
        {"team big-integer", "+-1", "rejected", "team output, line 1, column 1: n is \"+-1\", not an integer\n"},
        {"team integer -5 5", "+5", "accepted", "5\n"},
        // A line of 100,000 bytes is read; one more is refused.
        {"team line\nteam end", std::string(100000, 'x') + "\n", "accepted", ""},
        {"team line", std::string(100001, 'x') + "\n", "rejected",
         "team output, line 1, column 1: a line is a line longer than 100000 bytes\n"},
        // A line's CR LF ends it, the CR not counted; a CR inside stays.
        {"team line\nteam end", std::string(100000, 'x') + "\r\n", "accepted", ""},
        {"team line", std::string(100000, 'x') + "\rx\r\n", "rejected",
         "team output, line 1, column 1: a line is a line longer than 100000 bytes\n"},
        {"team line", "a\rb\r\n", "accepted", "line \"a\\x0db\"\n"},
        {"team line", "a\r", "accepted", "line \"a\"\n"},
        // Names built as a std::string, and verdicts without messages.
        {"team named-decimal", "", "rejected", "team output ends where value 7 should be (line 1, column 1)\n"},
        {"verdict silent-wrong", "", "rejected", ""},
        {"verdict silent-format", "", "rejected", ""},
        // A token is quoted whole up to 48 bytes, cut after them.
        {"team word yes", quoted_48, "rejected",
         "team output, line 1, column 1: the word is \"" + quoted_48 + "\", not \"yes\"\n"},
        {"team word yes", quoted_48 + "r", "rejected",
         "team output, line 1, column 1: the word is \"" + quoted_48 + "...\", not \"yes\"\n"},
        {"team decimal\nteam end", "1 " + quoted_48, "rejected",
         "team output, line 1, column 3: extra output \"" + quoted_48 + "\" after the last value\n"},
        {"team decimal\nteam end", "1 " + quoted_48 + "rr", "rejected",
         "team output, line 1, column 3: extra output \"" + quoted_48 + "...\" after the last value\n"},
        // 48 bytes that each take four characters are quoted whole too.
        {"team word yes", control_48, "rejected",
         "team output, line 1, column 1: the word is \"" + control_shown_48 + "\", not \"yes\"\n"},
        {"team word yes", control_48 + "\x01", "rejected",
         "team output, line 1, column 1: the word is \"" + control_shown_48 + "...\", not \"yes\"\n"},
        // 0x7f is escaped as the other bytes outside printable ASCII; "~" is
        // the last printable one.
        {"team word yes", "~\x7f\x80\x1f", "rejected",
         "team output, line 1, column 1: the word is \"~\\x7f\\x80\\x1f\", not \"yes\"\n"},
    };
    for (const Case &c : cases) {
        Judged j = judge("kit-probe", c.script, "", c.team);
        EXPECT_EQ(j.decision, c.decision) << c.script << " on " << c.team.size() << " bytes";
        if (!c.jury.empty()) {
            EXPECT_EQ(j.jury, c.jury) << c.script;
        }
    }
}

TEST(KitReading, ATeamDecimalAgainstABinaryValueIsExact)
{
    // The double 0.1 is 0.1000000000000000055511151231257827021181583404541015625.
    Judged j = judge("kit-probe", "binary double 0.1\nverdict accept", "", "0.1");
    EXPECT_EQ(j.jury, "difference -5.5511151231257827021181583404541015625e-18 equal 0 within 1e-17 1\n");
    j = judge("kit-probe", "binary double 0.1\nverdict accept", "",
              "0.1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(j.jury, "difference 0 equal 1 within 1e-17 1\n");
    // The smallest subnormal double, 2^-1074, has 751 significant digits.
    j = judge("kit-probe", "binary double 4.9406564584124654e-324\nverdict accept", "", "0");
    EXPECT_EQ(j.jury.substr(0, 32), "difference -4.940656458412465441");
    EXPECT_NE(j.jury.find("e-324 equal 0 within 1e-17 1"), std::string::npos);
}

// A check that runs out of memory is a judge error that says so, and a score
// of 1/3 is written so that it reads back as the same double.
TEST(KitVerdicts, OutOfMemoryAndScoresThatReadBack)
{
    Judged j = judge("kit-probe", "verdict memory", "", "");
    EXPECT_EQ(j.decision, "judge error");
    EXPECT_EQ(j.judge_error, "kit-probe: judge error: out of memory\n");
    EXPECT_EQ(j.testlib_line, "FAIL out of memory\n");
    EXPECT_EQ(j.cms_err, "kit-probe: judge error\nADMIN_MESSAGE: kit-probe: judge error: out of memory\n");
    j = judge("kit-probe", "verdict third", "", "");
    ASSERT_EQ(j.decision.rfind("partial ", 0), 0u) << j.decision;
    std::string score = j.decision.substr(8);
    EXPECT_EQ(strtod(score.c_str(), nullptr), 1.0 / 3) << score;
    // The shortest such text: one digit fewer reads back as another double.
    EXPECT_EQ(score, "0.3333333333333333");
    EXPECT_NE(strtod(score.substr(0, score.size() - 1).c_str(), nullptr), 1.0 / 3);
}

// The text a score of q should be written as: its decimal expansion where it
// ends within 40 significant digits, else the shortest text that reads back
// as the double nearest to q; in exact rationals and MPFR.
std::string score_oracle(const mpq_class &q)
{
    mpq_class scaled = q;
    for (int digits = 0; digits <= 400 && scaled.get_den() != 1; digits++)
        scaled *= 10;
    std::string significant = scaled.get_num().get_str();
    significant.erase(significant.find_last_not_of('0') + 1);
    if (scaled.get_den() == 1 && significant.size() <= 40)
        return exact_decimal(q.get_mpq_t());
    mpfr_t nearest;
    mpfr_init2(nearest, 53);
    mpfr_set_q(nearest, q.get_mpq_t(), MPFR_RNDN);
    double value = mpfr_get_d(nearest, MPFR_RNDN);
    mpfr_clear(nearest);
    char text[40];
    for (int precision = 1; precision <= 17; precision++) {
        snprintf(text, sizeof text, "%.*g", precision, value);
        if (strtod(text, nullptr) == value)
            break;
    }
    return text;
}

// A score given exactly, as k of m or as a decimal, reaches every protocol as
// the same text, which reads back as that score.
TEST(KitVerdicts, ExactScoresInEveryProtocol)
{
    struct Case {
        std::string script;
        mpq_class score;
    };
    const std::string forty = "0.1234567890123456789012345678901234567891";  // 40 digits
    const Case cases[] = {
        {"verdict of 1 4", mpq_class(1, 4)},
        {"verdict of 1 3", mpq_class(1, 3)},
        {"verdict of 2 3", mpq_class(2, 3)},
        {"verdict of 1 7", mpq_class(1, 7)},
        {"verdict of 3 8", mpq_class(3, 8)},
        {"verdict of 1 1024", mpq_class(1, 1024)},
        {"verdict of 999999999999999999 1000000000000000000", mpq_class("999999999999999999/1000000000000000000")},
        {"verdict of 1 1000000000000000000", mpq_class("1/1000000000000000000")},
        {"verdict of 1 999999999999999999", mpq_class("1/999999999999999999")},
        {"verdict share 0.1", mpq_class(1, 10)},
        {"verdict share " + forty, mpq_class(forty.substr(2) + "/1" + std::string(40, '0'))},
        {"verdict share " + forty + "3", mpq_class(forty.substr(2) + "3/1" + std::string(41, '0'))},
        {"verdict share 5e-41", mpq_class("5/1" + std::string(41, '0'))},
    };
    for (const Case &c : cases) {
        Judged j = judge("kit-probe", c.script, "", "");
        std::string expected = score_oracle(c.score);
        EXPECT_EQ(j.decision, "partial " + expected) << c.script;
        EXPECT_EQ(j.cms_out, expected + "\n") << c.script;
    }
    // The ends are verdicts of their own; outside them, the checker's fault.
    EXPECT_EQ(judge("kit-probe", "verdict of 0 7", "", "").decision, "rejected");
    EXPECT_EQ(judge("kit-probe", "verdict of 7 7", "", "").decision, "accepted");
    EXPECT_EQ(judge("kit-probe", "verdict share 1.000", "", "").decision, "accepted");
    EXPECT_EQ(judge("kit-probe", "verdict share -0", "", "").decision, "rejected");
    const char *wrong[][2] = {
        {"verdict of 1 0", "the score 1 of 0 is not from 0 to 1 of at most 10^18 parts"},
        {"verdict of 8 7", "the score 8 of 7 is not from 0 to 1 of at most 10^18 parts"},
        {"verdict of -1 7", "the score -1 of 7 is not from 0 to 1 of at most 10^18 parts"},
        {"verdict of 1 1000000000000000001", "the score 1 of 1000000000000000001 is not from 0 to 1 of at most 10^18 parts"},
        {"verdict share 1.0000000000000000000000000001", "the score 1.0000000000000000000000000001 is not from 0 to 1"},
        {"verdict throw", "the checker threw something that is not a std::exception"},
    };
    for (const auto &w : wrong) {
        Judged j = judge("kit-probe", w[0], "", "");
        EXPECT_EQ(j.decision, "judge error") << w[0];
        EXPECT_EQ(j.judge_error, std::string("kit-probe: judge error: ") + w[1] + "\n") << w[0];
    }
}

// Built with SCORE_FILE score.txt and SCORE_POINTS 25, an ICPC checker writes
// the score in points to score.txt for a partial score and an accept, and
// never score_multiplier.txt.
TEST(KitProtocols, ScoresInPointsInScoreTxt)
{
    const std::string dir = scratch_folder(), in = dir + "/p-in", ans = dir + "/p-ans", fb = dir + "/p-fb";
    write_file(ans, "");
    mkdir(fb.c_str(), 0700);
    struct Case {
        const char *script;
        int status;
        std::string points;  // "" for no score.txt
    };
    const Case cases[] = {
        {"verdict of 1 2", 42, "12.5"},
        {"verdict of 1 3", 42, score_oracle(mpq_class(25, 3))},
        {"verdict score 0.1", 42, "2.5"},
        {"verdict share 0.04", 42, "1"},
        {"verdict accept", 42, "25"},
        {"verdict wrong", 43, ""},
    };
    for (const Case &c : cases) {
        write_file(in, c.script);
        for (const char *file : {"score.txt", "score_multiplier.txt", "judgeerror.txt"})
            unlink((fb + "/" + file).c_str());
        CheckerRun icpc;
        icpc.args = {in, ans, fb};
        CheckerResult r = run_program(program("kit-probe-points", "icpc"), icpc);
        EXPECT_EQ(r.exit_status, c.status) << c.script << ": " << r.err << slurp(fb + "/judgeerror.txt");
        EXPECT_EQ(slurp(fb + "/score.txt"), c.points.empty() ? "" : c.points + "\n") << c.script;
        EXPECT_FALSE(exists(fb + "/score_multiplier.txt")) << c.script;
    }
}

TEST(KitProtocols, FilesThatCannotBeWrittenAreJudgeErrors)
{
    const std::string dir = scratch_folder(), in = dir + "/w-in", ans = dir + "/w-ans";
    write_file(in, "verdict wrong");
    write_file(ans, "");
    // A feedback folder that is not there: the reason on standard error.
    CheckerRun icpc;
    icpc.args = {in, ans, dir + "/no-such-folder"};
    CheckerResult r = run_program(program("kit-probe", "icpc"), icpc);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err.rfind("kit-probe: judge error: cannot use the feedback folder ", 0), 0u) << r.err;
    // A report file that cannot be opened: FAIL, not the verdict.
    CheckerRun testlib;
    testlib.args = {in, ans, ans, dir + "/no-such-folder/report"};
    r = run_program(program("kit-probe", "testlib"), testlib);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.err.rfind("FAIL cannot open the report file ", 0), 0u) << r.err;
    // CMS's outcome on a full disk.
    CheckerRun cms;
    cms.args = {in, ans, ans};
    cms.stdout_path = "/dev/full";
    r = run_program(program("kit-probe", "cms"), cms);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.err.find("cannot write the outcome to standard output"), std::string::npos) << r.err;
    // Too few arguments: each protocol's usage.
    for (const char *protocol : {"icpc", "testlib", "cms"}) {
        CheckerRun bare;
        bare.args = {in, ans};
        r = run_program(program("kit-probe", protocol), bare);
        EXPECT_EQ(r.exit_status, std::string(protocol) == "testlib" ? 3 : 1) << protocol;
        EXPECT_NE(r.err.find("usage: kit-probe"), std::string::npos) << protocol;
    }
}

// A feedback file that cannot be written (a folder stands where it goes): a
// judge error, and no half of the feedback left beside it, nor the folder
// removed.
TEST(KitProtocols, AFeedbackFileThatCannotBeWrittenIsAJudgeError)
{
    struct Case {
        const char *script, *input;
        const char *blocked;    // the file that cannot be written
        const char *left_out;   // written before it, then removed
    };
    const Case cases[] = {
        {"team decimal\nverdict wrong", "2.5", "teammessage.txt", "judgemessage.txt"},
        {"verdict score 0.25", "", "score_multiplier.txt", "teammessage.txt"},
    };
    for (const Case &c : cases) {
        const std::string dir = scratch_folder(), in = dir + "/f-in", ans = dir + "/f-ans";
        const std::string fb = dir + "/f-fb-" + std::to_string(&c - cases);
        write_file(in, c.script);
        write_file(ans, "");
        mkdir(fb.c_str(), 0700);
        mkdir((fb + "/" + c.blocked).c_str(), 0700);
        for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
            unlink((fb + "/" + file).c_str());
        CheckerRun icpc;
        icpc.args = {in, ans, fb};
        icpc.input = c.input;
        CheckerResult r = run_program(program("kit-probe", "icpc"), icpc);
        EXPECT_EQ(r.exit_status, 1) << c.script;
        EXPECT_EQ(written_text(slurp(fb + "/judgeerror.txt")),
                  "kit-probe: judge error: cannot write " + fb + "/" + c.blocked + ": Is a directory\n");
        EXPECT_FALSE(exists(fb + "/" + c.left_out)) << "half of a verdict that was not given: " << c.left_out;
        // The folder in the file's place was there before the run: it stays.
        EXPECT_EQ(folder_listing(fb), "judgeerror.txt: file\n" + std::string(c.blocked) + ": folder\n") << c.script;
    }
}

// A testlib judge error whose report file cannot be opened still gives its
// own reason.
TEST(KitProtocols, AJudgeErrorWhoseReportCannotBeOpened)
{
    const std::string dir = scratch_folder(), in = dir + "/s-in", ans = dir + "/s-ans", out = dir + "/s-out";
    write_file(in, "team decimal\nverdict judge");
    write_file(ans, "");
    write_file(out, "2.5");
    CheckerRun testlib;
    testlib.args = {in, out, ans, dir + "/no-such-folder/report"};
    CheckerResult r = run_program(program("kit-probe", "testlib"), testlib);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_NE(r.err.find("asked for: 2.5 at team output, line 1, column 1"), std::string::npos) << r.err;
}

// A feedback folder whose name is as long as a file's path allows, with the
// longest name of a message: the verdict and its message; a byte longer, a
// judge error on standard error.
TEST(KitProtocols, TheLongestFeedbackFolder)
{
    const std::string dir = scratch_folder(), in = dir + "/l-in", ans = dir + "/l-ans";
    write_file(in, "team at-end\nverdict accept");
    write_file(ans, "");
    const size_t longest = 4096 - 1 - 1 - strlen("judgemessage.txt");  // PATH_MAX with its NUL, and a '/'
    std::string folder = dir;
    while (folder.size() + 201 < longest) {
        folder += "/" + std::string(200, 'd');
        mkdir(folder.c_str(), 0700);
    }
    std::string last = folder + "/" + std::string(longest - folder.size() - 1, 'e');
    std::string over = folder + "/" + std::string(longest - folder.size(), 'e');
    ASSERT_EQ(last.size(), longest);
    mkdir(last.c_str(), 0700);
    mkdir(over.c_str(), 0700);
    unlink((last + "/judgemessage.txt").c_str());
    CheckerRun icpc;
    icpc.args = {in, ans, last};
    CheckerResult r = run_program(program("kit-probe", "icpc"), icpc);
    EXPECT_EQ(r.exit_status, 42) << r.err;
    EXPECT_EQ(written_text(slurp(last + "/judgemessage.txt")), "at-end 1\n");
    icpc.args = {in, ans, over};
    r = run_program(program("kit-probe", "icpc"), icpc);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "kit-probe: judge error: the feedback folder's name is too long\n");
}

// A file that cannot be opened or read is never taken as empty.
TEST(KitProtocols, FilesThatCannotBeReadAreJudgeErrors)
{
    const std::string dir = scratch_folder(), in = dir + "/r-in", ans = dir + "/r-ans", fb = dir + "/r-fb";
    const std::string missing = dir + "/no-such-file", folder = dir;
    write_file(in, "team end\nverdict accept");
    write_file(ans, "");
    mkdir(fb.c_str(), 0700);
    struct Case {
        const char *protocol;
        std::vector<std::string> args;
        std::string reason;
        bool close_stdin = false;
    };
    const Case cases[] = {
        // Else the input file, opened first, would take descriptor 0 and be
        // read as the team output.
        {"icpc", {in, ans, fb}, "the team output on standard input cannot be read: standard input is closed", true},
        {"icpc", {missing, ans, fb}, "cannot open the input file " + missing + ": No such file or directory"},
        {"icpc", {in, missing, fb}, "cannot open the answer file " + missing + ": No such file or directory"},
        {"testlib", {in, missing, ans}, "cannot open the output file " + missing + ": No such file or directory"},
        {"testlib", {in, folder, ans}, "cannot read the team output: Is a directory"},
        {"cms", {in, ans, missing}, "cannot open the contestant's output file " + missing + ": No such file or directory"},
        {"cms", {in, ans, folder}, "cannot read the team output: Is a directory"},
        {"testlib", {in, "/proc/self/mem", ans}, "cannot read the team output: Input/output error"},
        {"cms", {in, ans, "/proc/self/mem"}, "cannot read the team output: Input/output error"},
    };
    const bool windows = program("kit-probe", "icpc").find(".exe") != std::string::npos;
    for (const Case &c : cases) {
        if (windows && (c.close_stdin || c.reason.find("Input/output") != std::string::npos))
            continue;  // no /proc, and wine's own words
        CheckerRun run;
        run.close_stdin = c.close_stdin;
        run.args = c.args;
        unlink((fb + "/judgeerror.txt").c_str());
        CheckerResult r = run_program(program("kit-probe", c.protocol), run);
        std::string protocol = c.protocol;
        EXPECT_EQ(r.exit_status, protocol == "testlib" ? 3 : 1) << c.reason;
        if (protocol == "icpc")
            EXPECT_EQ(written_text(slurp(fb + "/judgeerror.txt")), "kit-probe: judge error: " + c.reason + "\n");
        else if (protocol == "testlib")
            EXPECT_EQ(r.err, "FAIL " + c.reason + "\n");
        else
            EXPECT_EQ(r.err, "kit-probe: judge error\nADMIN_MESSAGE: kit-probe: judge error: " + c.reason + "\n");
    }
}

TEST(KitProtocols, TestlibXmlAndIcpcArguments)
{
    const std::string dir = scratch_folder(), in = dir + "/x-in", ans = dir + "/x-ans", report = dir + "/x-report";
    write_file(in, "verdict score 0.5");
    write_file(ans, "");
    CheckerRun testlib;
    testlib.args = {in, ans, ans, report, "-appes"};
    CheckerResult r = run_program(program("kit-probe", "testlib"), testlib);
    EXPECT_EQ(r.exit_status, 7);
    EXPECT_EQ(slurp(report), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<result outcome=\"points\" points=\"0.5\">team: partial</result>\n");
    write_file(in, "verdict wrong");
    r = run_program(program("kit-probe", "testlib"), testlib);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(slurp(report), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<result outcome=\"wrong-answer\">team: wrong</result>\n");
    // The problem's output_validator_args reach an ICPC checker, in order;
    // the other protocols pass none.
    const std::string fb = dir + "/x-fb";
    mkdir(fb.c_str(), 0700);
    write_file(in, "verdict arguments");
    CheckerRun icpc;
    icpc.args = {in, ans, fb, "float_tolerance", "1e-6", "case_sensitive"};
    r = run_program(program("kit-probe", "icpc"), icpc);
    EXPECT_EQ(r.exit_status, 42);
    EXPECT_EQ(written_text(slurp(fb + "/judgemessage.txt")), "arguments: float_tolerance 1e-6 case_sensitive\n");
}

// --- the build -----------------------------------------------------------------

// The names of the files in a folder.
std::vector<std::string> files_in(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(folder.c_str())) {
        while (dirent *entry = readdir(d)) {
            struct stat s;
            if (stat((folder + "/" + entry->d_name).c_str(), &s) == 0 && S_ISREG(s.st_mode))
                names.push_back(entry->d_name);
        }
        closedir(d);
    }
    return names;
}

// Every kit program this build made (the examples and the probes, in
// checkers/, validators/ and interactors/) is linked statically where the
// build promises it, on Linux unless SPJ_STATIC is OFF: it names no dynamic
// loader, so that a judge can drop it into a sandbox. Read from this build's
// own folders, whatever $SPJ_KIT_CHECKERS names.
TEST(KitBuild, ProgramsAreStaticWhereTheBuildPromisesIt)
{
    if (!SPJ_KIT_STATIC)
        GTEST_SKIP() << "this build links the kit's programs dynamically";
    struct Folder {
        const char *path;
        std::vector<std::string> examples;  // each must be there
    };
    const Folder folders[] = {
        {SPJ_KIT_CHECKERS_DIR,
         {"circle-icpc", "circle-testlib", "circle-cms", "any-order-icpc", "any-order-testlib", "any-order-cms",
          "tiers-icpc", "tiers-testlib", "tiers-cms", "tiers-points-icpc", "distance-icpc", "distance-cms"}},
        {SPJ_KIT_VALIDATORS_DIR, {"circle-icpc", "circle-testlib", "route-icpc", "route-testlib"}},
        {SPJ_KIT_INTERACTORS_DIR, {"guess-icpc", "guess-testlib", "guess-cms"}},
    };
    for (const Folder &f : folders) {
        std::vector<std::string> names = files_in(f.path);
        for (const std::string &example : f.examples)
            EXPECT_NE(std::find(names.begin(), names.end(), example), names.end()) << f.path << "/" << example;
        for (const std::string &name : names) {
            ElfLoading loading = elf_loading(std::string(f.path) + "/" + name);
            EXPECT_TRUE(loading.read) << f.path << "/" << name << ": " << loading.error;
            EXPECT_EQ(loading.interpreter, "") << f.path << "/" << name << " is linked dynamically";
        }
    }
}

// How the team output reaches a checker.
enum Channel { on_disk, through_pipe, through_fifo };
const char *const channel_names[] = {"a file on disk", "a pipe", "a FIFO"};

// Everything the circle checker gave in one protocol with `team` as the team
// output, given as a file on disk, a pipe fed a few bytes at a time
// (standard input for ICPC, else /proc/self/fd/0 as the output file) or a
// FIFO written by another thread.
std::string circle_through(const std::string &protocol, const std::string &team, Channel channel)
{
    const std::string dir = scratch_folder(), in = dir + "/p-in", ans = dir + "/p-ans", out = dir + "/p-out",
                      fb = dir + "/p-fb", fifo = dir + "/p-fifo";
    write_file(in, "0 0 1\n");
    write_file(ans, "1 0\n");
    write_file(out, team);
    mkdir(fb.c_str(), 0700);
    for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
        unlink((fb + "/" + file).c_str());
    const std::string output = channel == on_disk ? out : channel == through_fifo ? fifo : "/proc/self/fd/0";
    CheckerRun run;
    if (channel == through_pipe) {
        run.input = team;
        run.input_piece = 3;
    }
    if (protocol == "icpc") {
        run.stdin_path = channel == through_pipe ? "" : output;
        run.args = {in, ans, fb};
    } else {
        run.args = protocol == "testlib" ? std::vector<std::string>{in, output, ans}
                                         : std::vector<std::string>{in, ans, output};
    }
    std::unique_ptr<FifoWriter> writer(channel == through_fifo ? new FifoWriter(fifo, team) : nullptr);
    CheckerResult r = run_program(program("circle", protocol), run);
    writer.reset();
    std::string text = "exit status " + std::to_string(r.exit_status) + "\nstdout: " + r.out + "\nstderr: " + r.err;
    for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
        text += std::string("\n") + file + ": " + slurp(fb + "/" + file);
    return text;
}

// A team output that comes through a pipe or a FIFO is read as the same
// bytes in a file on disk, in every protocol.
TEST(KitProtocols, TeamOutputThroughAPipeIsReadAsOnDisk)
{
    if (program("circle", "icpc").find(".exe") != std::string::npos)
        GTEST_SKIP() << "no pipes by name for a Windows build";
    struct Case {
        const char *team;
        int icpc_status;
    };
    const Case cases[] = {
        {"0.6 0.8\n", 42},
        {"0.6 0.8000007\n", 43},
        {"0.6 x\n", 43},
        {"0.6", 43},  // ends where py should be
        {"0.6 0.8 and more", 43},
        {"", 43},
    };
    for (const Case &c : cases)
        for (const char *protocol : {"icpc", "testlib", "cms"}) {
            std::string on_file = circle_through(protocol, c.team, on_disk);
            if (std::string(protocol) == "icpc") {
                EXPECT_EQ(on_file.rfind("exit status " + std::to_string(c.icpc_status) + "\n", 0), 0u) << on_file;
            }
            for (Channel channel : {through_pipe, through_fifo})
                EXPECT_EQ(circle_through(protocol, c.team, channel), on_file)
                    << "circle-" << protocol << " on \"" << c.team << "\" through " << channel_names[channel];
        }
}

// Where judgeerror.txt cannot be written (a link to a full disk, a full file
// system), the reason goes to standard error and no file of the run is left
// behind, not an empty judgeerror.txt; the link, the judge's, stays.
TEST(KitProtocols, AJudgeErrorThatCannotBeWrittenInTheFolder)
{
    if (program("kit-probe", "icpc").find(".exe") != std::string::npos)
        GTEST_SKIP() << "no /dev/full for a Windows build";
    const std::string dir = scratch_folder(), in = dir + "/j-in", ans = dir + "/j-ans", fb = dir + "/j-fb";
    write_file(ans, "");
    mkdir(fb.c_str(), 0700);
    ASSERT_EQ(symlink("/dev/full", (fb + "/judgeerror.txt").c_str()), 0);
    struct Case {
        const char *script;
        int status;
        std::string err, listing;
    };
    const Case cases[] = {
        {"verdict judge", 1, "kit-probe: judge error: asked for: \n", "judgeerror.txt: link to /dev/full\n"},
        // The other side: a verdict, so nothing for judgeerror.txt.
        {"verdict wrong", 43, "", "judgeerror.txt: link to /dev/full\nteammessage.txt: file\n"},
    };
    for (const Case &c : cases) {
        unlink((fb + "/teammessage.txt").c_str());
        write_file(in, c.script);
        CheckerRun icpc;
        icpc.args = {in, ans, fb};
        CheckerResult r = run_program(program("kit-probe", "icpc"), icpc);
        EXPECT_EQ(r.exit_status, c.status) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
        EXPECT_EQ(folder_listing(fb), c.listing) << c.script;
    }
}

TEST(KitProtocols, FeedbackOnAFullFileSystem)
{
    if (program("kit-probe", "icpc").find(".exe") != std::string::npos)
        GTEST_SKIP() << "no mounts for a Windows build";
    const std::string dir = scratch_folder(), in = dir + "/t-in", ans = dir + "/t-ans";
    write_file(ans, "");
    struct Case {
        const char *script;
        int status;
        std::string err;
    };
    SmallFileSystem tiny(dir + "/j-tiny", 16);
    if (!tiny.mounted())
        GTEST_SKIP() << tiny.why_not();
    // With room left, the same rejection writes its feedback.
    const std::string roomy = dir + "/j-tiny/roomy";
    ASSERT_EQ(mkdir(roomy.c_str(), 0700), 0);
    write_file(in, "team decimal\nverdict wrong");
    CheckerRun first;
    first.args = {in, ans, roomy};
    first.input = "2.5";
    CheckerResult with_room = run_program(program("kit-probe", "icpc"), first);
    EXPECT_EQ(with_room.exit_status, 43) << with_room.err;
    EXPECT_EQ(folder_listing(roomy), "judgemessage.txt: file\nteammessage.txt: file\n");
    tiny.fill();
    const std::string full = dir + "/j-tiny/fb";
    ASSERT_EQ(mkdir(full.c_str(), 0700), 0);
    const Case on_full[] = {
        {"team decimal\nverdict wrong", 1,
         "kit-probe: judge error: cannot write " + full + "/judgemessage.txt: No space left on device\n"},
        {"verdict judge", 1, "kit-probe: judge error: asked for: \n"},
        {"", 42, ""},  // accepted without a message: nothing to write
    };
    for (const Case &c : on_full) {
        write_file(in, c.script);
        CheckerRun icpc;
        icpc.args = {in, ans, full};
        icpc.input = "2.5";
        CheckerResult r = run_program(program("kit-probe", "icpc"), icpc);
        EXPECT_EQ(r.exit_status, c.status) << c.script << ", on a full file system";
        EXPECT_EQ(r.err, c.err) << c.script << ", on a full file system";
        EXPECT_EQ(folder_listing(full), "") << c.script << ", on a full file system";
    }
}

} // namespace
