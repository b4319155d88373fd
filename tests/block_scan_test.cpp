// The compare engine's block scan against the byte-at-a-time reading it
// stands in for: the masks of every 64-byte block and window, at every
// offset, of random and hostile bytes (NUL, bytes past ASCII, CR LF, runs of
// white space); the differences of two byte strings; the numerals read from
// the masks against the numeral reader; and the quick decisions against the
// exact-rational oracle. Random inputs use fixed seeds, and a failure names
// the bytes.
#include "compare/block_scan.h"
#include "compare/numeral.h"
#include "compare/quick_decision.h"
#include "compare/quick_numeral.h"
#include "compare/tolerance.h"
#include "compare_oracle.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string shown(const unsigned char *p, size_t n)
{
    std::string text;
    char hex[8];
    for (size_t i = 0; i < n; i++) {
        snprintf(hex, sizeof hex, "%02x ", p[i]);
        text += hex;
    }
    return text;
}

// Buffers of 1024 bytes: random bytes, and bytes drawn from what numerals,
// white space and hostile output are made of.
std::vector<std::vector<unsigned char>> test_buffers()
{
    std::mt19937_64 random(91);
    std::vector<std::vector<unsigned char>> buffers;
    const std::string alphabets[] = {
        std::string("0123456789 \n\r\t\v\f.eE+-", 22),
        std::string("09/:\0\x80\xff \r\n..ee--++\x08\x0e\x1f", 22),
        std::string("0123456789.0123456789 ", 22),
    };
    for (int b = 0; b < 12; b++) {
        std::vector<unsigned char> buffer(1024);
        for (size_t i = 0; i < buffer.size(); i++)
            buffer[i] = b < 3 ? (unsigned char)random() : (unsigned char)alphabets[b % 3][random() % 22];
        buffers.push_back(buffer);
    }
    std::vector<unsigned char> every(1024);
    for (size_t i = 0; i < every.size(); i++)
        every[i] = (unsigned char)(i * 7);
    buffers.push_back(every);
    return buffers;
}

TEST(BlockScan, ClassifiesAsTheByteScanAtEveryOffset)
{
    for (const std::vector<unsigned char> &buffer : test_buffers())
        for (size_t at = 0; at + 64 <= buffer.size(); at++) {
            block_masks vector = classify_block(buffer.data() + at), bytes = classify_bytes(buffer.data() + at);
            ASSERT_EQ(vector.space, bytes.space) << "white space at offset " << at << ": " << shown(&buffer[at], 64);
            ASSERT_EQ(vector.digit, bytes.digit) << "digits at offset " << at << ": " << shown(&buffer[at], 64);
        }
}

// A window started anywhere and moved on byte by byte holds the masks of
// the 64 bytes at each position while the bytes it needs are there, and
// says so where they are not.
TEST(BlockScan, WindowsAtEveryPosition)
{
    for (const std::vector<unsigned char> &buffer : test_buffers())
        for (size_t start : {0, 1, 63, 64, 65, 127, 300}) {
            for (size_t size : {buffer.size(), buffer.size() - 1, buffer.size() - 77, (size_t)200}) {
                const unsigned char *begin = buffer.data(), *end = begin + size;
                block_window w;
                bool started = window_start(&w, begin, begin + start, end);
                size_t base = start & ~(size_t)63;
                ASSERT_EQ(started, base + 128 + block_window_margin <= size) << start << " in " << size;
                if (!started)
                    continue;
                for (size_t at = start; at < size; at++) {
                    block_masks m;
                    bool there = window_at(&w, begin + at, &m);
                    size_t needed = (at & ~(size_t)63) + 128 + block_window_margin;
                    ASSERT_EQ(there, needed <= size) << "position " << at << " of " << size;
                    if (!there)
                        break;
                    block_masks bytes = classify_bytes(begin + at);
                    ASSERT_EQ(m.space, bytes.space) << "position " << at << " from " << start;
                    ASSERT_EQ(m.digit, bytes.digit) << "position " << at << " from " << start;
                }
            }
        }
}

TEST(BlockScan, DifferencesAndCaseAsByteByByte)
{
    std::mt19937_64 random(17);
    for (int round = 0; round < 20000; round++) {
        unsigned char a[128], t[128];
        const char letters[] = "aAzZ@[`{09\x80\xff";
        for (int i = 0; i < 128; i++) {
            a[i] = (unsigned char)letters[random() % 13];
            t[i] = random() % 3 ? a[i] : (unsigned char)letters[random() % 13];
        }
        int length = (int)(random() % 64);
        uint64_t expected = 0;
        bool same = true, folded = true;
        for (int i = 0; i < length; i++) {
            expected |= (uint64_t)(a[i] != t[i]) << i;
            same = same && a[i] == t[i];
            folded = folded && fold_byte(a[i]) == fold_byte(t[i]);
        }
        ASSERT_EQ(byte_differences(a, t, length), expected) << shown(a, (size_t)length) << "/ " << shown(t, (size_t)length);
        ASSERT_EQ(same_short_bytes(a, t, length, true), same) << shown(a, (size_t)length);
        ASSERT_EQ(same_short_bytes(a, t, length, false), folded) << shown(a, (size_t)length) << "/ " << shown(t, (size_t)length);
    }
}

// A random token of the float grammar, or near it.
std::string random_token(std::mt19937_64 &random)
{
    const std::string pieces[] = {"", "+", "-", "0", "00", "1", "9", "123456789", "0000000000", ".", "e", "E",
                                  "e+", "e-", "E-", "7", "1234567890123456789", "x", "..", "5e", std::string(1, '\0')};
    std::string token;
    for (size_t i = 0, count = 1 + random() % 6; i < count; i++)
        token += pieces[random() % 21];
    if (token.empty() || token.size() > 60)
        token = "1";
    return token;
}

// The value of a numeral as the reader leaves it, without trailing zeros.
struct plain_value {
    bool zero, negative;
    uint64_t digits;
    long long last;
    bool operator==(const plain_value &o) const
    {
        return zero == o.zero && (zero || (negative == o.negative && digits == o.digits && last == o.last));
    }
};

plain_value plain_of(uint64_t value, long long last, bool negative)
{
    if (value == 0)
        return {true, false, 0, 0};
    while (value % 10 == 0) {
        value /= 10;
        last++;
    }
    return {false, negative, value, last};
}

// The usual form, by the grammar's parts: at most 19 digits before the
// exponent and at most 9 in it.
bool usual_form(const std::string &token)
{
    if (!grammar_float(token))
        return false;
    size_t mark = token.find_first_of("eE");
    std::string significand = token.substr(0, mark), exponent = mark == std::string::npos ? "" : token.substr(mark + 1);
    size_t digits = 0, exponent_digits = 0;
    for (char c : significand)
        digits += c >= '0' && c <= '9';
    for (char c : exponent)
        exponent_digits += c >= '0' && c <= '9';
    return digits <= 19 && exponent_digits <= 9;
}

TEST(BlockScan, NumeralsFromMasksAsTheReaderReadsThem)
{
    std::mt19937_64 random(23);
    static uint8_t digits[numeral_digits], exponent_text[numeral_digits];
    for (int round = 0; round < 20000; round++) {
        std::string token = random_token(random);
        for (size_t offset = round % 64; offset < 64; offset += 21) {
            std::vector<unsigned char> buffer(256, ' ');
            for (size_t i = 0; i < token.size(); i++)
                buffer[offset + i] = (unsigned char)token[i];
            const unsigned char *p = buffer.data() + offset;
            block_masks m = classify_bytes(p);
            int length = (int)token.size();
            bool spaced = m.space && lowest_bit(m.space) == length;
            if (!spaced)
                continue;  // a white-space byte in it: not one token
            quick_numeral q = {0, 0, false};
            bool quick = quick_numeral_of(p, length, m.digit, &q);
            numeral n;
            numeral_start_reading(&n, digits, exponent_of_answer, exponent_text);
            bool read = numeral_read_whole(&n, p, length);
            ASSERT_EQ(quick, usual_form(token)) << "\"" << token << "\" at offset " << offset;
            if (!quick)
                continue;
            ASSERT_TRUE(read) << "\"" << token << "\" read from its masks, not by the reader";
            ASSERT_TRUE(n.small) << token;
            ASSERT_TRUE(plain_of(q.value, q.last, q.negative) == plain_of(n.small_digits, n.small_last, n.negative))
                << "\"" << token << "\": " << q.value << "e" << q.last << " against " << n.small_digits << "e"
                << n.small_last;
        }
    }
}

// The quick decisions against the oracle: pairs of the usual form near the
// bounds, each decided one way or left to the exact engine (-1).
TEST(BlockScan, QuickDecisionsAreTheOracles)
{
    std::mt19937_64 random(29);
    static uint8_t digits[2][numeral_digits], exponent_text[2][numeral_digits];
    struct Setting {
        std::string absolute, relative;
    };
    const Setting settings[] = {{"1e-6", "1e-6"}, {"0.5e-3", ""}, {"", "1e-9"}, {"0", ""}, {"", "0"}, {"25", "0.125"}};
    long decided = 0, by_leading_digits = 0;
    for (const Setting &setting : settings) {
        tolerances t = {};
        t.absolute_set = !setting.absolute.empty();
        t.relative_set = !setting.relative.empty();
        if (t.absolute_set) {
            numeral_start_reading(&t.absolute, digits[0], exponent_of_absolute, exponent_text[0]);
            ASSERT_TRUE(numeral_read_whole(&t.absolute, (const unsigned char *)setting.absolute.data(),
                                           (long long)setting.absolute.size()));
        }
        if (t.relative_set) {
            numeral_start_reading(&t.relative, digits[1], exponent_of_relative, exponent_text[1]);
            ASSERT_TRUE(numeral_read_whole(&t.relative, (const unsigned char *)setting.relative.data(),
                                           (long long)setting.relative.size()));
        }
        quick_bounds q = quick_bounds_of(&t);
        ASSERT_TRUE(q.usable);
        for (int round = 0; round < 4000; round++) {
            char text[64];
            int precision = 1 + (int)(random() % 15);
            double value = exp10(-5 + (double)(random() % 15000) / 1000.0) * (random() % 4 ? 1 : -1);
            snprintf(text, sizeof text, random() % 2 ? "%.*g" : "%.*e", precision, value);
            std::string answer = text, team = answer;
            int change = (int)(random() % 3);
            if (change == 0) {
                size_t at = random() % team.size();
                if (team[at] >= '0' && team[at] <= '9')
                    team[at] = (char)('0' + random() % 10);
                // An exponent's last digit too, now and then: the same
                // shape, another magnitude.
                size_t mark = team.find('e');
                if (mark != std::string::npos && random() % 2)
                    team.back() = (char)('0' + (team.back() - '0' + 1) % 10);
            } else {
                double scale = 1 + ((double)(random() % 4001) - 2000) * exp10(-(double)(random() % 12));
                snprintf(text, sizeof text, change == 1 ? "%.*g" : "%.*e", precision + (int)(random() % 3) - 1,
                         value * scale);
                team = text;
            }
            std::vector<unsigned char> a(128, ' '), s(128, ' ');
            memcpy(a.data(), answer.data(), answer.size());
            memcpy(s.data(), team.data(), team.size());
            block_masks am = classify_bytes(a.data()), sm = classify_bytes(s.data());
            quick_shape shape;
            quick_numeral av = {0, 0, false}, sv = {0, 0, false};
            if (!quick_shape_of(a.data(), (int)answer.size(), am.digit, &shape) ||
                !quick_numeral_of(s.data(), (int)team.size(), sm.digit, &sv))
                continue;
            av = quick_value_of(a.data(), &shape);
            bool within = oracle_within(team, answer, setting.absolute, setting.relative);
            int quick = quick_accepts(&q, &sv, &av);
            if (quick >= 0) {
                decided++;
                ASSERT_EQ(quick, within ? 1 : 0) << team << " against " << answer << " under " << setting.absolute
                                                 << " / " << setting.relative;
            }
            uint64_t differ = byte_differences(a.data(), s.data(), (int)answer.size());
            uint64_t token = (1ULL << answer.size()) - 1;
            if (answer.size() == team.size() && differ && !((am.digit ^ sm.digit) & token) &&
                !(differ & shape.other) && !(differ >> shape.mark) &&
                within_by_leading_digits(&q, a.data(), &shape, differ)) {
                by_leading_digits++;
                ASSERT_TRUE(within) << team << " against " << answer << " accepted on its leading digits under "
                                    << setting.absolute << " / " << setting.relative;
            }
        }
    }
    EXPECT_GT(decided, 15000) << "too few pairs decided quickly to test";
    EXPECT_GT(by_leading_digits, 1000) << "too few pairs decided on their leading digits to test";
}

} // namespace
