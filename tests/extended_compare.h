#ifndef EXTENDED_COMPARE_H
#define EXTENDED_COMPARE_H

#include <string>

// Whether long double is the x87 extended format, so that the hardware can
// serve as the reference for the integer implementation.
bool hardware_extended_available();

// Computes, for the operands x and r, the distance |x - r|, the bound
// tolerance * max(1, |r|), the product |x| * |r| and the decision, once with
// the integer implementation and once with x87 long double. Returns "" when
// all agree to the bit, else both operands and results in hex.
std::string compare_with_hardware(double x, double r);

#endif
