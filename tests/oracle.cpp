#include "oracle.h"

#include <gtest/gtest.h>
#include <math.h>
#include <mpfr.h>

// Extended format: 64-bit significand. Its exponent range needs no emulation
// here: the difference of two binary64 values and the product of a binary64
// value with the tolerance are never outside the extended normal range, so
// MPFR's wider range rounds them identically.
static const mpfr_prec_t extended_precision = 64;

double oracle_binary64(const std::string &numeral)
{
    // Emulate binary64 exactly, subnormals included: 53 bits, exponents of
    // MPFR's [0.5, 1) convention from -1073 to 1024.
    mpfr_exp_t saved_emin = mpfr_get_emin(), saved_emax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t value;
    mpfr_init2(value, 53);
    char *end = nullptr;
    int rounding = mpfr_strtofr(value, numeral.c_str(), &end, 0, MPFR_RNDN);
    rounding = mpfr_check_range(value, rounding, MPFR_RNDN);
    mpfr_subnormalize(value, rounding, MPFR_RNDN);
    double result = mpfr_get_d(value, MPFR_RNDN);
    bool complete = end && *end == '\0' && end != numeral.c_str();
    mpfr_clear(value);
    mpfr_set_emin(saved_emin);
    mpfr_set_emax(saved_emax);
    if (!complete)
        ADD_FAILURE() << "the oracle cannot read \"" << numeral << "\" as one numeral";
    return result;
}

bool oracle_reads(const std::string &text)
{
    mpfr_t value;
    mpfr_init2(value, 53);
    char *end = nullptr;
    mpfr_strtofr(value, text.c_str(), &end, 0, MPFR_RNDN);
    mpfr_clear(value);
    return end && *end == '\0' && end != text.c_str();
}

double oracle_tolerance()
{
    static const double tolerance = oracle_binary64("1e-6");
    return tolerance;
}

bool oracle_accepts(double x, double r)
{
    mpfr_t distance, magnitude, bound;
    mpfr_inits2(extended_precision, distance, magnitude, bound, (mpfr_ptr)0);
    mpfr_set_d(distance, x, MPFR_RNDN);  // exact: 53 bits fit in 64
    mpfr_sub_d(distance, distance, r, MPFR_RNDN);
    mpfr_abs(distance, distance, MPFR_RNDN);
    mpfr_set_d(magnitude, r, MPFR_RNDN);
    mpfr_abs(magnitude, magnitude, MPFR_RNDN);
    if (mpfr_cmp_ui(magnitude, 1) > 0)
        mpfr_mul_d(bound, magnitude, oracle_tolerance(), MPFR_RNDN);
    else
        mpfr_set_d(bound, oracle_tolerance(), MPFR_RNDN);
    bool accepted = mpfr_lessequal_p(distance, bound) != 0;  // false for NaN
    mpfr_clears(distance, magnitude, bound, (mpfr_ptr)0);
    return accepted;
}

double neighbour(double x, int direction)
{
    return nextafter(x, direction > 0 ? INFINITY : -INFINITY);
}

double oracle_farthest_accepted(double r, int direction)
{
    // Start at r +- tolerance * max(1, |r|) computed without rounding, then walk
    // binary64 neighbours to the exact edge of the accepted set.
    mpfr_t edge;
    mpfr_init2(edge, 256);
    mpfr_set_d(edge, fabs(r) > 1 ? fabs(r) : 1.0, MPFR_RNDN);
    mpfr_mul_d(edge, edge, oracle_tolerance(), MPFR_RNDN);
    if (direction < 0)
        mpfr_neg(edge, edge, MPFR_RNDN);
    mpfr_add_d(edge, edge, r, MPFR_RNDN);
    double x = mpfr_get_d(edge, MPFR_RNDN);
    mpfr_clear(edge);

    for (int steps = 0; steps < 64 && oracle_accepts(neighbour(x, direction), r); steps++)
        x = neighbour(x, direction);
    for (int steps = 0; steps < 64 && !oracle_accepts(x, r); steps++)
        x = neighbour(x, -direction);
    EXPECT_TRUE(oracle_accepts(x, r) && !oracle_accepts(neighbour(x, direction), r))
        << "no edge found near " << x << " for reference " << r;
    return x;
}

std::string oracle_verdict(const std::vector<std::string> &tokens,
                           const std::vector<double> &references)
{
    size_t position = 0;
    while (position < references.size() && position < tokens.size() &&
           oracle_accepts(oracle_binary64(tokens[position]), references[position]))
        position++;
    return position == references.size() ? "AC" : "WA";
}
