// An input validator for the kit's own tests: its arguments are a script of
// the strict reader's calls, made one after another on the file:
//   integer LEAST MOST    space    line-end    end
//   show      the file is invalid here, its reason the values read so far
//   caught    an integer from 0 to 9 read inside a try block that catches
//             everything, then a fault of its own: a fault found in the
//             file must still end the validation with its own reason
// What the script leaves unread the run itself checks to be the end.
#include <stdlib.h>

#include <string>

#include "spj_checker.h"

namespace {

// The script's next word, or "" past its end.
std::string next_word(const spj::validator &v, size_t *at)
{
    return *at < v.arguments.size() ? v.arguments[(*at)++] : std::string();
}

long long next_number(const spj::validator &v, size_t *at)
{
    return strtoll(next_word(v, at).c_str(), nullptr, 10);
}

void read_caught(spj::validator &v)
{
    try {
        v.in.read_integer("n", 0, 9);
    } catch (...) {
    }
    v.in.fail("the fault was caught");
}

} // namespace

void validate(spj::validator &v)
{
    std::string shown;
    for (size_t at = 0; at < v.arguments.size();) {
        std::string command = next_word(v, &at);
        if (command == "integer") {
            long long least = next_number(v, &at), most = next_number(v, &at);
            shown += " " + std::to_string(v.in.read_integer("n", least, most));
        } else if (command == "space") {
            v.in.read_space();
        } else if (command == "line-end") {
            v.in.read_line_end();
        } else if (command == "end") {
            v.in.read_end();
        } else if (command == "show") {
            v.in.fail("read" + shown);
        } else if (command == "caught") {
            read_caught(v);
        } else {
            v.in.fail("unknown command " + command);
        }
    }
}
