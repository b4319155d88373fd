// The kit's input validators end to end: the circle validator, built for the
// ICPC package format and for testlib, on a table of files around every rule
// of its format and on both sides of every bound.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "checker_process.h"

namespace {

// The validator for one protocol: in $SPJ_KIT_VALIDATORS (a build from the
// one-file kit, maybe for Windows) or this build's validators/.
std::string validator(const std::string &protocol)
{
    const char *folder = getenv("SPJ_KIT_VALIDATORS");
    std::string path = std::string(folder ? folder : SPJ_KIT_VALIDATORS_DIR) + "/circle-" + protocol;
    struct stat s;
    return stat((path + ".exe").c_str(), &s) == 0 ? path + ".exe" : path;
}

struct Case {
    const char *file;
    const char *reason;  // "" where the file is valid
};

// Valid and invalid files, each rule and bound on both sides. The format:
// "x y r\n", single spaces, canonical decimals with at most 9 digits after
// a point, |x|, |y| <= 10^12, 0 < r <= 10^12.
const Case cases[] = {
    {"0 0 1\n", ""},
    {"-1.5 2.25 0.000000001\n", ""},
    {"1000000000000 -1000000000000 1000000000000\n", "" /* every bound reached */},
    {"1000000000000.000000000 0 1\n", "" /* trailing zeros are canonical: the value is the bound */},
    {"0.123456789 0 1\n", "" /* 9 digits after the point */},
    {"0.1234567891 0 1\n",
     "line 1, column 1: x is \"0.1234567891\", not a decimal in canonical form with at most 9 digits after the point"},
    {"1000000000000.000000001 0 1\n",
     "line 1, column 1: x is 1000000000000.000000001, out of range [-1000000000000, 1000000000000]"},
    {"0 -1000000000000.000000001 1\n",
     "line 1, column 3: y is -1000000000000.000000001, out of range [-1000000000000, 1000000000000]"},
    {"0 0 1000000000000.000000001\n",
     "line 1, column 5: r is 1000000000000.000000001, out of range [0, 1000000000000]"},
    {"0 0 0\n", "line 1, column 5: r is 0, not positive"},
    {"0 0 0.000000000\n", "line 1, column 5: r is 0, not positive"},
    {"0 0 -0.000000001\n", "line 1, column 5: r is -0.000000001, out of range [0, 1000000000000]"},
    {"-0 0 1\n", "line 1, column 1: x is \"-0\", not a decimal in canonical form with at most 9 digits after the point"},
    {"0 -0.0 1\n", "line 1, column 3: y is \"-0.0\", not a decimal in canonical form with at most 9 digits after the point"},
    {"-0.1 0 1\n", ""},
    {"+1 0 1\n", "line 1, column 1: x is \"+1\", not a decimal in canonical form with at most 9 digits after the point"},
    {"01 0 1\n", "line 1, column 1: x is \"01\", not a decimal in canonical form with at most 9 digits after the point"},
    {"00.5 0 1\n", "line 1, column 1: x is \"00.5\", not a decimal in canonical form with at most 9 digits after the point"},
    {".5 0 1\n", "line 1, column 1: x is \".5\", not a decimal in canonical form with at most 9 digits after the point"},
    {"5. 0 1\n", "line 1, column 1: x is \"5.\", not a decimal in canonical form with at most 9 digits after the point"},
    {"1e3 0 1\n", "line 1, column 1: x is \"1e3\", not a decimal in canonical form with at most 9 digits after the point"},
    {"- 0 1\n", "line 1, column 1: x is \"-\", not a decimal in canonical form with at most 9 digits after the point"},
    {"0  0 1\n", "line 1, column 3: a number should be here, not a space"},
    {" 0 0 1\n", "line 1, column 1: a number should be here, not a space"},
    {"0\t0 1\n", "line 1, column 1: x is \"0\\x090\", not a decimal in canonical form with at most 9 digits after the point"},
    {"0 0 1 \n", "line 1, column 6: a line end should be here, not a space"},
    {"0 0 1\r\n", "line 1, column 5: r is \"1\\x0d\", not a decimal in canonical form with at most 9 digits after the point"},
    {"0 0 1", "line 1, column 6: a line end should be here, not the end of the file"},
    {"0 0 1\n\n", "line 2, column 1: the end of the file should be here, not a line end"},
    {"0 0 1\n0", "line 2, column 1: the end of the file should be here, not \"0\""},
    {"0 0\n", "line 1, column 4: a space should be here, not a line end"},
    {"", "line 1, column 1: a number should be here, not the end of the file"},
};

TEST(KitValidators, CircleInBothProtocols)
{
    for (const Case &c : cases) {
        std::string reason = c.reason;
        CheckerRun run;
        run.input = c.file;
        CheckerResult icpc = run_program(validator("icpc"), run);
        EXPECT_EQ(icpc.exit_status, reason.empty() ? 42 : 43) << c.file;
        EXPECT_EQ(icpc.out, reason.empty() ? "" : reason + "\n") << c.file;
        CheckerResult testlib = run_program(validator("testlib"), run);
        EXPECT_EQ(testlib.exit_status, reason.empty() ? 0 : 3) << c.file;
        EXPECT_EQ(testlib.err, reason.empty() ? "" : "FAIL " + reason + "\n") << c.file;
        EXPECT_EQ(testlib.out, "") << c.file;
    }
}

// A file far longer than the format: the first fault is named, whatever
// follows it.
TEST(KitValidators, ALongFileFailsAtItsFirstFault)
{
    CheckerRun run;
    run.input = "0 0 1\n" + std::string(1 << 20, 'x');
    CheckerResult icpc = run_program(validator("icpc"), run);
    EXPECT_EQ(icpc.exit_status, 43);
    EXPECT_EQ(icpc.out, "line 2, column 1: the end of the file should be here, not \"x\"\n");
}

} // namespace
