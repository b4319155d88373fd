#ifndef SPJ_KIT_STRICT_READER_H
#define SPJ_KIT_STRICT_READER_H

#include <stdexcept>
#include <string>
#include <vector>

#include "spj/kit/bounds.h"
#include "spj/kit/charsets.h"
#include "spj/kit/decimal.h"
#include "spj/kit/strict_scanner.h"

// The strict reading of a jury's file for an input validator: every byte as
// the format gives it (single spaces, line ends of one \n, nothing after the
// last), numbers in one canonical form, ranges decided on the digits, and
// tokens and lines of the bytes and lengths the format allows.

namespace spj {

// A bound of an integer range, exactly: a number, or the text of one of any
// length ("1e30", "-1000000000000000000000"). A text that is no integer is a
// fault of the validator.
class integer_bound {
public:
    integer_bound(int value) : value_(value) {}
    integer_bound(long value) : value_(value) {}
    integer_bound(long long value) : value_(value) {}
    integer_bound(unsigned value) : value_(decimal(std::to_string(value))) {}
    integer_bound(unsigned long value) : value_(decimal(std::to_string(value))) {}
    integer_bound(unsigned long long value) : value_(decimal(std::to_string(value))) {}
    integer_bound(const char *text) : integer_bound(std::string(text)) {}
    integer_bound(const std::string &text) : value_(integral(decimal(text), text)) {}
    integer_bound(const decimal &value) : value_(integral(value, value.str())) {}

    const decimal &value() const { return value_; }

private:
    decimal value_;

    static decimal integral(const decimal &value, const std::string &text)
    {
        if (value.exponent() < 0)
            throw std::invalid_argument("the bound " + text + " of an integer range is not an integer");
        return value;
    }
};

class strict_reader : public strict_scanner {
public:
    using strict_scanner::strict_scanner;

    // An integer: "0", or an optional "-" and digits without a leading zero,
    // never "-0", from least to most.
    long long read_integer(const std::string &what, long long least, long long most)
    {
        return integer_value(what, what, "a number", least, most);
    }

    // A decimal in canonical form: an optional "-", the integer part without
    // a leading zero (a lone "0" where it is zero), then a point and 1 to
    // `most_after_point` digits if it has one; no "+", no exponent, no "-"
    // on a value equal to zero. Its range is decided on the digits.
    decimal read_decimal(const std::string &what, const decimal &least, const decimal &most, int most_after_point)
    {
        return decimal_value(what, what, "a number", least, most, most_after_point);
    }

    // An integer of any length, in the form read_integer takes, from least
    // to most, decided on the digits.
    decimal read_big_integer(const std::string &what, const integer_bound &least, const integer_bound &most)
    {
        return big_integer_value(what, what, "a number", least.value(), most.value());
    }

    // A token, the bytes up to the next space, line end or end of the file:
    // each one of `allowed`, and from least to most bytes long.
    std::string read_token(const std::string &what, long long least_length, long long most_length,
                           const std::string &allowed)
    {
        return token_value(what, what, least_length, most_length, byte_set(allowed));
    }

    // A token that is exactly `word`, case and all.
    void read_word(const std::string &what, const std::string &word) { read_choice(what, {word}); }

    // A token that is exactly one of `words`; it is returned.
    std::string read_choice(const std::string &what, const std::vector<std::string> &words)
    {
        check_words(what, words);
        place at = here();
        std::string text = token();
        if (text.empty())
            fail(what + " should be here, not " + next_shown());
        for (const std::string &word : words)
            if (text == word)
                return text;
        fail_place(at, what + " is " + quote(text) + ", not " + alternatives(words));
    }

    // The rest of the line, each byte one of `allowed` and from least to
    // most bytes long, and the line end after it.
    std::string read_line(const std::string &what, long long least_length, long long most_length,
                          const std::string &allowed)
    {
        place at = here();
        std::string line = rest_of_line();
        check_bytes(line, at, what, byte_set(allowed));
        check_length(line, at, what, what, least_length, most_length);
        read_line_end();
        return line;
    }

    // The rest of the line as words of `allowed` bytes with single spaces
    // between them, none first or last; from least to most bytes long,
    // spaces counted, and the line end after it.
    std::string read_sentence(const std::string &what, long long least_length, long long most_length,
                              const std::string &allowed)
    {
        place at = here();
        std::string line = rest_of_line();
        check_words_and_spaces(line, at, what, byte_set(allowed));
        check_length(line, at, what, what, least_length, most_length);
        read_line_end();
        return line;
    }

    // Lists: a line of n values, each as the single read of its kind takes
    // it and named what[1] ... what[n] in messages, with one space between
    // two and the line end after the last (a line end alone for n = 0).
    std::vector<long long> read_integers(const std::string &what, long long n, long long least, long long most)
    {
        return read_list(what, n, [&](const std::string &element) {
            return integer_value(element, what, element, least, most);
        });
    }
    std::vector<decimal> read_decimals(const std::string &what, long long n, const decimal &least,
                                       const decimal &most, int most_after_point)
    {
        return read_list(what, n, [&](const std::string &element) {
            return decimal_value(element, what, element, least, most, most_after_point);
        });
    }
    std::vector<decimal> read_big_integers(const std::string &what, long long n, const integer_bound &least,
                                           const integer_bound &most)
    {
        return read_list(what, n, [&](const std::string &element) {
            return big_integer_value(element, what, element, least.value(), most.value());
        });
    }
    std::vector<std::string> read_tokens(const std::string &what, long long n, long long least_length,
                                         long long most_length, const std::string &allowed)
    {
        byte_set set(allowed);
        return read_list(what, n, [&](const std::string &element) {
            return token_value(element, what, least_length, most_length, set);
        });
    }

    // The bounds each read reaches, kept from here on (for the constraints
    // file), and what they are.
    void keep_bounds() { keeping_ = true; }
    const bounds_seen &bounds() const { return bounds_; }

private:
    bool keeping_ = false;
    bounds_seen bounds_;

    void note(const std::string &name, const decimal &value, const decimal &least, const decimal &most)
    {
        if (keeping_)
            bounds_.add(name, value, least, most);
    }

    // Each read below takes `label`, the value's name in messages, and
    // `name`, the one its bounds are kept under: a list's own for each of
    // its values. `missing` names what should be where no number is.

    long long integer_value(const std::string &label, const std::string &name, const std::string &missing,
                            long long least, long long most)
    {
        place at = here();
        std::string token = number_token(missing);
        if (!canonical(token, 0, false))
            fail_place(at, label + " is " + quote(token) + ", not an integer in canonical form");
        decimal value(token), low(least), high(most);
        if (value < low || value > high)
            fail_place(at, label + " is " + token + ", out of range [" + std::to_string(least) + ", " +
                               std::to_string(most) + "]");
        note(name, value, low, high);
        return std::stoll(token);
    }

    decimal decimal_value(const std::string &label, const std::string &name, const std::string &missing,
                          const decimal &least, const decimal &most, int most_after_point)
    {
        place at = here();
        std::string token = number_token(missing);
        if (!canonical(token, most_after_point, true))
            fail_place(at, label + " is " + quote(token) + ", not a decimal in canonical form with at most " +
                               std::to_string(most_after_point) + " digits after the point");
        decimal value(token);
        if (value < least || value > most)
            fail_place(at, label + " is " + token + ", out of range [" + least.str() + ", " + most.str() + "]");
        value.where = at;
        note(name, value, least, most);
        return value;
    }

    decimal big_integer_value(const std::string &label, const std::string &name, const std::string &missing,
                              const decimal &least, const decimal &most)
    {
        place at = here();
        std::string token = number_token(missing);
        if (!canonical(token, 0, false))
            fail_place(at, label + " is " + quote(token) + ", not an integer in canonical form");
        decimal value(token);
        if (value < least || value > most)
            fail_place(at, label + " is " + long_integer_shown(token) + ", out of range [" + bound_shown(least) +
                               ", " + bound_shown(most) + "]");
        value.where = at;
        note(name, value, least, most);
        return value;
    }

    std::string token_value(const std::string &label, const std::string &name, long long least, long long most,
                            const byte_set &allowed)
    {
        place at = here();
        std::string text = token();
        check_bytes(text, at, label, allowed);
        check_length(text, at, label, name, least, most);
        return text;
    }

    // A number's bytes; where there are none, `missing` should be here.
    std::string number_token(const std::string &missing)
    {
        std::string text = token();
        if (text.empty())
            fail(missing + " should be here, not " + next_shown());
        return text;
    }

    // A long integer for a message: up to 48 bytes as written, else its
    // first 48 and how many digits it has.
    static std::string long_integer_shown(const std::string &token)
    {
        if (token.size() <= 48)
            return token;
        size_t digits = token.size() - (token[0] == '-' ? 1 : 0);
        return token.substr(0, 48) + "... (" + std::to_string(digits) + " digits)";
    }
    static std::string bound_shown(const decimal &bound)
    {
        return bound.top() <= 48 ? plain_text(bound) : bound.brief();
    }

    // Every byte of `text` (read from `at` on) is one of `allowed`.
    void check_bytes(const std::string &text, const place &at, const std::string &label, const byte_set &allowed)
    {
        for (size_t i = 0; i < text.size(); i++)
            if (!allowed.has(text[i]))
                fail_place(shifted(at, i), shown(text[i]) + " is not allowed in " + label);
    }

    // Words of `allowed` bytes with single spaces between them.
    void check_words_and_spaces(const std::string &text, const place &at, const std::string &label,
                                const byte_set &allowed)
    {
        for (size_t i = 0; i < text.size(); i++) {
            if (text[i] != ' ') {
                if (!allowed.has(text[i]))
                    fail_place(shifted(at, i), shown(text[i]) + " is not allowed in " + label);
            } else if (i == 0) {
                fail_place(at, label + " begins with a space");
            } else if (text[i - 1] == ' ') {
                fail_place(shifted(at, i), label + " has two spaces in a row");
            } else if (i + 1 == text.size()) {
                fail_place(shifted(at, i), label + " ends with a space");
            }
        }
    }

    // A token's or line's length is from least to most; none at all where
    // one is needed is a missing value.
    void check_length(const std::string &text, const place &at, const std::string &label, const std::string &name,
                      long long least, long long most)
    {
        long long length = (long long)text.size();
        if (length == 0 && least > 0)
            fail_place(at, label + " should be here, not " + next_shown());
        if (length < least || length > most)
            fail_place(at, label + " is " + quote(text) + ", of length " + std::to_string(length) +
                               ", out of range [" + std::to_string(least) + ", " + std::to_string(most) + "]");
        note(name + ".length", decimal(length), decimal(least), decimal(most));
    }

    // The place `offset` bytes after `at`, on the same line.
    static place shifted(place at, size_t offset)
    {
        at.column += (long long)offset;
        return at;
    }

    // The words a choice takes must be tokens: bytes without a space or a
    // line end, at least one.
    static void check_words(const std::string &what, const std::vector<std::string> &words)
    {
        if (words.empty())
            throw std::invalid_argument(what + " is read as one of no words");
        for (const std::string &word : words)
            if (word.empty() || word.find_first_of(" \n") != std::string::npos)
                throw std::invalid_argument(what + " is read as " + quote(word) + ", which no token can be");
    }

    // "A", "A" or "B", "A", "B" or "C".
    static std::string alternatives(const std::vector<std::string> &words)
    {
        std::string text;
        for (size_t i = 0; i < words.size(); i++)
            text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + quote(words[i]);
        return text;
    }

    template <typename Read>
    auto read_list(const std::string &what, long long n, Read read_one) -> std::vector<decltype(read_one(what))>
    {
        if (n < 0)
            throw std::invalid_argument("a list " + what + " of " + std::to_string(n) + " values");
        std::vector<decltype(read_one(what))> values;
        for (long long i = 1; i <= n; i++) {
            std::string element = what + "[" + std::to_string(i) + "]";
            if (i > 1 && peek() != ' ')
                fail("a space and " + element + " should be here, not " + next_shown());
            if (i > 1)
                advance();
            values.push_back(read_one(element));
        }
        if (n > 0 && peek() != '\n')
            fail("a line end should be here after " + what + "[" + std::to_string(n) + "], not " + next_shown());
        read_line_end();
        return values;
    }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]{1,k})?, and not a zero with "-".
    static bool canonical(const std::string &t, int most_after_point, bool point_allowed)
    {
        size_t i = 0;
        bool negative = i < t.size() && t[i] == '-';
        if (negative)
            i++;
        size_t first = i;
        while (i < t.size() && is_digit(t[i]))
            i++;
        size_t whole = i - first;
        if (whole == 0 || (whole > 1 && t[first] == '0'))
            return false;
        bool nonzero = whole > 1 || t[first] != '0';
        if (i < t.size()) {
            if (!point_allowed || t[i] != '.')
                return false;
            size_t after = ++i;
            while (i < t.size() && is_digit(t[i])) {
                nonzero = nonzero || t[i] != '0';
                i++;
            }
            if (i != t.size() || i == after || (long long)(i - after) > most_after_point)
                return false;
        }
        return !(negative && !nonzero);
    }
};

} // namespace spj

#endif
