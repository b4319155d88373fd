// The checker as an output validator of the ICPC problem package format
// (DOMjudge, Kattis):
//   SPJ-icpc input_file answer_file feedback_dir [arguments...] < team_output
// Exit status 42 accepts the output and 43 rejects it. On a rejection the
// report that SPJ-explain gives goes to feedback_dir/judgemessage.txt and its
// error profile to judgeimage.svg, for the jury, and a message that tells
// nothing of the answers to teammessage.txt, which some judges show the team.
// Any other status is a judge error: exit status 1, with its reason once, in
// feedback_dir/judgeerror.txt, or on standard error where the folder cannot
// be used.

#include <stdio.h>

#include "reports/answer_profile.h"
#include "reports/explanation.h"
#include "judges/feedback_files.h"
#include "judges/judge_files.h"
#include "readers/program_info.h"

namespace {

const int exit_accepted = 42, exit_rejected = 43;

explanation state;  // large: a block buffer of its own
feedback_folder feedback;  // zero until main names it: no image data to map

// What a team may be told of a rejection: the kind of fault, and nothing of
// the reference answers, the error or where the value stands.
void write_team_message(FILE *out, const explanation *e)
{
    const explanation_row &row = e->rows[e->result.accepted];
    if (row_is_end_of_input(row))
        fputs("Wrong answer: the output ends before all values were given.\n", out);
    else if (row.read != 1)
        fputs("Wrong answer: the output holds a token that is not a number.\n", out);
    else if (!isfinite(row.value))
        fputs("Wrong answer: a value is not a finite number.\n", out);
    else
        fputs("Wrong answer: a value is out of tolerance.\n", out);
}

} // namespace

const char help_text[] =
    "usage: SPJ-icpc input_file answer_file feedback_dir [arguments...] < team_output\n"
    "\n"
    "The checker as an output validator of the ICPC problem package format\n"
    "(DOMjudge, Kattis). input_file must be readable but is not used; answer_file\n"
    "is empty or holds the 200 answers; arguments are ignored.\n"
    "\n"
    SPJ_RULE_HELP
    "\n"
    "Exit status: 42 accepted; 43 rejected, the report in judgemessage.txt, its\n"
    "picture in judgeimage.svg and a message for the team in teammessage.txt, in\n"
    "feedback_dir; 1 a judge error, its reason in feedback_dir/judgeerror.txt (on\n"
    "standard error where the folder cannot be used).\n";

int main(int argc, char **argv)
{
    int info = program_info(argc, argv, "SPJ-icpc", help_text, rule_arithmetic());
    if (info >= 0)
        return info;
    feedback.program = "SPJ-icpc";
    judge_error error;
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-icpc input_file answer_file feedback_dir [arguments...] < team_output");
        return report_judge_error(&feedback, error);
    }
    if (!open_feedback_folder(&feedback, argv[3], &error) || !check_standard_input("the team output", &error))
        return report_judge_error(&feedback, error);
    if (!check_input_file(argv[1], &error) || !check_answer_file(argv[2], &error))
        return report_judge_error(&feedback, error);
    if (!explanation_run(&state, 0, "standard input") || state.reader.read_failed) {
        snprintf(error.reason, sizeof error.reason, "the team output on standard input cannot be read");
        return report_judge_error(&feedback, error);
    }
    if (explanation_accepted(&state))
        return exit_accepted;
    if (!write_feedback(&feedback, judge_message, [](FILE *out) { write_report(out, &state); }, &error) ||
        !write_feedback(&feedback, team_message, [](FILE *out) { write_team_message(out, &state); }, &error) ||
        !write_feedback(&feedback, judge_image, [](FILE *out) { write_error_profile(out, &state); }, &error)) {
        remove_feedback(&feedback);
        return report_judge_error(&feedback, error);
    }
    return exit_rejected;
}
