// The default output validator's exact comparison in the testlib protocol
// (Polygon, Codeforces and the judges that run testlib checkers):
//   SPJ-compare-testlib input_file output_file answer_file [report_file [-appes]]
//   SPJ-compare-testlib --flags
// It compares the contestant's output_file with the jury's answer_file by
// the flags fixed when it was built (SPJ_COMPARE_FLAGS, which --flags
// prints) and exits with 0 (ok), 1 (wrong answer: a value out of tolerance,
// tokens that differ, an extra token), 2 (presentation error: a token that
// should be a number and is not, an output that ends early, white space
// that differs where it must match) or 3 (fail: the judge's files or the
// invocation are wrong, or a value that the digits kept cannot decide),
// with a one-line message on standard error and in report_file.

// The flags, as SPJ-compare takes them. CMake's build sets them from
// SPJ_COMPARE_FLAGS; in the one-file source for judges that compile the
// checker themselves, edit them on the line below.
#ifndef SPJ_COMPARE_FLAGS
#define SPJ_COMPARE_FLAGS "float_tolerance 1e-6" // <- the flags
#endif

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "compare/comparison.h"
#include "compare/raw_file.h"
#include "judges/compare_run.h"
#include "readers/program_info.h"
#include "judges/startup_data.h"
#include "judges/testlib_report.h"
#include "reports/compare_report.h"

namespace {

SPJ_STARTUP_COMPARISON comparison state;  // large: the streams' blocks

testlib_outcome outcome_of(rejection kind)
{
    switch (kind) {
    case rejection_none:
        return testlib_ok;
    case rejection_not_a_number:
    case rejection_missing_token:
    case rejection_space:
        return testlib_presentation_error;
    case rejection_extra_token:
    case rejection_string:
    case rejection_tolerance:
        break;
    }
    return testlib_wrong_answer;
}

} // namespace

const char help_text[] =
    "usage: SPJ-compare-testlib input_file output_file answer_file [report_file [-appes]]\n"
    "       SPJ-compare-testlib --flags\n"
    "\n"
    "The default output validator's exact comparison in the testlib protocol\n"
    "(Polygon, Codeforces and the judges built on them): output_file against\n"
    "answer_file, by the flags fixed when it was built, which --flags prints.\n"
    "\n"
    "Exit status: 0 ok; 1 wrong answer (a value out of tolerance, tokens that\n"
    "differ, an extra token); 2 presentation error (a token that should be a number\n"
    "and is not, an output that ends early, white space that differs where it must\n"
    "match); 3 fail (the judge's files or the call are wrong, or a value the digits\n"
    "kept cannot decide). A one-line message on standard error, and in report_file\n"
    "when given (testlib's XML result with -appes).\n";

int main(int argc, char **argv)
{
    judge_error error;
    int info = program_info(argc, argv, "SPJ-compare-testlib", help_text,
                            exact_arithmetic,
                            "flags: " SPJ_COMPARE_FLAGS "\n");
    if (info >= 0)
        return info;
    if (argc == 2 && strcmp(argv[1], "--flags") == 0) {
        puts(SPJ_COMPARE_FLAGS);
        return standard_output_written("SPJ-compare-testlib");
    }
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-compare-testlib input_file output_file answer_file [report_file [-appes]]; "
                 "built with the flags: %s",
                 SPJ_COMPARE_FLAGS);
        return testlib_judge_error(error, nullptr, false);
    }
    const char *report_path = argc > 4 ? argv[4] : nullptr;
    bool xml = testlib_wants_xml(argc, argv, 5);
    if (!parse_fixed_flags(SPJ_COMPARE_FLAGS, &state.options, &error) || !check_input_descriptor(argv[1], &error))
        return testlib_judge_error(error, report_path, xml);
    int team = raw_open(argv[2]);
    if (team < 0) {
        fail_on_file(&error, "cannot open the output file", argv[2], errno);
        return testlib_judge_error(error, report_path, xml);
    }
    if (!compare_answer_file(&state, argv[3], team, argv[2], "cannot read the output file", &error))
        return testlib_judge_error(error, report_path, xml);
    testlib_outcome outcome = outcome_of(state.kind);
    if (!write_testlib_message(outcome, [](FILE *out) { write_compare_line(out, &state); }, report_path, xml,
                               &error))
        return testlib_judge_error(error, nullptr, false);
    return outcome;
}
