// The checker for CMS batch tasks, as its "checker" manager:
//   SPJ-cms input_file correct_output_file contestant_output_file
// The outcome goes to standard output (1.0 or 0.0) and the message for the
// contestant to standard error: CMS's "translate:success" or
// "translate:wrong", which say nothing of the reference answers. The exit
// status is 0; a judge error exits with 1 and its reason on standard error.

#include <stdio.h>

#include "judge_files.h"
#include "verdict_loop.h"

namespace {

int judge_error_exit(const judge_error &error)
{
    fprintf(stderr, "SPJ-cms: judge error: %s\n", error.reason);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    judge_error error;
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-cms input_file correct_output_file contestant_output_file");
        return judge_error_exit(error);
    }
    if (!check_input_file(argv[1], &error) || !check_answer_file(argv[2], &error))
        return judge_error_exit(error);
    FILE *output = fopen(argv[3], "rb");
    if (!output) {
        fail_on_file(&error, "cannot open the contestant's output file", argv[3], errno);
        return judge_error_exit(error);
    }
    verdict result = run_verdict_loop([output](double *value) { return fscanf(output, "%lf", value); });
    if (ferror(output)) {
        fail_on_file(&error, "cannot read the contestant's output file", argv[3], errno);
        return judge_error_exit(error);
    }
    bool accepted = verdict_accepted(result);
    puts(accepted ? "1.0" : "0.0");
    fputs(accepted ? "translate:success\n" : "translate:wrong\n", stderr);
    return 0;
}
