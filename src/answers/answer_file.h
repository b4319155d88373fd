#ifndef ANSWER_FILE_H
#define ANSWER_FILE_H

#include <errno.h>
#include <string.h>

#include "compare/byte_stream.h"
#include "compare/numeral.h"
#include "compare/raw_file.h"
#include "answers/printing.h"
#include "readers/utf8_text.h"

// An answer file read once as a stream and cut into tokens where the
// validator cuts them, each handed over with its line and column, what it
// is as a numeral, and its first bytes; and the bytes in the file that are
// not text or not white space an LF output has. Memory stays the same for
// files and tokens of any length.

// A token is kept whole up to this many bytes; a longer one is read as it
// passes, its first bytes kept for quoting.
const long long token_whole = 4096;

struct answer_token {
    long long line, column, length;
    const unsigned char *text;  // the whole token when `whole`, else its first token_whole bytes
    bool whole;
    bool is_numeral;
    printed_places places;  // when a numeral
    bool numeric_chars;     // every byte one a numeric-looking string has (see looks_numeric)
};

struct answer_file_stats {
    long long tokens;
    long long not_text;  // bytes neither white space nor well-formed printable UTF-8
    int first_not_text;  // the first of them, and where it stands
    long long not_text_line, not_text_column;
    long long odd_space;  // CR, tab, vertical tab and form feed
    int first_odd_space;
    long long odd_space_line, odd_space_column;
};

// A control byte or one outside well-formed UTF-8 (the six white-space bytes
// are text): its length as text, or 0.
inline int text_length(const unsigned char *p, size_t left)
{
    if (p[0] >= 0x80)
        return xml_utf8_length(p, left);
    return p[0] >= 0x20 && p[0] != 0x7F ? 1 : is_space_byte(p[0]) ? 1 : 0;
}

// Whether a byte may stand at place `k` of a numeric-looking string after
// its sign: digits, a point, a comma, an underscore, the letters of hex
// digits and x, and a sign just after an e.
inline bool numeric_char(unsigned char c, long long k, unsigned char previous)
{
    c = (unsigned char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
    previous = (unsigned char)(previous >= 'A' && previous <= 'Z' ? previous + 32 : previous);
    if (c >= '0' && c <= '9')
        return true;
    if ((c == '+' || c == '-') && k > 0 && previous == 'e')
        return true;
    return c != 0 && strchr(".,_xabcdef", c) != nullptr;
}

// Whether every byte of a token is one a numeric-looking string has.
inline bool numeric_chars_of(const unsigned char *p, long long length)
{
    long long i = length > 0 && (p[0] == '+' || p[0] == '-') ? 1 : 0;
    for (long long k = 0; i < length; i++, k++)
        if (!numeric_char(p[i], k, k > 0 ? p[i - 1] : 0))
            return false;
    return true;
}

// The token being read.
struct token_scan {
    unsigned char text[token_whole];
    long long line, column, length;
    bool streaming;  // past token_whole bytes: the numeral and places take the bytes as they come
    bool numeric_chars;
    unsigned char previous;
    places_counter places;
};

inline void token_scan_byte(token_scan *t, numeral *value, unsigned char b)
{
    if (t->length < token_whole) {
        t->text[t->length] = b;
    } else if (!t->streaming) {
        // Too long to keep: from here on the numeral and its places are read
        // byte by byte, after the bytes kept so far.
        t->streaming = true;
        places_start(&t->places);
        numeral_start_reading(value, value->digits, value->source);
        for (long long i = 0; i < token_whole; i++) {
            numeral_push(value, t->text[i]);
            places_push(&t->places, t->text[i]);
        }
        t->numeric_chars = numeric_chars_of(t->text, token_whole);
        t->previous = t->text[token_whole - 1];
    }
    if (t->streaming) {
        t->numeric_chars = t->numeric_chars && numeric_char(b, t->length, t->previous);
        t->previous = b;
    }
    if (t->streaming) {
        numeral_push(value, b);
        places_push(&t->places, b);
    }
    t->length++;
}


inline bool token_scan_start(token_scan *t, long long line, long long column, answer_file_stats *stats)
{
    stats->tokens++;
    t->line = line;
    t->column = column;
    t->length = 0;
    t->streaming = false;
    return true;
}

// Hands a token read whole, its bytes at `text`, to
// `visit(const answer_token &, numeral *)`.
template <typename Visit>
bool whole_token(const unsigned char *text, long long length, long long line, long long column, numeral *value,
                 Visit &visit)
{
    answer_token token;
    token.line = line;
    token.column = column;
    token.length = length;
    token.text = text;
    token.whole = true;
    numeral_start_reading(value, value->digits, value->source);
    token.is_numeral = numeral_read_whole(value, text, length);
    if (token.is_numeral)
        token.places = places_of(text, (size_t)length);  // its digits are written only where the exact engine needs them
    token.numeric_chars = !token.is_numeral && numeric_chars_of(text, length);
    return visit(token, value);
}

// Hands the finished token to `visit(const answer_token &, numeral *)`.
template <typename Visit>
bool token_scan_end(token_scan *t, numeral *value, Visit &visit)
{
    if (!t->streaming)
        return whole_token(t->text, t->length, t->line, t->column, value, visit);
    answer_token token;
    token.line = t->line;
    token.column = t->column;
    token.length = t->length;
    token.text = t->text;
    token.whole = false;
    token.is_numeral = !numeral_grammar_failed(value) && numeral_finish(value);
    token.places = places_finish(&t->places);
    if (token.is_numeral)
        numeral_fill_digits(value);
    token.numeric_chars = !token.is_numeral && t->numeric_chars;
    return visit(token, value);
}

// The most bytes an answer file may have: eight times the 8 MiB that the
// problem package format gives as a judge's usual limit on a team's output,
// which a correct output of about the answer's size must fit.
const long long answer_size_limit = 64LL << 20;

// What *error says where the file holds more than answer_size_limit bytes.
const int scan_too_long = -1;

// Reads the file open on `fd` once, from where it stands, each token to
// `visit`, which may stop the scan by returning false; false, with errno's
// code in *error (0 when `visit` stopped it, scan_too_long past
// answer_size_limit), when it cannot be read.
template <typename Visit>
bool scan_answer_file(int fd, numeral *value, Visit visit, answer_file_stats *stats, int *error)
{
    *stats = {};
    *error = 0;
    long long total = 0;
    static unsigned char block[(1 << 16) + 4];
    static token_scan token;
    size_t size = 0, at = 0;
    bool ended = false, in_token = false, ok = true;
    long long line = 1, column = 1;
    for (;;) {
        // Four bytes ahead in the block, for a UTF-8 sequence, unless the
        // file ends first.
        if (!ended && size - at < 4) {
            memmove(block, block + at, size - at);
            size -= at;
            at = 0;
            long n = raw_read(fd, (char *)block + size, sizeof block - size);
            if (n < 0 || (total += n) > answer_size_limit) {
                *error = n < 0 ? errno : scan_too_long;
                ok = false;
                break;
            }
            if (n == 0)
                ended = true;
            size += (size_t)n;
            continue;
        }
        if (at == size)
            break;
        unsigned char b = block[at];
        if (!in_token && (b == ' ' || b == '\n')) {
            // The usual white space between tokens, a run of it at once.
            for (; at < size && (block[at] == ' ' || block[at] == '\n'); at++) {
                if (block[at] == '\n') {
                    line++;
                    column = 1;
                } else {
                    column++;
                }
            }
            continue;
        }
        if (!in_token && b > ' ' && b < 0x7F) {
            // The usual token: printable ASCII, whole in the block and
            // followed by white space there, read where it stands.
            size_t end = at + 1;
            while (end < size && block[end] > ' ' && block[end] < 0x7F)
                end++;
            if (end < size && is_space_byte(block[end]) && (long long)(end - at) <= token_whole) {
                stats->tokens++;
                if (!whole_token(block + at, (long long)(end - at), line, column, value, visit)) {
                    ok = false;
                    break;
                }
                column += (long long)(end - at);
                at = end;
                continue;
            }
        }
        if (b > ' ' && b < 0x7F) {  // the usual byte: printable ASCII, in a token
            if (!in_token)
                in_token = token_scan_start(&token, line, column, stats);
            token_scan_byte(&token, value, b);
            at++;
            column++;
            continue;
        }
        if (is_space_byte(b)) {
            if (in_token && !token_scan_end(&token, value, visit)) {
                ok = false;
                break;
            }
            in_token = false;
            if (b != ' ' && b != '\n' && stats->odd_space++ == 0) {
                stats->first_odd_space = b;
                stats->odd_space_line = line;
                stats->odd_space_column = column;
            }
        } else if (!in_token) {
            in_token = token_scan_start(&token, line, column, stats);
        }
        int length = text_length(block + at, size - at);
        if (length == 0) {
            if (stats->not_text++ == 0) {
                stats->first_not_text = b;
                stats->not_text_line = line;
                stats->not_text_column = column;
            }
            length = 1;
        }
        // A line and a column are counted in bytes, as the validator counts them.
        for (int k = 0; k < length; k++, at++) {
            if (in_token)
                token_scan_byte(&token, value, block[at]);
            if (block[at] == '\n') {
                line++;
                column = 1;
            } else {
                column++;
            }
        }
    }
    if (ok && in_token && !token_scan_end(&token, value, visit))
        ok = false;
    return ok;
}

#endif
