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

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "reports/compare_report.h"
#include "compare/comparison.h"
#include "reports/compare_picture.h"
#include "judges/feedback_files.h"

namespace {

const int exit_accepted = 42, exit_rejected = 43;

comparison state;  // large: the streams' blocks
feedback_folder feedback;  // zero until main names it: no image data to map

int judge_error_exit(const char *reason)
{
    judge_error error;
    snprintf(error.reason, sizeof error.reason, "%s", reason);
    return report_judge_error(&feedback, error);
}

// Why a float token could not be decided, naming what was too long.
void write_undecided_reason(char *reason, size_t size)
{
    long long token = state.tokens + 1;
    const compare_options &o = state.options;
    switch (why_undecided(&state)) {
    case undecided_by_exponent:
        snprintf(reason, size, "token %lld: an exponent has more than %d digits, and the comparison depends on its value",
                 token, exponent_decimal_digits);
        return;
    case undecided_by_answer:
        snprintf(reason, size,
                 "token %lld: the answer has more than %d significant digits, and the comparison depends on the rest "
                 "of them",
                 token, numeral_digits);
        return;
    case undecided_by_absolute:
    case undecided_by_relative:
        snprintf(reason, size,
                 "token %lld: the value of %s has more than %d significant digits, and the comparison depends on the "
                 "rest of them",
                 token, why_undecided(&state) == undecided_by_absolute ? o.absolute_name : o.relative_name,
                 numeral_digits);
        return;
    case undecided_by_team:
        snprintf(reason, size,
                 "token %lld: the answer and the tolerances need more than %d significant digits of the team's value "
                 "to decide it",
                 token, numeral_digits);
        return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    feedback.program = "SPJ-compare";
    judge_error error;
    if (argc < 4)
        return judge_error_exit("usage: SPJ-compare input_file answer_file feedback_dir [arguments...] < team_output");
    if (!open_feedback_folder(&feedback, argv[3], &error))
        return report_judge_error(&feedback, error);
    if (!parse_compare_options(argc, argv, 4, &state.options, error.reason, sizeof error.reason) ||
        !check_input_descriptor(argv[1], &error))
        return report_judge_error(&feedback, error);
    int answer = open(argv[2], O_RDONLY);
    if (answer < 0) {
        fail_on_file(&error, "cannot open the answer file", argv[2], errno);
        return report_judge_error(&feedback, error);
    }
    stream_open(&state.answer, answer);
    stream_open(&state.team, 0);
    run_comparison(&state);
    if (state.answer.failed) {
        fail_on_file(&error, "cannot read the answer file", argv[2], state.answer.error);
        return report_judge_error(&feedback, error);
    }
    if (state.team.failed)
        return judge_error_exit("the team output on standard input cannot be read");
    if (state.undecidable) {
        write_undecided_reason(error.reason, sizeof error.reason);
        return report_judge_error(&feedback, error);
    }
    if (state.kind == rejection_none)
        return exit_accepted;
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
