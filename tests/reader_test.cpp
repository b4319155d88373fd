#include "checker_process.h"
#include "reference_values.h"

#include <gtest/gtest.h>

#include <string>

// The C libraries' "%lf" readers agree on every well-formed numeral but not on
// some malformed ones. glibc consumes an exponent marker, or a binary exponent
// marker, that has no digits after it and converts what came before; musl
// fails the read, and so does the UCRT of a Windows build (wine's; its scanf
// even returns EOF there). The verdict follows the checker's own C library;
// this table pins both behaviours so that a change in any is noticed.
TEST(Reader, MalformedNumeralsPerCLibrary)
{
    struct Case {
        size_t position;
        const char *token;
        const char *glibc;
        const char *musl;
        const char *why;
    };
    const Case cases[] = {
        {1, "1e", "AC", "WA", "exponent marker without digits"},
        {1, "1E", "AC", "WA", "the same in upper case"},
        {1, "1e+", "AC", "WA", "signed exponent without digits"},
        {1, "1.0e-", "AC", "WA", "the same after a point"},
        {1, "0x1p", "AC", "WA", "binary exponent marker without digits"},
        {1, "0x1P-", "AC", "WA", "signed binary exponent without digits"},
        {199, "59414.39704236783e", "AC", "WA", "the last value followed by an e"},
        {199, "59414.39704236783end", "AC", "WA", "the last value glued to a word that starts with e"},
        {1, "1.0else", "WA", "WA", "glibc reads 1.0 and then \"lse\" as the next value"},
        {1, "0x", "WA", "WA", "hex prefix without digits: no numeral for either"},
        {1, "1e5e", "WA", "WA", "1e5 is out of tolerance for both"},
        {1, "nan(abc)", "WA", "WA", "glibc stops at \"(\", musl reads it all; NaN either way"},
        {199, "nan(", "WA", "WA", "an unclosed NaN payload"},
        {1, "infin", "WA", "WA", "a truncated infinity is no numeral for either"},
    };
    const std::string libc = checker_libc();
    ASSERT_TRUE(libc == "glibc" || libc == "musl" || libc == "ucrt") << "unknown C library " << libc;
    for (const Case &c : cases) {
        const char *verdict = libc == "glibc" ? c.glibc : c.musl;
        EXPECT_TRUE(gives(run_checker(join(references_with(c.position, c.token))), verdict))
            << libc << ": \"" << c.token << "\" at position " << c.position << ", " << c.why;
    }
}
