#ifndef ACCEPTANCE_RULE_H
#define ACCEPTANCE_RULE_H

// The rule is defined in the extended format with a 64-bit significand and
// round-to-nearest-even. Where long double is exactly that format and the x87
// unit rounds to its full 64 bits the hardware computes it; everywhere else
// (binary64 or binary128 long double, and Windows, whose C runtimes may set
// the x87 unit to round to 53 bits), and when SPJ_SOFTWARE_EXTENDED is
// defined, the integer implementation does, with the very same results.
//
// The format is taken from the compiler's own macros where it has them: a C
// library's <float.h> (musl's, for one) may describe the default long double
// whatever -mlong-double-64 says.
#if defined(__LDBL_MANT_DIG__) && defined(__LDBL_MAX_EXP__) && defined(__LDBL_MIN_EXP__)
#define SPJ_LDBL_IS_X87 (__LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384 && __LDBL_MIN_EXP__ == -16381)
#else
#include <float.h>
#define SPJ_LDBL_IS_X87 (LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381)
#endif

#include "rule/extended.h"

// Linux starts every process with the x87 unit rounding to 64 bits.
#if SPJ_LDBL_IS_X87 && defined(__linux__) && !defined(SPJ_SOFTWARE_EXTENDED)
#define SPJ_HARDWARE_EXTENDED 1
// The compiler's arithmetic must agree: 1 + 2^-63 is representable, and
// 1 + 2^-64 is a tie that rounds to even, back to 1.
static_assert(1.0L + 0x1p-63L != 1.0L && 1.0L + 0x1p-64L == 1.0L,
              "long double does not round to a 64-bit significand");
#endif

// The binary64 value nearest to 1e-6 (bit pattern 0x3EB0C6F7A0B5ED8D), widened
// exactly; not the extended value nearest to 1e-6.
constexpr double tolerance = 0x1.0c6f7a0b5ed8dp-20;

// References of magnitude above this take the relative bound, the rest the
// absolute one.
constexpr double magnitude_threshold = 1.0;

// The two sides of the rule's comparison, for reports: the distance and the
// bound exactly as compared (the integer implementation gives the hardware's
// values to the bit), and which bound applies.
struct rule_terms {
    extended distance;
    extended bound;
    bool relative;
};

inline rule_terms terms_of(double x, double r)
{
    double magnitude = r < 0 ? -r : r;
    rule_terms terms;
    terms.relative = magnitude > magnitude_threshold;
    terms.distance = extended_distance(x, r);
    terms.bound = terms.relative ? extended_product(magnitude, tolerance) : extended_from(tolerance);
    return terms;
}

// The rule, as the programs' --help says it.
#define SPJ_RULE_HELP                                                                    \
    "Its 200 reference answers are built in; each value is accepted within 1e-6,\n"     \
    "absolute for references of magnitude at most 1 and relative above, decided in\n"   \
    "the 64-bit-significand extended format.\n"

// How this build computes the rule, for --version.
inline const char *rule_arithmetic()
{
#ifdef SPJ_HARDWARE_EXTENDED
    return "the tolerance rule in the x87 80-bit extended format (the hardware's long double)";
#else
    return "the tolerance rule in the 64-bit-significand extended format, in integer arithmetic";
#endif
}

// Accepts x against r when |x - r| <= tolerance * max(1, |r|), both bounds
// inclusive. A NaN fails every comparison and so is rejected; an infinite x
// is infinitely far from any finite r and is rejected too.
inline bool is_accepted(double x, double r)
{
#ifdef SPJ_HARDWARE_EXTENDED
    long double magnitude = r < 0 ? -(long double)r : (long double)r;
    long double distance = (long double)x - (long double)r;
    if (distance < 0)
        distance = -distance;
    long double bound =
        magnitude > magnitude_threshold ? magnitude * (long double)tolerance : (long double)tolerance;
    return distance <= bound;
#else
    rule_terms terms = terms_of(x, r);
    return extended_less_or_equal(terms.distance, terms.bound);
#endif
}

#endif
