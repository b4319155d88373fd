#ifndef UTF8_TEXT_H
#define UTF8_TEXT_H

#include <stddef.h>

// The length of the well-formed UTF-8 sequence at p (at most `left` bytes
// there) that XML 1.0 allows, or 0.
inline int xml_utf8_length(const unsigned char *p, size_t left)
{
    int length = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC2 ? 2 : 0;
    if (length == 0 || p[0] > 0xF4 || (size_t)length > left)
        return 0;
    unsigned long code = p[0] & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    bool allowed = code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) && code != 0xFFFE &&
                   code != 0xFFFF;
    return allowed ? length : 0;
}

#endif
