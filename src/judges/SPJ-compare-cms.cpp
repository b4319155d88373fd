// The default output validator's exact comparison as a CMS checker manager:
//   SPJ-compare-cms input_file correct_output_file contestant_output_file
// It compares by the flags fixed when it was built (SPJ_COMPARE_FLAGS). The
// outcome goes to standard output (1.0 or 0.0); the first line of standard
// error is the contestant's message, CMS's "translate:success" or
// "translate:wrong", and on a rejection the lines after it give the admins
// the whole report, each marked ADMIN_MESSAGE:. The exit status is 0; a
// judge error exits with 1 and its reason as an admin message.

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "compare/comparison.h"
#include "judges/compare_run.h"
#include "judges/feedback_files.h"
#include "reports/compare_report.h"

namespace {

const char admin_lead[] = "ADMIN_MESSAGE: ";

comparison state;  // large: the streams' blocks

int judge_error_exit(const judge_error &error)
{
    fprintf(stderr, "SPJ-compare-cms: judge error\n%sSPJ-compare-cms: judge error: %s\n", admin_lead, error.reason);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    judge_error error;
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-compare-cms input_file correct_output_file contestant_output_file; built with the "
                 "flags: %s",
                 SPJ_COMPARE_FLAGS);
        return judge_error_exit(error);
    }
    if (!parse_fixed_flags(SPJ_COMPARE_FLAGS, &state.options, &error) || !check_input_descriptor(argv[1], &error))
        return judge_error_exit(error);
    int contestant = open(argv[3], O_RDONLY);
    if (contestant < 0) {
        fail_on_file(&error, "cannot open the contestant's output file", argv[3], errno);
        return judge_error_exit(error);
    }
    if (!compare_answer_file(&state, argv[2], contestant, argv[3], "cannot read the contestant's output file",
                             &error))
        return judge_error_exit(error);
    if (state.kind == rejection_none) {
        puts("1.0");
        fputs("translate:success\n", stderr);
        return 0;
    }
    puts("0.0");
    fputs("translate:wrong\n", stderr);
    write_compare_report_lines(stderr, admin_lead, &state);
    return 0;
}
