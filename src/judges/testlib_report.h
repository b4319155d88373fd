#ifndef TESTLIB_REPORT_H
#define TESTLIB_REPORT_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "judges/judge_errors.h"
#include "readers/utf8_text.h"

// testlib's protocol: an exit status per outcome and one message, on
// standard error and in the report file when the judge names one; with
// -appes (or -APPES) after it, the report file holds the message as
// testlib's XML result instead.

enum testlib_outcome { testlib_ok = 0, testlib_wrong_answer = 1, testlib_presentation_error = 2, testlib_fail = 3 };

// The words a message starts with.
inline const char *testlib_words(testlib_outcome o)
{
    const char *const words[] = {"ok", "wrong answer", "wrong output format", "FAIL"};
    return words[o];
}

inline const char *testlib_xml_outcome(testlib_outcome o)
{
    const char *const names[] = {"accepted", "wrong-answer", "presentation-error", "fail"};
    return names[o];
}

// Whether an argument from `first` on asks for the XML result.
inline bool testlib_wants_xml(int argc, char **argv, int first)
{
    for (int i = first; i < argc; i++)
        if (strcmp(argv[i], "-appes") == 0 || strcmp(argv[i], "-APPES") == 0)
            return true;
    return false;
}

// Text as XML character data: markup characters as entities, and every byte
// XML 1.0 does not allow (control bytes, bytes outside well-formed UTF-8) as
// \xNN, so that the document always parses. A final line break is dropped.
inline void write_xml_text(FILE *out, const unsigned char *text, size_t length)
{
    if (length > 0 && text[length - 1] == '\n')
        length--;
    for (size_t i = 0; i < length;) {
        unsigned char c = text[i];
        const char *entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;"
                                                                                 : c == '\'' ? "&apos;"
                                                                                             : nullptr;
        if (entity) {
            fputs(entity, out);
            i++;
        } else if ((c >= 0x20 && c < 0x7F) || c == '\n' || c == '\t') {
            fputc(c, out);
            i++;
        } else if (int run = c >= 0x80 ? xml_utf8_length(text + i, length - i) : 0) {
            fwrite(text + i, 1, (size_t)run, out);
            i += (size_t)run;
        } else {
            fprintf(out, "\\x%02x", c);
            i++;
        }
    }
}

// Writes the message that write_details(FILE *) gives after the outcome's
// words, to the report file when there is one (as XML with `xml`), then to
// standard error; false, with nothing on standard error, when the report
// file cannot be written.
template <typename Writer>
bool write_testlib_message(testlib_outcome o, Writer write_details, const char *report_path, bool xml,
                           judge_error *error)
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
            fprintf(report, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result outcome=\"%s\">",
                    testlib_xml_outcome(o));
            if (read_back)
                write_xml_text(report, details, length);
            else
                fputs("(the message could not be read back)", report);
            fputs("</result>\n", report);
        } else {
            fprintf(report, "%s ", testlib_words(o));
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
    fprintf(stderr, "%s ", testlib_words(o));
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

#endif
