// A companion to the checker for people: reads a contestant's output exactly
// as the checker does (same reader, table and rule) and says why the verdict
// is what it is, ending with the checker's verdict word.

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

#include "reports/answer_profile.h"
#include "readers/program_info.h"
#include "reports/explanation.h"

namespace {

const char usage[] =
    "usage: SPJ-explain [--all] [--svg FILE] < contestant-output\n"
    "\n"
    "Reads a contestant's output from standard input exactly as the checker SPJ\n"
    "does and explains its verdict: on WA, which value failed and why (the token\n"
    "read, its value, the reference, the error and the bound that applied); on\n"
    "AC, the value closest to its bound. The last line is the checker's verdict,\n"
    "AC or WA. The exit status is 0 either way.\n"
    "\n"
    "  --all       report every value: read on past the first rejected one, up\n"
    "              to value 200 or a token that is not a number, and print a\n"
    "              table of them and a summary in place of the report\n"
    "  --svg FILE  write the error profile of the values read, as an SVG\n"
    "              picture, to FILE; FILE - is standard output, and the report\n"
    "              then goes to standard error\n"
    "  --help      print this and exit; --version: the version, C library and arithmetic\n"
    "\n"
    "A usage error (an unknown option, a FILE that cannot be written, a standard\n"
    "output that cannot be written) exits with status 2, with a line on standard\n"
    "error; the verdict line is still printed when the input was read.\n";

const int exit_usage = 2;

explanation state;  // large: a block buffer of its own

struct options {
    bool all;
    const char *svg;
};

// False, with a one-line message, on anything it does not know.
bool parse_options(int argc, char **argv, options *o)
{
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--all") == 0) {
            o->all = true;
        } else if (strcmp(argv[i], "--svg") == 0 && i + 1 < argc) {
            o->svg = argv[++i];
        } else if (strncmp(argv[i], "--svg=", 6) == 0 && argv[i][6]) {
            o->svg = argv[i] + 6;
        } else {
            char escaped[256];
            escape_bytes(argv[i], strlen(argv[i]), escaped, sizeof escaped);
            fprintf(stderr, "SPJ-explain: %s \"%s\"; see SPJ-explain --help\n",
                    strcmp(argv[i], "--svg") == 0 ? "no file name after" : "unknown option", escaped);
            return false;
        }
    }
    return true;
}

void picture_error(const char *name, int code)
{
    char escaped[256];
    escape_bytes(name, strlen(name), escaped, sizeof escaped);
    fprintf(stderr, "SPJ-explain: cannot write the picture to \"%s\": %s\n", escaped, strerror(code));
}

// 0 where the report reached its stream, else exit_usage: standard output's
// failure is said on standard error; standard error's cannot be said.
int report_written(FILE *report)
{
    if (report == stdout)
        return standard_output_written("SPJ-explain") ? exit_usage : 0;
    return fflush(report) == 0 && !ferror(report) ? 0 : exit_usage;
}

// The picture written and closed: 0, or exit_usage with a line that says
// why it is not whole.
int write_picture(FILE *svg, const char *name)
{
    write_error_profile(svg, &state);
    if (svg == stdout)
        return standard_output_written("SPJ-explain") ? exit_usage : 0;
    // A write that failed on the way (a full disk, a file size limit)
    // leaves the error flag set even where the last flush succeeds.
    bool written = !ferror(svg);
    int code = errno;
    if (fclose(svg) != 0 || !written) {
        picture_error(name, written ? errno : code);
        return exit_usage;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    int info = program_info(argc, argv, "SPJ-explain", usage, rule_arithmetic());
    if (info >= 0)
        return info;
    if (argc > 1 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(usage, stdout);
        return standard_output_written("SPJ-explain");
    }
    options o = {false, nullptr};
    if (!parse_options(argc, argv, &o))
        return exit_usage;
    // A file size limit must fail the picture's writes, not end the process
    // before the verdict is printed.
    signal(SIGXFSZ, SIG_IGN);
    // "-" is standard output, as the convention is; the report then goes to
    // standard error, so that each of the two stays whole where it goes.
    bool picture_out = o.svg && strcmp(o.svg, "-") == 0;
    FILE *report = picture_out ? stderr : stdout;
    // Opened before reading, so that a bad name is known at once; the verdict
    // is still read and printed.
    FILE *svg = picture_out ? stdout : o.svg ? fopen(o.svg, "w") : nullptr;
    int status = 0;
    if (o.svg && !svg) {
        picture_error(o.svg, errno);
        status = exit_usage;
    }
    if (!explanation_run(&state, 0, "standard input")) {
        fputs("WA: standard input could not be opened for reading\nWA\n", report);
        return report_written(report) ? exit_usage : status;
    }
    if (o.all) {
        explanation_read_rest(&state);
        write_table(report, &state);
        fprintf(report, "%s\n", verdict_word(state.result));
    } else {
        write_report(report, &state);
    }
    // The report is the program's whole output: one that did not reach its
    // reader is an error.
    if (report_written(report))
        status = exit_usage;
    if (svg && write_picture(svg, o.svg))
        status = exit_usage;
    return status;
}
