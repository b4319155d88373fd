// The problem setter's check of a problem's answer files against the flags
// the default output validator judges them with:
//   SPJ-answers PACKAGE_FOLDER
//   SPJ-answers ANSWER_FILE... [-- FLAGS...]
// It reports, decided exactly on the numerals as written: tokens printed so
// coarsely that a correct output can be rejected (exit status 1), or that
// their rounding takes over a tenth of the bound; integers compared with a
// tolerance; tokens that look numeric but are not of the float grammar;
// bytes that are not text, empty files, and files the validator cannot judge
// against themselves. Exit status 0 when nothing serious is found, 2 on bad
// arguments, flags the validator refuses, or files that cannot be read, with
// the reason on standard error and nothing on standard output.
//
// The command line is read in command_line.h; a package's files and flags
// in package_walk.h and yaml_file.h; each answer file made ready to read in
// answer_source.h and scanned in answer_file.h; the printing inferred in
// printing.h; the checks made in answer_checks.h and token_checks.h; the
// report written in answer_text.h and answer_json.h; answer_run.h ties them.

#include <stdio.h>

#include <new>
#include <string>
#include <vector>

#include "answers/answer_run.h"
#include "answers/command_line.h"
#include "compare/compare_options.h"
#include "readers/program_info.h"

// The exit status, the report written; exit_error, with the reason said,
// where standard output did not take all of it.
static int run(int argc, char **argv)
{
    int info = program_info(argc, argv, "SPJ-answers", help_text, exact_arithmetic);
    if (info >= 0)
        return info;
    std::string error;
    answer_summary summary = {};
    answers_command command;
    if (!read_command_line(argc, argv, &summary, &command, &error))
        return fail(error);
    if (!command.folder.empty()) {
        int status = has_problem_yaml(command.folder) ? judge_package(command.folder, summary, &error)
                                                      : judge_contest(command.folder, summary);
        if (status == exit_error && !error.empty())
            return fail(error);
        int written = standard_output_written("SPJ-answers");
        return written ? written : status;
    }
    std::vector<answer_job> jobs;
    for (const std::string &file : command.files)
        jobs.push_back({file, file, command.flags, "the command line", true});
    int status = judge(jobs, &summary, &error);
    if (status == exit_error)
        return fail(error);
    int written = standard_output_written("SPJ-answers");
    return written ? written : status;
}

int main(int argc, char **argv)
{
    // Memory is bounded but for the findings kept (all of them with --all),
    // and an allocation that fails is said, not an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        fflush(stdout);
        fputs("SPJ-answers: out of memory: too many findings kept (try without --all)\n", stderr);
        return 2;
    }
}
