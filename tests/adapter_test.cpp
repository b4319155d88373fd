// The adapters as their judges call them: the answer file check, wrong
// invocations and the messages. That every end-to-end input gets the
// checker's verdict through each adapter is checked on every run of the
// checker (companions.cpp).
#include "checker_process.h"
#include "companions.h"
#include "oracle.h"
#include "reference_values.h"
#include "report_oracle.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace {

enum Judge { icpc, testlib, cms };
const char *const judge_names[] = {"SPJ-icpc", "SPJ-testlib", "SPJ-cms"};

// What a run means in its judge's terms; "malformed" when it is none of them.
enum Outcome { accepted, rejected, judge_error, malformed };
const char *const outcome_names[] = {"accepted", "rejected", "a judge error", "malformed"};

struct AdapterRun {
    CheckerResult result;
    std::string message;  // judgemessage.txt, or testlib's report file
    bool reported;        // testlib was given a report file
};

std::string message_path(Judge judge)
{
    return judge == icpc ? scratch_files().feedback + "/judgemessage.txt" : scratch_files().report;
}

// Whether this build made the adapter: one for Windows makes only those of the
// judges that run on Windows.
bool built(Judge judge)
{
    return !companion_path(judge_names[judge]).empty();
}

// Runs an adapter with its arguments in the judge's order, the contestant's
// output on standard input (ICPC) or in the output file.
AdapterRun run_adapter(Judge judge, const std::string &output, const std::vector<std::string> &args)
{
    const ScratchFiles &files = scratch_files();
    unlink(message_path(judge).c_str());
    write_file(files.output, output);
    CheckerRun run;
    if (judge == icpc)
        run.input = output;
    else
        run.stdin_path = "/dev/null";
    run.args = args;
    AdapterRun adapter;
    adapter.result = run_program(companion_path(judge_names[judge]), run);
    adapter.reported = judge == testlib && args.size() > 3;
    FILE *message = fopen(message_path(judge).c_str(), "r");
    if (message) {
        fclose(message);
        adapter.message = written_text(read_file(message_path(judge)));
    }
    return adapter;
}

// The usual arguments, with this answer file.
std::vector<std::string> arguments(Judge judge, const std::string &answer)
{
    const ScratchFiles &files = scratch_files();
    if (judge == icpc)
        return {files.input, answer, files.feedback + "/"};
    if (judge == testlib)
        return {files.input, files.output, answer, files.report};
    return {files.input, answer, files.output};
}

bool one_line(const std::string &text)
{
    return !text.empty() && text.find('\n') == text.size() - 1;
}

Outcome outcome_of(Judge judge, const AdapterRun &run)
{
    const CheckerResult &r = run.result;
    if (!r.exited)
        return malformed;
    switch (judge) {
    case icpc:
        if ((r.exit_status == 42 || r.exit_status == 43) && r.out.empty() && r.err.empty())
            return r.exit_status == 42 ? accepted : rejected;
        // Any other status is a judge error; its reason goes to
        // judgemessage.txt too, where the folder allows.
        if (r.exit_status != 42 && r.exit_status != 43 && r.out.empty() && one_line(r.err) &&
            r.err.rfind("SPJ-icpc: judge error: ", 0) == 0 && (run.message.empty() || "SPJ-icpc: " + run.message == r.err))
            return judge_error;
        return malformed;
    case testlib:
        if (!r.out.empty() || !one_line(r.err))
            return malformed;
        if (r.exit_status == 3 && r.err.rfind("FAIL ", 0) == 0 && (run.message.empty() || run.message == r.err))
            return judge_error;
        if (run.reported && run.message != r.err)
            return malformed;
        if (r.exit_status == 0 && r.err.rfind("ok ", 0) == 0)
            return accepted;
        if ((r.exit_status == 1 && r.err.rfind("wrong answer ", 0) == 0) ||
            (r.exit_status == 2 && r.err.rfind("wrong output format ", 0) == 0))
            return rejected;
        return malformed;
    case cms:
        if (r.exit_status == 0 && r.out == "1.0\n" && r.err == "translate:success\n")
            return accepted;
        if (r.exit_status == 0 && r.out == "0.0\n" && r.err == "translate:wrong\n")
            return rejected;
        return r.exit_status != 0 && r.out.empty() && one_line(r.err) ? judge_error : malformed;
    }
    return malformed;
}

std::string describe(const AdapterRun &run)
{
    return "exit status " + std::to_string(run.result.exit_status) + ", stdout \"" + run.result.out +
           "\", stderr \"" + run.result.err + "\", message \"" + run.message + "\"";
}

void expect_outcome(Judge judge, const AdapterRun &run, Outcome expected, const std::string &name)
{
    Outcome got = outcome_of(judge, run);
    EXPECT_EQ(got, expected) << judge_names[judge] << ", " << name << ": expected " << outcome_names[expected]
                             << ", got " << outcome_names[got] << ": " << describe(run);
}

std::string printed(const char *format)
{
    std::string text;
    for (double value : reference_values()) {
        char numeral[64];
        snprintf(numeral, sizeof numeral, format, value);
        text += std::string(numeral) + "\n";
    }
    return text;
}

std::string garbage()
{
    std::mt19937_64 random(11);
    std::string bytes(3000, '\0');
    for (char &byte : bytes)
        byte = (char)(random() & 0xff);
    return bytes;
}

} // namespace

// The answers are built in; an answer file must be empty or hold them, or the
// run is a judge error, never a verdict against the contestant.
TEST(Adapters, CheckTheAnswerFile)
{
    std::vector<std::string> numbers;
    for (int i = 1; i <= 200; i++)
        numbers.push_back(std::to_string(i));
    std::vector<std::string> short_list = reference_numerals();
    short_list.pop_back();
    struct Case {
        const char *name;
        std::string contents;
        bool usable;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"white space only", " \n\t\r\n", true},
        {"the reference answers", read_file(SPJ_EXAMPLES_DIR "/accepted.txt"), true},
        {"the references in hex", printed("%a"), true},
        {"the references as %.25e", printed("%.25e"), true},
        {"the references, one within its bound", read_file(SPJ_EXAMPLES_DIR "/accepted-near-bound.txt"), true},
        {"one reference beyond its bound", read_file(SPJ_EXAMPLES_DIR "/rejected.txt"), false},
        {"199 values", join(short_list), false},
        {"201 values", join(reference_numerals()) + "1.5\n", false},
        {"the references and a word", join(reference_numerals()) + "end\n", false},
        {"200 unrelated numbers", join(numbers), false},
        {"a binary file", garbage(), false},
    };
    const std::string answer = scratch_files().output + ".ans";
    for (Judge judge : {icpc, testlib, cms})
        for (const Case &c : cases) {
            if (!built(judge))
                continue;
            write_file(answer, c.contents);
            AdapterRun run = run_adapter(judge, read_file(SPJ_EXAMPLES_DIR "/accepted.txt"), arguments(judge, answer));
            expect_outcome(judge, run, c.usable ? accepted : judge_error, c.name);
        }
    unlink(answer.c_str());
}

// A judge that calls an adapter wrongly gets a judge error with a reason.
TEST(Adapters, WrongInvocations)
{
    const ScratchFiles &files = scratch_files();
    const std::string missing = files.feedback + "/missing";
    // A folder where the message file should be: no write can succeed, even
    // for root.
    const std::string blocked = files.feedback + "/blocked";
    mkdir(blocked.c_str(), 0700);
    mkdir((blocked + "/judgemessage.txt").c_str(), 0700);
    struct Case {
        Judge judge;
        const char *name;
        std::vector<std::string> args;
        bool when_rejecting = false;  // found only when a message is written
    };
    const Case cases[] = {
        {icpc, "no arguments", {}},
        {icpc, "no feedback folder", {files.input, files.empty_answer}},
        {icpc, "a missing feedback folder", {files.input, files.empty_answer, missing + "/"}},
        {icpc, "a file as the feedback folder", {files.input, files.empty_answer, files.input}},
        {icpc, "a program as the feedback folder", {files.input, files.empty_answer, companion_path("SPJ-icpc")}},
        {icpc, "a feedback folder where the message cannot be written", {files.input, files.empty_answer, blocked}, true},
        {icpc, "a missing input file", {missing, files.empty_answer, files.feedback}},
        {icpc, "a missing answer file", {files.input, missing, files.feedback}},
        {testlib, "no arguments", {}},
        {testlib, "no answer file", {files.input, files.output}},
        {testlib, "a missing output file", {files.input, missing, files.empty_answer}},
        {testlib, "a folder as the output file", {files.input, files.feedback, files.empty_answer}},
        {testlib, "a missing input file", {missing, files.output, files.empty_answer}},
        {testlib, "a report file that cannot be written", {files.input, files.output, files.empty_answer, blocked}},
        {testlib, "the XML report form", {files.input, files.output, files.empty_answer, files.report, "-appes"}},
        {cms, "no arguments", {}},
        {cms, "two arguments", {files.input, files.empty_answer}},
        {cms, "a missing output file", {files.input, files.empty_answer, missing}},
        {cms, "a folder as the output file", {files.input, files.empty_answer, files.feedback}},
        {cms, "a missing answer file", {files.input, missing, files.output}},
    };
    // Whatever the verdict would be: a judge error is found before judging,
    // but for a message file that only a rejection writes.
    for (const char *example : {"/accepted.txt", "/rejected.txt"})
        for (const Case &c : cases)
            if (built(c.judge) && (!c.when_rejecting || example[1] == 'r'))
                expect_outcome(c.judge,
                               run_adapter(c.judge, read_file(SPJ_EXAMPLES_DIR + std::string(example)), c.args),
                               judge_error, c.name + std::string(", output ") + example);

    if (!built(icpc))
        return;
    CheckerRun folder_as_input;
    folder_as_input.stdin_path = "/";
    folder_as_input.args = arguments(icpc, files.empty_answer);
    AdapterRun run{run_program(companion_path("SPJ-icpc"), folder_as_input), read_file(message_path(icpc)), false};
    expect_outcome(icpc, run, judge_error, "a folder as standard input");
}

// Arguments a judge adds after the usual ones change nothing.
TEST(Adapters, IgnoreFurtherArguments)
{
    const ScratchFiles &files = scratch_files();
    for (const char *example : {"accepted", "rejected"}) {
        std::string output = read_file(std::string(SPJ_EXAMPLES_DIR "/") + example + ".txt");
        Outcome verdict = example[0] == 'a' ? accepted : rejected;
        std::vector<std::string> icpc_args = arguments(icpc, files.empty_answer);
        icpc_args.insert(icpc_args.end(), {"float_tolerance", "1e-6", "case_sensitive"});
        if (built(icpc))
            expect_outcome(icpc, run_adapter(icpc, output, icpc_args), verdict, example);
        std::vector<std::string> testlib_args = arguments(testlib, files.empty_answer);
        testlib_args.push_back("extra");
        expect_outcome(testlib, run_adapter(testlib, output, testlib_args), verdict, example);
    }
}

// testlib's message says which value, what was read, what was expected and the
// error against the bound, on standard error and in the report file alike.
TEST(Adapters, TestlibMessages)
{
    const std::string rejected = "2828430021.9177628";
    struct Case {
        const char *name;
        std::string output;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"accepted", join(reference_numerals()), 0, "ok 200 values within tolerance\n"},
        {"out of tolerance", join(references_with(3, rejected)), 1,
         expected_testlib_wrong_answer(3, "\"" + rejected + "\"", oracle_binary64(rejected))},
        {"out of the absolute bound", join(references_with(1, "0.999999")), 1,
         expected_testlib_wrong_answer(1, "\"0.999999\"", 0.999999)},
        {"NaN", join(references_with(0, "nan")), 1,
         "wrong answer value 1 of 200 (position 0): \"nan\" reads as NaN, which is never accepted\n"},
        {"not a number", join(references_with(5, "abc")), 2,
         "wrong output format value 6 of 200 (position 5): \"abc\" is not a number\n"},
        {"too few values", "0.707106781187\n", 2,
         "wrong output format the input ended after 1 value; 200 are needed\n"},
    };
    for (const Case &c : cases) {
        AdapterRun run = run_adapter(testlib, c.output, arguments(testlib, scratch_files().empty_answer));
        EXPECT_TRUE(run.result.exited && run.result.exit_status == c.status && run.result.out.empty())
            << c.name << ": " << describe(run);
        EXPECT_EQ(run.result.err, c.message) << c.name;
        EXPECT_EQ(run.message, c.message) << c.name << ", the report file";
    }
}
