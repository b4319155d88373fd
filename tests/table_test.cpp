/*
 * Checks the reference_answers table bit for bit, so a difference in the last place of a double
 * fails. The table is compared with the values parsed from the written numerals, with five fixed
 * patterns, and with its own text at twelve places. The last test checks the range and which
 * positions hold values up to 1.
 */
#include "oracle.h"
#include "reference_values.h"
#include "reference_answers.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

static uint64_t bits(double value)
{
    uint64_t pattern;
    // Copying the bytes avoids the undefined behaviour of a pointer cast; comparing patterns also
    // tells 0.0 from -0.0.
    memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

TEST(ReferenceTable, HoldsExactlyTheWrittenValues)
{
    // ASSERT ends the test on a size mismatch, before the loop indexes by answer_count.
    ASSERT_EQ(reference_numerals().size(), (size_t)answer_count);
    for (int i = 0; i < answer_count; i++)
        EXPECT_EQ(bits(reference_answers[i]), bits(reference_values()[(size_t)i]))
            << "position " << i << ": table " << hex(reference_answers[i]) << ", written \""
            << reference_numerals()[(size_t)i] << "\" is " << hex(reference_values()[(size_t)i]);
}

TEST(ReferenceTable, KnownBitPatterns)
{
    struct Case {
        int position;
        uint64_t pattern;
        const char *why;
    };
    const Case cases[] = {
        {0, 0x3FE6A09E667F4BB8, "first entry, absolute bound"},
        {1, 0x3FF0000000000000, "exactly 1: the largest magnitude with the absolute bound"},
        {2, 0x3DF853A244A17DAC, "the smallest entry"},
        {3, 0x41E512CBEE3D5E50, "the largest entry"},
        {199, 0x40ED02CCB492321F, "last entry"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bits(reference_answers[c.position]), c.pattern) << c.why;
}

TEST(ReferenceTable, EveryValueIsNearestToATwelvePlaceDecimal)
{
    for (int i = 0; i < answer_count; i++) {
        char twelve_places[64];
        // Position 2, about 3.54e-10, prints as 0.000000000354, so just three significant digits
        // must restore its bits.
        snprintf(twelve_places, sizeof twelve_places, "%.12f", reference_answers[i]);
        EXPECT_EQ(bits(oracle_binary64(twelve_places)), bits(reference_answers[i]))
            << "position " << i << " is not the value of " << twelve_places;
    }
}

TEST(ReferenceTable, OnlyTheFirstThreeTakeTheAbsoluteBound)
{
    for (int i = 0; i < answer_count; i++) {
        EXPECT_TRUE(isfinite(reference_answers[i]) && reference_answers[i] > 0) << "position " << i;
        // Comparing two truth values tests both directions: positions 0 to 2 are at most 1.0,
        // later ones above it.
        EXPECT_EQ(reference_answers[i] <= 1.0, i <= 2) << "position " << i;
        EXPECT_GE(reference_answers[i], reference_answers[2]) << "position " << i;
        EXPECT_LE(reference_answers[i], reference_answers[3]) << "position " << i;
    }
}
