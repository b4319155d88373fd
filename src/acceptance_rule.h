#ifndef ACCEPTANCE_RULE_H
#define ACCEPTANCE_RULE_H

#include <float.h>

// The rule is defined in the extended format with a 64-bit significand and
// round-to-nearest-even. Only where long double is exactly that format can it
// be computed with long double; elsewhere the build stops rather than judge
// with a different arithmetic.
#if LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384 || LDBL_MIN_EXP != -16381
#error "long double is not the 64-bit-significand extended format; verdicts near the bound would differ"
#endif

// The binary64 value nearest to 1e-6 (bit pattern 0x3EB0C6F7A0B5ED8D), widened
// exactly; not the extended value nearest to 1e-6.
constexpr double tolerance = 0x1.0c6f7a0b5ed8dp-20;

// References of magnitude above this take the relative bound, the rest the
// absolute one.
constexpr double magnitude_threshold = 1.0;

// Accepts x against reference r when |x - r| <= tolerance * max(1, |r|), both
// bounds inclusive. A NaN fails every comparison and so is rejected; an
// infinity gives an infinite distance and is rejected too.
inline bool is_accepted(double x, double r)
{
    long double distance = (long double)x - (long double)r;
    if (distance < 0)
        distance = -distance;
    long double magnitude = r < 0 ? -(long double)r : (long double)r;
    long double bound = magnitude > magnitude_threshold
                            ? magnitude * (long double)tolerance
                            : (long double)tolerance;
    return distance <= bound;
}

#endif
