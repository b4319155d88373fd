// --help and --version of every program but the checker, given as the only
// argument: on standard output, exit status 0, nothing on standard error; one
// version, the project's, in all of them; the C library each build linked
// and how it computes; the flags the compare programs for testlib and CMS
// were built with. The judges' calls pass three files or more, and the other
// suites check that those are unchanged.
#include "checker_process.h"
#include "companions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Program {
    const char *name;
    bool fixed_flags;  // built with SPJ_COMPARE_FLAGS
    const char *arithmetic;  // how its --version line starts
};

const Program programs[] = {
    {"SPJ-explain", false, "the tolerance rule in "},
    {"SPJ-icpc", false, "the tolerance rule in "},
    {"SPJ-testlib", false, "the tolerance rule in "},
    {"SPJ-cms", false, "the tolerance rule in "},
    {"SPJ-compare", false, "exact decimals as written"},
    {"SPJ-compare-testlib", true, "exact decimals as written"},
    {"SPJ-compare-cms", true, "exact decimals as written"},
    {"SPJ-answers", false, "exact decimals as written"},
};

CheckerResult run_alone(const std::string &path, const char *argument)
{
    CheckerRun run;
    run.args = {argument};
    return run_program(path, run);
}

} // namespace

TEST(ProgramInfo, HelpAndVersionOfEveryProgram)
{
    int found = 0;
    for (const Program &p : programs) {
        std::string path = companion_path(p.name);
        if (path.empty())
            continue;  // not built for this platform
        found++;
        CheckerResult help = run_alone(path, "--help");
        EXPECT_TRUE(help.exited && help.exit_status == 0) << p.name << ": " << help.err;
        EXPECT_EQ(help.err, "") << p.name;
        std::string out = written_text(help.out);
        EXPECT_EQ(out.rfind(std::string("usage: ") + p.name + " ", 0), 0u) << p.name << ":\n" << out;
        EXPECT_NE(out.find("xit status"), std::string::npos) << p.name << ": no exit statuses in\n" << out;

        CheckerResult version = run_alone(path, "--version");
        EXPECT_TRUE(version.exited && version.exit_status == 0) << p.name << ": " << version.err;
        EXPECT_EQ(version.err, "") << p.name;
        out = written_text(version.out);
        // SPJ-answers is linked with the system's C library, whatever the checker's.
        std::string libc = std::string(p.name) == "SPJ-answers" ? "glibc" : checker_libc();
        std::string expected = std::string(p.name) + " " + SPJ_VERSION + "\nC library: " + libc + "\narithmetic: " +
                               p.arithmetic;
        EXPECT_EQ(out.rfind(expected, 0), 0u) << p.name << ":\n" << out << "expected to start with\n" << expected;
        if (p.fixed_flags) {
            CheckerRun flags_run;
            flags_run.args = {"--flags"};
            std::string flags = std::string(p.name) == "SPJ-compare-testlib"
                                    ? written_text(run_program(path, flags_run).out)
                                    : written_text(run_program(companion_path("SPJ-compare-testlib"), flags_run).out);
            EXPECT_NE(out.find("\nflags: " + flags), std::string::npos) << p.name << ":\n" << out;
        }
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), p.fixed_flags ? 4 : 3) << p.name << ":\n" << out;
    }
    EXPECT_GT(found, 0) << "no program beside this checker";
}

// --help, --version and --flags to a standard output that fails: exit
// status 2 and a line that says why, never a silent success. Linux's
// /dev/full has no counterpart under wine.
TEST(ProgramInfo, AStandardOutputThatFailsIsAnError)
{
    for (const Program &p : programs) {
        std::string path = companion_path(p.name);
        if (path.empty() || (path.size() > 4 && path.compare(path.size() - 4, 4, ".exe") == 0))
            continue;
        std::vector<const char *> arguments = {"--help", "--version"};
        if (std::string(p.name) == "SPJ-compare-testlib")
            arguments.push_back("--flags");
        for (const char *argument : arguments) {
            CheckerRun run;
            run.args = {argument};
            run.stdout_path = "/dev/full";
            CheckerResult r = run_program(path, run);
            EXPECT_TRUE(r.exited && r.exit_status == 2) << p.name << " " << argument << ": " << r.exit_status;
            EXPECT_EQ(r.err, std::string(p.name) + ": cannot write to standard output: No space left on device\n")
                << p.name << " " << argument;
        }
    }
    // The checker itself takes no arguments: --version is ignored, and the
    // empty input is a rejection.
    CheckerRun checker;
    checker.args = {"--version"};
    CheckerResult r = run_checker(checker);
    EXPECT_EQ(written_text(r.out), "WA\n");
    EXPECT_EQ(r.exit_status, 0);
}
