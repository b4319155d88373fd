// Guess a hidden decimal x, 0 <= x <= 1000: the team asks "? q" and is told
// "<" (x < q), ">" (x > q) or "=", decided exactly on the decimals as
// written; it ends with "! g", right when |g - x| <= 10^-6. At most 100
// queries.
#include "spj_checker.h"

using spj::decimal;

void check(spj::checker &c)
{
    decimal x = c.input.read_decimal("x", decimal(0), decimal(1000));
    for (int queries = 0;;) {
        std::string kind = c.team.read_token("a query or the answer");
        if (kind == "!") {
            decimal g = c.team.read_decimal("the answer");
            if (spj::within_bound(g, x, decimal("1e-6")))
                c.accept(spj::text("the answer ", g, " after ", queries, " queries"));
            c.wrong_answer(spj::text("the answer ", g, " is not within 1e-6 of ", x), "wrong answer");
        }
        if (kind != "?")
            c.presentation_error(spj::text("\"", kind.substr(0, 40), "\" where a query or the answer should be"));
        if (++queries > 100)
            c.wrong_answer("more than 100 queries", "more than 100 queries");
        decimal q = c.team.read_decimal("the query");
        int order = compare(x, q);
        c.send(order < 0 ? "<" : order > 0 ? ">" : "=");
    }
}
