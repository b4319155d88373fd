// The kit's checkers built for DMOJ, as its bridged checkers of the coci
// type run: checker input_file output_file judge_file, exit 0 accepted, 1
// wrong, 2 presentation error, 3 the checker's failure, 7 a partial score
// with "partial X/Y" on standard error; the team's message on standard
// output, which DMOJ shows as feedback. The kit's probe, exact bytes and
// exit statuses, and each partial score read back against GMP's rationals.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <string>

#include "checker_process.h"
#include "companions.h"

namespace {

std::string probe()
{
    return std::string(SPJ_KIT_CHECKERS_DIR) + "/kit-probe-dmoj";
}

// The probe on this script, with empty answer and team output.
CheckerResult run_script(const std::string &script, const std::string &stdout_path = "")
{
    const std::string dir = scratch_folder();
    write_file(dir + "/script", script);
    write_file(dir + "/empty", "");
    CheckerRun run;
    run.args = {dir + "/script", dir + "/empty", dir + "/empty"};
    run.stdout_path = stdout_path;
    return run_program(probe(), run);
}

TEST(KitDmoj, EachVerdictAsDmojReadsIt)
{
    struct Case {
        const char *script;
        int status;
        const char *out, *err;
    };
    const Case cases[] = {
        {"verdict accept\n", 0, "team: accepted\n", ""},
        {"verdict wrong\n", 1, "team: wrong\n", ""},
        {"verdict presentation\n", 2, "team: format\n", ""},
        // No message for the team: nothing on standard output.
        {"verdict silent-wrong\n", 1, "", ""},
        {"verdict judge\n", 3, "", "kit-probe: judge error: asked for: \n"},
        {"verdict none\n", 3, "", "kit-probe: judge error: the checker returned without a verdict\n"},
        // The ends of a score are verdicts of their own: no points line.
        {"verdict of 0 7\n", 1, "team: partial\n", ""},
        {"verdict of 7 7\n", 0, "team: partial\n", ""},
        // The jury's message is kept off standard error where the points go.
        {"verdict of 1 4\n", 7, "team: partial\n", "partial 1/4\n"},
    };
    for (const Case &c : cases) {
        CheckerResult r = run_script(c.script);
        EXPECT_EQ(r.exit_status, c.status) << c.script;
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

// "partial X/Y" holds two integers whose quotient is the score exactly.
TEST(KitDmoj, PartialScoresAreExactQuotients)
{
    struct Case {
        std::string script;
        mpq_class score;
    };
    const Case cases[] = {
        {"verdict of 1 3", mpq_class(1, 3)},
        {"verdict of 999999999999999999 1000000000000000000", mpq_class("999999999999999999/1000000000000000000")},
        {"verdict share 0.1", mpq_class(1, 10)},
        {"verdict share 0.5", mpq_class(1, 2)},
        // A share with a positive exponent cannot be a score; one far below 1 can.
        {"verdict share 5e-41", mpq_class("5/1" + std::string(41, '0'))},
        // 0.1 as a double is not a tenth: its exact binary value.
        {"verdict score 0.1", mpq_class("3602879701896397/36028797018963968")},
        {"verdict third", mpq_class("6004799503160661/18014398509481984")},
    };
    for (const Case &c : cases) {
        CheckerResult r = run_script(c.script + "\n");
        ASSERT_EQ(r.exit_status, 7) << c.script << "\n" << r.err;
        const std::string lead = "partial ";
        ASSERT_EQ(r.err.compare(0, lead.size(), lead), 0) << r.err;
        ASSERT_EQ(r.err.back(), '\n') << r.err;
        std::string fraction = r.err.substr(lead.size(), r.err.size() - lead.size() - 1);
        size_t slash = fraction.find('/');
        ASSERT_NE(slash, std::string::npos) << r.err;
        // Digits only on both sides, as DMOJ's integers are written.
        EXPECT_EQ(fraction.find_first_not_of("0123456789/"), std::string::npos) << r.err;
        mpq_class got(mpz_class(fraction.substr(0, slash)), mpz_class(fraction.substr(slash + 1)));
        got.canonicalize();
        mpq_class expected = c.score;
        expected.canonicalize();
        EXPECT_EQ(got, expected) << c.script << ": " << r.err;
    }
}

// A run that cannot be judged is the checker's failure, exit 3, with its
// reason on standard error.
TEST(KitDmoj, FailuresOfTheRun)
{
    CheckerRun bare;
    CheckerResult r = run_program(probe(), bare);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.err, "kit-probe: judge error: usage: kit-probe input_file output_file judge_file\n");

    const std::string dir = scratch_folder();
    write_file(dir + "/empty", "");
    CheckerRun missing;
    missing.args = {dir + "/empty", dir + "/no-such-output", dir + "/empty"};
    r = run_program(probe(), missing);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("kit-probe: judge error: cannot open the output file"), std::string::npos) << r.err;

    // Feedback that cannot be written is no verdict.
    r = run_script("verdict wrong\n", "/dev/full");
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.err, "kit-probe: judge error: cannot write the feedback on standard output\n");
}

} // namespace
