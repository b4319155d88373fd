// The kit's input validators end to end: the circle validator, built for the
// ICPC package format and for testlib, on a table of files around every rule
// of its format and on both sides of every bound.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "checker_process.h"

namespace {

// A validator for one protocol: in $SPJ_KIT_VALIDATORS (a build from the
// one-file kit, maybe for Windows) or this build's validators/.
std::string validator(const std::string &protocol, const std::string &name = "circle")
{
    const char *folder = getenv("SPJ_KIT_VALIDATORS");
    std::string path = std::string(folder ? folder : SPJ_KIT_VALIDATORS_DIR) + "/" + name + "-" + protocol;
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

// Runs `name` in both protocols on `file` with `arguments`: valid where
// `reason` is "", else invalid with exactly that reason.
void expect_validation(const std::string &name, const std::vector<std::string> &arguments, const std::string &file,
                       const std::string &reason)
{
    CheckerRun run;
    run.input = file;
    run.args = arguments;
    CheckerResult icpc = run_program(validator("icpc", name), run);
    EXPECT_EQ(icpc.exit_status, reason.empty() ? 42 : 43) << file;
    EXPECT_EQ(icpc.out, reason.empty() ? "" : reason + "\n") << file;
    EXPECT_EQ(icpc.err, "") << file;
    CheckerResult testlib = run_program(validator("testlib", name), run);
    EXPECT_EQ(testlib.exit_status, reason.empty() ? 0 : 3) << file;
    EXPECT_EQ(testlib.err, reason.empty() ? "" : "FAIL " + reason + "\n") << file;
    EXPECT_EQ(testlib.out, "") << file;
}

TEST(KitValidators, CircleInBothProtocols)
{
    for (const Case &c : cases)
        expect_validation("circle", {}, c.file, c.reason);
}

// The strict reader's calls one at a time, through the kit's validator
// probe: its arguments say what to read (see kit_validator_probe.cpp).
struct ProbeCase {
    std::vector<std::string> script;
    std::string file;
    std::string reason;  // "" where the file is valid
};

const std::string q48(48, 'q'), ctl48(48, '\x01'), ctl_shown48 = [] {
    std::string shown;
    for (int i = 0; i < 48; i++)
        shown += "\\x01";
    return shown;
}();
const std::string not_canonical = ", not an integer in canonical form";

const ProbeCase probe_cases[] = {
    // Both ends of a range are in it; one past either is not.
    {{"integer", "-5", "5"}, "-5", ""},
    {{"integer", "-5", "5"}, "5", ""},
    {{"integer", "-5", "5"}, "-6", "line 1, column 1: n is -6, out of range [-5, 5]"},
    {{"integer", "-5", "5"}, "6", "line 1, column 1: n is 6, out of range [-5, 5]"},
    {{"integer", "-5", "5", "space", "integer", "-5", "5", "show"}, "-5 5", "line 1, column 5: read -5 5"},
    {{"integer", "0", "9"}, "0", "" /* a least of zero */},
    {{"integer", "0", "9"}, "-1", "line 1, column 1: n is -1, out of range [0, 9]"},
    {{"integer", "7", "7"}, "7", "" /* a range of one value */},
    {{"integer", "7", "7"}, "6", "line 1, column 1: n is 6, out of range [7, 7]"},
    {{"integer", "7", "7"}, "8", "line 1, column 1: n is 8, out of range [7, 7]"},
    // The ends of long long, read exactly; one past each is out of range,
    // never wrapped.
    {{"integer", "-9223372036854775808", "9223372036854775807", "space", "integer", "-9223372036854775808",
      "9223372036854775807", "show"},
     "-9223372036854775808 9223372036854775807", "line 1, column 41: read -9223372036854775808 9223372036854775807"},
    {{"integer", "-9223372036854775808", "9223372036854775807"}, "-9223372036854775809",
     "line 1, column 1: n is -9223372036854775809, out of range [-9223372036854775808, 9223372036854775807]"},
    {{"integer", "-9223372036854775808", "9223372036854775807"}, "9223372036854775808",
     "line 1, column 1: n is 9223372036854775808, out of range [-9223372036854775808, 9223372036854775807]"},
    // A fault in a number is placed at the number's first byte.
    {{"integer", "0", "99"}, "01", "line 1, column 1: n is \"01\"" + not_canonical},
    {{"integer", "0", "9", "space", "integer", "0", "99"}, "5 01", "line 1, column 3: n is \"01\"" + not_canonical},
    {{"integer", "0", "9", "line-end", "integer", "-9", "9"}, "5\n-0", "line 2, column 1: n is \"-0\"" + not_canonical},
    {{"integer", "0", "9", "space", "integer", "0", "99"}, "5 100", "line 1, column 3: n is 100, out of range [0, 99]"},
    {{"integer", "0", "9", "space", "integer", "0", "9"}, "5 +1", "line 1, column 3: n is \"+1\"" + not_canonical},
    {{"integer", "0", "9", "space", "integer", "0", "9"}, "5 1.0", "line 1, column 3: n is \"1.0\"" + not_canonical},
    // What the script leaves unread must be the end of the file.
    {{"integer", "0", "9", "line-end"}, "1\n", ""},
    {{"integer", "0", "9", "line-end"}, "1\nextra", "line 2, column 1: the end of the file should be here, not \"e\""},
    {{"integer", "0", "9"}, "1\n", "line 1, column 2: the end of the file should be here, not a line end"},
    {{}, "", ""},
    {{}, "x", "line 1, column 1: the end of the file should be here, not \"x\""},
    // A token is quoted whole up to 48 bytes, cut after them; 48 bytes
    // that each take four characters still fit.
    {{"integer", "0", "9"}, q48, "line 1, column 1: n is \"" + q48 + "\"" + not_canonical},
    {{"integer", "0", "9"}, q48 + "q", "line 1, column 1: n is \"" + q48 + "...\"" + not_canonical},
    {{"integer", "0", "9"}, ctl48, "line 1, column 1: n is \"" + ctl_shown48 + "\"" + not_canonical},
    {{"integer", "0", "9"}, ctl48 + "\x01", "line 1, column 1: n is \"" + ctl_shown48 + "...\"" + not_canonical},
    // Bytes outside printable ASCII, 0x7f among them, are escaped; "~" is
    // the last printable one.
    {{"integer", "0", "9"}, "~\x7f\x80\x1f", "line 1, column 1: n is \"~\\x7f\\x80\\x1f\"" + not_canonical},
    {{"integer", "0", "9"}, std::string("\"\\\0", 3), "line 1, column 1: n is \"\\\"\\\\\\x00\"" + not_canonical},
    {{"line-end"}, "~", "line 1, column 1: a line end should be here, not \"~\""},
    {{"line-end"}, "\x7f", "line 1, column 1: a line end should be here, not the byte 0x7f"},
    {{"line-end"}, "\x80", "line 1, column 1: a line end should be here, not the byte 0x80"},
    {{"line-end"}, "\x1f", "line 1, column 1: a line end should be here, not the byte 0x1f"},
    {{"line-end"}, "\t", "line 1, column 1: a line end should be here, not a tab"},
    {{"line-end"}, "\r\n", "line 1, column 1: a line end should be here, not a carriage return"},
    {{"space"}, "\n", "line 1, column 1: a space should be here, not a line end"},
    {{}, "\x7f", "line 1, column 1: the end of the file should be here, not the byte 0x7f"},
};

TEST(KitValidators, TheStrictReaderOnBothSidesOfEachRule)
{
    for (const ProbeCase &c : probe_cases)
        expect_validation("kit-probe", c.script, c.file, c.reason);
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
