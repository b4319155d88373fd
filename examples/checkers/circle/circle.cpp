// A point on the circle: the input holds x y r, the team prints px py, and
// any point within 10^-6 * max(1, r^2) of the circle's equation is right,
// decided on the decimals as written, whatever their size.
#include "spj_checker.h"

using spj::real;

void check(spj::checker &c)
{
    real x = c.input.read_decimal("x"), y = c.input.read_decimal("y"), r = c.input.read_decimal("r");
    if (r <= 0)
        c.judge_error(spj::text("the radius ", r, " is not positive"));
    c.answer.read_decimal("the jury's px");
    c.answer.read_decimal("the jury's py");
    real px = c.team.read_decimal("px"), py = c.team.read_decimal("py");
    c.team.read_end();

    real dx = px - x, dy = py - y, r2 = r * r;
    real miss = dx * dx + dy * dy - r2, bound = real("1e-6") * max(real(1), r2);
    if (abs(miss) <= bound)
        c.accept();
    spj::picture p;  // the circle and the team's point, for the jury and the team
    p.circle(x, y, r);
    p.point(px, py);
    p.caption(spj::text("the team's point (", px, ", ", py, ")"));
    c.team_picture(p);
    p.caption(spj::text("dx^2 + dy^2 - r^2 = ", miss, ", beyond ", bound));
    c.jury_picture(p);
    c.wrong_answer(spj::text("(", px, ", ", py, "): dx^2 + dy^2 - r^2 = ", miss, ", beyond ", bound),
                   "the point is not on the circle");
}
