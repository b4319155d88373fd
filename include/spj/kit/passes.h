#ifndef SPJ_KIT_PASSES_H
#define SPJ_KIT_PASSES_H

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "spj/protocol/icpc.h"

// Multi-pass problems (the ICPC package format's `multi-pass` type): the
// team's program runs again on an input the check gives, as many passes as
// the problem allows. The feedback folder is kept between passes, so the
// kit counts them there (kit_pass.txt: the passes done), and a check keeps
// what the next pass needs there too. An accepted pass ends by writing the
// next input to nextpass.in and exiting 42; nothing else writes that file,
// so a next input beside a rejection cannot happen.

#ifndef SPJ_VALIDATION_PASSES
#define SPJ_VALIDATION_PASSES 2  // the package format's default limits.validation_passes
#endif

namespace spj {

const char pass_count_name[] = "kit_pass.txt", next_pass_name[] = "nextpass.in";
const int validation_passes = SPJ_VALIDATION_PASSES;
static_assert(SPJ_VALIDATION_PASSES >= 1, "SPJ_VALIDATION_PASSES is at least 1");

// Where a run keeps its passes: the ICPC feedback folder, null elsewhere.
struct pass_state {
    feedback_folder *feedback = nullptr;
    int pass = 1;
};
inline pass_state passes;

// A whole small file of the folder; false where there is none.
inline bool read_feedback_text(feedback_folder *f, const char *name, std::string *text, judge_error *error)
{
    const char *path = feedback_path_named(f, name);
    FILE *in = path ? fopen(path, "rb") : nullptr;
    if (!in) {
        if (path && errno != ENOENT)
            fail_on_file(error, "cannot read", path, errno);
        return false;
    }
    char block[4096];
    text->clear();
    for (size_t n; (n = fread(block, 1, sizeof block, in)) > 0;)
        text->append(block, n);
    bool read = !ferror(in);
    fclose(in);
    if (!read)
        fail_on_file(error, "cannot read", path, EIO);
    return read;
}

// This run's pass, from the count an earlier pass left: 1 where there is
// none. False, with the reason, where the count cannot be read or is not
// one, or counts a pass past the problem's last.
inline bool find_pass(feedback_folder *f, pass_state *state, judge_error *error)
{
    state->feedback = f;
    state->pass = 1;
    std::string count;
    error->reason[0] = '\0';
    if (!read_feedback_text(f, pass_count_name, &count, error))
        return error->reason[0] == '\0';
    char *end = nullptr;
    long done = strtol(count.c_str(), &end, 10);
    if (count.empty() || done < 1 || done > 1000000 || (*end != '\n' && *end != '\0')) {
        snprintf(error->reason, sizeof error->reason, "the feedback folder's %s does not count the passes done",
                 pass_count_name);
        return false;
    }
    state->pass = (int)done + 1;
    if (state->pass > validation_passes) {
        snprintf(error->reason, sizeof error->reason,
                 "pass %d of a problem of at most %d passes (SPJ_VALIDATION_PASSES, as limits.validation_passes)",
                 state->pass, validation_passes);
        return false;
    }
    return true;
}

// A name a check may keep a file under: a plain file name of letters,
// digits, '_', '.' and '-', none of the folder's own.
inline bool keepable_name(const std::string &name)
{
    if (name.empty() || name.size() > 64 || name[0] == '.' || name[0] == '-')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
              c == '-'))
            return false;
    const char *const own[] = {"judgemessage.txt", "teammessage.txt", "judgeerror.txt", score_name,
                               score_multiplier_name, pass_count_name, next_pass_name};
    for (const char *reserved : own)
        if (name == reserved)
            return false;
    return name.compare(0, 11, "judgeimage.") != 0 && name.compare(0, 10, "teamimage.") != 0;
}

// The names of the files kept, alive as long as the folder notes them.
inline const char *kept_name(const std::string &name)
{
    static std::vector<std::string> names;
    for (const std::string &known : names)
        if (known == name)
            return known.c_str();
    names.reserve(feedback_names_most);
    if (names.size() == names.capacity())
        return nullptr;
    names.push_back(name);
    return names.back().c_str();
}

} // namespace spj

#endif
