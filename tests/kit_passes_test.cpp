// Multi-pass problems in the kit, run as the package format's judges run
// them: each pass `run input answer feedback_dir < team_output`, the
// feedback folder kept between passes, the next pass's input the last
// one's nextpass.in, which the judge takes away before it. The encode
// example and the kit's probe: exit statuses, the folder's files byte for
// byte, the bound of the second pass against exact rationals.
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "checker_process.h"
#include "companions.h"
#include "reference_values.h"

namespace {

std::string program(const std::string &name, const std::string &protocol = "icpc")
{
    return std::string(SPJ_KIT_CHECKERS_DIR) + "/" + name + "-" + protocol;
}

std::string file_or_none(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 ? read_file(path) : "(none)";
}

// A judge's run of one test case, pass after pass, in its own folder.
struct Passes {
    std::string dir, feedback, input, answer;
    int pass = 0;

    explicit Passes(const std::string &first_input)
    {
        static int cases = 0;
        dir = scratch_folder() + "/passes-" + std::to_string(cases++);
        feedback = dir + "/feedback/";
        mkdir(dir.c_str(), 0700);
        mkdir(feedback.c_str(), 0700);
        input = dir + "/input-1";
        answer = dir + "/answer";
        write_file(input, first_input);
        write_file(answer, "");
    }
    // One pass of `name` on `team`; the input of the next is this one's
    // nextpass.in, taken away as the judge takes it.
    CheckerResult run(const std::string &name, const std::string &team)
    {
        pass++;
        CheckerRun r;
        r.args = {input, answer, feedback};
        r.input = team;
        CheckerResult result = run_program(program(name), r);
        std::string next = feedback + "nextpass.in";
        if (file_or_none(next) != "(none)") {
            input = dir + "/input-" + std::to_string(pass + 1);
            write_file(input, read_file(next));
            unlink(next.c_str());
        }
        return result;
    }
    std::string file(const std::string &name) const { return file_or_none(feedback + name); }
    std::string listing() const { return folder_listing(feedback); }
};

const char x_text[] = "314.159265358";

TEST(KitPasses, EncodeTakesTwoPasses)
{
    Passes p(std::string(x_text) + "\n");
    CheckerResult r = p.run("encode", "0.314159265358\n");
    EXPECT_EQ(r.exit_status, 42) << r.err;
    EXPECT_EQ(p.file("nextpass.in"), "(none)") << "the judge took it";
    EXPECT_EQ(read_file(p.input), "0.314159265358\n");
    EXPECT_EQ(p.file("x.txt"), x_text);
    EXPECT_EQ(p.file("kit_pass.txt"), "1\n");
    EXPECT_EQ(p.file("judgemessage.txt"), "pass 1: x = 314.159265358 is given as e = 0.314159265358\n");

    r = p.run("encode", "314.159265358\n");
    EXPECT_EQ(r.exit_status, 42) << r.err;
    EXPECT_EQ(p.input, p.dir + "/input-2") << "no third pass";
    EXPECT_EQ(p.file("kit_pass.txt"), "2\n");
    EXPECT_EQ(p.file("judgemessage.txt"), "pass 1: x = 314.159265358 is given as e = 0.314159265358\n"
                                          "pass 2: 314.159265358 is x = 314.159265358 within 1e-6\n");

    // A judge that ran a third pass: the judge's error.
    r = p.run("encode", "314.159265358\n");
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(p.file("judgeerror.txt"), "encode: judge error: pass 3 of a problem of at most 2 passes "
                                        "(SPJ_VALIDATION_PASSES, as limits.validation_passes)\n");
    EXPECT_EQ(p.file("nextpass.in"), "(none)");
}

// value * 10^exponent of a decimal numeral (digits, one point, an exponent).
mpq_class exact(const std::string &numeral)
{
    size_t e = numeral.find_first_of("eE");
    std::string mantissa = numeral.substr(0, e);
    long exponent = e == std::string::npos ? 0 : std::stol(numeral.substr(e + 1));
    size_t point = mantissa.find('.');
    if (point != std::string::npos) {
        exponent -= (long)(mantissa.size() - point - 1);
        mantissa.erase(point, 1);
    }
    mpz_class ten_power;
    mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, (unsigned long)(exponent < 0 ? -exponent : exponent));
    mpq_class value{mpz_class(mantissa)};
    if (exponent < 0)
        value /= ten_power;
    else
        value *= ten_power;
    value.canonicalize();
    return value;
}

// The second pass within 10^-6 of x, decided on the decimals as written;
// each expected verdict is the rationals'.
TEST(KitPasses, TheSecondPassAtTheBound)
{
    const char *teams[] = {
        "314.159266358", "314.1592663580000000001", "314.159264358", "314.1592643579999999999",
        "314159265358e-9", "3.14159266358e2", "314.15926635800000000000000000000000000000000000000000000001",
        "314.159265358000000000000000000000000000000000000000000000000000000000001",
    };
    const mpq_class x = exact(x_text), bound = exact("1e-6");
    for (const char *team : teams) {
        mpq_class miss = exact(team) - x;
        bool accepted = abs(miss) <= bound;
        Passes p(std::string(x_text) + "\n");
        ASSERT_EQ(p.run("encode", "0.5\n").exit_status, 42);
        CheckerResult r = p.run("encode", std::string(team) + "\n");
        EXPECT_EQ(r.exit_status, accepted ? 42 : 43) << team;
        EXPECT_EQ(p.input, p.dir + "/input-2") << team << ": a second pass gives no next input";
    }
}

// The first pass: e from 0 to 1 gives the next pass e alone, written
// exactly; anything else is rejected, and a rejection gives no next pass.
TEST(KitPasses, TheFirstPass)
{
    struct Case {
        const char *team;
        int status;
        const char *next;  // the next pass's input, or "(none)"
    };
    const Case cases[] = {
        {"0\n", 42, "0\n"},
        {"1\n", 42, "1\n"},
        {"1.000\n", 42, "1\n"},            // the value, exactly, in its plain form
        {"2.5e-1\n", 42, "0.25\n"},
        {"0.000000000000000000000000000000000000001\n", 42, "1e-39\n"},
        {"1.0000000000000000000000000001\n", 43, "(none)"},  // just above 1
        {"-0.000001\n", 43, "(none)"},
        {"abc\n", 43, "(none)"},
        {"\n", 43, "(none)"},
        {"0.5 0.5\n", 43, "(none)"},
    };
    for (const Case &c : cases) {
        Passes p("5\n");
        CheckerResult r = p.run("encode", c.team);
        EXPECT_EQ(r.exit_status, c.status) << c.team;
        std::string next = p.input == p.dir + "/input-1" ? "(none)" : read_file(p.input);
        EXPECT_EQ(next, c.next) << c.team;
        if (c.status == 43) {
            EXPECT_EQ(p.file("kit_pass.txt"), "(none)") << c.team << ": a rejected first pass is the last";
        }
    }
}

// The kit's own rules, through its probe: at most SPJ_VALIDATION_PASSES
// passes (2 here), files kept under plain names of the check's own, what
// was kept read back, and the passes' counts that cannot be read.
TEST(KitPasses, TheKitsRules)
{
    Passes p("verdict next\n");
    EXPECT_EQ(p.run("kit-probe", "").exit_status, 42);
    EXPECT_EQ(read_file(p.input), "1\n");
    write_file(p.input, "verdict next\n");
    CheckerResult r = p.run("kit-probe", "");
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(p.file("judgeerror.txt"),
              "kit-probe: judge error: next_pass() in pass 2 of at most 2 (SPJ_VALIDATION_PASSES)\n");
    EXPECT_EQ(p.file("nextpass.in"), "(none)");

    struct Case {
        const char *script;
        int status;
        std::string error;  // judgeerror.txt past "kit-probe: judge error: "
    };
    const std::string naming = "\": a plain name of letters, digits, '_', '.' and '-', not one of the feedback "
                               "folder's own\n";
    const Case cases[] = {
        {"verdict keep notes.txt hello\n", 42, ""},
        {"verdict keep judgemessage.txt x\n", 1, "cannot keep a file named \"judgemessage.txt" + naming},
        {"verdict keep nextpass.in x\n", 1, "cannot keep a file named \"nextpass.in" + naming},
        {"verdict keep kit_pass.txt x\n", 1, "cannot keep a file named \"kit_pass.txt" + naming},
        {"verdict keep teamimage.png x\n", 1, "cannot keep a file named \"teamimage.png" + naming},
        {"verdict keep ../x x\n", 1, "cannot keep a file named \"../x" + naming},
        {"verdict keep .hidden x\n", 1, "cannot keep a file named \".hidden" + naming},
        {"verdict kept absent.txt\n", 1, "nothing was kept as \"absent.txt\" in pass 1 or before\n"},
    };
    for (const Case &c : cases) {
        Passes q(c.script);
        r = q.run("kit-probe", "");
        EXPECT_EQ(r.exit_status, c.status) << c.script;
        EXPECT_EQ(q.file("judgeerror.txt"), c.error.empty() ? "(none)" : "kit-probe: judge error: " + c.error)
            << c.script;
    }
    Passes kept("verdict keep notes.txt hello\n");
    kept.run("kit-probe", "");
    EXPECT_EQ(kept.file("notes.txt"), "hello");
    EXPECT_EQ(kept.file("kit_pass.txt"), "(none)") << "a check that keeps a file is not yet a pass of many";
    write_file(kept.input, "verdict kept notes.txt\n");
    EXPECT_EQ(kept.run("kit-probe", "").exit_status, 42);
    EXPECT_EQ(kept.file("judgemessage.txt"), "kept hello\n");

    // A pass's score is the last pass's: a checker that writes points
    // writes none for a pass that gives a next one.
    Passes scored("verdict next\n");
    EXPECT_EQ(scored.run("kit-probe-points", "").exit_status, 42);
    EXPECT_EQ(scored.file("score.txt"), "(none)");
    write_file(scored.input, "verdict accept\n");
    EXPECT_EQ(scored.run("kit-probe-points", "").exit_status, 42);
    EXPECT_EQ(scored.file("score.txt"), "25\n");

    Passes broken("verdict accept\n");
    write_file(broken.feedback + "kit_pass.txt", "two\n");
    EXPECT_EQ(broken.run("kit-probe", "").exit_status, 1);
    EXPECT_EQ(broken.file("judgeerror.txt"),
              "kit-probe: judge error: the feedback folder's kit_pass.txt does not count the passes done\n");
}

// A next input that cannot be written whole is no next pass: a judge error.
TEST(KitPasses, ANextInputThatCannotBeWritten)
{
    Passes p("5\n");
    ASSERT_EQ(symlink("/dev/full", (p.feedback + "nextpass.in").c_str()), 0);
    CheckerRun r;
    r.args = {p.input, p.answer, p.feedback};
    r.input = "0.005\n";
    CheckerResult result = run_program(program("encode"), r);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(p.file("judgeerror.txt").find("encode: judge error: cannot write"), std::string::npos)
        << p.file("judgeerror.txt");
    // Everything this run made goes, what it kept among it; the judge's
    // link stays.
    EXPECT_EQ(p.listing(), "judgeerror.txt: file\nnextpass.in: link to /dev/full\n");
}

// testlib and CMS have no passes: a check that asks for one is the
// setter's error there.
TEST(KitPasses, OnlyTheIcpcProtocolHasPasses)
{
    const std::string dir = scratch_folder() + "/other-protocols";
    mkdir(dir.c_str(), 0700);
    write_file(dir + "/input", "5\n");
    write_file(dir + "/answer", "");
    write_file(dir + "/team", "0.005\n");
    CheckerRun testlib;
    testlib.args = {dir + "/input", dir + "/team", dir + "/answer"};
    CheckerResult r = run_program(program("encode", "testlib"), testlib);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.err, "FAIL keep() needs the ICPC protocol's feedback folder: no other protocol has passes\n");
    CheckerRun cms;
    cms.args = {dir + "/input", dir + "/answer", dir + "/team"};
    r = run_program(program("encode", "cms"), cms);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out, "");
}

} // namespace
