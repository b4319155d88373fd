// The strict reader's reads on random files against references written
// apart from the kit: its rules as the page gives them (read_reference.cpp)
// for tokens, lines, sentences and lists, and GMP for integers of any
// length. Each failure prints the file and script to replay it.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "read_reference.h"
#include "validator_runs.h"

namespace {

class Maker {
public:
    explicit Maker(unsigned seed) : random_(seed) {}

    int pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }

    // Bytes from `alphabet`, up to `most` of them.
    std::string bytes(const std::string &alphabet, int most)
    {
        std::string text((size_t)pick(0, most), ' ');
        for (char &c : text)
            c = alphabet[(size_t)pick(0, (int)alphabet.size() - 1)];
        return text;
    }

    // One of `choices`.
    std::string one_of(const std::vector<std::string> &choices)
    {
        return choices[(size_t)pick(0, (int)choices.size() - 1)];
    }

    // n values made by `value`, with separators and an ending that are
    // mostly right.
    template <typename Value>
    std::string list(int n, Value value)
    {
        std::string file;
        for (int i = 0; i < n; i++)
            file += (i == 0 ? "" : pick(0, 5) ? " " : one_of({"", "  ", "\t", "\n"})) + value();
        return file + (pick(0, 2) ? "\n" : one_of({"", " \n", "\r\n", "\n\n", "\nx", " 1\n"}));
    }

private:
    std::mt19937 random_;
};

// The bytes a lowercase token is made of, and those just outside them.
const std::string lowercase = "abcdefghijklmnopqrstuvwxyz", token_bytes = "az`{A \n\r\t";

std::string replay(const std::vector<std::string> &script, const std::string &file)
{
    std::string words;
    for (const std::string &w : script)
        words += " " + testing::PrintToString(w);
    return "replay: the script" + words + " on the file " + testing::PrintToString(file);
}

// Lengths from 0 to 5, some ranges empty.
void pick_lengths(Maker &m, long long *least, long long *most)
{
    *least = m.pick(0, 3);
    *most = m.pick((int)*least - 1, 5);
}

TEST(KitValidatorReference, TokensLinesAndSentences)
{
    Maker m(20260706);
    for (int i = 0, files = random_files(240); i < files; i++) {
        long long least, most;
        pick_lengths(m, &least, &most);
        // Half the files a line of bytes a sentence may hold, so that its
        // spaces decide more often than a byte outside the set.
        std::string file = m.pick(0, 1) ? m.bytes(token_bytes, 7) : m.bytes("az ", 7) + "\n";
        std::string kind = m.one_of({"token", "line", "sentence"});
        std::string place = kind == "token"  ? token_fault(file, least, most, lowercase)
                            : kind == "line" ? line_fault(file, least, most, lowercase)
                                             : sentence_fault(file, least, most, lowercase);
        std::vector<std::string> script = {kind, std::to_string(least), std::to_string(most), "lowercase"};
        expect_fault_place("kit-probe", script, file, place);
        if (HasFailure())
            FAIL() << replay(script, file);
    }
}

TEST(KitValidatorReference, Lists)
{
    Maker m(20260707);
    for (int i = 0, files = random_files(240); i < files; i++) {
        int n = m.pick(0, 3), written = n + m.pick(-1, 1);
        std::vector<std::string> script;
        std::string file, place;
        if (m.pick(0, 1)) {
            long long least, most;
            pick_lengths(m, &least, &most);
            file = m.list(written, [&] { return m.bytes("az`{A\r", 3); });
            place = tokens_fault(file, n, least, most, lowercase);
            script = {"tokens", std::to_string(n), std::to_string(least), std::to_string(most), "lowercase"};
        } else {
            // Both ends of 0 to 5 and one past each, and bytes near a number's.
            file = m.list(written, [&] { return m.one_of({"0", "5", "6", "-1", "3", "01", "-0", "+1", "1\r", ""}); });
            place = integers_fault(file, n, 0, 5);
            script = {"integers", std::to_string(n), "0", "5"};
        }
        expect_fault_place("kit-probe", script, file, place);
        if (HasFailure())
            FAIL() << replay(script, file);
    }
}

// An integer of up to 45 digits, sometimes not in canonical form.
std::string long_integer(Maker &m)
{
    std::string digits = m.bytes("0123456789", 45);
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1 && m.pick(0, 3)))
        digits.insert(0, 1, (char)('1' + m.pick(0, 8)));
    return (m.pick(0, 1) ? "-" : "") + digits;
}

// A bound near `value`, written plain or with an exponent where it ends in
// zeros, as a setter may write it.
std::string bound_near(Maker &m, const mpz_class &value, mpz_class *bound)
{
    mpz_class step = m.pick(0, 3) ? mpz_class(m.pick(0, 1)) : mpz_class(m.one_of({"1000", "100000000000000000000"}));
    *bound = value + (m.pick(0, 1) ? step : mpz_class(-step));
    std::string text = bound->get_str();
    size_t zeros = text.size() - 1 - text.find_last_not_of('0');
    if (*bound != 0 && zeros > 0 && m.pick(0, 1))
        text = text.substr(0, text.size() - zeros) + "e" + std::to_string(zeros);
    return text;
}

bool canonical_integer(const std::string &t)
{
    return t == "0" || (t.size() > 1 && t[0] == '-' && t[1] >= '1' && t[1] <= '9' &&
                        t.find_first_not_of("0123456789", 1) == std::string::npos) ||
           (t[0] >= '1' && t[0] <= '9' && t.find_first_not_of("0123456789") == std::string::npos);
}

TEST(KitValidatorReference, LongIntegersAgainstGmp)
{
    Maker m(20260708);
    int inside = 0, outside = 0, files = random_files(200);
    for (int i = 0; i < files; i++) {
        std::string token = long_integer(m);
        bool canonical = canonical_integer(token);
        mpz_class value(canonical ? token : "0"), least, most;
        std::string least_text = bound_near(m, value, &least), most_text = bound_near(m, value, &most);
        std::string reason;
        if (!canonical)
            reason = "line 1, column 1: b is \"" + token + "\", not an integer in canonical form";
        else if (value < least || value > most)
            reason = "line 1, column 1: b is " + token + ", out of range [" + least.get_str() + ", " + most.get_str() +
                     "]";
        (canonical && reason.empty() ? inside : outside)++;
        std::vector<std::string> script = {"big", least_text, most_text};
        expect_validation("kit-probe", script, token, reason);
        if (HasFailure())
            FAIL() << replay(script, token);
    }
    EXPECT_GT(inside, files * 3 / 20);
    EXPECT_GT(outside, files * 3 / 20);
}

} // namespace
