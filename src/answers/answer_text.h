#ifndef ANSWER_TEXT_H
#define ANSWER_TEXT_H

#include <stdio.h>

#include <string>

#include "answers/answer_file.h"
#include "answers/answer_findings.h"
#include "answers/answer_job.h"
#include "answers/printing.h"
#include "readers/token_text.h"

// The report as text: each finding's line, the printing and the flags in
// the setter's words, and the whole report as SPJ-answers writes it.

inline std::string quoted(const answer_token &t)
{
    const long long keep = 48;
    char text[4 * keep + 1];
    escape_bytes((const char *)t.text, (size_t)(t.length < keep ? t.length : keep), text, sizeof text);
    std::string shown = std::string("\"") + text;
    if (t.length > keep)
        return shown + "...\" (" + std::to_string(t.length) + " characters)";
    return shown + "\"";
}

inline std::string place(const answer_job &job, long long index, const answer_token &t)
{
    return job.shown + ", token " + std::to_string(index + 1) + " at line " + std::to_string(t.line) + ", column " +
           std::to_string(t.column);
}

// A finding about a whole file: its name, then `rest`.
inline finding_record file_finding(const std::string &file, const std::string &rest)
{
    finding_record r = to_record(file + rest);
    r.file = file;
    return r;
}

// A finding about a token: its place and text, then `rest`.
inline finding_record token_finding(const answer_job &job, long long index, const answer_token &t, const std::string &rest)
{
    finding_record r = to_record("");
    r.file = job.shown;
    r.token = index + 1;
    r.line_number = t.line;
    r.column = t.column;
    r.text.assign((const char *)t.text, (size_t)(t.length < token_whole ? t.length : token_whole));
    r.length = t.length;
    r.line = place(job, index, t) + ": " + quoted(t) + rest;
    return r;
}

inline std::string printing_text(const printing &p)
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
    case printing_shortest:
        snprintf(text, sizeof text,
                 "each token the shortest decimal that reads back as its binary64 value (like Python's repr and "
                 "str, JavaScript, Java or C++17 to_chars)");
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

inline std::string flags_text(const answer_job &job)
{
    std::string joined;
    for (const std::string &flag : job.flags)
        joined += (joined.empty() ? "" : " ") + flag;
    return (joined.empty() ? "no flags" : "flags " + joined) + " (" + job.flags_from + ")";
}

inline void write_answer_summary(FILE *out, const answer_summary &s)
{
    fprintf(out, "SPJ-answers: %lld answer file%s, %lld token%s: %lld float%s, %lld integer%s, %lld other\n", s.files,
            plural(s.files), s.tokens, plural(s.tokens), s.floats, plural(s.floats), s.integers, plural(s.integers),
            s.others);
    bool any = false;
    for (int kind = 0; kind < finding_kinds; kind++)
        if (s.counts[kind] > 0) {
            any = true;
            fprintf(out, "  %s: %lld%s\n", finding_titles[kind], s.counts[kind], s.intended[kind] ? " (intended)" : "");
        }
    if (!any)
        fputs("  no findings\n", out);
    fputs("\nprinting, and the flags of each folder of answer files\n", out);
    fprintf(out, "  printing: %s\n", s.package_printing.c_str());
    for (const group_summary &g : s.groups)
        fprintf(out, "  %s (%lld file%s): %s%s%s\n", g.folder.c_str(), g.files, plural(g.files), g.flags.c_str(),
                g.own_printing.empty() ? "" : ": its own printing: ", g.own_printing.c_str());
    for (int kind = 0; kind < finding_kinds; kind++) {
        const std::vector<finding_record> &lines = s.findings[kind];
        if (s.counts[kind] == 0)
            continue;
        fprintf(out, "\n%s (%lld)%s\n", finding_titles[kind], s.counts[kind],
                s.intended[kind] ? (", intended: " + s.intended_from).c_str() : "");
        if (s.counts[kind] > 1 && !s.worst[kind].empty())
            fprintf(out, "  the worst: %s\n", s.worst[kind].c_str());
        std::string fix = fix_of(s, kind);
        if (!fix.empty())
            fprintf(out, "  the fix: %s\n", fix.c_str());
        for (const finding_record &line : lines)
            fprintf(out, "  %s\n", line.line.c_str());
        if (s.counts[kind] > (long long)lines.size())
            fprintf(out, "  ... and %lld more (--all shows every one)\n", s.counts[kind] - (long long)lines.size());
    }
}

// A package that its own output validator judges: why, and no answer judged.
inline void write_unjudged_text(FILE *out, const std::string &reason)
{
    fprintf(out, "SPJ-answers: %s\n", reason.c_str());
}

// A contest: each package's report in a section under its name.
inline void write_package_start_text(FILE *out, const std::string &name, bool first)
{
    fprintf(out, "%s== %s\n", first ? "" : "\n", name.c_str());
}

inline void write_package_error_text(FILE *out, const std::string &error)
{
    fprintf(out, "SPJ-answers: not judged: %s\n", error.c_str());
}

#endif
