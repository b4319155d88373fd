// A root of a polynomial of degree 7, for the kit's benchmark: the input
// holds the coefficients a0 ... a7, the team prints x, and x is right where
// |a0 + a1 x + ... + a7 x^7| <= 10^-6, decided exactly.
#include "spj_checker.h"

#include <vector>

using spj::real;

void check(spj::checker &c)
{
    std::vector<real> a;
    for (int i = 0; i <= 7; i++)
        a.push_back(c.input.read_decimal(spj::text("a", i)));
    real x = c.team.read_decimal("x");
    c.team.read_end();
    real p = a[7];
    for (int i = 6; i >= 0; i--)
        p = p * x + a[i];
    if (abs(p) <= real("1e-6"))
        c.accept();
    c.wrong_answer(spj::text("P(x) = ", p), "not a root");
}
