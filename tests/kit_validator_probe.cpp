// An input validator for the kit's own tests: the first number of the file
// is read inside a try block that catches everything, so that a fault found
// there must still end the validation with its own reason.
#include "spj_checker.h"

void validate(spj::validator &v)
{
    try {
        v.in.read_integer("n", 0, 9);
    } catch (...) {
    }
    v.in.fail("the fault was caught");
}
