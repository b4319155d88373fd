#ifndef ROUTE_REFERENCE_H
#define ROUTE_REFERENCE_H

#include <string>

// The input format of the route example, as its README gives it, checked
// line by line apart from the kit: "" for a valid file, else the place of
// its first fault, "line L, column C", where the strict reading stops (a
// value's first byte, a byte outside a name's letters, or the byte where a
// space or line end should be).
std::string route_fault(const std::string &file);

#endif
