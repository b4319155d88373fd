#ifndef SPJ_PROTOCOL_TEXT_H
#define SPJ_PROTOCOL_TEXT_H

#include <stddef.h>
#include <stdio.h>
#include <string.h>

// Bytes made safe for the places a judge shows them: a quoted line, and XML
// character data.

namespace spj {

// Bytes as a line can hold them: `"` and `\` escaped with a backslash,
// other bytes outside printable ASCII as \xNN. Stops before a byte whose form
// would not fit in `size`; returns the bytes written.
inline size_t escape_bytes(const char *bytes, size_t count, char *text, size_t size)
{
    size_t used = 0;
    for (size_t i = 0; i < count; i++) {
        unsigned char c = (unsigned char)bytes[i];
        // By hand, not with printf: a run that escapes nothing it writes
        // need not touch printf's pages.
        const char hex[] = "0123456789abcdef";
        char form[5] = {(char)c, 0, 0, 0, 0};
        if (c == '"' || c == '\\')
            form[0] = '\\', form[1] = (char)c;
        else if (c < 0x20 || c >= 0x7F)
            form[0] = '\\', form[1] = 'x', form[2] = hex[c >> 4], form[3] = hex[c & 15];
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

// The length of the well-formed UTF-8 sequence of a code point past ASCII
// at p (at most `left` bytes there), the code point in *code; or 0.
inline int utf8_sequence_length(const unsigned char *p, size_t left, unsigned long *code)
{
    int length = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC2 ? 2 : 0;
    if (length == 0 || p[0] > 0xF4 || (size_t)length > left)
        return 0;
    *code = p[0] & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        *code = *code << 6 | (p[i] & 0x3F);
    }
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    return *code >= least[length] && *code <= 0x10FFFF && (*code < 0xD800 || *code > 0xDFFF) ? length : 0;
}

// The same for the code points XML 1.0 allows.
inline int xml_utf8_length(const unsigned char *p, size_t left)
{
    unsigned long code = 0;
    int length = utf8_sequence_length(p, left, &code);
    return code != 0xFFFE && code != 0xFFFF ? length : 0;
}

// Text as XML character data: markup characters as entities, and every byte
// XML 1.0 does not allow (control bytes, bytes outside well-formed UTF-8) as
// \xNN, so that the document always parses. A final line break is dropped.
inline void write_xml_text(FILE *out, const unsigned char *text, size_t length)
{
    if (length > 0 && text[length - 1] == '\n')
        length--;
    for (size_t i = 0; i < length;) {
        unsigned char c = text[i];
        const char *entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;"
                                                                                 : c == '\'' ? "&apos;"
                                                                                             : nullptr;
        if (entity) {
            fputs(entity, out);
            i++;
        } else if ((c >= 0x20 && c < 0x7F) || c == '\n' || c == '\t') {
            fputc(c, out);
            i++;
        } else if (int run = c >= 0x80 ? xml_utf8_length(text + i, length - i) : 0) {
            fwrite(text + i, 1, (size_t)run, out);
            i += (size_t)run;
        } else {
            fprintf(out, "\\x%02x", c);
            i++;
        }
    }
}

} // namespace spj

#endif
