#ifndef BYTE_STREAM_H
#define BYTE_STREAM_H

#include <stddef.h>
#include <stdint.h>

#include <string.h>

#include "compare/byte_scan.h"
#include "compare/raw_file.h"

// A file read once from its start, in blocks, one byte at a time, knowing
// the line and column of the next byte. Whatever the file's size or its
// tokens' lengths, it holds one block.

struct byte_stream {
    int fd;
    size_t at, size;
    bool ended;
    bool failed;  // a read error, not the end
    int error;
    long long line, column;  // of the next byte, from 1
    // Last, so that a short run touches one page of it with the fields.
    unsigned char block[1 << 16];
};

inline void stream_open(byte_stream *s, int fd)
{
    s->fd = fd;
    s->at = s->size = 0;
    s->ended = s->failed = false;
    s->error = 0;
    s->line = s->column = 1;
}

inline bool stream_refill(byte_stream *s)
{
    long n = raw_read(s->fd, s->block, sizeof s->block);
    if (n <= 0) {
        s->ended = true;
        s->failed = n < 0;
        s->error = n < 0 ? errno : 0;
        return false;
    }
    s->at = 0;
    s->size = (size_t)n;
    return true;
}

// The next byte, or -1 at the end (or on an error) of the file.
inline int stream_peek(byte_stream *s)
{
    if (s->at == s->size && (s->ended || !stream_refill(s)))
        return -1;
    return s->block[s->at];
}

inline void stream_advance(byte_stream *s)
{
    if (s->block[s->at++] == '\n') {
        s->line++;
        s->column = 1;
    } else {
        s->column++;
    }
}

// Counts the lines and columns of bytes skipped over.
inline void stream_pass(byte_stream *s, const unsigned char *p, const unsigned char *end)
{
    const unsigned char *line_start = nullptr;
    for (const unsigned char *q = p; q < end;) {
        const void *found = memchr(q, '\n', (size_t)(end - q));
        if (!found)
            break;
        s->line++;
        q = line_start = (const unsigned char *)found + 1;
    }
    if (line_start)
        s->column = 1 + (end - line_start);
    else
        s->column += end - p;
}

// Skips white space: at most to the end of the block, as much as there is.
inline void stream_skip_space(byte_stream *s)
{
    for (;;) {
        if (s->at == s->size && (s->ended || !stream_refill(s)))
            return;
        const unsigned char *p = s->block + s->at, *end = s->block + s->size;
        // Most runs are one byte: a line break or a space.
        if (space_table.space[*p] && (p + 1 == end || !space_table.space[p[1]])) {
            stream_advance(s);
        } else {
            const unsigned char *q = find_non_space(p, end);
            stream_pass(s, p, q);
            s->at = (size_t)(q - s->block);
        }
        if (s->at < s->size)
            return;
    }
}

// The length of the token at the position when all of it, and the byte after
// it, are in the block: the common case, judged without going byte by byte.
// -1 otherwise.
inline long long stream_token_in_block(const byte_stream *s, long long most)
{
    const unsigned char *p = s->block + s->at, *end = s->block + s->size;
    if (end - p > most + 1)
        end = p + most + 1;
    const unsigned char *q = find_space(p, end);
    return q < s->block + s->size && q - p <= most ? q - p : -1;
}

inline void stream_skip(byte_stream *s, long long count)
{
    s->at += (size_t)count;
    s->column += count;
}

#endif
