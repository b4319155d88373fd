#ifndef SPJ_KIT_STRICT_READER_H
#define SPJ_KIT_STRICT_READER_H

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "spj/kit/decimal.h"
#include "spj/protocol/text.h"

// The strict reading of a jury's file for an input validator: every byte as
// the format gives it (single spaces, line ends of one \n, nothing after the
// last), numbers in one canonical form, and ranges decided on the digits.

namespace spj {

// The file is not as the format says: the reason, with its line and column.
struct invalid_file {
    std::string reason;
};

// The validator protocol's writer of that reason: it returns the exit
// status. A validator's run sets it before the file is read.
typedef int (*invalid_file_writer)(const std::string &reason);

inline invalid_file_writer invalid_file_ending = nullptr;

// Ends the validation: the reason is written and the process exits at
// once, for a throw would first make a static binary's unwinder sort every
// frame description of it. Without a writer (a strict reader used on its
// own) the reason is thrown as an invalid_file.
[[noreturn]] inline void end_invalid(const std::string &reason)
{
    if (!invalid_file_ending)
        throw invalid_file{reason};
    exit(invalid_file_ending(reason));
}

class strict_reader {
public:
    // The whole file, read at once: a jury's file fits in memory.
    explicit strict_reader(FILE *file)
    {
        char block[1 << 16];
        for (size_t n; (n = fread(block, 1, sizeof block, file)) > 0;)
            text_.append(block, n);
        if (ferror(file))
            end_invalid("the file cannot be read");
    }
    explicit strict_reader(const std::string &text) : text_(text) {}

    // One space, exactly.
    void read_space() { read_byte(' ', "a space"); }
    // One line end: a \n, with no \r before it.
    void read_line_end() { read_byte('\n', "a line end"); }
    // The end of the file: nothing may follow.
    void read_end()
    {
        if (at_ < text_.size())
            fail("the end of the file should be here, not " + shown(text_[at_]));
    }

    // An integer: "0", or an optional "-" and digits without a leading zero,
    // never "-0", from least to most.
    long long read_integer(const std::string &what, long long least, long long most)
    {
        size_t line = line_, column = column_;
        std::string token = number_token();
        if (!canonical(token, 0, false))
            fail_place(line, column, what + " is " + quote(token) + ", not an integer in canonical form");
        decimal value(token);
        if (value < decimal(least) || value > decimal(most))
            fail_place(line, column, what + " is " + token + ", out of range [" + std::to_string(least) + ", " +
                                      std::to_string(most) + "]");
        return std::stoll(token);
    }

    // A decimal in canonical form: an optional "-", the integer part without
    // a leading zero (a lone "0" where it is zero), then a point and 1 to
    // `most_after_point` digits if it has one; no "+", no exponent, no "-"
    // on a value equal to zero. Its range is decided on the digits.
    decimal read_decimal(const std::string &what, const decimal &least, const decimal &most, int most_after_point)
    {
        size_t line = line_, column = column_;
        std::string token = number_token();
        if (!canonical(token, most_after_point, true))
            fail_place(line, column, what + " is " + quote(token) + ", not a decimal in canonical form with at most " +
                                      std::to_string(most_after_point) + " digits after the point");
        decimal value(token);
        if (value < least || value > most)
            fail_place(line, column, what + " is " + token + ", out of range [" + least.str() + ", " + most.str() + "]");
        value.where.line = (long long)line;
        value.where.column = (long long)column;
        return value;
    }

    // Fails with the place here.
    [[noreturn]] void fail(const std::string &reason) { fail_place(line_, column_, reason); }
    // Fails with the place of a value read.
    [[noreturn]] void fail_at(const decimal &value, const std::string &reason)
    {
        fail_place((size_t)value.where.line, (size_t)value.where.column, reason);
    }

private:
    std::string text_;
    size_t at_ = 0, line_ = 1, column_ = 1;

    [[noreturn]] static void fail_place(size_t line, size_t column, const std::string &reason)
    {
        end_invalid("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason);
    }

    // A token for a message: its first 48 bytes, escaped.
    static std::string quote(const std::string &token)
    {
        char text[4 * 48 + 1];
        escape_bytes(token.data(), token.size() < 48 ? token.size() : 48, text, sizeof text);
        return "\"" + std::string(text) + (token.size() > 48 ? "...\"" : "\"");
    }

    static std::string shown(char c)
    {
        if (c == ' ')
            return "a space";
        if (c == '\n')
            return "a line end";
        if (c == '\r')
            return "a carriage return";
        if (c == '\t')
            return "a tab";
        if ((unsigned char)c < 0x20 || (unsigned char)c >= 0x7f) {
            char hex[8];
            snprintf(hex, sizeof hex, "0x%02x", (unsigned)(unsigned char)c);
            return std::string("the byte ") + hex;
        }
        return std::string("\"") + c + "\"";
    }

    void advance()
    {
        if (text_[at_++] == '\n') {
            line_++;
            column_ = 1;
        } else {
            column_++;
        }
    }

    void read_byte(char expected, const char *name)
    {
        if (at_ >= text_.size())
            fail(std::string(name) + " should be here, not the end of the file");
        if (text_[at_] != expected)
            fail(std::string(name) + " should be here, not " + shown(text_[at_]));
        advance();
    }

    // The bytes up to the next space, line end or end of the file; an empty
    // one is a fault here.
    std::string number_token()
    {
        size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ' ' && text_[at_] != '\n')
            advance();
        if (start == at_)
            fail("a number should be here, not " +
                 (at_ < text_.size() ? shown(text_[at_]) : std::string("the end of the file")));
        return text_.substr(start, at_ - start);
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
