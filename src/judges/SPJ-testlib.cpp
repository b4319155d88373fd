// The checker in the testlib protocol (Polygon, Codeforces and the judges
// built on them):
//   SPJ-testlib input_file output_file answer_file [report_file [-appes]]
// It reads the contestant's output from output_file and exits with 0 (ok), 1
// (wrong answer: a value out of tolerance), 2 (presentation error: a token
// that is not a number, or too few values) or 3 (fail: the judge's files or
// the invocation are wrong), with a one-line message on standard error and in
// report_file when one is given (testlib's XML result with -appes after it).

#include <stdio.h>
#include <string.h>

#include "readers/file_reader.h"
#include "judges/judge_files.h"
#include "judges/testlib_report.h"
#include "readers/program_info.h"
#include "reports/report_lines.h"
#include "rule/verdict_loop.h"

namespace {

// Where the checker's loop stopped, and the token it stopped at.
struct decision {
    verdict result;
    token_text token;
};

bool accepted(const decision &d)
{
    return verdict_accepted(d.result);
}

// The message after its verdict words ("ok", "wrong answer", ...).
void write_details(FILE *out, const decision &d)
{
    if (accepted(d)) {
        fprintf(out, "%d values within tolerance\n", answer_count);
        return;
    }
    int position = d.result.accepted;
    int read = d.result.last_read;
    double value = d.result.last_value;
    if (read != 1 && d.token.length == 0) {
        write_end_of_input(out, "the output file", false, position);
        return;
    }
    write_token_at(out, "", position, d.token);
    write_rejection_reason(out, read, value);
    if (read != 1 || !isfinite(value)) {
        fputc('\n', out);
        return;
    }
    rule_terms terms = terms_of(value, reference_answers[position]);
    char shown[4][40];
    format_shortest(value, shown[0], sizeof shown[0]);
    format_shortest(reference_answers[position], shown[1], sizeof shown[1]);
    format_shortest(extended_approximate(terms.distance), shown[2], sizeof shown[2]);
    format_shortest(extended_approximate(terms.bound), shown[3], sizeof shown[3]);
    fprintf(out, ": read %s, expected %s, error %s > bound %s (%s)\n", shown[0], shown[1], shown[2], shown[3],
            terms.relative ? "1e-6 x |expected|" : "1e-6");
}

testlib_outcome outcome_of(const decision &d)
{
    if (accepted(d))
        return testlib_ok;
    return d.result.last_read == 1 ? testlib_wrong_answer : testlib_presentation_error;
}

} // namespace

const char help_text[] =
    "usage: SPJ-testlib input_file output_file answer_file [report_file [-appes]]\n"
    "\n"
    "The checker in the testlib protocol (Polygon, Codeforces and the judges built\n"
    "on them): it judges output_file. input_file must be readable but is not\n"
    "used; answer_file is empty or holds the 200 answers.\n"
    "\n"
    SPJ_RULE_HELP
    "\n"
    "Exit status: 0 ok; 1 wrong answer (a value out of tolerance); 2 presentation\n"
    "error (a token that is not a number, too few values); 3 fail (the judge's\n"
    "files or the call are wrong). A one-line message on standard error, and in\n"
    "report_file when given (testlib's XML result with -appes).\n";

int main(int argc, char **argv)
{
    int info = program_info(argc, argv, "SPJ-testlib", help_text, rule_arithmetic());
    if (info >= 0)
        return info;
    judge_error error;
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-testlib input_file output_file answer_file [report_file [-appes]]");
        return testlib_judge_error(error, nullptr, false);
    }
    const char *report_path = argc > 4 ? argv[4] : nullptr;
    bool xml = testlib_wants_xml(argc, argv, 5);
    if (!check_input_file(argv[1], &error) || !check_answer_file(argv[3], &error))
        return testlib_judge_error(error, report_path, xml);
    static file_reader reader;
    if (!file_reader_open(&reader, argv[2])) {
        fail_on_file(&error, "cannot open the output file", argv[2], errno);
        return testlib_judge_error(error, report_path, xml);
    }
    decision d = {run_verdict_loop([](double *value) { return file_read(&reader, value); }), {{0}, 0, 0, false}};
    if (ferror(reader.file)) {
        fail_on_file(&error, "cannot read the output file", argv[2], errno);
        return testlib_judge_error(error, report_path, xml);
    }
    if (!accepted(d))
        d.token = file_last_token(&reader, d.result.last_read);
    if (!write_testlib_message(outcome_of(d), [&d](FILE *out) { write_details(out, d); }, report_path, xml, &error))
        return testlib_judge_error(error, nullptr, false);
    return outcome_of(d);
}
