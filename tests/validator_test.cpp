// The kit's input validators end to end: the circle validator, built for the
// ICPC package format and for testlib, on a table of files around every rule
// of its format and on both sides of every bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validator_runs.h"

namespace {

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

const std::string outside_lowercase = " is not allowed in s";

// Tokens, literals, lines, sentences, long integers and lists: each rule on
// both sides, the lengths 0, 1 and the limit, the bytes just outside each
// set, and the faults of line ends and spaces.
const ProbeCase read_cases[] = {
    // A token's length: 1 and the limit are in the range, one past is not.
    {{"token", "1", "3", "lowercase", "show"}, "a", "line 1, column 2: read [a]"},
    {{"token", "1", "3", "lowercase", "show"}, "abc", "line 1, column 4: read [abc]"},
    {{"token", "1", "3", "lowercase"}, "abcd", "line 1, column 1: s is \"abcd\", of length 4, out of range [1, 3]"},
    {{"token", "2", "3", "lowercase"}, "a", "line 1, column 1: s is \"a\", of length 1, out of range [2, 3]"},
    {{"token", "0", "3", "lowercase", "show"}, "", "line 1, column 1: read []" /* length 0 where 0 is allowed */},
    {{"token", "1", "3", "lowercase"}, "", "line 1, column 1: s should be here, not the end of the file"},
    {{"token", "1", "3", "lowercase"}, " a", "line 1, column 1: s should be here, not a space"},
    {{"token", "1", "3", "lowercase"}, "\n", "line 1, column 1: s should be here, not a line end"},
    // The bytes just outside each named set.
    {{"token", "1", "9", "lowercase", "show"}, "az", "line 1, column 3: read [az]"},
    {{"token", "1", "9", "lowercase"}, "a`", "line 1, column 2: \"`\"" + outside_lowercase},
    {{"token", "1", "9", "lowercase"}, "ab{", "line 1, column 3: \"{\"" + outside_lowercase},
    {{"token", "1", "9", "lowercase"}, "aB", "line 1, column 2: \"B\"" + outside_lowercase},
    {{"token", "1", "9", "uppercase", "show"}, "AZ", "line 1, column 3: read [AZ]"},
    {{"token", "1", "9", "uppercase"}, "A@", "line 1, column 2: \"@\" is not allowed in s"},
    {{"token", "1", "9", "uppercase"}, "[", "line 1, column 1: \"[\" is not allowed in s"},
    {{"token", "1", "9", "digits", "show"}, "09", "line 1, column 3: read [09]"},
    {{"token", "1", "9", "digits"}, "0/", "line 1, column 2: \"/\" is not allowed in s"},
    {{"token", "1", "9", "digits"}, ":", "line 1, column 1: \":\" is not allowed in s"},
    {{"token", "1", "9", "letters", "show"}, "aZ", "line 1, column 3: read [aZ]"},
    {{"token", "1", "9", "letters"}, "a1", "line 1, column 2: \"1\" is not allowed in s"},
    {{"token", "1", "9", "alphanumeric", "show"}, "a0Z9", "line 1, column 5: read [a0Z9]"},
    {{"token", "1", "9", "alphanumeric"}, "a_", "line 1, column 2: \"_\" is not allowed in s"},
    {{"token", "1", "9", "visible", "show"}, "!~", "line 1, column 3: read [!~]"},
    {{"token", "1", "9", "visible"}, "!\x7f", "line 1, column 2: the byte 0x7f is not allowed in s"},
    {{"token", "1", "9", "visible"}, "!\x1f", "line 1, column 2: the byte 0x1f is not allowed in s"},
    {{"token", "1", "9", "visible"}, "a\tb", "line 1, column 2: a tab is not allowed in s"},
    {{"token", "1", "9", "lowercase"}, "\xc3\xa9", "line 1, column 1: the byte 0xc3" + outside_lowercase},
    {{"token", "1", "9", "=.#", "show"}, ".#.", "line 1, column 4: read [.#.]"},
    {{"token", "1", "9", "=.#"}, ".x", "line 1, column 2: \"x\" is not allowed in s"},
    // The bytes are checked before the length: the first fault is the byte.
    {{"token", "1", "3", "lowercase"}, "abcdE", "line 1, column 5: \"E\"" + outside_lowercase},
    {{"token", "1", "3", "lowercase", "line-end"}, "abc\r\n",
     "line 1, column 4: a carriage return" + outside_lowercase},
    {{"token", "1", "3", "lowercase", "line-end"}, "abc \n",
     "line 1, column 4: a line end should be here, not a space"},
    {{"token", "1", "3", "lowercase", "line-end"}, "abc",
     "line 1, column 4: a line end should be here, not the end of the file"},
    {{"token", "1", "10", "lowercase"}, std::string(49, 'q'),
     "line 1, column 1: s is \"" + q48 + "...\", of length 49, out of range [1, 10]"},
    // A literal: exactly its bytes, case and all.
    {{"word", "YES", "show"}, "YES", "line 1, column 4: read"},
    {{"word", "YES"}, "yes", "line 1, column 1: w is \"yes\", not \"YES\""},
    {{"word", "YES"}, "YESS", "line 1, column 1: w is \"YESS\", not \"YES\""},
    {{"word", "YES"}, "YE", "line 1, column 1: w is \"YE\", not \"YES\""},
    {{"word", "YES"}, "", "line 1, column 1: w should be here, not the end of the file"},
    {{"word", "YES", "line-end"}, "YES\r\n", "line 1, column 1: w is \"YES\\x0d\", not \"YES\""},
    {{"choice", "2", "CIRCULAR", "OPEN", "show"}, "OPEN", "line 1, column 5: read [OPEN]"},
    {{"choice", "2", "CIRCULAR", "OPEN"}, "open", "line 1, column 1: w is \"open\", not \"CIRCULAR\" or \"OPEN\""},
    {{"choice", "3", "A", "B", "C"}, "D", "line 1, column 1: w is \"D\", not \"A\", \"B\" or \"C\""},
    // A word no token can be is the validator's own fault.
    {{"word", "A B"}, "A B", "the validator failed: w is read as \"A B\", which no token can be"},
    {{"choice", "0"}, "A", "the validator failed: w is read as one of no words"},
    // A line: every byte of the set, its length, and its line end.
    {{"line", "0", "5", "=.#", "show"}, "\n", "line 2, column 1: read []"},
    {{"line", "0", "5", "=.#", "show"}, "#\n", "line 2, column 1: read [#]"},
    {{"line", "0", "5", "=.#", "show"}, "#.#.#\n", "line 2, column 1: read [#.#.#]"},
    {{"line", "0", "5", "=.#"}, "#.#.#.\n", "line 1, column 1: row is \"#.#.#.\", of length 6, out of range [0, 5]"},
    {{"line", "1", "5", "=.#"}, "\n", "line 1, column 1: row should be here, not a line end"},
    {{"line", "1", "5", "=.#"}, "", "line 1, column 1: row should be here, not the end of the file"},
    {{"line", "0", "5", "=.#"}, ".# \n", "line 1, column 3: a space is not allowed in row"},
    {{"line", "0", "5", "=.#"}, ".#\r\n", "line 1, column 3: a carriage return is not allowed in row"},
    {{"line", "0", "5", "=.#"}, ".x\n", "line 1, column 2: \"x\" is not allowed in row"},
    {{"line", "0", "5", "=.#"}, ".#", "line 1, column 3: a line end should be here, not the end of the file"},
    {{"line", "0", "5", "=. ", "show"}, "  . \n", "line 2, column 1: read [  . ]" /* spaces in the set go anywhere */},
    {{"line", "0", "5", "=.#", "line", "0", "5", "=.#", "show"}, ".#\n#.\n", "line 3, column 1: read [.#] [#.]"},
    // A sentence: words with single spaces between them, none first or last.
    {{"sentence", "1", "11", "lowercase", "show"}, "the cat sat\n", "line 2, column 1: read [the cat sat]"},
    {{"sentence", "1", "10", "lowercase"}, "the cat sat\n",
     "line 1, column 1: text is \"the cat sat\", of length 11, out of range [1, 10]" /* spaces count */},
    {{"sentence", "1", "10", "lowercase", "show"}, "a\n", "line 2, column 1: read [a]"},
    {{"sentence", "0", "10", "lowercase", "show"}, "\n", "line 2, column 1: read []"},
    {{"sentence", "1", "10", "lowercase"}, "\n", "line 1, column 1: text should be here, not a line end"},
    {{"sentence", "1", "10", "lowercase"}, " the\n", "line 1, column 1: text begins with a space"},
    {{"sentence", "1", "10", "lowercase"}, "the  cat\n", "line 1, column 5: text has two spaces in a row"},
    {{"sentence", "1", "10", "lowercase"}, "the cat \n", "line 1, column 8: text ends with a space"},
    {{"sentence", "1", "10", "lowercase"}, "the\tcat\n", "line 1, column 4: a tab is not allowed in text"},
    {{"sentence", "1", "10", "lowercase"}, "The cat\n", "line 1, column 1: \"T\" is not allowed in text"},
    {{"sentence", "1", "10", "lowercase"}, "the cat\r\n", "line 1, column 8: a carriage return is not allowed in text"},
    // Integers of any length, their range given as text and decided on the
    // digits, 10^30 and one past it on both sides.
    {{"big", "-1e30", "1e30", "show"}, "1000000000000000000000000000000",
     "line 1, column 32: read 1000000000000000000000000000000"},
    {{"big", "-1e30", "1e30", "show"}, "-1000000000000000000000000000000",
     "line 1, column 33: read -1000000000000000000000000000000"},
    {{"big", "-1e30", "1e30"}, "1000000000000000000000000000001",
     "line 1, column 1: b is 1000000000000000000000000000001, out of range [-1000000000000000000000000000000, "
     "1000000000000000000000000000000]"},
    {{"big", "-1e30", "1e30"}, "-1000000000000000000000000000001",
     "line 1, column 1: b is -1000000000000000000000000000001, out of range [-1000000000000000000000000000000, "
     "1000000000000000000000000000000]"},
    {{"big", "5", "12345678901234567890123", "show"}, "5", "line 1, column 2: read 5"},
    {{"big", "5", "12345678901234567890123"}, "4",
     "line 1, column 1: b is 4, out of range [5, 12345678901234567890123]"},
    {{"big", "5", "12345678901234567890123"}, "12345678901234567890124",
     "line 1, column 1: b is 12345678901234567890124, out of range [5, 12345678901234567890123]"},
    {{"big", "0", "1e19", "show"}, "9223372036854775808", "line 1, column 20: read 9223372036854775808"},
    {{"big", "0", "9"}, "01", "line 1, column 1: b is \"01\"" + not_canonical},
    {{"big", "-9", "9"}, "-0", "line 1, column 1: b is \"-0\"" + not_canonical},
    {{"big", "0", "9"}, "+1", "line 1, column 1: b is \"+1\"" + not_canonical},
    {{"big", "0", "9"}, "1.0", "line 1, column 1: b is \"1.0\"" + not_canonical},
    {{"big", "0", "9"}, "1e3", "line 1, column 1: b is \"1e3\"" + not_canonical},
    {{"big", "0", "9"}, "", "line 1, column 1: a number should be here, not the end of the file"},
    // A value too long to show whole is cut, with its count of digits.
    {{"big", "0", "9"}, "1" + std::string(59, '0'),
     "line 1, column 1: b is 1" + std::string(47, '0') + "... (60 digits), out of range [0, 9]"},
    {{"big", "1.5", "2"}, "2", "the validator failed: the bound 1.5 of an integer range is not an integer"},
    // Lists: single spaces between values, the line end after the last.
    {{"integers", "3", "1", "5", "show"}, "1 5 3\n", "line 2, column 1: read 1 5 3"},
    {{"integers", "3", "1", "5"}, "1 2\n", "line 1, column 4: a space and a[3] should be here, not a line end"},
    {{"integers", "3", "1", "5"}, "1 2 3 4\n", "line 1, column 6: a line end should be here after a[3], not a space"},
    {{"integers", "3", "1", "5"}, "1  2 3\n", "line 1, column 3: a[2] should be here, not a space"},
    {{"integers", "3", "1", "5"}, " 1 2 3\n", "line 1, column 1: a[1] should be here, not a space"},
    {{"integers", "3", "1", "5"}, "1 2 3 \n", "line 1, column 6: a line end should be here after a[3], not a space"},
    {{"integers", "3", "1", "5"}, "1 2 3",
     "line 1, column 6: a line end should be here after a[3], not the end of the file"},
    {{"integers", "3", "1", "5"}, "1 2 3\r\n", "line 1, column 5: a[3] is \"3\\x0d\"" + not_canonical},
    {{"integers", "3", "1", "5"}, "1\t2 3\n", "line 1, column 1: a[1] is \"1\\x092\"" + not_canonical},
    {{"integers", "3", "1", "5"}, "1 6 3\n", "line 1, column 3: a[2] is 6, out of range [1, 5]"},
    {{"integers", "3", "1", "5"}, "1 2 0\n", "line 1, column 5: a[3] is 0, out of range [1, 5]"},
    {{"integers", "3", "1", "5"}, "1 2\n3\n", "line 1, column 4: a space and a[3] should be here, not a line end"},
    {{"integers", "1", "1", "5", "show"}, "5\n", "line 2, column 1: read 5"},
    {{"integers", "0", "1", "5", "show"}, "\n", "line 2, column 1: read" /* n = 0: a line end alone */},
    {{"integers", "0", "1", "5"}, "1\n", "line 1, column 1: a line end should be here, not \"1\""},
    {{"integers", "2", "1", "5", "integers", "1", "1", "5", "show"}, "1 2\n3\n", "line 3, column 1: read 1 2 3"},
    {{"integers", "-1", "1", "5"}, "\n", "the validator failed: a list a of -1 values"},
    {{"decimals", "2", "-1", "1", "2", "show"}, "-1 1.00\n", "line 2, column 1: read -1 1"},
    {{"decimals", "2", "-1", "1", "2"}, "1.001 0\n",
     "line 1, column 1: a[1] is \"1.001\", not a decimal in canonical form with at most 2 digits after the point"},
    {{"decimals", "2", "-1", "1", "2"}, "0 1.01\n", "line 1, column 3: a[2] is 1.01, out of range [-1, 1]"},
    {{"decimals", "2", "-1", "1", "2"}, "0\n", "line 1, column 2: a space and a[2] should be here, not a line end"},
    {{"bigs", "2", "0", "1e20", "show"}, "100000000000000000000 0\n",
     "line 2, column 1: read 100000000000000000000 0"},
    {{"bigs", "2", "0", "1e20"}, "0 100000000000000000001\n",
     "line 1, column 3: a[2] is 100000000000000000001, out of range [0, 100000000000000000000]"},
    {{"tokens", "3", "1", "2", "lowercase", "show"}, "ab c de\n", "line 2, column 1: read [ab] [c] [de]"},
    {{"tokens", "3", "1", "2", "lowercase"}, "ab c\n",
     "line 1, column 5: a space and a[3] should be here, not a line end"},
    {{"tokens", "3", "1", "2", "lowercase"}, "ab c de f\n",
     "line 1, column 8: a line end should be here after a[3], not a space"},
    {{"tokens", "3", "1", "2", "lowercase"}, "ab cde f\n",
     "line 1, column 4: a[2] is \"cde\", of length 3, out of range [1, 2]"},
    {{"tokens", "3", "1", "2", "lowercase"}, "ab  c d\n", "line 1, column 4: a[2] should be here, not a space"},
    {{"tokens", "3", "1", "2", "lowercase"}, "ab C d\n", "line 1, column 4: \"C\" is not allowed in a[2]"},
    {{"tokens", "2", "0", "2", "lowercase", "show"}, "a \n",
     "line 2, column 1: read [a] []" /* an empty token, where length 0 is allowed */},
    // A place taken before a read, for a fault found after it.
    {{"integer", "0", "9", "line-end", "mark", "integer", "0", "9", "fail-at"}, "1\n2",
     "line 2, column 1: the marked place"},
};

TEST(KitValidators, EachReadOnBothSidesOfItsRules)
{
    for (const ProbeCase &c : read_cases)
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
