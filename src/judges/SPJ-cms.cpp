// The checker for CMS batch tasks, as its "checker" manager:
//   SPJ-cms input_file correct_output_file contestant_output_file
// The outcome goes to standard output (1.0 or 0.0). The first line of
// standard error is the message for the contestant: CMS's
// "translate:success" or "translate:wrong", which say nothing of the
// reference answers. On a rejection the lines after it give the admins the
// whole report (which value, the reference, the error, the bound), each
// marked ADMIN_MESSAGE: as CMS wants the lines it shows them. The exit status
// is 0; a judge error exits with 1 and its reason as an admin message.

#include <stdio.h>

#include "readers/file_reader.h"
#include "judges/cms_protocol.h"
#include "judges/judge_files.h"
#include "readers/program_info.h"
#include "reports/report_lines.h"
#include "rule/verdict_loop.h"

const char help_text[] =
    "usage: SPJ-cms input_file correct_output_file contestant_output_file\n"
    "\n"
    "The checker for CMS batch tasks, as its checker manager: it judges\n"
    "contestant_output_file. input_file must be readable but is not used;\n"
    "correct_output_file is empty or holds the 200 answers.\n"
    "\n"
    SPJ_RULE_HELP
    "\n"
    "The outcome, 1.0 or 0.0, goes to standard output; standard error starts with\n"
    "translate:success or translate:wrong, then the report for the admins, each\n"
    "line marked ADMIN_MESSAGE:. Exit status 0; 1 for a judge error.\n";

int main(int argc, char **argv)
{
    int info = program_info(argc, argv, "SPJ-cms", help_text, rule_arithmetic());
    if (info >= 0)
        return info;
    judge_error error;
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-cms input_file correct_output_file contestant_output_file");
        return cms_judge_error("SPJ-cms", error);
    }
    if (!check_input_file(argv[1], &error) || !check_answer_file(argv[2], &error))
        return cms_judge_error("SPJ-cms", error);
    static file_reader reader;
    if (!file_reader_open(&reader, argv[3])) {
        fail_on_file(&error, "cannot open the contestant's output file", argv[3], errno);
        return cms_judge_error("SPJ-cms", error);
    }
    verdict result = run_verdict_loop([](double *value) { return file_read(&reader, value); });
    if (ferror(reader.file)) {
        fail_on_file(&error, "cannot read the contestant's output file", argv[3], errno);
        return cms_judge_error("SPJ-cms", error);
    }
    bool accepted = verdict_accepted(result);
    if (!write_cms_outcome(accepted ? "1.0" : "0.0", accepted ? cms_success : cms_wrong, &error))
        return cms_judge_error("SPJ-cms", error);
    if (accepted)
        return 0;
    token_text token = file_last_token(&reader, result.last_read);
    write_rejection_report(stderr, cms_admin_lead, result.accepted, result.last_read, result.last_value, token,
                           "the contestant's output file", false);
    return 0;
}
