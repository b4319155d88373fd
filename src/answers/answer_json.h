#ifndef ANSWER_JSON_H
#define ANSWER_JSON_H

#include <stdio.h>

#include <string>

#include "answers/answer_findings.h"
#include "spj/protocol/text.h"

// The report as one JSON document, for tools: the counts, the printing,
// each folder, every finding with its parts, and the exit status.

// A JSON string of the text: quotes, backslashes and control characters
// escaped, UTF-8 kept as it is; a byte outside well-formed UTF-8, which no
// JSON string can hold, becomes U+FFFD, so that the document is valid
// whatever the names and tokens hold.
inline std::string json_string(const std::string &text)
{
    std::string out = "\"";
    const unsigned char *p = (const unsigned char *)text.data();
    unsigned long point = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = p[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20 || c == 0x7F) {
            char code[8];
            snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else if (c < 0x80) {
            out += (char)c;
        } else if (int length = spj::utf8_sequence_length(p + i, text.size() - i, &point)) {
            out.append(text, i, (size_t)length);
            i += (size_t)length;
            continue;
        } else {
            out += "\\ufffd";
        }
        i++;
    }
    return out + "\"";
}

// A string, or null where there is none.
inline std::string json_or_null(const std::string &text)
{
    return text.empty() ? "null" : json_string(text);
}

inline std::string json_number_or_null(long long number)
{
    return number == 0 ? "null" : std::to_string(number);
}

const char *const exit_meanings[3] = {
    "no risk, or only risks said to be intended",
    "a contestant's exact answer can be rejected, and that is not said to be intended",
    "the answers could not be judged",
};

// The report as one JSON document: counts, the printing, each folder, every
// finding with its parts, and the exit status with its meaning.
inline void write_answer_json(FILE *out, const answer_summary &s, int status)
{
    fprintf(out, "{\"files\": %lld, \"tokens\": %lld, \"floats\": %lld, \"integers\": %lld, \"others\": %lld,\n", s.files,
            s.tokens, s.floats, s.integers, s.others);
    fprintf(out, " \"printing\": %s,\n \"groups\": [", json_string(s.package_printing).c_str());
    for (size_t i = 0; i < s.groups.size(); i++) {
        const group_summary &g = s.groups[i];
        fprintf(out, "%s\n  {\"folder\": %s, \"files\": %lld, \"flags\": %s, \"printing\": %s}", i ? "," : "",
                json_string(g.folder).c_str(), g.files, json_string(g.flags).c_str(),
                g.own_printing.empty() ? "\"the package's\"" : json_string(g.own_printing).c_str());
    }
    fputs("],\n \"kinds\": [", out);
    bool first = true;
    for (int kind = 0; kind < finding_kinds; kind++) {
        if (s.counts[kind] == 0)
            continue;
        fprintf(out, "%s\n  {\"kind\": %s, \"title\": %s, \"count\": %lld, \"serious\": %s, \"intended\": %s, \"fix\": %s}",
                first ? "" : ",", json_string(finding_names[kind]).c_str(), json_string(finding_titles[kind]).c_str(),
                s.counts[kind], finding_is_serious((finding_kind)kind) ? "true" : "false",
                s.intended[kind] ? "true" : "false", json_or_null(fix_of(s, kind)).c_str());
        first = false;
    }
    fputs("],\n \"findings\": [", out);
    first = true;
    for (int kind = 0; kind < finding_kinds; kind++)
        for (const finding_record &f : s.findings[kind]) {
            fprintf(out, "%s\n  {\"kind\": %s, \"file\": %s, \"token\": %s, \"line\": %s, \"column\": %s, ",
                    first ? "" : ",", json_string(finding_names[kind]).c_str(), json_or_null(f.file).c_str(),
                    json_number_or_null(f.token).c_str(), json_number_or_null(f.line_number).c_str(),
                    json_number_or_null(f.column).c_str());
            // A token's text, even an empty one, where the finding is about a token.
            fprintf(out, "\"text\": %s, \"length\": %s, ", f.token ? json_string(f.text).c_str() : "null",
                    f.token ? std::to_string(f.length).c_str() : "null");
            fprintf(out, "\"uncertainty\": %s, \"bound\": %s, \"bound_source\": %s, \"ratio\": %s, ",
                    json_or_null(f.uncertainty).c_str(), json_or_null(f.bound).c_str(),
                    json_or_null(f.bound_source).c_str(), json_or_null(f.ratio).c_str());
            fprintf(out, "\"message\": %s}", json_string(f.line).c_str());
            first = false;
        }
    fprintf(out, "],\n \"exit_status\": %d, \"exit_meaning\": %s}\n", status, json_string(exit_meanings[status]).c_str());
}

// A package that its own output validator judges: why, and no answer judged.
inline void write_unjudged_json(FILE *out, const std::string &reason)
{
    fprintf(out, "{\"judged\": false, \"reason\": %s, \"exit_status\": 0, \"exit_meaning\": %s}\n",
            json_string(reason).c_str(), json_string(exit_meanings[0]).c_str());
}

// A contest: one document, {"packages": [{"name": ..., "report": ...}, ...],
// "exit_status": ..., "exit_meaning": ...}, a report for each package.
inline void write_package_start_json(FILE *out, const std::string &name, bool first)
{
    if (first)
        fputs("{\"packages\": [\n", out);
    fprintf(out, "%s{\"name\": %s, \"report\":\n", first ? "" : ",\n", json_string(name).c_str());
}

inline void write_package_error_json(FILE *out, const std::string &error)
{
    fprintf(out, "{\"error\": %s, \"exit_status\": 2, \"exit_meaning\": %s}\n", json_string(error).c_str(),
            json_string(exit_meanings[2]).c_str());
}

inline void write_package_end_json(FILE *out)
{
    fputs("}", out);
}

inline void write_contest_end_json(FILE *out, int worst)
{
    fprintf(out, "],\n \"exit_status\": %d, \"exit_meaning\": %s}\n", worst, json_string(exit_meanings[worst]).c_str());
}

#endif
