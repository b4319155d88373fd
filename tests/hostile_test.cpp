#include "checker_process.h"
#include "reference_values.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <random>
#include <string>

namespace {

const std::string &all_references()
{
    static const std::string text = join(reference_numerals());
    return text;
}

std::string references_from(size_t position)
{
    std::string text;
    for (size_t i = position; i < reference_numerals().size(); i++)
        text += reference_numerals()[i] + "\n";
    return text;
}

const size_t megabyte = 1 << 20;

} // namespace

TEST(Hostile, NulBytes)
{
    const std::string nul(1, '\0');
    EXPECT_TRUE(gives(run_checker(nul + all_references()), "WA")) << "NUL before the first value";
    EXPECT_TRUE(gives(run_checker(join(references_with(50, nul))), "WA")) << "NUL in place of a value";
    EXPECT_TRUE(gives(run_checker(all_references() + nul + nul), "AC")) << "NUL after the last value";
}

TEST(Hostile, RandomBinaryGarbage)
{
    std::mt19937_64 random(7);
    for (int n = 0; n < 200; n++) {
        std::string garbage(random() % 4096, '\0');
        for (char &byte : garbage)
            byte = (char)(random() & 0xff);
        // No run of random bytes holds 200 accepted numerals.
        EXPECT_TRUE(gives(run_checker(garbage), "WA")) << "garbage input " << n << ", seed 7";
        // Garbage after the last value is never read.
        EXPECT_TRUE(gives(run_checker(all_references() + garbage), "AC")) << "garbage input " << n;
    }
}

TEST(Hostile, MegabytesOfWhiteSpace)
{
    std::string blanks;
    for (size_t i = 0; blanks.size() < 16 * megabyte; i++)
        blanks += " \t\n\r\v\f"[i % 6];
    EXPECT_TRUE(gives(run_checker(blanks + all_references()), "AC")) << "before the first value";
    EXPECT_TRUE(gives(run_checker(reference_numerals()[0] + blanks + references_from(1)), "AC"))
        << "between two values";
    EXPECT_TRUE(gives(run_checker(blanks), "WA")) << "white space alone";
}

TEST(Hostile, NumeralsOfSeveralMegabytes)
{
    const std::string zeros(8 * megabyte, '0');
    struct Case {
        const char *name;
        std::string first;
        const char *verdict;
    };
    const Case cases[] = {
        {"trailing zeros", "0.707106781187" + zeros, "AC"},
        {"leading zeros", zeros + "0.707106781187", "AC"},
        {"leading zeros after the point", "0." + zeros + "1", "WA"},
        {"an integer part of 8 MB", "7" + zeros, "WA"},
        {"digits that stay within the bound", "0.7071067811870" + std::string(8 * megabyte, '9'), "AC"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(gives(run_checker(c.first + "\n" + references_from(1)), c.verdict)) << c.name;
}

// However the platform's reader copes with a numeral larger than the memory it
// may use, by streaming it or by failing the read, the verdict is "WA" here:
// streamed, the numeral's value 5 is rejected at position 0.
TEST(Hostile, NumeralLargerThanTheAddressSpaceLimit)
{
    // An emulator or a sanitizer runtime reserves far more address space than
    // the checker does and could not start under the limit at all.
    if (const char *reason = getenv("SPJ_SKIP_ADDRESS_LIMIT"))
        GTEST_SKIP() << reason;
    CheckerRun run;
    run.address_space_limit = 64 * megabyte;
    run.input = "5." + std::string(96 * megabyte, '0') + "\n" + references_from(1);
    EXPECT_TRUE(gives(run_checker(run), "WA"));
}

TEST(Hostile, StandardInputThatCannotBeRead)
{
    CheckerRun directory;
    directory.stdin_path = "/";
    EXPECT_TRUE(gives(run_checker(directory), "WA")) << "standard input is a directory";

    CheckerRun closed;
    closed.close_stdin = true;
    EXPECT_TRUE(gives(run_checker(closed), "WA")) << "standard input is closed";

    CheckerRun empty_device;
    empty_device.stdin_path = "/dev/null";
    EXPECT_TRUE(gives(run_checker(empty_device), "WA")) << "standard input is /dev/null";
}

TEST(Hostile, StandardOutputThatCannotBeWritten)
{
    for (const char *input : {"", "1 2 3"}) {
        CheckerRun run;
        run.input = input;
        run.stdout_path = "/dev/full";
        EXPECT_TRUE(ends_cleanly(run_checker(run))) << "input \"" << input << "\"";
    }
    CheckerRun accepted;
    accepted.input = all_references();
    accepted.stdout_path = "/dev/full";
    EXPECT_TRUE(ends_cleanly(run_checker(accepted)));
}

TEST(Hostile, ArgumentsAndEnvironmentAreIgnored)
{
    CheckerRun run;
    run.args = {"--help", "-v", SPJ_EXAMPLES_DIR "/rejected.txt", ""};
    run.env = {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8", "LC_NUMERIC=fr_FR.UTF-8",
               "LANGUAGE=de", "POSIXLY_CORRECT=1"};
    run.input = all_references();
    EXPECT_TRUE(gives(run_checker(run), "AC")) << "decimal points under a decimal-comma locale";

    std::string commas = all_references();
    for (char &c : commas)
        if (c == '.')
            c = ',';
    run.input = commas;
    EXPECT_TRUE(gives(run_checker(run), "WA")) << "decimal commas are not read as points";
}

// The harness may keep the pipe open, full or empty; the checker must finish
// as soon as its verdict is known, without another read. A pipe held open with
// nothing more in it makes a read past the decision wait until the timeout.
TEST(Hostile, NothingIsReadAfterTheDecision)
{
    struct Case {
        const char *name;
        std::string input;
        const char *verdict;
    };
    const Case cases[] = {
        {"after the 200th value", all_references(), "AC"},
        {"after a rejected value", "0.707106781187\n2\n", "WA"},
        {"after a bad token", "0.707106781187 x", "WA"},
        {"after a NaN", "0.707106781187 nan\n", "WA"},
        {"after an infinity", "inf\n", "WA"},
    };
    for (const Case &c : cases) {
        CheckerRun endless;
        endless.input = c.input;
        endless.endless_tail = c.verdict == std::string("AC") ? "1.5 2.5 3.5\n" : "1.0 1.0 1.0\n";
        endless.timeout_ms = 20000;
        EXPECT_TRUE(gives(run_checker(endless), c.verdict)) << c.name << ", more input flowing";

        CheckerRun held;
        held.input = c.input;
        held.hold_stdin_open = true;
        held.timeout_ms = 20000;
        EXPECT_TRUE(gives(run_checker(held), c.verdict)) << c.name << ", the pipe held open and empty";
    }

    CheckerRun blank_forever;
    blank_forever.input = "0.707106781187 x";
    blank_forever.endless_tail = std::string(4096, ' ');
    blank_forever.timeout_ms = 20000;
    EXPECT_TRUE(gives(run_checker(blank_forever), "WA")) << "white space forever after a bad token";
}
