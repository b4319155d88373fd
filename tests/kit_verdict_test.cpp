// A kit checker's verdict ends its run at once, written as its protocol
// writes it, even where the check gives it inside a try block that catches
// everything: the kit's probe in the three protocols, exact bytes and exit
// statuses.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "checker_process.h"
#include "companions.h"
#include "reference_values.h"

namespace {

// A file's bytes, or "(none)" where it was not written.
std::string written(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 ? written_text(read_file(path)) : "(none)";
}

// A program of a build, maybe for Windows.
std::string executable(const std::string &path)
{
    struct stat s;
    return stat((path + ".exe").c_str(), &s) == 0 ? path + ".exe" : path;
}

// The probe for one protocol: in $SPJ_KIT_CHECKERS or this build's checkers/.
std::string probe(const std::string &protocol)
{
    const char *folder = getenv("SPJ_KIT_CHECKERS");
    return executable(std::string(folder ? folder : SPJ_KIT_CHECKERS_DIR) + "/kit-probe-" + protocol);
}

// The validator probe: in $SPJ_KIT_VALIDATORS or this build's validators/.
std::string validator_probe(const std::string &protocol)
{
    const char *folder = getenv("SPJ_KIT_VALIDATORS");
    return executable(std::string(folder ? folder : SPJ_KIT_VALIDATORS_DIR) + "/kit-probe-" + protocol);
}

struct Case {
    const char *script, *team;
    int icpc_status;
    const char *jury, *team_message;  // ICPC's feedback files
    int testlib_status;
    const char *testlib_err, *cms_out, *cms_err;
};

TEST(KitVerdicts, AVerdictInsideATryBlockEndsTheCheck)
{
    const Case cases[] = {
        {"verdict caught\n", "", 42, "(none)", "team: accepted\n", 0, "ok team: accepted\n", "1.0\n",
         "translate:success\n"},
        {"verdict caught-read\n", "x\n", 43, "team output, line 1, column 1: a value is \"x\", not a decimal\n",
         "team output, line 1, column 1: a value is \"x\", not a decimal\n", 2,
         "wrong output format team output, line 1, column 1: a value is \"x\", not a decimal\n", "0.0\n",
         "translate:wrong\nADMIN_MESSAGE: team output, line 1, column 1: a value is \"x\", not a decimal\n"},
    };
    const std::string dir = scratch_folder(), in = dir + "/in", ans = dir + "/ans", out = dir + "/out", fb = dir + "/fb";
    mkdir(fb.c_str(), 0700);
    for (const Case &c : cases) {
        write_file(in, c.script);
        write_file(ans, "");
        write_file(out, c.team);
        for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
            unlink((fb + "/" + file).c_str());

        CheckerRun icpc;
        icpc.stdin_path = out;
        icpc.args = {in, ans, fb};
        CheckerResult r = run_program(probe("icpc"), icpc);
        EXPECT_EQ(r.exit_status, c.icpc_status) << c.script;
        EXPECT_EQ(r.out + r.err, "") << c.script;
        EXPECT_EQ(written(fb + "/judgemessage.txt"), c.jury) << c.script;
        EXPECT_EQ(written(fb + "/teammessage.txt"), c.team_message) << c.script;
        EXPECT_EQ(written(fb + "/judgeerror.txt"), "(none)") << c.script;

        CheckerRun testlib;
        testlib.args = {in, out, ans};
        r = run_program(probe("testlib"), testlib);
        EXPECT_EQ(r.exit_status, c.testlib_status) << c.script;
        EXPECT_EQ(r.out, "") << c.script;
        EXPECT_EQ(r.err, c.testlib_err) << c.script;

        CheckerRun cms;
        cms.args = {in, ans, out};
        r = run_program(probe("cms"), cms);
        EXPECT_EQ(r.exit_status, 0) << c.script;
        EXPECT_EQ(r.out, c.cms_out) << c.script;
        EXPECT_EQ(r.err, c.cms_err) << c.script;
    }
}

// A validator's fault found inside a try block that catches everything
// still ends the validation, with the fault's own reason.
TEST(KitVerdicts, AFaultInsideAValidatorsTryBlockEndsIt)
{
    const std::string dir = scratch_folder(), file = dir + "/invalid";
    write_file(file, "x\n");
    const std::string reason = "line 1, column 1: n is \"x\", not an integer in canonical form\n";
    CheckerRun icpc;
    icpc.stdin_path = file;
    icpc.args = {"caught"};
    CheckerResult r = run_program(validator_probe("icpc"), icpc);
    EXPECT_EQ(r.exit_status, 43);
    EXPECT_EQ(r.out, reason);
    EXPECT_EQ(r.err, "");
    CheckerRun testlib;
    testlib.stdin_path = file;
    testlib.args = {"caught"};
    r = run_program(validator_probe("testlib"), testlib);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "FAIL " + reason);
}

// The files a verdict writes are complete and checked before the process
// ends: a feedback file or report on a full disk is a judge error with its
// reason, and no half of the verdict is left beside it.
TEST(KitVerdicts, FilesOnAFullDiskAreCheckedBeforeTheEnd)
{
    const std::string icpc_probe = probe("icpc");
    if (icpc_probe.size() > 4 && icpc_probe.compare(icpc_probe.size() - 4, 4, ".exe") == 0)
        GTEST_SKIP() << "Windows has no /dev/full";
    const std::string dir = scratch_folder(), in = dir + "/full-in", ans = dir + "/full-ans", out = dir + "/full-out",
                      fb = dir + "/full-fb";
    write_file(in, "team decimal\nverdict wrong\n");
    write_file(ans, "");
    write_file(out, "2.5\n");
    mkdir(fb.c_str(), 0700);
    ASSERT_EQ(symlink("/dev/full", (fb + "/teammessage.txt").c_str()), 0);
    CheckerRun icpc;
    icpc.stdin_path = out;
    icpc.args = {in, ans, fb};
    CheckerResult r = run_program(icpc_probe, icpc);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(written(fb + "/judgeerror.txt"),
              "kit-probe: judge error: cannot write " + fb + "/teammessage.txt: No space left on device\n");
    EXPECT_EQ(written(fb + "/judgemessage.txt"), "(none)") << "half of a verdict that was not given";
    // The link in teammessage.txt's place is the judge's: it stays.
    struct stat link;
    EXPECT_TRUE(lstat((fb + "/teammessage.txt").c_str(), &link) == 0 && S_ISLNK(link.st_mode));

    CheckerRun testlib;
    testlib.args = {in, out, ans, "/dev/full"};
    r = run_program(probe("testlib"), testlib);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "FAIL cannot write the report file /dev/full: No space left on device\n");
}

} // namespace
