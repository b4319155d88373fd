// The default output validator's exact comparison as a CMS checker manager:
//   SPJ-compare-cms input_file correct_output_file contestant_output_file
// It compares by the flags fixed when it was built (SPJ_COMPARE_FLAGS). The
// outcome goes to standard output (1.0 or 0.0); the first line of standard
// error is the contestant's message, CMS's "translate:success" or
// "translate:wrong", and on a rejection the lines after it give the admins
// the whole report, each marked ADMIN_MESSAGE:. The exit status is 0; a
// judge error exits with 1 and its reason as an admin message.

#include <errno.h>
#include <stdio.h>

#include "compare/comparison.h"
#include "judges/cms_protocol.h"
#include "compare/raw_file.h"
#include "judges/compare_run.h"
#include "reports/compare_report.h"
#include "readers/program_info.h"
#include "judges/startup_data.h"

namespace {

SPJ_STARTUP_COMPARISON comparison state;  // large: the streams' blocks

} // namespace

const char help_text[] =
    "usage: SPJ-compare-cms input_file correct_output_file contestant_output_file\n"
    "\n"
    "The default output validator's exact comparison as a CMS checker manager,\n"
    "by the flags fixed when it was built (see --version).\n"
    "\n"
    "The outcome, 1.0 or 0.0, goes to standard output; standard error starts with\n"
    "translate:success or translate:wrong, then the report for the admins, each\n"
    "line marked ADMIN_MESSAGE:. Exit status 0; 1 for a judge error.\n";

int main(int argc, char **argv)
{
    int info = program_info(argc, argv, "SPJ-compare-cms", help_text, exact_arithmetic,
                            "flags: " SPJ_COMPARE_FLAGS "\n");
    if (info >= 0)
        return info;
    judge_error error;
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-compare-cms input_file correct_output_file contestant_output_file; built with the "
                 "flags: %s",
                 SPJ_COMPARE_FLAGS);
        return cms_judge_error("SPJ-compare-cms", error);
    }
    if (!parse_fixed_flags(SPJ_COMPARE_FLAGS, &state.options, &error) || !check_input_descriptor(argv[1], &error))
        return cms_judge_error("SPJ-compare-cms", error);
    int contestant = raw_open(argv[3]);
    if (contestant < 0) {
        fail_on_file(&error, "cannot open the contestant's output file", argv[3], errno);
        return cms_judge_error("SPJ-compare-cms", error);
    }
    if (!compare_answer_file(&state, argv[2], contestant, argv[3], "cannot read the contestant's output file",
                             &error))
        return cms_judge_error("SPJ-compare-cms", error);
    bool accepted = state.kind == rejection_none;
    if (!write_cms_outcome(accepted ? "1.0" : "0.0", accepted ? cms_success : cms_wrong, &error))
        return cms_judge_error("SPJ-compare-cms", error);
    if (accepted)
        return 0;
    write_compare_report_lines(stderr, cms_admin_lead, &state);
    return 0;
}
