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
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "answers/answer_file.h"
#include "answers/answer_findings.h"
#include "answers/answer_risks.h"
#include "answers/package_flags.h"
#include "answers/printing.h"
#include "compare/compare_profile.h"
#include "compare/comparison.h"
#include "judges/compare_run.h"
#include "readers/program_info.h"

namespace {

comparison state;  // large: the streams' blocks
uint8_t token_digits[numeral_digits];

const int exit_serious = 1, exit_error = 2;

std::string quoted(const answer_token &t)
{
    const long long keep = 48;
    char text[4 * keep + 1];
    escape_bytes((const char *)t.text, (size_t)(t.length < keep ? t.length : keep), text, sizeof text);
    std::string shown = std::string("\"") + text;
    if (t.length > keep)
        return shown + "...\" (" + std::to_string(t.length) + " characters)";
    return shown + "\"";
}

std::string place(const answer_job &job, long long index, const answer_token &t)
{
    return job.shown + ", token " + std::to_string(index + 1) + " at line " + std::to_string(t.line) + ", column " +
           std::to_string(t.column);
}

// A finding about a whole file: its name, then `rest`.
finding_record file_record(const std::string &file, const std::string &rest)
{
    finding_record r = to_record(file + rest);
    r.file = file;
    return r;
}

// A finding about a token: its place and text, then `rest`.
finding_record token_record(const answer_job &job, long long index, const answer_token &t, const std::string &rest)
{
    finding_record r = to_record("");
    r.file = job.shown;
    r.token = index + 1;
    r.line_number = t.line;
    r.column = t.column;
    r.text = quoted(t);
    r.line = place(job, index, t) + ": " + r.text + rest;
    return r;
}

// Not of the float grammar but written like a number: an infinity or a NaN,
// or digits with a comma, a hexadecimal prefix, an exponent without digits.
bool looks_numeric(const answer_token &t)
{
    const unsigned char *p = t.text;
    long long i = 0, head = t.length < token_whole ? t.length : token_whole;
    if (i < head && (p[i] == '+' || p[i] == '-'))
        i++;
    std::string rest((const char *)p + i, (size_t)(head - i));
    for (char &c : rest)
        c = (char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if ((t.whole && (rest == "inf" || rest == "infinity" || rest == "nan")) || rest.rfind("nan(", 0) == 0)
        return true;
    if (rest.empty() || !(rest[0] == '.' || (rest[0] >= '0' && rest[0] <= '9')))
        return false;
    return t.numeric_chars;
}

std::string printing_text(const printing &p)
{
    char text[512];
    switch (p.kind) {
    case printing_none:
        return "no float tokens";
    case printing_exact:
        snprintf(text, sizeof text, "decimals of many lengths, taken as exact (%lld float token%s)", p.of,
                 plural(p.of));
        return text;
    case printing_fixed:
        snprintf(text, sizeof text, "fixed, %lld decimal%s (like %%.%lldf)", p.digits, plural(p.digits), p.digits);
        break;
    case printing_round_trip:
        snprintf(text, sizeof text,
                 "%lld significant digits at most (round-trip binary64, like %%.%lldg, repr, Java, JavaScript or "
                 "to_chars)",
                 p.digits, p.digits);
        break;
    case printing_significant:
        if (p.digits == python2_digits)
            snprintf(text, sizeof text, "%lld significant digits at most (like Python 2's str(), or %%.%lldg)",
                     p.digits, p.digits);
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
    return line + ", e.g. " + p.example.text + " in " + p.example.file + " at line " +
           std::to_string(p.example.line) + ", column " + std::to_string(p.example.column);
}

std::string flags_text(const answer_job &job)
{
    std::string joined;
    for (const std::string &flag : job.flags)
        joined += (joined.empty() ? "" : " ") + flag;
    return (joined.empty() ? "no flags" : "flags " + joined) + " (" + job.flags_from + ")";
}

// log10 of 5 * 10^k over the bound, for ranking; far past any ratio where
// the bound is 0 or past every format.
double ratio_log10(long long k, const token_bound &b)
{
    long long last;
    if (b.zero || !exponent_small(b.bound.last, &last))
        return 900;
    return log10(5.0) + (double)k - leading_log10(b.bound.digits, b.bound.count, last);
}

// How many more digits bring the worst rounding within a tenth of its
// bound, in the terms of the printing.
std::string more_digits_fix(const printing &p, double ratio)
{
    if (ratio >= 900)
        return "the bound is 0 for some of them: only an exact value is accepted, so print the exact answers or set a "
               "tolerance above 0";
    long long more = (long long)ceil(ratio + 1 - 1e-9);
    if (more < 1)
        more = 1;
    char text[256];
    if (p.kind == printing_fixed)
        snprintf(text, sizeof text, "print %lld more decimal%s (%lld in all), so that the rounding stays within a "
                 "tenth of the bound", more, plural(more), p.digits + more);
    else if (p.kind == printing_round_trip)
        snprintf(text, sizeof text, "binary64 does not hold the answers that closely: compute them exactly and "
                 "print %lld significant digits", p.digits + more);
    else
        snprintf(text, sizeof text, "print %lld more significant digit%s (%lld in all), so that the rounding stays "
                 "within a tenth of the bound", more, plural(more), p.digits + more);
    return text;
}

// How a setter says a risk is intended.
std::string intended_hint(finding_kind kind)
{
    return std::string("; or, if it is intended, say so: --intended ") + finding_names[kind] +
           ", or \"# SPJ-answers: intended " + finding_names[kind] + "\" in problem.yaml";
}

// Whether |a| is at most the absolute tolerance: in 128 bits for the usual
// numerals, else with the exact engine.
bool within_absolute(numeral *a, const tolerances &tol)
{
    if (a->small && tol.absolute.small)
        return wide_compare_scaled({0, a->small_digits}, a->small_last, {0, tol.absolute.small_digits},
                                   tol.absolute.small_last) <= 0;
    static uint8_t zero_digits[32];
    numeral zero = numeral_of_text("0", zero_digits);
    numeral_fill_digits(a);
    return within_bound(a, &zero, bound_of(&tol.absolute)) == 1;
}

// The uncertainty and integer findings of one float token.
void check_float(const answer_job &job, const answer_token &t, long long index, numeral *value, const printing &p,
                 answer_summary *s)
{
    const printed_places &places = t.places;
    numeral &a = *value;  // the scan's, read for this token only
    const tolerances &tol = state.options.tolerance;
    if (tol.relative_set && !tol.absolute_set && numeral_is_zero(&a))
        add_finding(s, finding_zero_relative, [&] {
            return token_record(job, index, t,
                                " is zero under a relative tolerance alone: its bound is 0, so that 1e-300 is "
                                "rejected; add float_absolute_tolerance");
        });
    if (tol.absolute_set && !numeral_is_zero(&a)) {
        if (within_absolute(&a, tol))
            add_finding(s, finding_below_absolute, [&] {
                return token_record(job, index, t,
                                    std::string(" is within ") + state.options.absolute_name + " " +
                                        state.options.absolute_text +
                                        " of 0: an output of 0 is accepted, so the test cannot tell a solution from "
                                        "nothing");
            });
    }
    if (exponent_too_long(&a))
        add_finding(s, finding_unjudgeable, [&] {
            return token_record(job, index, t,
                                " has an exponent of more than " + std::to_string(exponent_decimal_digits) +
                                    " digits: only a team value whose exponent has the same digits can be judged "
                                    "against it");
        });
    a.negative = false;  // the bound takes |a|
    token_bound b = bound_for(&state.options, &a);
    auto bound = [&b] { return bound_text(b) + " (" + bound_source(&state.options, b) + ")"; };
    if (places.integer && !b.zero)
        add_finding(s, finding_integer, [&] {
            finding_record r = token_record(job, index, t, " is compared as a float: any value within " + bound() +
                                                               " of it is accepted");
            r.bound = bound_text(b);
            r.bound_source = bound_source(&state.options, b);
            return r;
        });
    long long k;
    if (!uncertainty_exponent(p, places, &k))
        return;
    margin_use use = margin_of(k, b);
    if (use == margin_small)
        return;
    auto line = [&](const std::string &rest) {
        finding_record r = token_record(job, index, t, " stands for any value within " + power_text(k) + " of it" + rest);
        r.uncertainty = power_text(k);
        return r;
    };
    if (use == margin_undecided) {
        add_finding(s, finding_coarse, [&] {
            finding_record r = line(", which the digits kept cannot weigh against the bound " + bound());
            r.bound = bound_text(b);
            r.bound_source = bound_source(&state.options, b);
            return r;
        });
        return;
    }
    double ratio = ratio_log10(k, b);
    finding_kind kind = use == margin_exceeded ? finding_coarse : finding_near;
    add_finding(
        s, kind,
        [&] {
            finding_record r = line((use == margin_exceeded ? ", above the bound " : ", over a tenth of the bound ") +
                                    bound() + ", ratio " + ratio_text(k, b));
            r.bound = bound_text(b);
            r.bound_source = bound_source(&state.options, b);
            r.ratio = ratio_text(k, b);
            return r;
        },
        ratio + 1000, more_digits_fix(p, ratio) + (kind == finding_coarse ? intended_hint(kind) : ""));
}

// Under space_change_sensitive the white space must match byte for byte:
// CR LF line ends, tabs, vertical tabs and form feeds, which an output
// written with LF line ends and blanks does not have, reject it.
void check_line_ends(const answer_job &job, const answer_file_stats &file, answer_summary *s)
{
    long long count = file.odd_space, first_line = file.odd_space_line, first_column = file.odd_space_column;
    int first = file.first_odd_space;
    if (count == 0)
        return;
    char text[256];
    snprintf(text, sizeof text,
             ": %lld byte%s of white space that an output with LF line ends does not have, the first %s at line "
             "%lld, column %lld: under space_change_sensitive every such output is rejected",
             count, plural(count), first == '\r' ? "CR" : first == '\t' ? "a tab" : first == '\v' ? "a vertical tab" : "a form feed",
             first_line, first_column);
    add_finding(s, finding_space, [&] {
        finding_record r = to_record(job.shown + text);
        r.file = job.shown;
        r.line_number = first_line;
        r.column = first_column;
        return r;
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
        add_finding(s, finding_unjudgeable, [&] { return file_record(job.shown, ": " + std::string(error.reason)); });
    else if (state.kind != rejection_none)
        add_finding(s, finding_unjudgeable, [&] { return file_record(job.shown, ": it is rejected against itself"); });
}

// The answer files of one folder, judged with the same flags: their
// printing is inferred with the package's, and may differ from it.
struct answer_group {
    std::string folder, flags;
    long long files;
    printing_counts counts;
    printing used;
    bool own;  // its own printing, not the package's
};

std::string folder_of(const std::string &shown)
{
    size_t slash = shown.rfind('/');
    return slash == std::string::npos ? "." : shown.substr(0, slash);
}

// The numeral of the token being read, its digits kept here.
numeral token_value;

// Scans a file, each token to `visit`; false, with the reason, where it
// cannot be read.
template <typename Visit>
bool scan_file(const answer_job &job, Visit visit, answer_file_stats *stats, std::string *error)
{
    numeral_start_reading(&token_value, token_digits, exponent_of_answer);
    int code;
    if (!scan_answer_file(job.path.c_str(), &token_value, visit, stats, &code)) {
        *error = "cannot read " + job.shown + ": " + strerror(code);
        return false;
    }
    return true;
}

// The first pass: what each group's float tokens show of their printing.
bool count_file(const answer_job &job, printing_counts *counts, answer_file_stats *stats, std::string *error)
{
    return scan_file(
        job,
        [&](const answer_token &t, numeral *) {
            if (t.is_numeral)
                count_token(counts, t.places, t.text, (size_t)(t.length < token_whole ? t.length : token_whole),
                            [&] { return token_example{job.shown, quoted(t), t.line, t.column}; });
            return true;
        },
        stats, error);
}

// The second pass: each token and the file against the group's printing.
bool check_file(const answer_job &job, const printing &p, answer_file_stats *stats, answer_summary *s,
                std::string *error)
{
    long long index = 0;
    bool floats = tolerance_set(&state.options);
    bool scanned = scan_file(
        job,
        [&](const answer_token &t, numeral *value) {
            long long i = index++;
            if (!t.is_numeral) {
                s->others++;
                if (floats && looks_numeric(t))
                    add_finding(s, finding_numeric, [&] {
                        return token_record(job, i, t, " is not of the float grammar: it is compared as a string");
                    });
                return true;
            }
            if (t.places.integer)
                s->integers++;
            else
                s->floats++;
            if (floats && !printing_explains(p, t.places))
                add_finding(s, finding_unlike, [&] {
                    return token_record(job, i, t,
                                        " is printed unlike the rest (" +
                                            printing_text(p).substr(0, printing_text(p).find(", shown by")) +
                                            "), so it is taken as exact: make sure it is the exact value");
                });
            if (floats)
                check_float(job, t, i, value, p, s);
            return true;
        },
        stats, error);
    if (!scanned)
        return false;
    s->files++;
    s->tokens += stats->tokens;
    if (stats->not_text > 0) {
        char text[160];
        snprintf(text, sizeof text, ": %lld byte%s that %s not text, the first 0x%02x at line %lld, column %lld",
                 stats->not_text, stats->not_text == 1 ? "" : "s", stats->not_text == 1 ? "is" : "are",
                 stats->first_not_text, stats->not_text_line, stats->not_text_column);
        add_finding(s, finding_not_text, [&] {
            finding_record r = file_record(job.shown, text);
            r.line_number = stats->not_text_line;
            r.column = stats->not_text_column;
            return r;
        });
    }
    if (state.options.space_change_sensitive)
        check_line_ends(job, *stats, s);
    check_self(job, s);
    return true;
}

bool parse_job_flags(const answer_job &job, std::string *error)
{
    std::vector<char *> argv;
    for (const std::string &flag : job.flags)
        argv.push_back(const_cast<char *>(flag.c_str()));
    state.options = compare_options();
    char reason[512];
    if (!parse_compare_options((int)argv.size(), argv.data(), 0, &state.options, reason, sizeof reason)) {
        *error = "the flags of " + job.shown + " (" + job.flags_from + ") are refused: " + reason;
        return false;
    }
    return true;
}

// The package's printing from every group's tokens; each group takes it
// unless the group's own tokens show another printing (not just decimals
// too few to tell, as one hand-written sample has).
void infer_groups(std::vector<answer_group> *groups, answer_summary *s)
{
    printing_counts all = {};
    for (const answer_group &g : *groups)
        add_counts(&all, g.counts);
    printing package = infer_printing(all);
    s->package_printing = printing_text(package);
    for (answer_group &g : *groups) {
        printing own = infer_printing(g.counts);
        // Samples are often written by hand: without a printer's mark (a
        // trailing zero) their few tokens show no printing of their own.
        bool sample = g.folder == "data/sample" || g.folder.rfind("data/sample/", 0) == 0;
        g.own = own.kind != printing_none && own.kind != printing_exact &&
                (own.kind != package.kind || own.digits != package.digits) &&
                !(sample && g.counts.trailing_zeros == 0);
        g.used = g.own ? own : package;
        s->groups.push_back({g.folder, g.flags, g.own ? printing_text(own) : "", g.files});
    }
}

// Judges each file by its flags and its group's printing; false, with the
// reason, on flags the validator refuses or a file that cannot be read.
bool check_answers(const std::vector<answer_job> &jobs, answer_summary *s, std::string *error)
{
    answer_file_stats file;
    std::vector<answer_group> groups;
    std::vector<size_t> group_of;
    for (const answer_job &job : jobs) {
        if (!parse_job_flags(job, error))
            return false;
        std::string folder = folder_of(job.shown), flags = flags_text(job);
        size_t g = 0;
        while (g < groups.size() && (groups[g].folder != folder || groups[g].flags != flags))
            g++;
        if (g == groups.size())
            groups.push_back({folder, flags, 0, {}, {}, false});
        groups[g].files++;
        group_of.push_back(g);
        if (!count_file(job, &groups[g].counts, &file, error))
            return false;
    }
    infer_groups(&groups, s);
    std::vector<std::string> empty_files;
    long long with_tokens = 0;
    // Each set of flags with a tolerance, its files and whether any of them
    // has a float token.
    struct flag_use {
        std::string flags;
        long long files;
        bool floats;
    };
    std::vector<flag_use> uses;
    for (size_t i = 0; i < jobs.size(); i++) {
        const answer_job &job = jobs[i];
        if (!parse_job_flags(job, error))
            return false;
        long long floats_before = s->floats + s->integers;
        if (!check_file(job, groups[group_of[i]].used, &file, s, error))
            return false;
        if (tolerance_set(&state.options)) {
            std::string flags = flags_text(job);
            auto use = std::find_if(uses.begin(), uses.end(), [&](const flag_use &u) { return u.flags == flags; });
            if (use == uses.end())
                use = uses.insert(uses.end(), {flags, 0, false});
            use->files++;
            use->floats = use->floats || s->floats + s->integers > floats_before;
        }
        if (file.tokens == 0)
            empty_files.push_back(job.shown);
        else
            with_tokens++;
    }
    for (const flag_use &use : uses)
        if (!use.floats)
            add_finding(s, finding_unused_flags, [&] {
                return use.flags + ": a tolerance, but none of the " + std::to_string(use.files) + " answer file" +
                       plural(use.files) + " judged with it has a float token";
            });
    if (with_tokens > 0)
        for (const std::string &name : empty_files)
            add_finding(s, finding_empty, [&] {
                return file_record(name, ": no tokens, while " + std::to_string(with_tokens) + " other answer file" +
                                             (with_tokens == 1 ? " has" : "s have") + " some");
            });
    return true;
}

int fail(const std::string &reason)
{
    fprintf(stderr, "SPJ-answers: %s\n", reason.c_str());
    return exit_error;
}

// Risks named as intended, apart at commas or white space, into the summary;
// false, with the reason, on a name that is not a finding's.
bool read_intended(const std::string &names, const std::string &from, answer_summary *s, std::string *error)
{
    std::string name;
    for (char c : names + ",") {
        if (c != ',' && c != ' ' && c != '\t' && c != '\r') {
            name += c;
            continue;
        }
        if (name.empty())
            continue;
        int kind = 0;
        while (kind < finding_kinds && name != finding_names[kind])
            kind++;
        if (kind == finding_kinds) {
            *error = from + " names \"" + name + "\", which is not a finding (";
            for (int k = 0; k < finding_kinds; k++)
                *error += std::string(k ? ", " : "") + finding_names[k];
            *error += ")";
            return false;
        }
        s->intended[kind] = true;
        s->intended_from = s->intended_from.empty() ? from
                           : s->intended_from.find(from) == std::string::npos ? s->intended_from + " and " + from
                                                                               : s->intended_from;
        name.clear();
    }
    return true;
}

// A package says which risks are intended in a comment of its problem.yaml,
// which no judge reads:  # SPJ-answers: intended coarse, zero-relative
bool read_package_intended(const std::string &folder, answer_summary *s, std::string *error)
{
    FILE *in = fopen((folder + "/problem.yaml").c_str(), "rb");
    if (!in)
        return true;  // read_package has said why
    const std::string mark = "SPJ-answers:";
    char line[4096];
    bool ok = true;
    while (ok && fgets(line, sizeof line, in)) {
        const char *p = line;
        while (*p == ' ' || *p == '\t')
            p++;
        if (*p++ != '#')
            continue;
        while (*p == ' ' || *p == '\t')
            p++;
        if (strncmp(p, mark.c_str(), mark.size()) != 0)
            continue;
        p += mark.size();
        while (*p == ' ' || *p == '\t')
            p++;
        if (strncmp(p, "intended", 8) != 0) {
            *error = "problem.yaml has an SPJ-answers comment without \"intended\": " + std::string(line);
            while (!error->empty() && (error->back() == '\n' || error->back() == '\r'))
                error->pop_back();
            ok = false;
            break;
        }
        std::string names(p + 8);
        while (!names.empty() && (names.back() == '\n' || names.back() == '\r'))
            names.pop_back();
        ok = read_intended(names, "problem.yaml", s, error);
    }
    fclose(in);
    return ok;
}

bool is_folder(const char *path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

// The exit status a judged summary gives.
int status_of(const answer_summary &summary)
{
    for (int kind = 0; kind < finding_kinds; kind++)
        if (finding_is_serious((finding_kind)kind) && summary.counts[kind] > 0 && !summary.intended[kind])
            return exit_serious;
    return 0;
}

// Judges the answers and writes the report; the exit status, or exit_error
// with the reason.
int judge(const std::vector<answer_job> &jobs, answer_summary *summary, std::string *error)
{
    if (!check_answers(jobs, summary, error))
        return exit_error;
    int status = status_of(*summary);
    if (summary->json)
        write_answer_json(stdout, *summary, status);
    else
        write_answer_summary(stdout, *summary);
    if (fflush(stdout) != 0 || ferror(stdout)) {
        *error = std::string("cannot write the report: ") + strerror(errno);
        return exit_error;
    }
    return status;
}

// One package folder: its answers judged, or a line saying why not.
int judge_package(const std::string &folder, answer_summary summary, std::string *error)
{
    std::vector<answer_job> jobs;
    package_info info;
    if (!read_package(folder, &jobs, &info, error) || !read_package_intended(folder, &summary, error))
        return exit_error;
    if (!info.custom_validator.empty()) {
        std::string line = "judged by its own output validator (" + info.custom_validator +
                           "): the default output validator's flags do not apply, so no answer is judged";
        if (summary.json)
            printf("{\"judged\": false, \"reason\": %s, \"exit_status\": 0, \"exit_meaning\": %s}\n",
                   json_string(line).c_str(), json_string(exit_meanings[0]).c_str());
        else
            printf("SPJ-answers: %s\n", line.c_str());
        return fflush(stdout) == 0 ? 0 : exit_error;
    }
    for (const std::string &line : info.misplaced_flags)
        add_finding(&summary, finding_misplaced_flags,
                    [&] { return file_record(line.substr(0, line.find(' ')), line.substr(line.find(' '))); });
    for (const std::string &line : info.unused_validators)
        add_finding(&summary, finding_unused_validator,
                    [&] { return file_record(line.substr(0, line.find(' ')), line.substr(line.find(' '))); });
    return judge(jobs, &summary, error);
}

bool has_problem_yaml(const std::filesystem::path &folder)
{
    std::error_code code;
    return std::filesystem::is_regular_file(folder / "problem.yaml", code);
}

// A folder of package folders (a contest): each judged in a section of its
// own; the worst exit status of them.
int judge_contest(const std::string &folder, const answer_summary &summary)
{
    namespace fs = std::filesystem;
    std::error_code code;
    std::vector<fs::path> packages;
    for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code))
        if (entry->is_directory(code) && has_problem_yaml(entry->path()))
            packages.push_back(entry->path());
    std::sort(packages.begin(), packages.end());
    if (code || packages.empty())
        return fail(folder + " is not a problem package (it has no problem.yaml) nor a folder of them" +
                    (code ? ": " + code.message() : std::string()));
    int worst = 0;
    if (summary.json)
        fputs("{\"packages\": [\n", stdout);
    for (size_t i = 0; i < packages.size(); i++) {
        std::string name = packages[i].filename().string();
        if (summary.json)
            printf("%s{\"name\": %s, \"report\":\n", i ? ",\n" : "", json_string(name).c_str());
        else
            printf("%s== %s\n", i ? "\n" : "", name.c_str());
        std::string error;
        int status = judge_package(packages[i].string(), summary, &error);
        if (status == exit_error) {
            fflush(stdout);
            fprintf(stderr, "SPJ-answers: %s: %s\n", name.c_str(), error.c_str());
            if (summary.json)
                printf("{\"error\": %s, \"exit_status\": 2, \"exit_meaning\": %s}\n", json_string(error).c_str(),
                       json_string(exit_meanings[2]).c_str());
            else
                printf("SPJ-answers: not judged: %s\n", error.c_str());
        }
        if (summary.json)
            fputs("}", stdout);
        worst = status > worst ? status : worst;
    }
    if (summary.json)
        printf("],\n \"exit_status\": %d, \"exit_meaning\": %s}\n", worst, json_string(exit_meanings[worst]).c_str());
    return fflush(stdout) == 0 ? worst : exit_error;
}

const char help_text[] =
    "usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER\n"
    "       SPJ-answers [--all] [--json] [--intended NAMES] ANSWER_FILE... [-- FLAGS...]\n"
    "\n"
    "Checks a problem's answer files against the flags that the default output\n"
    "validator (SPJ-compare) judges them with, exactly on the numerals as written:\n"
    "answers printed so coarsely that a correct output can be rejected, a zero\n"
    "under a relative tolerance alone, white space an LF output lacks under\n"
    "space_change_sensitive, flags the package's format does not read, and lesser\n"
    "findings. The printing is inferred from all the answer files together.\n"
    "\n"
    "  PACKAGE_FOLDER   a problem package (legacy, 2023-07 or 2025-09), its .ans\n"
    "                   files under data/ with their flags; or a folder of them\n"
    "  ANSWER_FILE...   answer files, with the validator's flags after --\n"
    "  --all            every finding, not the first three of each kind\n"
    "  --json           the report as one JSON document, every finding with its\n"
    "                   file, token, line, column, numbers and kind\n"
    "  --intended NAMES risks that are intended (rounding to cents as the task),\n"
    "                   apart at commas; in a package also a line of problem.yaml:\n"
    "                   # SPJ-answers: intended NAMES\n"
    "  --help           this text; --version: the version, C library and arithmetic\n"
    "\n"
    "NAMES: unjudgeable, coarse, zero-relative, white-space, misplaced-flags (the\n"
    "risks), near, below-absolute, unlike, integer, numeric, not-text, empty,\n"
    "unused-flags, unused-validator.\n"
    "\n"
    "Exit status: 0 when no risk is found but intended ones; 1 when a contestant's\n"
    "exact answer can be rejected and that is not said to be intended; 2 on bad\n"
    "arguments, refused flags, YAML that does not parse or a file that cannot be\n"
    "read, with the reason on standard error.\n";

static int run(int argc, char **argv)
{
    std::string error;
    answer_summary summary = {};
    int info = program_info(argc, argv, "SPJ-answers", help_text,
                            exact_arithmetic);
    if (info >= 0)
        return info;
    int first = 1;
    for (;;) {
        if (first < argc && strcmp(argv[first], "--all") == 0) {
            summary.show_all = true;
            first++;
        } else if (first < argc && strcmp(argv[first], "--json") == 0) {
            summary.json = true;
            first++;
        } else if (first + 1 < argc && strcmp(argv[first], "--intended") == 0) {
            if (!read_intended(argv[first + 1], "--intended", &summary, &error))
                return fail(error);
            first += 2;
        } else {
            break;
        }
    }
    if (first < argc && strcmp(argv[first], "--intended") == 0)
        return fail("--intended needs the names of findings");
    if (argc - first < 1)
        return fail("usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER, or SPJ-answers [--all] "
                    "[--json] [--intended NAMES] ANSWER_FILE... [-- FLAGS...]");
    if (argc - first == 1 && is_folder(argv[first])) {
        int status = has_problem_yaml(argv[first]) ? judge_package(argv[first], summary, &error)
                                                   : judge_contest(argv[first], summary);
        return status == exit_error && !error.empty() ? fail(error) : status;
    }
    int i = first;
    std::vector<std::string> files;
    for (; i < argc && strcmp(argv[i], "--") != 0; i++)
        files.push_back(argv[i]);
    if (files.empty())
        return fail("no answer files before --");
    std::vector<std::string> flags(argv + (i < argc ? i + 1 : argc), argv + argc);
    std::vector<answer_job> jobs;
    for (const std::string &file : files)
        jobs.push_back({file, file, flags, "the command line"});
    int status = judge(jobs, &summary, &error);
    return status == exit_error ? fail(error) : status;
}

int main(int argc, char **argv)
{
    // Memory is bounded but for the findings kept (all of them with --all),
    // and an allocation that fails is said, not an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        fflush(stdout);
        fputs("SPJ-answers: out of memory: too many findings kept (try without --all)\n", stderr);
        return 2;
    }
}
