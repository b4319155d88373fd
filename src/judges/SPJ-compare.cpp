// The ICPC problem package format's default output validator, decided
// exactly on the numbers as written:
//   SPJ-compare input_file answer_file feedback_dir [arguments...] < team_output
// Arguments: case_sensitive, space_change_sensitive, float_relative_tolerance e,
// float_absolute_tolerance e, float_tolerance e. Exit status 42 accepts the
// team output and 43 rejects it, with the jury's report in
// feedback_dir/judgemessage.txt, the team's message in teammessage.txt and,
// where float tokens were compared, their error profile in judgeimage.svg.
// Any other status is a judge error: exit status 1, with its reason once, in
// feedback_dir/judgeerror.txt, or on standard error where the folder cannot
// be used.

#include <stdio.h>

#include "reports/compare_report.h"
#include "compare/comparison.h"
#include "judges/compare_run.h"
#include "reports/compare_picture.h"
#include "judges/feedback_files.h"
#include "judges/profile_pass.h"
#include "readers/program_info.h"
#include "judges/startup_data.h"

namespace {

const int exit_accepted = 42, exit_rejected = 43;

SPJ_STARTUP_COMPARISON comparison state;  // large: the streams' blocks
SPJ_STARTUP_DATA feedback_folder feedback;  // zero until main names it: no image data to map

int judge_error_exit(const char *reason)
{
    judge_error error;
    snprintf(error.reason, sizeof error.reason, "%s", reason);
    return report_judge_error(&feedback, error);
}

} // namespace

const char help_text[] =
    "usage: SPJ-compare input_file answer_file feedback_dir [arguments...] < team_output\n"
    "\n"
    "The ICPC problem package format's default output validator, decided exactly\n"
    "on the numbers as written. Arguments: case_sensitive, space_change_sensitive,\n"
    "float_relative_tolerance e, float_absolute_tolerance e, float_tolerance e (a\n"
    "relative tolerance of at most 1000 significant digits).\n"
    "\n"
    "Exit status: 42 accepted; 43 rejected, the jury's report in judgemessage.txt,\n"
    "the team's message in teammessage.txt and the error profile in\n"
    "judgeimage.svg, in feedback_dir; 1 a judge error, its reason in\n"
    "feedback_dir/judgeerror.txt (on standard error where the folder cannot be\n"
    "used).\n";

int main(int argc, char **argv)
{
    int info = program_info(argc, argv, "SPJ-compare", help_text, exact_arithmetic);
    if (info >= 0)
        return info;
    feedback.program = "SPJ-compare";
    judge_error error;
    if (argc < 4)
        return judge_error_exit("usage: SPJ-compare input_file answer_file feedback_dir [arguments...] < team_output");
    team_input team = look_at_team_input(0);
    if (!open_feedback_folder(&feedback, argv[3], &error) || !check_standard_input("the team output", &error, team.open))
        return report_judge_error(&feedback, error);
    if (!parse_compare_options(argc, argv, 4, &state.options, error.reason, sizeof error.reason) ||
        !check_input_descriptor(argv[1], &error))
        return report_judge_error(&feedback, error);
    // The picture of a rejection needs each float token's share of its
    // bound: taken in a second pass where the team output can be read again,
    // else on the way.
    off_t team_start = 0;
    bool floats = tolerance_set(&state.options);
    bool again = floats && team_output_rereadable(0, team, &team_start);
    state.keep_profile = floats && !again;
    if (!compare_answer_file(&state, argv[2], 0, nullptr, nullptr, &error))
        return report_judge_error(&feedback, error);
    if (state.kind == rejection_none)
        return exit_accepted;
    if (again && !take_profile_again(&state, argv[2], 0, team_start, &error))
        return report_judge_error(&feedback, error);
    bool written =
        write_feedback(&feedback, judge_message, [](FILE *out) { write_compare_report(out, &state); }, &error) &&
        write_feedback(&feedback, team_message, [](FILE *out) { write_compare_team_message(out, &state); }, &error) &&
        (state.profile.floats == 0 ||
         write_feedback(&feedback, judge_image, [](FILE *out) { write_compare_picture(out, &state); }, &error));
    if (!written) {
        remove_feedback(&feedback);
        return report_judge_error(&feedback, error);
    }
    return exit_rejected;
}
