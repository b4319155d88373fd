// n distances, for the kit's benchmark: the input holds n, then n lines
// x1 y1 x2 y2; the team prints n distances, each right within
// 10^-6 * max(1, r) of the exact r = sqrt((x1 - x2)^2 + (y1 - y2)^2), checked
// one by one as examples/checkers/distance does.
#include "spj_checker.h"

using spj::real;

void check(spj::checker &c)
{
    long long n = c.input.read_integer("n", 1, 1000000);
    const real tolerance("1e-6"), one(1);
    for (long long i = 0; i < n; i++) {
        real x1 = c.input.read_decimal("x1"), y1 = c.input.read_decimal("y1");
        real x2 = c.input.read_decimal("x2"), y2 = c.input.read_decimal("y2");
        real d = c.team.read_decimal("a distance");
        real dx = x1 - x2, dy = y1 - y2;
        real r = sqrt(dx * dx + dy * dy);
        if (!(abs(d - r) <= tolerance * max(one, r)))
            c.wrong_answer(spj::text("distance ", i + 1, ": d = ", d, ", the distance is ", r),
                           "a distance is wrong");
    }
    c.team.read_end();
    c.accept(spj::text(n, " distances"));
}
