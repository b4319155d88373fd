// Two passes. The input holds x, 0 <= x <= 1000 with at most 9 places; in
// the first pass the team prints one decimal e, 0 <= e <= 1, and the next
// pass's input is e alone, written exactly; in the second the team prints
// x back, right within 10^-6, decided on the decimals as written.
#include "spj_checker.h"

using spj::decimal;

void check(spj::checker &c)
{
    if (c.pass == 1) {
        decimal x = c.input.read_decimal("x");
        if (x < decimal(0) || x > decimal(1000) || x.exponent() < -9)
            c.judge_error(spj::text("x = ", x, " is not from 0 to 1000 with at most 9 places"));
        decimal e = c.team.read_decimal("e");
        c.team.read_end();
        if (e < decimal(0) || e > decimal(1))
            c.wrong_answer(spj::text("pass 1: e = ", e, " is not from 0 to 1"), "e is not from 0 to 1");
        c.keep("x.txt", x.str());
        c.next_pass(e.str() + "\n", spj::text("pass 1: x = ", x, " is given as e = ", e));
    }
    decimal x(c.kept("x.txt"));
    decimal t = c.team.read_decimal("x");
    c.team.read_end();
    if (spj::within_bound(t, x, decimal("1e-6")))
        c.accept(spj::text("pass 2: ", t, " is x = ", x, " within 1e-6"));
    c.wrong_answer(spj::text("pass 2: ", t, " is not x = ", x, " within 1e-6"), "the x printed back is wrong");
}
