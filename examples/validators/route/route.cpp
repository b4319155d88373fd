// The input of a route through n cities: a line with n (1 <= n <= 100000);
// n lines "name x y", a name of 1 to 10 lowercase letters, each name once,
// and x and y decimals in canonical form with at most 6 digits after the
// point, |x|, |y| <= 10^9; a line CIRCULAR or OPEN; then the end of the file.
// Run with --constraints_file PATH (as BAPCtools' bt constraints runs it),
// it writes there the bounds the file reaches.
#include <map>
#include <string>

#include "spj_checker.h"

using spj::decimal;

void validate(spj::validator &v)
{
    long long n = v.in.read_integer("n", 1, 100000);
    v.in.read_line_end();
    decimal limit("1e9");
    std::map<std::string, long long> line_of;  // each name's line
    for (long long i = 0; i < n; i++) {
        spj::place at = v.in.here();
        std::string name = v.in.read_token("name", 1, 10, spj::chars::lowercase);
        if (!line_of.emplace(name, at.line).second)
            v.in.fail_at(at, "the name " + name + " is on line " + std::to_string(line_of[name]) + " too");
        v.in.read_space();
        v.in.read_decimal("x", -limit, limit, 6);
        v.in.read_space();
        v.in.read_decimal("y", -limit, limit, 6);
        v.in.read_line_end();
    }
    v.in.read_choice("kind", {"CIRCULAR", "OPEN"});
    v.in.read_line_end();
    v.in.read_end();
}
