#ifndef ANSWER_FILE_H
#define ANSWER_FILE_H

#include <errno.h>

#include <string>
#include <vector>

#include "compare/byte_stream.h"
#include "compare/raw_file.h"
#include "readers/utf8_text.h"

// An answer file read whole and cut into tokens where the validator cuts
// them, each with its line and column, and the bytes in it that are not
// text.

struct answer_token {
    size_t offset, length;
    long long line, column;
};

struct answer_file {
    std::string bytes;
    std::vector<answer_token> tokens;
    long long not_text;  // bytes neither white space nor well-formed printable UTF-8
    int first_not_text;  // the first of them, and where it stands
    long long not_text_line, not_text_column;
};

// false, with errno's code, when the file cannot be opened or read.
inline bool read_answer_file(const char *path, answer_file *file, int *error)
{
    file->bytes.clear();
    int fd = raw_open(path);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    static char block[1 << 16];
    long n;
    while ((n = raw_read(fd, block, sizeof block)) > 0)
        file->bytes.append(block, (size_t)n);
    *error = errno;
    raw_close(fd);
    return n == 0;
}

// A control byte or one outside well-formed UTF-8 (the six white-space bytes
// are text): its length as text, or 0.
inline int text_length(const unsigned char *p, size_t left)
{
    if (p[0] >= 0x80)
        return xml_utf8_length(p, left);
    return p[0] >= 0x20 && p[0] != 0x7F ? 1 : is_space_byte(p[0]) ? 1 : 0;
}

inline void cut_tokens(answer_file *file)
{
    const unsigned char *bytes = (const unsigned char *)file->bytes.data();
    size_t size = file->bytes.size();
    file->tokens.clear();
    file->not_text = 0;
    long long line = 1, column = 1;
    bool in_token = false;
    for (size_t i = 0; i < size;) {
        if (is_space_byte(bytes[i])) {
            in_token = false;
        } else if (!in_token) {
            file->tokens.push_back({i, 0, line, column});
            in_token = true;
        }
        int length = text_length(bytes + i, size - i);
        if (length == 0) {
            if (file->not_text++ == 0) {
                file->first_not_text = bytes[i];
                file->not_text_line = line;
                file->not_text_column = column;
            }
            length = 1;
        }
        // A line and a column are counted in bytes, as the validator counts them.
        for (int k = 0; k < length; k++, i++) {
            if (in_token)
                file->tokens.back().length++;
            if (bytes[i] == '\n') {
                line++;
                column = 1;
            } else {
                column++;
            }
        }
    }
}

#endif
