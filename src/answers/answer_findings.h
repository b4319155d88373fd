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
    finding_misplaced_flags, // flags where the package's format does not read them
    finding_near,           // above a tenth of the bound
    finding_below_absolute, // a non-zero answer within the absolute tolerance of zero
    finding_unlike,         // a token printed unlike the rest, taken as exact
    finding_integer,        // an integer compared with a tolerance
    finding_numeric,        // looks numeric, compared as a string
    finding_not_text,       // bytes that are not text
    finding_empty,          // an empty file where others have tokens
    finding_unused_flags,   // tolerance flags where no answer has a float token
    finding_unused_validator, // an output validator's folder that the package's format does not use
    finding_kinds
};

const char *const finding_titles[finding_kinds] = {
    "answer files the validator cannot judge against themselves",
    "tokens printed coarser than their bound, so that a correct output can be rejected",
    "zero answers under a relative tolerance alone, so that only an exact zero is accepted",
    "answer files with white space that an output with LF line ends does not have, under space_change_sensitive",
    "flags where the package's format does not read them, so that the validator runs without them",
    "tokens printed within their bound but coarser than a tenth of it",
    "answers within the absolute tolerance of zero, so that an output of 0 is accepted",
    "tokens printed unlike the rest of their answer files, taken as exact",
    "integers compared with a tolerance",
    "tokens that look numeric but are compared as strings",
    "answer files with bytes that are not text",
    "empty answer files where others have tokens",
    "tolerance flags where no answer has a float token",
    "output validators that the package's format does not use, so that the default validator judges it",
};

// The names a setter gives a risk that is intended (--intended NAME, or a
// comment in problem.yaml), so that it no longer sets exit status 1.
const char *const finding_names[finding_kinds] = {
    "unjudgeable", "coarse", "zero-relative", "white-space", "misplaced-flags", "near", "below-absolute",
    "unlike",      "integer", "numeric",      "not-text",    "empty", "unused-flags", "unused-validator",
};

// What a setter can do about each kind, where it does not depend on the
// findings (those of printing are worked out from the worst).
const char *const finding_fixes[finding_kinds] = {
    "write the values with exponents of at most 600 digits, and check each file as the line says",
    "",
    "add float_absolute_tolerance (or give float_tolerance for both), so that values near 0 get an absolute bound",
    "write the answer files with LF line ends and blanks, or drop space_change_sensitive",
    "move the flags where the format reads them",
    "",
    "make the absolute tolerance smaller than these answers, or the answers larger than it",
    "make sure each is the exact value, or print it as the rest are printed",
    "",
    "write them in the float grammar where they are numbers",
    "",
    "",
    "drop the tolerance, or check that these are the answers meant",
    "remove the folder, or put the validator where the format reads it and say so in problem.yaml",
};

inline bool finding_is_serious(finding_kind kind)
{
    return kind == finding_unjudgeable || kind == finding_coarse || kind == finding_zero_relative ||
           kind == finding_space || kind == finding_misplaced_flags;
}

const size_t findings_shown = 3;  // per kind, unless every one is asked for

// A finding as the report prints it, and its parts for --json: the file it
// is about (an answer file, a YAML file, or none for flags), and for a
// token its number, place and text, and where it weighs an uncertainty, the
// numbers of that.
struct finding_record {
    std::string line;
    std::string file;                      // "" for none
    long long token, line_number, column;  // 0 where it is about a whole file
    std::string text;                      // the token's bytes, the first token_whole of a longer one
    long long length;                      // the token's, in bytes
    std::string uncertainty, bound, bound_source, ratio;  // "" where not weighed
};

inline finding_record to_record(const std::string &line)
{
    return {line, "", 0, 0, 0, "", 0, "", "", "", ""};
}

inline finding_record to_record(const finding_record &record)
{
    return record;
}

// A folder of answer files, for --json.
struct group_summary {
    std::string folder, flags, own_printing;  // "" where it takes the package's
    long long files;
};

struct answer_summary {
    long long files, tokens, floats, integers, others;
    bool show_all;                  // every finding, not the first few of each kind
    bool json;                      // the report as one JSON document
    bool intended[finding_kinds];  // risks the setter says are intended
    std::string intended_from;
    std::string package_printing;
    std::vector<group_summary> groups;
    long long counts[finding_kinds];
    std::vector<finding_record> findings[finding_kinds];  // the first findings_shown of each kind
    // The worst of a kind where findings weigh more or less, and what the
    // setter can do about the kind.
    double worst_score[finding_kinds];
    std::string worst[finding_kinds], fix[finding_kinds];
};

// Counts a finding, and keeps its text (made only then) among the first,
// and as the worst of its kind where its score is the highest yet.
template <typename Text>
void add_finding(answer_summary *s, finding_kind kind, Text text, double score = 0, const std::string &fix = "")
{
    bool shown = s->show_all || s->json || s->counts[kind] < (long long)findings_shown;
    bool worst = score > 0 && (s->worst[kind].empty() || score > s->worst_score[kind]);
    s->counts[kind]++;
    if (!shown && !worst)
        return;
    finding_record record = to_record(text());
    if (shown)
        s->findings[kind].push_back(record);
    if (worst) {
        s->worst[kind] = record.line;
        s->worst_score[kind] = score;
        s->fix[kind] = fix;
    }
}

inline const char *plural(long long count)
{
    return count == 1 ? "" : "s";
}

// What a setter can do about a kind, as the report and --json say it.
inline std::string fix_of(const answer_summary &s, int kind)
{
    std::string fix = !s.fix[kind].empty() ? s.fix[kind] : finding_fixes[kind];
    if (fix.empty() && finding_is_serious((finding_kind)kind))
        fix = "see each line";
    if (!fix.empty() && s.fix[kind].empty() && finding_is_serious((finding_kind)kind))
        fix += std::string("; or, if it is intended, say so: --intended ") + finding_names[kind] +
               ", or \"# SPJ-answers: intended " + finding_names[kind] + "\" in problem.yaml";
    if (s.intended[kind])  // said already
        fix = fix.substr(0, fix.find("; or, if it is intended"));
    return fix;
}

#endif
