#ifndef SPJ_KIT_VERDICT_H
#define SPJ_KIT_VERDICT_H

#include <stdint.h>
#include <stdlib.h>

#include <sstream>
#include <string>

#include "spj/kit/decimal.h"
#include "spj/kit/score.h"

// A checker's verdict, given where it is known (a value read, a test that
// fails) to the protocol that writes it for the judge.

namespace spj {

struct verdict {
    enum kind_t { accepted, wrong_answer, presentation_error, partial, judge_error };
    kind_t kind;
    double score;      // for partial: strictly between 0 and 1
    std::string jury;  // for the jury, or a judge error's reason
    std::string team;  // what a judge may show the team
    // For partial: the score exactly, share / share_of.
    decimal share = decimal();
    uint64_t share_of = 1;
    // For an accepted pass of a multi-pass problem: the next pass's input.
    bool has_next = false;
    std::string next_input = std::string();

    static verdict judge_error_of(const std::string &reason) { return verdict{judge_error, 0, reason, ""}; }
};

// The protocol's writer of a verdict: it writes the judge's files and
// messages, each complete and checked, and returns the exit status. A
// protocol's run sets it before the check starts.
typedef int (*verdict_writer)(const verdict &v, void *context);

struct verdict_end {
    verdict_writer write;
    void *context;
};

inline verdict_end verdict_ending = {nullptr, nullptr};

// Ends the check with v. The verdict is written and the process exits at
// once, never thrown: in a static binary the first throw makes the unwinder
// sort every frame description of the program, many times the cost of the
// whole check. Without a writer (the kit used without a protocol's run) it
// is thrown, for run_check to catch.
[[noreturn]] inline void end_check(const verdict &v)
{
    if (!verdict_ending.write)
        throw v;
    exit(verdict_ending.write(v, verdict_ending.context));
}

// Its parts one after another, as a stream writes them: text("x is ", x).
template <typename... Parts>
std::string text(const Parts &...parts)
{
    std::ostringstream out;
    (void)(out << ... << parts);
    return out.str();
}

} // namespace spj

#endif
