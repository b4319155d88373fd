#ifndef FILE_READER_H
#define FILE_READER_H

#include <limits.h>
#include <stdio.h>

#include "readers/token_tape.h"
#include "readers/token_text.h"

// Reads values from a file with "%lf", as the checker reads standard input,
// and goes back afterwards for the text of the token that a read met, so that
// a message can quote it. Portable C: it serves where a judge compiles the
// checker itself; a file that cannot seek back (a pipe, a FIFO) is read
// through a token tape where the system has one, to the same bytes.

struct file_reader {
    FILE *file;        // what the reads convert from
    long token_start;  // where the last read's token began, or -1 at the end
    int consumed;      // the bytes of it that the read converted
    bool taped;        // file is the tape's stream over a file that cannot seek
    token_tape tape;
};

// Opens the file that values are read from; false, with errno, where it
// cannot be opened.
inline bool file_reader_open(file_reader *reader, const char *path)
{
    reader->token_start = -1;
    reader->consumed = -1;
    reader->taped = false;
    reader->file = fopen(path, "rb");
    if (!reader->file)
        return false;
    if (ftell(reader->file) >= 0)
        return true;
    FILE *stream = token_tape_open(&reader->tape, reader->file);
    if (stream) {
        reader->file = stream;
        reader->taped = true;
    }
    return true;
}

// Skips white space; false at the end of the file. The file is open in
// binary mode, where going back over one byte with ungetc is well defined.
inline bool skip_blanks(FILE *file)
{
    int c;
    do
        c = getc(file);
    while (c != EOF && is_blank((char)c));
    return c != EOF && ungetc(c, file) != EOF;
}

// A read as scanf's "%lf" makes it, but EOF only at the end of the file and 0
// for every token it cannot convert: wine's UCRT returns EOF on a token that
// is not a numeral and 0 at the end.
inline int file_read(file_reader *reader, double *value)
{
    reader->token_start = -1;
    reader->consumed = -1;
    if (!skip_blanks(reader->file))
        return EOF;
    if (reader->taped)
        token_tape_mark(&reader->tape);
    reader->token_start = reader->taped ? 0 : ftell(reader->file);
    return fscanf(reader->file, "%lf%n", value, &reader->consumed) == 1 ? 1 : 0;
}

// Back to the first byte of the last read's token; false where the file
// cannot go back.
inline bool token_rewind(file_reader *reader)
{
    if (reader->token_start < 0)
        return false;
    if (reader->taped) {
        token_tape_rewind(&reader->tape);
        return true;
    }
    return fseek(reader->file, reader->token_start, SEEK_SET) == 0;
}

inline int token_next_byte(file_reader *reader)
{
    return reader->taped ? token_tape_next(&reader->tape) : getc(reader->file);
}

// The token that the last read, which returned `read`, met: the bytes it
// converted, or when it converted none the bytes up to the next white space.
// Empty at the end of the file, and where the file cannot be read again.
inline token_text file_last_token(file_reader *reader, int read)
{
    token_text token = {{0}, 0, 0, false};
    if (!token_rewind(reader))
        return token;
    long length = read == 1 ? reader->consumed : LONG_MAX;
    for (int c = token_next_byte(reader); c != EOF && token.length < length; c = token_next_byte(reader)) {
        if (read != 1 && (is_blank((char)c) || token.kept == token_keep)) {
            token.cut = token.kept == token_keep;
            break;
        }
        // The rest of a converted numeral is counted by the read already:
        // no need to go over it, which a tape could not.
        if (token.kept == token_keep) {
            token.length = length;
            break;
        }
        token.text[token.kept++] = (char)c;
        token.length++;
    }
    return token;
}

#endif
