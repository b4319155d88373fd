#ifndef BYTE_SCAN_H
#define BYTE_SCAN_H

#include <stddef.h>

#if defined(__SSE2__) && !defined(SPJ_PORTABLE_SCAN)
#include <emmintrin.h>
#define SPJ_VECTOR_SCAN 1
#else
#define SPJ_VECTOR_SCAN 0
#endif

// Finding where tokens and white-space runs end: sixteen bytes at a time
// with SSE2, which every x86-64 has, and a byte at a time elsewhere (or
// with SPJ_PORTABLE_SCAN), with the very same results. A scan never looks
// at a byte at or past `end`.

// The six white-space bytes of the package format.
constexpr bool is_space_byte(int c)
{
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

struct space_table_type {
    bool space[256];
    constexpr space_table_type() : space()
    {
        for (int c = 0; c < 256; c++)
            space[c] = is_space_byte(c);
    }
};
constexpr space_table_type space_table;

#if SPJ_VECTOR_SCAN
// Bit i set where byte i of the sixteen at p is white space: a space, or
// 0x09 to 0x0D (tab, line feed, vertical tab, form feed, carriage return).
inline unsigned space_mask(const unsigned char *p)
{
    __m128i bytes = _mm_loadu_si128((const __m128i *)p);
    __m128i blank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
    __m128i from_tab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
    __m128i control = _mm_cmpeq_epi8(_mm_subs_epu8(from_tab, _mm_set1_epi8(4)), _mm_setzero_si128());
    return (unsigned)_mm_movemask_epi8(_mm_or_si128(blank, control));
}
#endif

// The first white-space byte from p on, or end.
inline const unsigned char *find_space(const unsigned char *p, const unsigned char *end)
{
#if SPJ_VECTOR_SCAN
    for (; end - p >= 16; p += 16)
        if (unsigned mask = space_mask(p))
            return p + __builtin_ctz(mask);
#endif
    while (p < end && !space_table.space[*p])
        p++;
    return p;
}

// The first byte from p on that is not white space, or end.
inline const unsigned char *find_non_space(const unsigned char *p, const unsigned char *end)
{
#if SPJ_VECTOR_SCAN
    for (; end - p >= 16; p += 16)
        if (unsigned mask = ~space_mask(p) & 0xFFFF)
            return p + __builtin_ctz(mask);
#endif
    while (p < end && space_table.space[*p])
        p++;
    return p;
}

#endif
