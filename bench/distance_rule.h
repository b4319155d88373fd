// The distance rule in double, shared by bench/distances_binary.cpp and the
// benchmark that makes its data, so that the data it calls accepted is
// accepted by the binary checker too.
#pragma once
#include <math.h>

inline bool distance_accepted(double x1, double y1, double x2, double y2, double d)
{
    double dx = x1 - x2, dy = y1 - y2;
    double r = sqrt(dx * dx + dy * dy);
    return fabs(d - r) <= 1e-6 * fmax(1.0, r);
}
