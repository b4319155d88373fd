#ifndef INTENDED_RISKS_H
#define INTENDED_RISKS_H

#include <stdio.h>
#include <string.h>

#include <string>

#include "answers/answer_findings.h"

// The risks a setter says are intended, on the command line or in a
// comment of problem.yaml: still reported, no longer exit status 1.

// Risks named as intended, apart at commas or white space, into the summary;
// false, with the reason, on a name that is not a finding's.
inline bool read_intended(const std::string &names, const std::string &from, answer_summary *s, std::string *error)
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
inline bool read_package_intended(const std::string &folder, answer_summary *s, std::string *error)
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

#endif
