#include "checker_process.h"
#include "oracle.h"
#include "reference_values.h"

#include <gtest/gtest.h>
#include <math.h>

#include <string>

namespace {

CheckerResult run_with(size_t position, const std::string &numeral)
{
    return run_checker(join(references_with(position, numeral)));
}

} // namespace

// For every position and both sides of its reference: the binary64 value
// farthest from it that the oracle accepts must get "AC", and the next one
// beyond it "WA".
TEST(Bound, EdgeOfEveryPositionOnBothSides)
{
    const std::vector<double> &references = reference_values();
    for (size_t position = 0; position < references.size(); position++) {
        double r = references[position];
        for (int direction : {-1, +1}) {
            double inside = oracle_farthest_accepted(r, direction);
            double outside = neighbour(inside, direction);
            EXPECT_TRUE(gives(run_with(position, decimal17(inside)), "AC"))
                << "position " << position << ", reference " << hex(r) << ": " << hex(inside)
                << " is accepted by the oracle";
            EXPECT_TRUE(gives(run_with(position, decimal17(outside)), "WA"))
                << "position " << position << ", reference " << hex(r) << ": " << hex(outside)
                << " is rejected by the oracle";
        }
    }
}

// Decimal numerals close to the bound, with the verdict they are meant to
// get; the oracle must agree with that verdict and the checker with the oracle.
TEST(Bound, DecimalNumeralsNearTheBound)
{
    struct Case {
        size_t position;
        const char *numeral;
        const char *verdict;
        const char *why;
    };
    const Case cases[] = {
        {0, "0.707107281187", "AC", "reference + 5e-7"},
        {0, "0.707106281187", "AC", "reference - 5e-7"},
        {0, "7.07106781187e-1", "AC", "the reference in exponent form"},
        {0, "0.707108781187", "WA", "reference + 2e-6"},
        {0, "0.707104781187", "WA", "reference - 2e-6"},
        {0, "-0.707106781187", "WA", "the sign changed"},
        {1, "1", "AC", "exactly the reference"},
        {1, "1.000001", "AC", "its binary64 value lies just inside 1 + tolerance"},
        {1, "0.999999", "WA", "its binary64 value lies just outside 1 - tolerance"},
        {2, "0", "AC", "within the absolute bound of 3.54e-10"},
        {2, "-9e-7", "AC", "within the absolute bound below zero"},
        {2, "1.1e-6", "WA", "outside the absolute bound"},
        {3, "2828429921.9177628", "AC", "reference + 2800, the bound is about 2828.4"},
        {3, "2828424321.9177628", "AC", "reference - 2800"},
        {3, "2828430021.9177628", "WA", "reference + 2900"},
        {3, "2828424221.9177628", "WA", "reference - 2900"},
    };
    for (const Case &c : cases) {
        double r = reference_values()[c.position];
        EXPECT_EQ(oracle_accepts(oracle_binary64(c.numeral), r) ? "AC" : "WA", std::string(c.verdict))
            << "oracle, " << c.numeral << ": " << c.why;
        EXPECT_TRUE(gives(run_with(c.position, c.numeral), c.verdict))
            << c.numeral << " at position " << c.position << " (" << hex(oracle_binary64(c.numeral))
            << "): " << c.why;
    }
}
