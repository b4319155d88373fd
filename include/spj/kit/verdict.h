#ifndef SPJ_KIT_VERDICT_H
#define SPJ_KIT_VERDICT_H

#include <stdint.h>

#include <sstream>
#include <string>

#include "spj/kit/decimal.h"
#include "spj/kit/score.h"

// A checker's verdict, thrown from where it is known (a value read, a test
// that fails) to the protocol that writes it for the judge.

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

    static verdict judge_error_of(const std::string &reason) { return verdict{judge_error, 0, reason, ""}; }
};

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
