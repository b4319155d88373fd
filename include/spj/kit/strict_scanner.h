#ifndef SPJ_KIT_STRICT_SCANNER_H
#define SPJ_KIT_STRICT_SCANNER_H

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "spj/kit/decimal.h"
#include "spj/protocol/text.h"

// The bytes of a jury's file for an input validator, read one at a time
// with the line and column of each, and the faults found in them, each
// placed where it is.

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

class strict_scanner {
public:
    // The whole file, read at once: a jury's file fits in memory.
    explicit strict_scanner(FILE *file)
    {
        char block[1 << 16];
        for (size_t n; (n = fread(block, 1, sizeof block, file)) > 0;)
            text_.append(block, n);
        if (ferror(file))
            end_invalid("the file cannot be read");
    }
    explicit strict_scanner(const std::string &text) : text_(text) {}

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

    // The place of the next byte: its line and column, from 1.
    place here() const
    {
        place p;
        p.line = (long long)line_;
        p.column = (long long)column_;
        return p;
    }

    // Fails with the place here.
    [[noreturn]] void fail(const std::string &reason) { fail_place(line_, column_, reason); }
    // Fails with a place taken before (here()), or that of a value read.
    [[noreturn]] void fail_at(const place &where, const std::string &reason)
    {
        fail_place((size_t)where.line, (size_t)where.column, reason);
    }
    [[noreturn]] void fail_at(const decimal &value, const std::string &reason) { fail_at(value.where, reason); }

protected:
    std::string text_;
    size_t at_ = 0, line_ = 1, column_ = 1;

    [[noreturn]] static void fail_place(size_t line, size_t column, const std::string &reason)
    {
        end_invalid("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason);
    }
    [[noreturn]] static void fail_place(const place &where, const std::string &reason)
    {
        fail_place((size_t)where.line, (size_t)where.column, reason);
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

    // What is next, for a message: a byte as shown, or the end of the file.
    std::string next_shown() const
    {
        return at_ < text_.size() ? shown(text_[at_]) : std::string("the end of the file");
    }

    // The next byte, or -1 at the end of the file.
    int peek() const { return at_ < text_.size() ? (unsigned char)text_[at_] : -1; }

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

    // The bytes up to the next space, line end or end of the file, maybe
    // none.
    std::string token()
    {
        size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ' ' && text_[at_] != '\n')
            advance();
        return text_.substr(start, at_ - start);
    }

    // The bytes up to the next line end or the end of the file, maybe none.
    std::string rest_of_line()
    {
        size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '\n')
            advance();
        return text_.substr(start, at_ - start);
    }
};

} // namespace spj

#endif
