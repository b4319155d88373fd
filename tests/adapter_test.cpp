// The adapters as their judges call them: the answer file check, wrong
// invocations and the messages. That every end-to-end input gets the
// checker's verdict through each adapter is checked on every run of the
// checker (companions.cpp).
#include "checker_process.h"
#include "companions.h"
#include "fifo_writer.h"
#include "oracle.h"
#include "reference_values.h"
#include "report_oracle.h"
#include "small_file_system.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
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
    std::string message;     // judgemessage.txt, or testlib's report file
    std::string team;        // teammessage.txt (ICPC)
    std::string error_file;  // judgeerror.txt (ICPC)
    bool reported;           // testlib was given a report file
};

const char icpc_error_lead[] = "SPJ-icpc: judge error: ";

// The feedback folder of an ICPC run (its third argument), with a separator.
std::string feedback_folder(const std::vector<std::string> &args)
{
    return (args.size() > 2 ? args[2] : scratch_files().feedback) + "/";
}

std::string message_path(Judge judge, const std::vector<std::string> &args)
{
    return judge == icpc ? feedback_folder(args) + "judgemessage.txt" : args.size() > 3 ? args[3] : "";
}

// A regular file's text, or "" where there is none.
std::string text_of(const std::string &path)
{
    struct stat status;
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return "";
    return written_text(read_file(path));
}

// Whether this build made the adapter: one for Windows makes only those of the
// judges that run on Windows.
bool built(Judge judge)
{
    return !companion_path(judge_names[judge]).empty();
}

bool windows_build()
{
    return checker_path().size() > 4 && checker_path().compare(checker_path().size() - 4, 4, ".exe") == 0;
}

// Runs an adapter with its arguments in the judge's order, the contestant's
// output on standard input (ICPC) or in the output file.
AdapterRun run_adapter(Judge judge, const std::string &output, const std::vector<std::string> &args)
{
    const ScratchFiles &files = scratch_files();
    // What an earlier run left in the scratch folder; other folders and
    // files (/dev/full) are the case's own.
    std::string folder = feedback_folder(args);
    for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
        unlink((files.feedback + "/" + name).c_str());
    unlink(files.report.c_str());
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
    adapter.message = text_of(message_path(judge, args));
    if (judge == icpc) {
        adapter.team = text_of(folder + "teammessage.txt");
        adapter.error_file = text_of(folder + "judgeerror.txt");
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

bool starts_with(const std::string &text, const std::string &start)
{
    return text.rfind(start, 0) == 0;
}

// The reason of a judge error given as each judge takes it, without its
// line break; "" when the run is not a well-formed judge error: SPJ-icpc's
// exit status 1 with the reason once, in judgeerror.txt or else on standard
// error, and no other feedback; SPJ-testlib's exit status 3 with "FAIL" and
// the reason on standard error (and the same in the report file, where it
// can be written); SPJ-cms's exit status 1 with a first line for the
// contestant and the reason as an admin message.
std::string judge_error_reason(Judge judge, const AdapterRun &run)
{
    const CheckerResult &r = run.result;
    if (!r.exited || !r.out.empty())
        return "";
    std::string line;
    switch (judge) {
    case icpc:
        if (r.exit_status != 1 || !run.message.empty() || !run.team.empty())
            return "";
        if (!run.error_file.empty() && r.err.empty())
            line = run.error_file;
        else if (run.error_file.empty())
            line = r.err;
        if (!one_line(line) || !starts_with(line, icpc_error_lead))
            return "";
        return line.substr(sizeof icpc_error_lead - 1, line.size() - sizeof icpc_error_lead);
    case testlib:
        if (r.exit_status != 3 || !one_line(r.err) || !starts_with(r.err, "FAIL ") ||
            (!run.message.empty() && run.message != r.err))
            return "";
        return r.err.substr(5, r.err.size() - 6);
    case cms: {
        const std::string lead = "SPJ-cms: judge error\nADMIN_MESSAGE: SPJ-cms: judge error: ";
        if (r.exit_status != 1 || !starts_with(r.err, lead) || r.err.find('\n', lead.size()) != r.err.size() - 1)
            return "";
        return r.err.substr(lead.size(), r.err.size() - lead.size() - 1);
    }
    }
    return "";
}

Outcome outcome_of(Judge judge, const AdapterRun &run)
{
    const CheckerResult &r = run.result;
    if (!r.exited)
        return malformed;
    if (!judge_error_reason(judge, run).empty())
        return judge_error;
    switch (judge) {
    case icpc:
        if (r.exit_status == 42 && r.out.empty() && r.err.empty() && run.message.empty() && run.team.empty() &&
            run.error_file.empty())
            return accepted;
        if (r.exit_status == 43 && r.out.empty() && r.err.empty() && !run.message.empty() && one_line(run.team) &&
            run.error_file.empty())
            return rejected;
        return malformed;
    case testlib:
        if (!r.out.empty() || !one_line(r.err))
            return malformed;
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
        if (r.exit_status == 0 && r.out == "0.0\n" && starts_with(r.err, "translate:wrong\nADMIN_MESSAGE: "))
            return rejected;
        return malformed;
    }
    return malformed;
}

std::string describe(const AdapterRun &run)
{
    return "exit status " + std::to_string(run.result.exit_status) + ", stdout \"" + run.result.out +
           "\", stderr \"" + run.result.err + "\", message \"" + run.message + "\", team message \"" + run.team +
           "\", judgeerror.txt \"" + run.error_file + "\"";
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
    for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
        unlink((files.feedback + "/" + name).c_str());
    AdapterRun run;
    run.result = run_program(companion_path("SPJ-icpc"), folder_as_input);
    run.message = text_of(files.feedback + "/judgemessage.txt");
    run.team = text_of(files.feedback + "/teammessage.txt");
    run.error_file = text_of(files.feedback + "/judgeerror.txt");
    expect_outcome(icpc, run, judge_error, "a folder as standard input");
    EXPECT_EQ(judge_error_reason(icpc, run), "the team output on standard input cannot be read");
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

namespace {

// A scratch folder of its own for a case.
std::string scratch_folder(const std::string &name)
{
    std::string folder = scratch_files().feedback + "/" + name;
    mkdir(folder.c_str(), 0700);
    return folder;
}

// A feedback folder where one file the adapter writes is /dev/full: it opens,
// and every write to it fails.
std::string folder_with_full(const std::string &name, const std::string &file)
{
    std::string folder = scratch_folder(name);
    unlink((folder + "/" + file).c_str());
    if (symlink("/dev/full", (folder + "/" + file).c_str()) != 0)
        ADD_FAILURE() << "cannot make " << folder << "/" << file;
    return folder;
}

// The C library's words for an I/O error.
std::string io_error()
{
    return checker_libc() == "musl" ? "I/O error" : "Input/output error";
}

const char *const not_this_problem =
    "; pass an empty file or this problem's 200 answers, which are built into the checker";

} // namespace

// Each judge error, whatever the adapter, exits with the status its protocol
// documents and gives its whole reason once, on one line, where the judge
// looks for it; a file name in it is escaped to stay on that line.
TEST(Adapters, JudgeErrorReasons)
{
    const ScratchFiles &files = scratch_files();
    const std::string odd = scratch_folder("odd") + "/mis\"sing\nanswer";
    const std::string odd_quoted = files.feedback + "/odd/mis\\\"sing\\x0aanswer";
    const std::string folder = scratch_folder("a-folder");
    const std::string rejected = SPJ_EXAMPLES_DIR "/rejected.txt";
    // The references with a word as value 4 (position 3): counted from 1.
    const std::string word = scratch_folder("word") + "/answer";
    write_file(word, join(references_with(3, "abc")));
    const std::string not_a_number = std::string("value 4 of the answer file is not a number") + not_this_problem;
    struct Case {
        const char *name;
        std::vector<std::string> args;  // in the judge's order
        std::string reason;
        const char *output = "/accepted.txt";
    };
    struct Table {
        Judge judge;
        std::vector<Case> cases;
    };
    const std::string full_message = folder_with_full("full-message", "judgemessage.txt");
    const std::string full_team = folder_with_full("full-team", "teammessage.txt");
    const Table tables[] = {
        {icpc,
         {
             {"another problem's answers", {files.input, rejected, files.feedback},
              std::string("value 4 of the answer file is not this problem's") + not_this_problem},
             {"a word in the answer file", {files.input, word, files.feedback}, not_a_number},
             {"a missing answer file with a quote and a line break in its name", {files.input, odd, files.feedback},
              "cannot open the answer file " + odd_quoted + ": No such file or directory"},
             {"a folder as the answer file", {files.input, folder, files.feedback},
              "cannot read the answer file " + folder + ": Is a directory"},
             {"an answer file that cannot be read", {files.input, "/proc/self/mem", files.feedback},
              "cannot read the answer file /proc/self/mem: " + io_error()},
             // The input file is not used, but it must be one that can be read.
             {"a folder as the input file", {folder, files.empty_answer, files.feedback},
              "cannot read the input file " + folder + ": Is a directory"},
             {"an input file that cannot be read", {"/proc/self/mem", files.empty_answer, files.feedback},
              "cannot read the input file /proc/self/mem: " + io_error()},
             {"a judgemessage.txt that cannot be written", {files.input, files.empty_answer, full_message + "/"},
              "cannot write " + full_message + "/judgemessage.txt: No space left on device", "/rejected.txt"},
             {"a teammessage.txt that cannot be written", {files.input, files.empty_answer, full_team},
              "cannot write " + full_team + "/teammessage.txt: No space left on device", "/rejected.txt"},
             {"a missing feedback folder", {files.input, files.empty_answer, odd},
              "cannot use the feedback folder " + odd_quoted + ": No such file or directory"},
             {"too few arguments", {files.input, files.empty_answer},
              "usage: SPJ-icpc input_file answer_file feedback_dir [arguments...] < team_output"},
         }},
        {testlib,
         {
             {"another problem's answers", {files.input, files.output, rejected},
              std::string("value 4 of the answer file is not this problem's") + not_this_problem},
             {"a word in the answer file", {files.input, files.output, word}, not_a_number},
             {"a missing answer file with a quote and a line break in its name", {files.input, files.output, odd},
              "cannot open the answer file " + odd_quoted + ": No such file or directory"},
             {"a folder as the answer file", {files.input, files.output, folder},
              "cannot read the answer file " + folder + ": Is a directory"},
             {"an answer file that cannot be read", {files.input, files.output, "/proc/self/mem"},
              "cannot read the answer file /proc/self/mem: " + io_error()},
             {"a folder as the input file", {folder, files.output, files.empty_answer},
              "cannot read the input file " + folder + ": Is a directory"},
             {"an input file that cannot be read", {"/proc/self/mem", files.output, files.empty_answer},
              "cannot read the input file /proc/self/mem: " + io_error()},
             {"a report file that cannot be written, on ok", {files.input, files.output, files.empty_answer, "/dev/full"},
              "cannot write the report file /dev/full: No space left on device"},
             {"a report file that cannot be written, on wrong answer",
              {files.input, files.output, files.empty_answer, "/dev/full"},
              "cannot write the report file /dev/full: No space left on device", "/rejected.txt"},
             {"a report file in a missing folder", {files.input, files.output, files.empty_answer, odd + "/report"},
              "cannot open the report file " + odd_quoted + "/report: No such file or directory"},
         }},
        {cms,
         {
             {"another problem's answers", {files.input, rejected, files.output},
              std::string("value 4 of the answer file is not this problem's") + not_this_problem},
             {"a word in the answer file", {files.input, word, files.output}, not_a_number},
             {"a missing answer file with a quote and a line break in its name", {files.input, odd, files.output},
              "cannot open the answer file " + odd_quoted + ": No such file or directory"},
             {"a folder as the answer file", {files.input, folder, files.output},
              "cannot read the answer file " + folder + ": Is a directory"},
             {"an answer file that cannot be read", {files.input, "/proc/self/mem", files.output},
              "cannot read the answer file /proc/self/mem: " + io_error()},
             {"a folder as the input file", {folder, files.empty_answer, files.output},
              "cannot read the input file " + folder + ": Is a directory"},
             {"an input file that cannot be read", {"/proc/self/mem", files.empty_answer, files.output},
              "cannot read the input file /proc/self/mem: " + io_error()},
             {"a missing output file", {files.input, files.empty_answer, odd},
              "cannot open the contestant's output file " + odd_quoted + ": No such file or directory"},
             {"a folder as the output file", {files.input, files.empty_answer, folder},
              "cannot read the contestant's output file " + folder + ": Is a directory"},
         }},
    };
    for (const Table &table : tables) {
        if (!built(table.judge))
            continue;
        for (const Case &c : table.cases) {
            // Wine's /dev/full takes every write.
            bool full_disk = std::find(c.args.begin(), c.args.end(), "/dev/full") != c.args.end();
            if (full_disk && windows_build())
                continue;
            AdapterRun run = run_adapter(table.judge, read_file(SPJ_EXAMPLES_DIR + std::string(c.output)), c.args);
            expect_outcome(table.judge, run, judge_error, c.name);
            // The C runtime under wine words some reasons its own way.
            if (!windows_build()) {
                EXPECT_EQ(judge_error_reason(table.judge, run), c.reason)
                    << judge_names[table.judge] << ", " << c.name << ": " << describe(run);
            }
        }
    }
}

// CMS reads the outcome on standard output: one that cannot be written is a
// judge error, never a run that ends as if it had given a verdict.
TEST(Adapters, CmsOutcomeThatCannotBeWritten)
{
    if (!built(cms) || windows_build())  // wine's /dev/full takes every write
        return;
    write_file(scratch_files().output, read_file(SPJ_EXAMPLES_DIR "/accepted.txt"));
    CheckerRun run;
    run.args = {scratch_files().input, scratch_files().empty_answer, scratch_files().output};
    run.stdout_path = "/dev/full";
    CheckerResult r = run_program(companion_path("SPJ-cms"), run);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "SPJ-cms: judge error\nADMIN_MESSAGE: SPJ-cms: judge error: cannot write the outcome to "
                     "standard output: No space left on device\n");
}

// The feedback files' paths are as long as the system allows, and not one
// byte longer: a folder whose judgemessage.txt path has 4095 bytes works, and
// one a byte longer is a judge error, not a message written elsewhere.
TEST(Adapters, FeedbackFolderAtThePathLengthLimit)
{
    if (!built(icpc))
        return;
    const size_t limit = 4095;  // PATH_MAX less the terminating NUL
    const std::string suffix = "/judgemessage.txt";
    for (size_t extra : {0, 1}) {
        std::string folder = scratch_folder("long-" + std::to_string(extra));
        size_t target = limit + extra - suffix.size();
        while (folder.size() < target) {
            // Components of up to 200 bytes, the last of at least one.
            size_t remaining = target - folder.size();
            size_t part = remaining <= 201 ? remaining - 1 : remaining == 202 ? 199 : 200;
            folder += "/" + std::string(part, 'd');
            ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << "cannot make a folder of " << folder.size() << " bytes";
        }
        ASSERT_EQ(folder.size() + suffix.size(), limit + extra);
        AdapterRun run = run_adapter(icpc, read_file(SPJ_EXAMPLES_DIR "/rejected.txt"),
                                     {scratch_files().input, scratch_files().empty_answer, folder});
        if (extra == 0) {
            expect_outcome(icpc, run, rejected, "a judgemessage.txt path of 4095 bytes");
            EXPECT_EQ(run.message.substr(0, 33), "WA at value 4 of 200 (position 3)");
        } else {
            expect_outcome(icpc, run, judge_error, "a judgemessage.txt path of 4096 bytes");
            EXPECT_EQ(judge_error_reason(icpc, run), "the feedback folder's name is too long");
        }
    }
}

// The team's message says what kind of fault there is and nothing of the
// reference answers: no value, no error, no position.
TEST(Adapters, TeamMessageTellsNothingOfTheAnswers)
{
    if (!built(icpc))
        return;
    struct Case {
        const char *name;
        std::string output;
        std::string message;
    };
    const Case cases[] = {
        {"out of tolerance", read_file(SPJ_EXAMPLES_DIR "/rejected.txt"), "Wrong answer: a value is out of tolerance.\n"},
        {"NaN", join(references_with(7, "nan")), "Wrong answer: a value is not a finite number.\n"},
        {"infinity", join(references_with(7, "1e999")), "Wrong answer: a value is not a finite number.\n"},
        {"a word", join(references_with(7, "seven")),
         "Wrong answer: the output holds a token that is not a number.\n"},
        {"too few values", "0.707106781187\n", "Wrong answer: the output ends before all values were given.\n"},
    };
    for (const Case &c : cases) {
        AdapterRun run = run_adapter(icpc, c.output, arguments(icpc, scratch_files().empty_answer));
        expect_outcome(icpc, run, rejected, c.name);
        EXPECT_EQ(run.team, c.message) << c.name;
    }
}

// The file adapters quote a token as it stands in the file: whole up to 48
// bytes, then shortened with its length, or for a token that is no numeral
// "and more"; CMS's admins get SPJ-explain's whole report.
TEST(Adapters, FileAdaptersQuoteTokens)
{
    const std::string base = "2828430021.9177628";  // out of tolerance at position 3
    const std::string numeral48 = base + std::string(48 - base.size(), '0');
    const std::string numeral49 = numeral48 + "0";
    const std::string long_numeral = "9" + std::string(999, '0');
    const std::string word47(47, 'z'), word100(100, 'z');
    struct Case {
        const char *name;
        std::string token;
        std::string quoted;
        const char *reason;  // after the quoted token; "" for out of tolerance
    };
    const Case cases[] = {
        {"a numeral of 48 bytes", numeral48, "\"" + numeral48 + "\"", ""},
        {"a numeral of 49 bytes", numeral49, "\"" + numeral48 + "...\" (49 characters)", ""},
        {"a numeral of 1000 bytes", long_numeral, "\"" + long_numeral.substr(0, 48) + "...\" (1000 characters)",
         " reads as infinity, which is never accepted"},
        {"a word of 47 bytes", word47, "\"" + word47 + "\"", " is not a number"},
        {"a word of 100 bytes", word100, "\"" + word100.substr(0, 48) + "...\" (and more)", " is not a number"},
    };
    for (const Case &c : cases) {
        std::string output = join(references_with(3, c.token));
        std::string report = *c.reason
                                 ? "WA at value 4 of 200 (position 3): " + c.quoted + c.reason + "\nWA\n"
                                 : expected_out_of_tolerance(3, c.quoted, oracle_binary64(c.token));
        AdapterRun lib = run_adapter(testlib, output, arguments(testlib, scratch_files().empty_answer));
        std::string words = std::string(c.reason) == " is not a number" ? "wrong output format " : "wrong answer ";
        std::string message = *c.reason ? words + "value 4 of 200 (position 3): " + c.quoted + c.reason + "\n"
                                        : expected_testlib_wrong_answer(3, c.quoted, oracle_binary64(c.token));
        EXPECT_EQ(lib.result.err, message) << "SPJ-testlib, " << c.name;
        AdapterRun cms_run = run_adapter(cms, output, arguments(cms, scratch_files().empty_answer));
        EXPECT_EQ(cms_run.result.err, "translate:wrong\n" + admin_messages(report)) << "SPJ-cms, " << c.name;
        EXPECT_EQ(cms_run.result.out, "0.0\n") << "SPJ-cms, " << c.name;
    }
}

// SPJ-icpc's rejection draws the jury the picture SPJ-explain --svg draws of
// the same output, byte for byte; an accepted output leaves none.
TEST(Adapters, IcpcRejectionWritesTheErrorProfile)
{
    if (!built(icpc) || companion_path("SPJ-explain").empty())
        GTEST_SKIP() << "SPJ-icpc or SPJ-explain is not built here";
    const std::string image = scratch_files().feedback + "/judgeimage.svg";
    for (const char *name : {"accepted", "rejected"}) {
        std::string output = read_file(std::string(SPJ_EXAMPLES_DIR) + "/" + name + ".txt");
        unlink(image.c_str());
        AdapterRun run = run_adapter(icpc, output, arguments(icpc, scratch_files().empty_answer));
        std::string drawn = text_of(image);
        if (std::string(name) == "accepted") {
            EXPECT_EQ(run.result.exit_status, 42);
            EXPECT_EQ(access(image.c_str(), F_OK), -1) << "an accepted output left judgeimage.svg";
            continue;
        }
        EXPECT_EQ(run.result.exit_status, 43);
        const std::string explained = scratch_folder() + "/explained.svg";
        CheckerRun explain;
        explain.input = output;
        explain.args = {"--svg", explained};
        run_explain(explain);
        EXPECT_NE(drawn.find("<svg"), std::string::npos) << drawn.substr(0, 200);
        EXPECT_EQ(drawn, text_of(explained));
    }
}

namespace {

// How the team output reaches an adapter.
enum Channel { on_disk, through_pipe, through_fifo };
const char *const channel_names[] = {"a file on disk", "a pipe", "a FIFO"};

// Everything a run gave: its exit status, standard output and error, and
// the files it wrote.
std::string observed(const CheckerResult &r, const std::vector<std::string> &files)
{
    std::string text = "exit status " + std::to_string(r.exit_status) + (r.exited ? "" : " (did not exit)") +
                       "\nstdout: " + r.out + "\nstderr: " + r.err;
    for (const std::string &file : files)
        text += "\n" + file + ": " + text_of(file);
    return text;
}

// Runs an adapter with its usual arguments and `output` as the team output,
// given as a file on disk, a pipe (standard input for SPJ-icpc, else
// /proc/self/fd/0 as the output file) or a FIFO written by another thread.
std::string run_through(Judge judge, const std::string &output, Channel channel)
{
    const ScratchFiles &files = scratch_files();
    const std::string fifo = ::scratch_folder() + "/team.fifo";
    for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt", "judgeimage.svg"})
        unlink((files.feedback + "/" + name).c_str());
    unlink(files.report.c_str());
    write_file(files.output, output);
    std::vector<std::string> args = arguments(judge, files.empty_answer);
    std::string team = channel == on_disk ? files.output : channel == through_fifo ? fifo : "/proc/self/fd/0";
    CheckerRun run;
    if (channel == through_pipe) {
        run.input = output;
        // The file adapters wait for each token's bytes: the pipe gives them
        // a few at a time. SPJ-icpc quotes what has arrived, as it reads on
        // a team that may never write more: its pipe is filled at once.
        if (judge != icpc)
            run.input_piece = 7;
    }
    if (judge == icpc)
        run.stdin_path = channel == through_pipe ? "" : team;
    else
        args[judge == testlib ? 1 : 2] = team;
    run.args = args;
    std::unique_ptr<FifoWriter> writer(channel == through_fifo ? new FifoWriter(fifo, output) : nullptr);
    CheckerResult r = run_program(companion_path(judge_names[judge]), run);
    writer.reset();
    if (judge == icpc)
        return observed(r, {files.feedback + "/judgemessage.txt", files.feedback + "/teammessage.txt",
                            files.feedback + "/judgeerror.txt", files.feedback + "/judgeimage.svg"});
    return observed(r, {files.report});
}

} // namespace

// A team output that comes through a pipe or a FIFO is judged and quoted as
// the same bytes in a file on disk, by each adapter: the file adapters read
// it through a stream that keeps each token's first bytes, where a file on
// disk is read again from the token's start.
TEST(Adapters, TeamOutputThroughAPipeIsReadAsOnDisk)
{
    if (windows_build())  // no FIFOs, nor /proc, for a program under wine
        GTEST_SKIP() << "no pipes by name for a Windows build";
    const std::string word48(48, 'w'), word49(49, 'w');
    const std::string numeral = "2828430021.9177628" + std::string(90, '0');  // 108 bytes, out of tolerance
    const std::vector<std::string> first_five(reference_numerals().begin(), reference_numerals().begin() + 5);
    struct Case {
        const char *name;
        std::string output;
        int status;           // SPJ-testlib's exit status
        std::string testlib;  // and its message
    };
    const Case cases[] = {
        {"accepted", join(reference_numerals()), 0, "ok 200 values within tolerance\n"},
        {"a word", join(references_with(5, "abc")), 2,
         "wrong output format value 6 of 200 (position 5): \"abc\" is not a number\n"},
        // The token's end is the file's: nothing after it to read.
        {"a word at the very end", join(first_five) + "abc", 2,
         "wrong output format value 6 of 200 (position 5): \"abc\" is not a number\n"},
        {"a word of 48 bytes at the very end", join(first_five) + word48, 2,
         "wrong output format value 6 of 200 (position 5): \"" + word48 + "\" is not a number\n"},
        // A 49th byte, white space or not, is more than a quote keeps.
        {"a word of 48 bytes, then a line break", join(references_with(5, word48)), 2,
         "wrong output format value 6 of 200 (position 5): \"" + word48 + "...\" (and more) is not a number\n"},
        {"a word of 49 bytes", join(references_with(5, word49)), 2,
         "wrong output format value 6 of 200 (position 5): \"" + word48 + "...\" (and more) is not a number\n"},
        {"a long numeral", join(references_with(3, numeral)), 1,
         expected_testlib_wrong_answer(3, "\"" + numeral.substr(0, 48) + "...\" (108 characters)",
                                       oracle_binary64(numeral))},
        // The read converts the numeral and stops at the letters, which the
        // next read meets.
        {"a numeral run into a word", join(first_five) + reference_numerals()[5] + "xyz\n", 2,
         "wrong output format value 7 of 200 (position 6): \"xyz\" is not a number\n"},
        {"too few values", join(first_five), 2, "wrong output format the input ended after 5 values; 200 are needed\n"},
        {"empty", "", 2, "wrong output format the input ended after 0 values; 200 are needed\n"},
    };
    for (const Case &c : cases) {
        for (Judge judge : {icpc, testlib, cms}) {
            if (!built(judge))
                continue;
            std::string on_file = run_through(judge, c.output, on_disk);
            if (judge == testlib) {
                EXPECT_EQ(on_file, "exit status " + std::to_string(c.status) + "\nstdout: \nstderr: " + c.testlib +
                                       "\n" + scratch_files().report + ": " + c.testlib)
                    << c.name;
            }
            for (Channel channel : {through_pipe, through_fifo})
                EXPECT_EQ(run_through(judge, c.output, channel), on_file)
                    << judge_names[judge] << ", " << c.name << ", through " << channel_names[channel];
        }
    }
}

// A team output that cannot be read is the harness's failure, never the
// team's: a judge error with its reason, in each adapter. Standard input
// closed is seen before any file is opened, which would take its
// descriptor and be read in its place.
TEST(Adapters, TeamOutputThatCannotBeReadIsAJudgeError)
{
    if (windows_build())  // the C runtime under wine words these its own way
        GTEST_SKIP() << "reasons in the C runtime's words";
    const ScratchFiles &files = scratch_files();
    const std::string folder = scratch_folder("unreadable");
    const std::string team_on_stdin = "the team output on standard input cannot be read";
    struct Case {
        Judge judge;
        const char *name;
        std::string output;      // the output file, or standard input for SPJ-icpc
        std::string reason;
    };
    const Case cases[] = {
        {icpc, "standard input closed", "(closed)", team_on_stdin + ": standard input is closed"},
        {icpc, "a folder on standard input", folder, team_on_stdin},
        {testlib, "a folder", folder, "cannot read the output file " + folder + ": Is a directory"},
        {testlib, "a file that cannot be read", "/proc/self/mem",
         "cannot read the output file /proc/self/mem: " + io_error()},
        {cms, "a folder", folder, "cannot read the contestant's output file " + folder + ": Is a directory"},
        {cms, "a file that cannot be read", "/proc/self/mem",
         "cannot read the contestant's output file /proc/self/mem: " + io_error()},
    };
    for (const Case &c : cases) {
        if (!built(c.judge))
            continue;
        for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
            unlink((files.feedback + "/" + name).c_str());
        std::vector<std::string> args = arguments(c.judge, files.empty_answer);
        CheckerRun run;
        if (c.judge == icpc) {
            run.close_stdin = c.output == "(closed)";
            run.stdin_path = run.close_stdin ? "" : c.output;
        } else {
            run.stdin_path = "/dev/null";
            args[c.judge == testlib ? 1 : 2] = c.output;
        }
        run.args = args;
        AdapterRun adapter;
        adapter.result = run_program(companion_path(judge_names[c.judge]), run);
        adapter.reported = c.judge == testlib;
        adapter.message = text_of(message_path(c.judge, args));
        adapter.team = text_of(files.feedback + "/teammessage.txt");
        adapter.error_file = text_of(files.feedback + "/judgeerror.txt");
        expect_outcome(c.judge, adapter, judge_error, c.name);
        EXPECT_EQ(judge_error_reason(c.judge, adapter), c.reason) << judge_names[c.judge] << ", " << c.name;
    }
}

// The input file is not used: any file that can be read will do, whatever
// it holds, and the verdict is the output's.
TEST(Adapters, AnyReadableInputFile)
{
    const ScratchFiles &files = scratch_files();
    const std::string input = scratch_folder("inputs") + "/input";
    // One byte, the least that is read; and bytes that no answer holds.
    for (const std::string &contents : {std::string("x"), std::string(100000, '\xff')}) {
        write_file(input, contents);
        for (const char *example : {"accepted", "rejected"})
            for (Judge judge : {icpc, testlib, cms}) {
                if (!built(judge))
                    continue;
                std::vector<std::string> args = arguments(judge, files.empty_answer);
                args[0] = input;
                std::string output = read_file(std::string(SPJ_EXAMPLES_DIR "/") + example + ".txt");
                AdapterRun run = run_adapter(judge, output, args);
                expect_outcome(judge, run, example[0] == 'a' ? accepted : rejected,
                               std::string(example) + ", an input file of " + std::to_string(contents.size()) +
                                   " bytes");
            }
    }
}

namespace {

// A program that writes an ICPC feedback folder, with a team output it
// rejects and one it accepts.
struct FeedbackWriter {
    const char *program;
    std::string answer;  // the answer file's bytes
    std::string rejected, accepted;
    std::vector<std::string> flags;
};

std::vector<FeedbackWriter> feedback_writers()
{
    return {{"SPJ-icpc", "", read_file(SPJ_EXAMPLES_DIR "/rejected.txt"), read_file(SPJ_EXAMPLES_DIR "/accepted.txt"),
             {}},
            {"SPJ-compare", "1.5\n", "2.5\n", "1.5\n", {"float_tolerance", "0.1"}}};
}

// One run into `folder`: the answer file named `answer` (missing where it
// does not exist), the team output given.
CheckerResult write_into(const FeedbackWriter &w, const std::string &folder, const std::string &answer,
                         const std::string &team)
{
    CheckerRun run;
    run.input = team;
    run.args = {scratch_files().input, answer, folder};
    run.args.insert(run.args.end(), w.flags.begin(), w.flags.end());
    return run_program(companion_path(w.program), run);
}

} // namespace

// The feedback folder holds what the judge put there before the run: a run
// never removes a file it did not make. A file that cannot be written is a
// judge error naming it, the files this run made are removed, and a
// judgeerror.txt that cannot be written either leaves the reason on
// standard error, and no empty judgeerror.txt.
TEST(Adapters, FeedbackFolderKeepsWhatWasThere)
{
    const std::string answer = scratch_folder("keeps") + "/answer";
    const std::string missing = scratch_files().feedback + "/keeps/missing";
    const std::string no_answer =
        ": judge error: cannot open the answer file " + missing + ": No such file or directory\n";
    struct Case {
        const char *name;
        const char *file;   // what stands in the folder before the run
        bool link;          // a link to /dev/full, else a folder
        bool rejected;      // the team output, else the accepted one
        bool answered;      // the answer file is there
        int status;
        std::string err;         // after the program's name
        std::string judge_error; // judgeerror.txt after "PROGRAM: judge error: ", "" for none
        std::string listing;     // the folder after the run
    };
    const Case cases[] = {
        {"a judge error, judgeerror.txt on a full disk", "judgeerror.txt", true, true, false, 1, no_answer, "",
         "judgeerror.txt: link to /dev/full\n"},
        // The other side: no judge error, nothing written to it.
        {"a rejection, judgeerror.txt on a full disk", "judgeerror.txt", true, true, true, 43, "", "",
         "judgeerror.txt: link to /dev/full\njudgeimage.svg: file\njudgemessage.txt: file\nteammessage.txt: file\n"},
        {"a rejection, judgemessage.txt on a full disk", "judgemessage.txt", true, true, true, 1, "",
         "cannot write FOLDER/judgemessage.txt: No space left on device",
         "judgeerror.txt: file\njudgemessage.txt: link to /dev/full\n"},
        {"a rejection, a folder named judgemessage.txt", "judgemessage.txt", false, true, true, 1, "",
         "cannot write FOLDER/judgemessage.txt: Is a directory", "judgeerror.txt: file\njudgemessage.txt: folder\n"},
        // judgemessage.txt, written first, was this run's: it goes.
        {"a rejection, a folder named teammessage.txt", "teammessage.txt", false, true, true, 1, "",
         "cannot write FOLDER/teammessage.txt: Is a directory", "judgeerror.txt: file\nteammessage.txt: folder\n"},
        {"an accept, a folder named judgemessage.txt", "judgemessage.txt", false, false, true, 42, "", "",
         "judgemessage.txt: folder\n"},
    };
    for (const FeedbackWriter &w : feedback_writers()) {
        if (companion_path(w.program).empty() || windows_build())  // wine has no /dev/full
            continue;
        write_file(answer, w.answer);
        for (const Case &c : cases) {
            const std::string folder =
                scratch_folder(std::string("keeps-") + w.program + "-" + std::to_string(&c - cases));
            const std::string blocked = folder + "/" + c.file;
            ASSERT_EQ(c.link ? symlink("/dev/full", blocked.c_str()) : mkdir(blocked.c_str(), 0700), 0) << blocked;
            const std::string &team = c.rejected ? w.rejected : w.accepted;
            CheckerResult r = write_into(w, folder, c.answered ? answer : missing, team);
            std::string name = std::string(w.program) + ", " + c.name;
            EXPECT_TRUE(r.exited && r.exit_status == c.status)
                << name << ": exit status " << r.exit_status << ", " << r.err;
            EXPECT_EQ(r.out, "") << name;
            EXPECT_EQ(r.err, c.err.empty() ? "" : w.program + c.err) << name;
            std::string expected_error = c.judge_error;
            if (size_t at = expected_error.find("FOLDER"); at != std::string::npos)
                expected_error.replace(at, 6, folder);
            EXPECT_EQ(text_of(folder + "/judgeerror.txt"),
                      expected_error.empty() ? "" : w.program + std::string(": judge error: ") + expected_error + "\n")
                << name;
            EXPECT_EQ(folder_listing(folder), c.listing) << name;
        }
    }
}

// On a file system that fills up, what cannot be written is a judge error
// with its reason on standard error, and no file of the run is left: not a
// feedback file cut short, nor an empty judgeerror.txt. With room left, the
// same run writes its feedback.
TEST(Adapters, FeedbackOnAFullFileSystem)
{
    const std::string answer = scratch_folder("full-fs") + "/answer";
    const std::string missing = scratch_files().feedback + "/full-fs/missing";
    for (const FeedbackWriter &w : feedback_writers()) {
        if (companion_path(w.program).empty() || windows_build())
            continue;
        write_file(answer, w.answer);
        SmallFileSystem tiny(scratch_files().feedback + "/tiny-" + w.program, 64);
        if (!tiny.mounted())
            GTEST_SKIP() << tiny.why_not();
        const std::string roomy = scratch_files().feedback + "/tiny-" + w.program + "/roomy";
        const std::string full = scratch_files().feedback + "/tiny-" + w.program + "/full";
        ASSERT_EQ(mkdir(roomy.c_str(), 0700), 0);
        CheckerResult r = write_into(w, roomy, answer, w.rejected);
        EXPECT_EQ(r.exit_status, 43) << w.program << ", with room: " << r.err;
        // Both reject a float out of tolerance: a picture too.
        EXPECT_EQ(folder_listing(roomy), "judgeimage.svg: file\njudgemessage.txt: file\nteammessage.txt: file\n")
            << w.program;
        tiny.fill();
        ASSERT_EQ(mkdir(full.c_str(), 0700), 0);  // a folder takes no blocks
        struct Case {
            const char *name;
            bool answered;
            std::string err;  // after the program's name
            int status;
        };
        const Case cases[] = {
            {"a rejection", true,
             ": judge error: cannot write " + full + "/judgemessage.txt: No space left on device\n", 1},
            {"a judge error", false,
             ": judge error: cannot open the answer file " + missing + ": No such file or directory\n", 1},
            // An accept writes nothing, so it needs no room.
            {"an accept", true, "", 42},
        };
        for (const Case &c : cases) {
            r = write_into(w, full, c.answered ? answer : missing, c.status == 42 ? w.accepted : w.rejected);
            std::string name = std::string(w.program) + ", " + c.name + " on a full file system";
            EXPECT_TRUE(r.exited && r.exit_status == c.status) << name << ": exit status " << r.exit_status;
            EXPECT_EQ(r.err, c.err.empty() ? "" : w.program + c.err) << name;
            EXPECT_EQ(folder_listing(full), "") << name;
        }
    }
}
