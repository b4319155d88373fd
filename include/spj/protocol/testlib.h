#ifndef SPJ_PROTOCOL_TESTLIB_H
#define SPJ_PROTOCOL_TESTLIB_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "spj/protocol/judge_error.h"
#include "spj/protocol/text.h"

// testlib's protocol: an exit status per outcome and one message, on
// standard error and in the report file when the judge names one; with
// -appes (or -APPES) after it, the report file holds the message as
// testlib's XML result instead. A partial score is the outcome "points":
// exit status 7, the message starting with the points.

namespace spj {

enum testlib_outcome {
    testlib_ok = 0,
    testlib_wrong_answer = 1,
    testlib_presentation_error = 2,
    testlib_fail = 3,
    testlib_points = 7,
};

// The words a message starts with.
inline const char *testlib_words(testlib_outcome o)
{
    switch (o) {
    case testlib_ok:
        return "ok";
    case testlib_wrong_answer:
        return "wrong answer";
    case testlib_presentation_error:
        return "wrong output format";
    case testlib_points:
        return "points";
    case testlib_fail:
        break;
    }
    return "FAIL";
}

inline const char *testlib_xml_outcome(testlib_outcome o)
{
    switch (o) {
    case testlib_ok:
        return "accepted";
    case testlib_wrong_answer:
        return "wrong-answer";
    case testlib_presentation_error:
        return "presentation-error";
    case testlib_points:
        return "points";
    case testlib_fail:
        break;
    }
    return "fail";
}

// Whether an argument from `first` on asks for the XML result.
inline bool testlib_wants_xml(int argc, char **argv, int first)
{
    for (int i = first; i < argc; i++)
        if (strcmp(argv[i], "-appes") == 0 || strcmp(argv[i], "-APPES") == 0)
            return true;
    return false;
}

// The outcome's words, and the points after them for testlib_points.
inline void write_testlib_lead(FILE *out, testlib_outcome o, const char *points)
{
    fputs(testlib_words(o), out);
    fputc(' ', out);
    if (o == testlib_points) {
        fputs(points, out);
        fputc(' ', out);
    }
}

// Writes the message that write_details(FILE *) gives after the outcome's
// words (and, for testlib_points, the `points`), to the report file when
// there is one (as XML with `xml`), then to standard error; false, with
// nothing on standard error, when the report file cannot be written.
template <typename Writer>
bool write_testlib_message(testlib_outcome o, Writer write_details, const char *report_path, bool xml,
                           judge_error *error, const char *points = "")
{
    if (report_path) {
        // Binary, for the same bytes on every system; for XML the file is
        // first the scratch space of the details, which are read back and
        // written into the document escaped.
        FILE *report = fopen(report_path, xml ? "w+b" : "wb");
        if (!report)
            return fail_on_file(error, "cannot open the report file", report_path, errno);
        if (xml) {
            static unsigned char details[1 << 16];
            write_details(report);
            if (fflush(report) != 0 || ferror(report)) {
                int code = errno;
                fclose(report);
                return fail_on_file(error, "cannot write the report file", report_path, code);
            }
            // A report file that cannot be read back (a pipe) gets the
            // outcome without the details.
            bool read_back = fseek(report, 0, SEEK_SET) == 0;
            size_t length = read_back ? fread(details, 1, sizeof details, report) : 0;
            report = freopen(report_path, "wb", report);
            if (!report)
                return fail_on_file(error, "cannot open the report file", report_path, errno);
            fprintf(report, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result outcome=\"%s\"",
                    testlib_xml_outcome(o));
            if (o == testlib_points)
                fprintf(report, " points=\"%s\"", points);
            fputs(">", report);
            if (read_back)
                write_xml_text(report, details, length);
            else
                fputs("(the message could not be read back)", report);
            fputs("</result>\n", report);
        } else {
            write_testlib_lead(report, o, points);
            write_details(report);
        }
        // A write that failed on the way (a full disk) leaves the error flag
        // set even where the last flush succeeds.
        bool written = !ferror(report);
        int code = errno;
        if (fclose(report) != 0 || !written)
            return fail_on_file(error, "cannot write the report file", report_path, written ? errno : code);
    }
    // One write of the whole line: standard error is unbuffered.
    static char line[4096];
    setvbuf(stderr, line, _IOFBF, sizeof line);
    write_testlib_lead(stderr, o, points);
    write_details(stderr);
    fflush(stderr);
    return true;
}

// A judge error: FAIL and its reason, in the report file where it can be
// written, and on standard error. Exit status 3.
inline int testlib_judge_error(const judge_error &error, const char *report_path, bool xml)
{
    judge_error unwritten;
    if (!write_testlib_message(
            testlib_fail, [&error](FILE *out) { fprintf(out, "%s\n", error.reason); }, report_path, xml, &unwritten))
        fprintf(stderr, "FAIL %s\n", error.reason);
    return testlib_fail;
}

} // namespace spj

#endif
