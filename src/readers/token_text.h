#ifndef TOKEN_TEXT_H
#define TOKEN_TEXT_H

#include <stdio.h>
#include <string.h>

// A token as it appeared in the input, for quoting in a report.

// How much of a token is kept for quoting; the rest is only counted.
const int token_keep = 48;

struct token_text {
    char text[token_keep];
    int kept;     // bytes in text
    long length;  // bytes in the token, kept or not
    bool cut;     // the token goes on beyond `length`, uncounted
};

// The white space that "%lf" skips before a numeral.
inline bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Bytes as a line can hold them: `"` and `\` escaped with a backslash,
// other bytes outside printable ASCII as \xNN. Stops before a byte whose form
// would not fit in `size`; returns the bytes written.
inline size_t escape_bytes(const char *bytes, size_t count, char *text, size_t size)
{
    size_t used = 0;
    for (size_t i = 0; i < count; i++) {
        unsigned char c = (unsigned char)bytes[i];
        char form[5];
        if (c == '"' || c == '\\')
            snprintf(form, sizeof form, "\\%c", c);
        else if (c >= 0x20 && c < 0x7F)
            snprintf(form, sizeof form, "%c", c);
        else
            snprintf(form, sizeof form, "\\x%02x", c);
        size_t length = strlen(form);
        if (used + length >= size)
            break;
        memcpy(text + used, form, length + 1);
        used += length;
    }
    if (size > 0)
        text[used] = '\0';
    return used;
}

// The token in double quotes, escaped, shortened when long.
inline void write_token(FILE *out, const token_text &token)
{
    char text[4 * token_keep + 1];
    escape_bytes(token.text, (size_t)token.kept, text, sizeof text);
    fprintf(out, "\"%s", text);
    if (token.cut)
        fputs("...\" (and more)", out);
    else if (token.length > token.kept)
        fprintf(out, "...\" (%ld characters)", token.length);
    else
        fputc('"', out);
}

#endif
