// The problem setter's check of a problem's answer files against the flags
// the default output validator judges them with:
//   SPJ-answers PACKAGE_FOLDER
//   SPJ-answers ANSWER_FILE... [-- FLAGS...]
// It reports, decided exactly on the numerals as written: tokens printed so
// coarsely that a correct output can be rejected (exit status 1), or that
// their rounding takes over a tenth of the bound; integers compared with a
// tolerance; tokens that look numeric but are not of the float grammar;
// bytes that are not text, empty files, and files the validator cannot judge
// against themselves. Exit status 0 when nothing serious is found, 2 on bad
// arguments, flags the validator refuses, or files that cannot be read, with
// the reason on standard error and nothing on standard output.

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "answers/answer_file.h"
#include "answers/answer_findings.h"
#include "answers/answer_risks.h"
#include "answers/package_flags.h"
#include "answers/printing.h"
#include "compare/comparison.h"
#include "judges/compare_run.h"

namespace {

comparison state;  // large: the streams' blocks
uint8_t token_digits[numeral_digits];

const int exit_serious = 1, exit_error = 2;

std::string quoted(const std::string &bytes, const answer_token &t)
{
    const size_t keep = 48;
    char text[4 * keep + 1];
    escape_bytes(bytes.data() + t.offset, t.length < keep ? t.length : keep, text, sizeof text);
    std::string shown = std::string("\"") + text;
    if (t.length > keep)
        return shown + "...\" (" + std::to_string(t.length) + " characters)";
    return shown + "\"";
}

std::string place(const answer_job &job, size_t index, const answer_token &t)
{
    return job.shown + ", token " + std::to_string(index + 1) + " at line " + std::to_string(t.line) + ", column " +
           std::to_string(t.column);
}

// Not of the float grammar but written like a number: an infinity or a NaN,
// or digits with a comma, a hexadecimal prefix, an exponent without digits.
bool looks_numeric(const char *p, size_t length)
{
    size_t i = 0;
    if (i < length && (p[i] == '+' || p[i] == '-'))
        i++;
    std::string rest(p + i, length - i);
    for (char &c : rest)
        c = (char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (rest == "inf" || rest == "infinity" || rest == "nan" || rest.rfind("nan(", 0) == 0)
        return true;
    if (rest.empty() || !(rest[0] == '.' || (rest[0] >= '0' && rest[0] <= '9')))
        return false;
    for (size_t k = 0; k < rest.size(); k++) {
        char c = rest[k];
        bool sign_after_mark = (c == '+' || c == '-') && k > 0 && rest[k - 1] == 'e';
        if (!(c >= '0' && c <= '9') && !strchr(".,_xabcdef", c) && !sign_after_mark)
            return false;
    }
    return true;
}

std::string printing_text(const printing &p, const answer_file &file, const std::vector<size_t> &float_index)
{
    char text[512];
    switch (p.kind) {
    case printing_none:
        return "no float tokens";
    case printing_exact:
        snprintf(text, sizeof text, "decimals of many lengths, taken as exact (%lld float tokens)", p.of);
        return text;
    case printing_fixed:
        snprintf(text, sizeof text, "fixed, %lld decimal%s (like %%.%lldf)", p.digits, plural(p.digits), p.digits);
        break;
    case printing_significant:
        if (p.digits >= 17)
            snprintf(text, sizeof text, "%lld significant digits (round-trip, like %%.17g or repr)", p.digits);
        else
            snprintf(text, sizeof text, "%lld significant digits (like %%.%lldg or setprecision(%lld)%s)", p.digits,
                     p.digits, p.digits, p.digits == 6 ? ", a stream's default" : "");
        break;
    }
    std::string line = text;
    line += p.of == 1                ? ", shown by its one float token"
            : p.shown_by == p.of ? ", shown by all " + std::to_string(p.of) + " float tokens"
                                 : ", shown by " + std::to_string(p.shown_by) + " of " + std::to_string(p.of) +
                                       " float tokens";
    const answer_token &t = file.tokens[float_index[(size_t)p.example]];
    return line + ", e.g. " + quoted(file.bytes, t) + " at line " + std::to_string(t.line) + ", column " +
           std::to_string(t.column);
}

std::string flags_text(const answer_job &job)
{
    std::string joined;
    for (const std::string &flag : job.flags)
        joined += (joined.empty() ? "" : " ") + flag;
    return (joined.empty() ? "no flags" : "flags " + joined) + " (" + job.flags_from + ")";
}

// The uncertainty and integer findings of one float token.
void check_float(const answer_job &job, const answer_file &file, size_t index, const printing &p,
                 const printed_places &places, answer_summary *s)
{
    const answer_token &t = file.tokens[index];
    numeral a;
    numeral_start_reading(&a, token_digits, exponent_of_answer);
    numeral_read_whole(&a, (const unsigned char *)file.bytes.data() + t.offset, (long long)t.length);
    numeral_fill_digits(&a);
    if (exponent_too_long(&a))
        add_finding(s, finding_unjudgeable, [&] {
            return place(job, index, t) + ": " + quoted(file.bytes, t) + " has an exponent of more than " +
                   std::to_string(exponent_decimal_digits) +
                   " digits: only a team value whose exponent has the same digits can be judged against it";
        });
    a.negative = false;  // the bound takes |a|
    token_bound b = bound_for(&state.options, &a);
    auto bound = [&b] { return bound_text(b) + " (" + bound_source(&state.options, b) + ")"; };
    if (places.integer && !b.zero)
        add_finding(s, finding_integer, [&] {
            return place(job, index, t) + ": " + quoted(file.bytes, t) + " is compared as a float: any value within " +
                   bound() + " of it is accepted";
        });
    long long k;
    if (!uncertainty_exponent(p, places, &k))
        return;
    margin_use use = margin_of(k, b);
    if (use == margin_small)
        return;
    auto line = [&] {
        return place(job, index, t) + ": " + quoted(file.bytes, t) + " stands for any value within " +
               power_text(k) + " of it";
    };
    if (use == margin_undecided) {
        add_finding(s, finding_coarse,
                    [&] { return line() + ", which the digits kept cannot weigh against the bound " + bound(); });
        return;
    }
    add_finding(s, use == margin_exceeded ? finding_coarse : finding_near, [&] {
        return line() + (use == margin_exceeded ? ", above the bound " : ", over a tenth of the bound ") + bound() +
               ", ratio " + ratio_text(k, b);
    });
}

// Runs the validator on the file against itself.
void check_self(const answer_job &job, answer_summary *s)
{
    judge_error error;
    state.answer.fd = -1;
    int team = raw_open(job.path.c_str());
    bool judged = team >= 0 && compare_answer_file(&state, job.path.c_str(), team, job.path.c_str(),
                                                    "cannot read the file", &error);
    if (team >= 0)
        raw_close(team);
    if (state.answer.fd >= 0)
        raw_close(state.answer.fd);
    if (!judged)
        add_finding(s, finding_unjudgeable, [&] { return job.shown + ": " + error.reason; });
    else if (state.kind != rejection_none)
        add_finding(s, finding_unjudgeable, [&] { return job.shown + ": it is rejected against itself"; });
}

bool check_file(const answer_job &job, answer_file *file, answer_summary *s, std::string *error)
{
    int code;
    if (!read_answer_file(job.path.c_str(), file, &code)) {
        *error = "cannot read " + job.shown + ": " + strerror(code);
        return false;
    }
    cut_tokens(file);
    s->files++;
    s->tokens += (long long)file->tokens.size();
    std::vector<printed_places> places;
    std::vector<size_t> float_index;
    numeral n;
    for (size_t i = 0; i < file->tokens.size(); i++) {
        const answer_token &t = file->tokens[i];
        const unsigned char *p = (const unsigned char *)file->bytes.data() + t.offset;
        numeral_start_reading(&n, token_digits, exponent_of_answer);
        if (!numeral_read_whole(&n, p, (long long)t.length)) {
            s->others++;
            if (tolerance_set(&state.options) && looks_numeric((const char *)p, t.length))
                add_finding(s, finding_numeric, [&] {
                    return place(job, i, t) + ": " + quoted(file->bytes, t) +
                           " is not of the float grammar: it is compared as a string";
                });
            continue;
        }
        places.push_back(places_of(p, t.length));
        float_index.push_back(i);
        if (places.back().integer)
            s->integers++;
        else
            s->floats++;
    }
    printing p = infer_printing(places);
    s->printings.push_back(job.shown + ": " + flags_text(job) + ": " + printing_text(p, *file, float_index));
    if (tolerance_set(&state.options))
        for (size_t i = 0; i < places.size(); i++)
            check_float(job, *file, float_index[i], p, places[i], s);
    if (file->not_text > 0) {
        char text[160];
        snprintf(text, sizeof text, ": %lld byte%s that %s not text, the first 0x%02x at line %lld, column %lld",
                 file->not_text, file->not_text == 1 ? "" : "s", file->not_text == 1 ? "is" : "are",
                 file->first_not_text, file->not_text_line, file->not_text_column);
        add_finding(s, finding_not_text, [&] { return job.shown + text; });
    }
    check_self(job, s);
    return true;
}

// Judges each file by its flags; false, with the reason, on flags the
// validator refuses or a file that cannot be read.
bool check_answers(const std::vector<answer_job> &jobs, answer_summary *s, std::string *error)
{
    answer_file file;
    std::vector<std::string> empty_files;
    long long with_tokens = 0;
    for (const answer_job &job : jobs) {
        std::vector<char *> argv;
        for (const std::string &flag : job.flags)
            argv.push_back(const_cast<char *>(flag.c_str()));
        state.options = compare_options();
        char reason[512];
        if (!parse_compare_options((int)argv.size(), argv.data(), 0, &state.options, reason, sizeof reason)) {
            *error = "the flags of " + job.shown + " (" + job.flags_from + ") are refused: " + reason;
            return false;
        }
        if (!check_file(job, &file, s, error))
            return false;
        if (file.tokens.empty())
            empty_files.push_back(job.shown);
        else
            with_tokens++;
    }
    if (with_tokens > 0)
        for (const std::string &name : empty_files)
            add_finding(s, finding_empty, [&] {
                return name + ": no tokens, while " + std::to_string(with_tokens) + " other answer file" +
                       (with_tokens == 1 ? " has" : "s have") + " some";
            });
    return true;
}

int fail(const std::string &reason)
{
    fprintf(stderr, "SPJ-answers: %s\n", reason.c_str());
    return exit_error;
}

bool is_folder(const char *path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<answer_job> jobs;
    std::string error;
    if (argc < 2)
        return fail("usage: SPJ-answers PACKAGE_FOLDER, or SPJ-answers ANSWER_FILE... [-- FLAGS...]");
    if (argc == 2 && is_folder(argv[1])) {
        if (!read_package(argv[1], &jobs, &error))
            return fail(error);
    } else {
        int i = 1;
        std::vector<std::string> files;
        for (; i < argc && strcmp(argv[i], "--") != 0; i++)
            files.push_back(argv[i]);
        if (files.empty())
            return fail("no answer files before --");
        std::vector<std::string> flags(argv + (i < argc ? i + 1 : argc), argv + argc);
        for (const std::string &file : files)
            jobs.push_back({file, file, flags, "the command line"});
    }
    answer_summary summary = {};
    if (!check_answers(jobs, &summary, &error))
        return fail(error);
    write_answer_summary(stdout, summary);
    if (fflush(stdout) != 0 || ferror(stdout))
        return fail(std::string("cannot write the report: ") + strerror(errno));
    for (int kind = 0; kind < finding_kinds; kind++)
        if (finding_is_serious((finding_kind)kind) && summary.counts[kind] > 0)
            return exit_serious;
    return 0;
}
