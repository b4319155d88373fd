#ifndef ANSWER_FINDINGS_H
#define ANSWER_FINDINGS_H

#include <stdio.h>

#include <string>
#include <vector>

// What SPJ-answers reports: the risks it finds, by kind, most serious
// first, and each file's printing.

enum finding_kind {
    finding_unjudgeable,    // the validator cannot judge the file against itself
    finding_coarse,         // uncertainty above the bound: a correct output can be rejected
    finding_zero_relative,  // a zero answer under a relative tolerance alone
    finding_space,          // white space an LF output does not have, under space_change_sensitive
    finding_near,           // above a tenth of the bound
    finding_below_absolute, // a non-zero answer within the absolute tolerance of zero
    finding_integer,        // an integer compared with a tolerance
    finding_numeric,        // looks numeric, compared as a string
    finding_not_text,       // bytes that are not text
    finding_empty,          // an empty file where others have tokens
    finding_unused_flags,   // tolerance flags where no answer has a float token
    finding_kinds
};

const char *const finding_titles[finding_kinds] = {
    "answer files the validator cannot judge against themselves",
    "tokens printed coarser than their bound, so that a correct output can be rejected",
    "zero answers under a relative tolerance alone, so that only an exact zero is accepted",
    "answer files with white space that an output with LF line ends does not have, under space_change_sensitive",
    "tokens printed within their bound but coarser than a tenth of it",
    "answers within the absolute tolerance of zero, so that an output of 0 is accepted",
    "integers compared with a tolerance",
    "tokens that look numeric but are compared as strings",
    "answer files with bytes that are not text",
    "empty answer files where others have tokens",
    "tolerance flags where no answer has a float token",
};

// The names a setter gives a risk that is intended (--intended NAME, or a
// comment in problem.yaml), so that it no longer sets exit status 1.
const char *const finding_names[finding_kinds] = {
    "unjudgeable", "coarse", "zero-relative", "white-space", "near", "below-absolute",
    "integer",     "numeric", "not-text",     "empty",       "unused-flags",
};

inline bool finding_is_serious(finding_kind kind)
{
    return kind == finding_unjudgeable || kind == finding_coarse || kind == finding_zero_relative ||
           kind == finding_space;
}

const size_t findings_shown = 10;  // per kind

struct answer_summary {
    long long files, tokens, floats, integers, others;
    bool intended[finding_kinds];  // risks the setter says are intended
    std::string intended_from;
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
        fprintf(out, "  %s: %lld%s\n", finding_titles[kind], s.counts[kind],
                s.intended[kind] && s.counts[kind] > 0 ? " (intended)" : "");
    fputs("\nprinting and flags of each file\n", out);
    for (size_t i = 0; i < s.printings.size(); i++)
        fprintf(out, "  %s\n", s.printings[i].c_str());
    for (int kind = 0; kind < finding_kinds; kind++) {
        const std::vector<std::string> &lines = s.findings[kind];
        if (s.counts[kind] == 0)
            continue;
        fprintf(out, "\n%s (%lld)%s\n", finding_titles[kind], s.counts[kind],
                s.intended[kind] ? (", intended: " + s.intended_from).c_str() : "");
        for (const std::string &line : lines)
            fprintf(out, "  %s\n", line.c_str());
        if (s.counts[kind] > (long long)lines.size())
            fprintf(out, "  ... and %lld more\n", s.counts[kind] - (long long)lines.size());
    }
}

#endif
