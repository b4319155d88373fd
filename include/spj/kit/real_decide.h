#ifndef SPJ_KIT_REAL_DECIDE_H
#define SPJ_KIT_REAL_DECIDE_H

#include <stddef.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "spj/kit/real_exact.h"
#include "spj/kit/real_filter.h"
#include "spj/kit/real_interval.h"
#include "spj/kit/real_node.h"

// The exact reals' decisions, in stages: the filter's enclosure of two
// doubles, which settles almost every sign at once; decimal intervals at
// 36 and 72 digits (18 would add little to the doubles' 16); the exact
// path where the value has at most one radicand; then intervals twice as
// fine each time, down to the separation bound, inside which a value is
// zero.

namespace spj {
namespace real_detail {

// The sign of -x, |x| and sqrt(x) is x's: where x is decided (a root's
// radicand found positive while the root was evaluated), no interval is
// needed, however close to zero x is. 2 where it is not yet known.
inline int unary_sign(const node &n)
{
    if (n.op != node::negate && n.op != node::absolute && n.op != node::square_root)
        return 2;
    int s = n.a->sign;
    if (s == 2)
        return 2;
    if (n.op == node::square_root && s < 0)
        past_limit(n, "a square root of a negative value");
    n.sign = (signed char)(n.op == node::negate ? -s : n.op == node::absolute ? s * s : s);
    return n.sign;
}

// The sign of the value, decided exactly.
inline int decide(const node_ptr &n)
{
    if (n->sign != 2)
        return n->sign;
    int filtered = real_filter::sign(n->filter);
    if (filtered != 2) {
        n->sign = (signed char)filtered;
        return filtered;
    }
    if (unary_sign(*n) != 2)
        return n->sign;
    double zero_digits = -1;  // found when first needed: it takes a walk over the whole expression
    for (size_t precision = 4;; precision *= 2) {
        const interval &x = evaluate(n, precision);
        if (unary_sign(*n) != 2)  // evaluating a root decides its radicand
            return n->sign;
        if (!x.whole) {
            int low = x.low.is_zero() ? 0 : x.low.negative ? -1 : 1;
            int high = x.high.is_zero() ? 0 : x.high.negative ? -1 : 1;
            if (low > 0 || high < 0 || (low == 0 && high == 0)) {
                n->sign = (signed char)(low > 0 ? 1 : high < 0 ? -1 : 0);
                return n->sign;
            }
            if (zero_digits < 0) {
                // A nonzero value is at least 2^-(log_u (D - 1) + log_l) in
                // magnitude, D = 2^roots the degree of the field it lies in.
                size_t roots = n->has_root ? plan_of(n).roots : 0;  // a walk only where there are roots
                double degree_less_one = std::ldexp(1.0, (int)std::min<size_t>(roots, 2000)) - 1;
                double log_u = std::max(n->log_u, 0.0), log_l = std::max(n->log_l, 0.0);
                zero_digits = (log_u > 0 ? log_u * degree_less_one : 0) + log_l;
                zero_digits = zero_digits / log2_of_10 + 1;
            }
            if (below(x, zero_digits)) {
                n->sign = 0;
                return 0;
            }
        }
        // Intervals never settle a cancellation of far-apart terms (1 +
        // 10^-(10^9) - 1): exact sums of decimals do, where they are cheap.
        int exact = 0;
        if (precision == 8 && exact_sign(plan_of(n), &exact)) {
            n->sign = (signed char)exact;
            return n->sign;
        }
        if ((long long)precision * 9 >= real_digit_limit)
            past_limit(*n, "a decision that needs more than " + std::to_string(real_digit_limit) +
                               " significant digits");
    }
}

} // namespace real_detail
} // namespace spj

#endif
