#ifndef TOKEN_TAPE_H
#define TOKEN_TAPE_H

#include <stdio.h>

#include "readers/token_text.h"

// A file that cannot seek back (a pipe, a FIFO), read through a stream of
// its own that hands scanf one byte at a time and keeps the first bytes of
// the current token as they pass: going back for a token's text, which a
// file on disk does with fseek, reads them from here instead.

struct token_tape {
    FILE *source;               // the file itself, read ahead of the stream
    char kept[token_keep + 1];  // the token's first bytes, and one to tell whether it goes on
    int count;                  // bytes in kept
    int replayed;               // bytes of kept given back since the rewind
    char last;                  // the last byte handed to the stream
};

// The stream's read: the one byte stdio asks of an unbuffered stream.
inline long token_tape_deliver(token_tape *tape, char *buffer, size_t size)
{
    size_t n = fread(buffer, 1, size, tape->source);
    if (n == 0)
        return ferror(tape->source) ? -1 : 0;
    for (size_t i = 0; i < n; i++)
        if (tape->count < (int)sizeof tape->kept)
            tape->kept[tape->count++] = buffer[i];
    tape->last = buffer[n - 1];
    return (long)n;
}

// A token starts at the byte the stream holds back: white space was read
// up to it, and it was put back.
inline void token_tape_mark(token_tape *tape)
{
    tape->kept[0] = tape->last;
    tape->count = 1;
}

inline void token_tape_rewind(token_tape *tape)
{
    tape->replayed = 0;
}

// The token's bytes again from its first: those kept, then those that the
// stream has not taken yet, straight from the file.
inline int token_tape_next(token_tape *tape)
{
    if (tape->replayed < tape->count)
        return (unsigned char)tape->kept[tape->replayed++];
    return getc(tape->source);
}

#if defined(__linux__) && defined(_GNU_SOURCE)
inline ssize_t token_tape_read(void *cookie, char *buffer, size_t size)
{
    return (ssize_t)token_tape_deliver((token_tape *)cookie, buffer, size);
}

// The stream over `source`, unbuffered so that each byte stdio holds back
// is the last one delivered; null where it cannot be made.
inline FILE *token_tape_open(token_tape *tape, FILE *source)
{
    tape->source = source;
    tape->count = tape->replayed = 0;
    tape->last = ' ';
    cookie_io_functions_t functions = {token_tape_read, nullptr, nullptr, nullptr};
    FILE *stream = fopencookie(tape, "r", functions);
    if (stream && setvbuf(stream, nullptr, _IONBF, 0) != 0) {
        fclose(stream);
        return nullptr;
    }
    return stream;
}
#else
// No streams of a program's own here: such a file is read as it is, and a
// token that it cannot go back to is quoted empty.
inline FILE *token_tape_open(token_tape *, FILE *)
{
    return nullptr;
}
#endif

#endif
