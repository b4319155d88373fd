// The input of the circle checker: one line "x y r" and its line end, nothing
// else; single spaces; each a decimal in canonical form with at most 9
// digits after the point; |x|, |y| <= 10^12 and 0 < r <= 10^12, decided on
// the digits.
#include "spj_checker.h"

using spj::decimal;

void validate(spj::validator &v)
{
    decimal limit("1e12");
    v.in.read_decimal("x", -limit, limit, 9);
    v.in.read_space();
    v.in.read_decimal("y", -limit, limit, 9);
    v.in.read_space();
    decimal r = v.in.read_decimal("r", decimal(0), limit, 9);
    if (r.is_zero())
        v.in.fail_at(r, "r is 0, not positive");
    v.in.read_line_end();
    v.in.read_end();
}
