#ifndef ANSWER_CHECKS_H
#define ANSWER_CHECKS_H

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answers/answer_file.h"
#include "answers/answer_findings.h"
#include "answers/answer_job.h"
#include "answers/answer_source.h"
#include "answers/printing.h"
#include "answers/token_checks.h"

// The answer files judged in two passes: the first counts what their float
// tokens show of the printing, which is inferred for the package and each
// folder; the second checks every token and file against its folder's
// printing and flags.

// The answer files of one folder, judged with the same flags: their
// printing is inferred with the package's, and may differ from it.
struct answer_group {
    std::string folder, flags;
    long long files;
    printing_counts counts;
    printing used;
    bool own;  // its own printing, not the package's
};

inline std::string folder_of(const std::string &shown)
{
    size_t slash = shown.rfind('/');
    return slash == std::string::npos ? "." : shown.substr(0, slash);
}

// The numeral of the token being read, its digits kept here.
inline numeral token_value;
inline uint8_t token_digits[numeral_digits];

// Scans a file, each token to `visit`; false, with the reason, where it
// cannot be read.
template <typename Visit>
bool scan_file(const answer_job &job, Visit visit, answer_file_stats *stats, std::string *error)
{
    numeral_start_reading(&token_value, token_digits, exponent_of_answer);
    pass_file file;
    if (!open_pass(job, false, &file, error))
        return false;
    int code;
    bool scanned = scan_answer_file(file.fd, &token_value, visit, stats, &code);
    close_pass(&file);
    if (!scanned)
        *error = code == scan_too_long ? too_long_reason(job.shown, answer_size_limit, "an answer file")
                                       : "cannot read " + job.shown + ": " + strerror(code);
    return scanned;
}

// The first pass: what each group's float tokens show of their printing.
inline bool count_file(const answer_job &job, printing_counts *counts, answer_file_stats *stats, std::string *error)
{
    return scan_file(
        job,
        [&](const answer_token &t, numeral *) {
            if (t.is_numeral)
                count_token(counts, t.places, t.text, (size_t)(t.length < token_whole ? t.length : token_whole),
                            t.whole, [&] { return token_example{job.shown, quoted(t), t.line, t.column}; });
            return true;
        },
        stats, error);
}

// The second pass: each token and the file against the group's printing.
inline bool check_file(const answer_job &job, const printing &p, answer_file_stats *stats, answer_summary *s,
                std::string *error)
{
    long long index = 0;
    bool floats = tolerance_set(&check_state.options);
    bool scanned = scan_file(
        job,
        [&](const answer_token &t, numeral *value) {
            long long i = index++;
            if (!t.is_numeral) {
                s->others++;
                if (floats && looks_numeric(t))
                    add_finding(s, finding_numeric, [&] {
                        return token_finding(job, i, t, " is not of the float grammar: it is compared as a string");
                    });
                return true;
            }
            if (t.places.integer)
                s->integers++;
            else
                s->floats++;
            if (floats && !printing_explains(p, t.places))
                add_finding(s, finding_unlike, [&] {
                    return token_finding(job, i, t,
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
            finding_record r = file_finding(job.shown, text);
            r.line_number = stats->not_text_line;
            r.column = stats->not_text_column;
            return r;
        });
    }
    if (check_state.options.space_change_sensitive)
        check_line_ends(job, *stats, s);
    return check_self(job, s, error);
}

inline bool parse_job_flags(const answer_job &job, std::string *error)
{
    std::vector<char *> argv;
    for (const std::string &flag : job.flags)
        argv.push_back(const_cast<char *>(flag.c_str()));
    check_state.options = compare_options();
    char reason[512];
    if (!parse_compare_options((int)argv.size(), argv.data(), 0, &check_state.options, reason, sizeof reason)) {
        *error = "the flags of " + job.shown + " (" + job.flags_from + ") are refused: " + reason;
        return false;
    }
    return true;
}

// The package's printing from every group's tokens; each group takes it
// unless the group's own tokens show another printing (not just decimals
// too few to tell, as one hand-written sample has).
inline void infer_groups(std::vector<answer_group> *groups, answer_summary *s)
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
        // Where every token of the package is the shortest decimal of its
        // double, a folder's short decimals show no printing of their own.
        g.own = own.kind != printing_none && own.kind != printing_exact && package.kind != printing_shortest &&
                (own.kind != package.kind || own.digits != package.digits) &&
                !(sample && g.counts.trailing_zeros == 0);
        g.used = g.own ? own : package;
        s->groups.push_back({g.folder, g.flags, g.own ? printing_text(own) : "", g.files});
    }
}

// Judges each file by its flags and its group's printing; false, with the
// reason, on flags the validator refuses or a file that cannot be read.
inline bool check_answers(const std::vector<answer_job> &jobs, answer_summary *s, std::string *error)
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
        if (tolerance_set(&check_state.options)) {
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
                return file_finding(name, ": no tokens, while " + std::to_string(with_tokens) + " other answer file" +
                                             (with_tokens == 1 ? " has" : "s have") + " some");
            });
    return true;
}

const int exit_serious = 1, exit_error = 2;

// The exit status a judged summary gives.
inline int status_of(const answer_summary &summary)
{
    for (int kind = 0; kind < finding_kinds; kind++)
        if (finding_is_serious((finding_kind)kind) && summary.counts[kind] > 0 && !summary.intended[kind])
            return exit_serious;
    return 0;
}

#endif
