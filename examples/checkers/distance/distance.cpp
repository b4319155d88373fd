// The distance between two points: the input holds x1 y1 x2 y2, the team
// prints one decimal d, and d is right within 10^-6 * max(1, r) of the exact
// distance r = sqrt((x1 - x2)^2 + (y1 - y2)^2), decided on the decimals as
// written: the square root is never rounded.
#include "spj_checker.h"

using spj::real;

void check(spj::checker &c)
{
    real x1 = c.input.read_decimal("x1"), y1 = c.input.read_decimal("y1");
    real x2 = c.input.read_decimal("x2"), y2 = c.input.read_decimal("y2");
    c.answer.read_decimal("the jury's distance");
    real d = c.team.read_decimal("d");
    c.team.read_end();

    real dx = x1 - x2, dy = y1 - y2;
    real r = sqrt(dx * dx + dy * dy);
    real bound = real("1e-6") * max(real(1), r);
    if (abs(d - r) <= bound)
        c.accept();
    // The segment, and the team's length as a circle around its first end.
    spj::picture p;
    p.segment(x1, y1, x2, y2);
    p.circle(x1, y1, d, spj::ink::team);
    p.caption(spj::text("the team's d = ", d));
    c.team_picture(p);
    p.caption(spj::text("the distance ", r, ", off by ", abs(d - r), ", beyond ", bound));
    c.jury_picture(p);
    c.wrong_answer(spj::text("d = ", d, ", the distance is ", r, ": off by ", abs(d - r), ", beyond ", bound),
                   "the distance is wrong");
}
