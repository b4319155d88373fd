#ifndef SPJ_KIT_READER_H
#define SPJ_KIT_READER_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "spj/kit/decimal.h"
#include "spj/kit/verdict.h"
#include "spj/protocol/text.h"

// One of a checker's three files read as bytes, token by token, each value
// with its line and column. A value that is missing, malformed or out of
// range is the team's fault in the team output (a rejection) and a judge
// error in the input or the answer file.

namespace spj {

enum class role { input, answer, team };

// The longest token a reader takes: a longer one is refused once this many
// bytes are read, never kept.
const size_t token_limit = 100000;

class reader {
public:
    reader(FILE *file, role who, const char *name) : file_(file), who_(who), name_(name) {}
    reader(const reader &) = delete;
    reader &operator=(const reader &) = delete;

    role who() const { return who_; }
    // Read byte by byte as the bytes arrive, for a team in an interaction.
    void set_interactive() { interactive_ = true; }
    const char *name() const { return name_; }

    // The next token, as bytes.
    std::string read_token(const std::string &what)
    {
        place where;
        return token(what, &where);
    }

    // The next token, which must be `word` exactly (a different one is a
    // wrong answer in the team output).
    void read_word(const std::string &what, const std::string &word)
    {
        place where;
        std::string text = token(what, &where);
        if (text != word)
            fault(verdict::wrong_answer, where, std::string(what) + " is " + quote(text) + ", not " + quote(word));
    }

    // A decimal of the float grammar, exactly as written.
    decimal read_decimal(const std::string &what)
    {
        place where;
        std::string text = token(what, &where);
        decimal value;
        decimal::parse_result r = decimal::parse(text.data(), text.size(), &value);
        if (r == decimal::malformed)
            fault(verdict::presentation_error, where, std::string(what) + " is " + quote(text) + ", not a decimal");
        if (r == decimal::out_of_range)
            fault(verdict::wrong_answer, where,
                  std::string(what) + " is " + quote(text) + ", with an exponent beyond 10^15, out of range");
        value.where = where;
        return value;
    }

    decimal read_decimal(const std::string &what, const decimal &least, const decimal &most)
    {
        decimal value = read_decimal(what);
        check_range(what, value, least, most);
        return value;
    }

    // An integer, sign? digit+, of any length, exactly.
    decimal read_big_integer(const std::string &what)
    {
        place where;
        std::string text = token(what, &where);
        size_t first = text[0] == '+' || text[0] == '-' ? 1 : 0;
        bool digits = first < text.size() && text.find_first_not_of("0123456789", first) == std::string::npos;
        if (!digits)
            fault(verdict::presentation_error, where, std::string(what) + " is " + quote(text) + ", not an integer");
        decimal value(text);
        value.where = where;
        return value;
    }

    decimal read_big_integer(const std::string &what, const decimal &least, const decimal &most)
    {
        decimal value = read_big_integer(what);
        check_range(what, value, least, most);
        return value;
    }

    // An integer from least to most, whatever its length as written.
    long long read_integer(const std::string &what, long long least, long long most)
    {
        decimal value = read_big_integer(what, decimal(least), decimal(most));
        return std::stoll(value.str());
    }

    // The rest of the line, without its end: "\n", "\r\n", or a CR at the
    // end of the file, for a CR is white space on every platform; at the end
    // of the file, a missing value.
    std::string read_line(const std::string &what)
    {
        place where = here();
        if (peek() < 0)
            missing(what);
        std::string text;
        for (int c; (c = peek()) >= 0 && c != '\n'; advance()) {
            // A CR that ends the line is not part of it, nor counts.
            if (text.size() > token_limit || (text.size() == token_limit && c != '\r'))
                fault(verdict::presentation_error, where,
                      std::string(what) + " is a line longer than " + std::to_string(token_limit) + " bytes");
            text += (char)c;
        }
        if (peek() == '\n')
            advance();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        return text;
    }

    // Whether only white space is left.
    bool at_end()
    {
        skip_space();
        return peek() < 0;
    }

    // Only white space may follow: anything else is extra output.
    void read_end()
    {
        if (at_end())
            return;
        place where = here();
        std::string text = token_head();
        fault(verdict::presentation_error, where, "extra output " + quote(text) + " after the last value");
    }

private:
    FILE *file_;
    role who_;
    const char *name_;
    unsigned char block_[1 << 16];
    size_t at_ = 0, length_ = 0;
    bool ended_ = false;
    bool interactive_ = false;
    long long line_ = 1, column_ = 1;

    place here() const
    {
        place p;
        p.file = name_;
        p.line = line_;
        p.column = column_;
        p.team = who_ == role::team;
        return p;
    }

    static bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

    int peek()
    {
        if (at_ < length_)
            return block_[at_];
        if (ended_)
            return -1;
        // A team in an interaction is read as its bytes arrive: a block's
        // fread would wait for the whole block.
        length_ = file_ ? fread(block_, 1, interactive_ ? 1 : sizeof block_, file_) : 0;
        at_ = 0;
        if (length_ == 0) {
            ended_ = true;
            if (file_ && ferror(file_))
                end_check(verdict::judge_error_of(std::string("cannot read the ") + name_ + ": " + strerror(errno)));
            return -1;
        }
        return block_[0];
    }

    void advance()
    {
        if (block_[at_++] == '\n') {
            line_++;
            column_ = 1;
        } else {
            column_++;
        }
    }

    // White space walked in the block, a refill only at its end.
    void skip_space()
    {
        while (peek() >= 0) {
            for (; at_ < length_; at_++) {
                unsigned char c = block_[at_];
                if (!is_space(c))
                    return;
                if (c == '\n') {
                    line_++;
                    column_ = 1;
                } else {
                    column_++;
                }
            }
        }
    }

    // A token's bytes taken a span of the block at a time: a token holds no
    // line break, so its column moves by its length.
    std::string token(const std::string &what, place *where)
    {
        skip_space();
        if (peek() < 0)
            missing(what);
        *where = here();
        std::string text;
        do {
            size_t start = at_;
            while (at_ < length_ && !is_space(block_[at_]))
                at_++;
            size_t span = at_ - start;
            if (text.size() + span > token_limit)
                fault(verdict::presentation_error, *where,
                      std::string(what) + " is a token longer than " + std::to_string(token_limit) + " bytes");
            text.append((const char *)block_ + start, span);
            column_ += (long long)span;
        } while (at_ == length_ && peek() >= 0);
        return text;
    }

    // The first bytes of the token here, for a message.
    std::string token_head()
    {
        std::string text;
        for (int c; (c = peek()) >= 0 && !is_space(c) && text.size() < 49; advance())
            text += (char)c;
        return text;
    }

    static std::string quote(const std::string &text)
    {
        char shown[4 * 48 + 1];
        escape_bytes(text.data(), text.size() < 48 ? text.size() : 48, shown, sizeof shown);
        std::string q = "\"" + std::string(shown);
        if (text.size() > 48)
            return q + "...\"";
        return q + "\"";
    }

    void check_range(const std::string &what, const decimal &value, const decimal &least, const decimal &most)
    {
        if (value < least || value > most)
            fault(verdict::wrong_answer, value.where,
                  std::string(what) + " is " + value.brief() + ", out of range [" + least.brief() + ", " +
                      most.brief() + "]");
    }

    [[noreturn]] void missing(const std::string &what)
    {
        std::string message = std::string(name_) + " ends where " + what + " should be (line " +
                              std::to_string(line_) + ", column " + std::to_string(column_) + ")";
        if (who_ == role::team)
            end_check(verdict{verdict::presentation_error, 0, message, message});
        end_check(verdict::judge_error_of(message));
    }

    // The team's fault in the team output, the judge's anywhere else.
    [[noreturn]] void fault(verdict::kind_t kind, const place &where, const std::string &what)
    {
        std::string message = where.text() + ": " + what;
        if (who_ == role::team)
            end_check(verdict{kind, 0, message, message});
        end_check(verdict::judge_error_of(message));
    }
};

} // namespace spj

#endif
