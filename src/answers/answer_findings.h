#ifndef ANSWER_FINDINGS_H
#define ANSWER_FINDINGS_H

#include <stdio.h>

#include <string>
#include <vector>

// What SPJ-answers reports: the risks it finds, by kind, most serious
// first, and each file's printing.

enum finding_kind {
    finding_unjudgeable,  // the validator cannot judge the file against itself
    finding_coarse,       // uncertainty above the bound: a correct output can be rejected
    finding_near,         // above a tenth of the bound
    finding_integer,      // an integer compared with a tolerance
    finding_numeric,      // looks numeric, compared as a string
    finding_not_text,     // bytes that are not text
    finding_empty,        // an empty file where others have tokens
    finding_kinds
};

const char *const finding_titles[finding_kinds] = {
    "answer files the validator cannot judge against themselves",
    "tokens printed coarser than their bound, so that a correct output can be rejected",
    "tokens printed within their bound but coarser than a tenth of it",
    "integers compared with a tolerance",
    "tokens that look numeric but are compared as strings",
    "answer files with bytes that are not text",
    "empty answer files where others have tokens",
};

inline bool finding_is_serious(finding_kind kind)
{
    return kind == finding_unjudgeable || kind == finding_coarse;
}

const size_t findings_shown = 10;  // per kind

struct answer_summary {
    long long files, tokens, floats, integers, others;
    std::vector<std::string> printings;  // one line per file
    long long counts[finding_kinds];
    std::vector<std::string> findings[finding_kinds];  // the first findings_shown of each kind
};

// Counts a finding, and keeps its text (made only then) among the first.
template <typename Text>
void add_finding(answer_summary *s, finding_kind kind, Text text)
{
    if (s->counts[kind]++ < (long long)findings_shown)
        s->findings[kind].push_back(text());
}

inline const char *plural(long long count)
{
    return count == 1 ? "" : "s";
}

inline void write_answer_summary(FILE *out, const answer_summary &s)
{
    fprintf(out, "SPJ-answers: %lld answer file%s, %lld token%s: %lld float%s, %lld integer%s, %lld other\n", s.files,
            plural(s.files), s.tokens, plural(s.tokens), s.floats, plural(s.floats), s.integers, plural(s.integers),
            s.others);
    for (int kind = 0; kind < finding_kinds; kind++)
        fprintf(out, "  %s: %lld\n", finding_titles[kind], s.counts[kind]);
    fputs("\nprinting and flags of each file\n", out);
    for (size_t i = 0; i < s.printings.size(); i++)
        fprintf(out, "  %s\n", s.printings[i].c_str());
    for (int kind = 0; kind < finding_kinds; kind++) {
        const std::vector<std::string> &lines = s.findings[kind];
        if (s.counts[kind] == 0)
            continue;
        fprintf(out, "\n%s (%lld)\n", finding_titles[kind], s.counts[kind]);
        for (const std::string &line : lines)
            fprintf(out, "  %s\n", line.c_str());
        if (s.counts[kind] > (long long)lines.size())
            fprintf(out, "  ... and %lld more\n", s.counts[kind] - (long long)lines.size());
    }
}

#endif
