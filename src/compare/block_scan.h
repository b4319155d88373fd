#ifndef BLOCK_SCAN_H
#define BLOCK_SCAN_H

#include <stdint.h>
#include <string.h>

#include "compare/byte_scan.h"

// The bytes of a read block classified 64 at a time into bit masks, bit i
// for the i-th byte: white space and ASCII digits. A token's length, the
// white space after it and where its digits stand are then read from the
// masks, not byte by byte. With SSE2 (every x86-64) sixteen bytes are
// classified at once; elsewhere, and with SPJ_PORTABLE_SCAN, a byte at a
// time, into the very same masks.

// For the few functions of the common path that the compiler would
// otherwise call rather than inline.
#if defined(__GNUC__)
#define SPJ_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define SPJ_ALWAYS_INLINE inline
#endif

struct block_masks {
    uint64_t space, digit;
};

// The masks of the 64 bytes at p, a byte at a time: the reference that the
// vector classification must equal, and the portable path itself.
inline block_masks classify_bytes(const unsigned char *p)
{
    block_masks m = {0, 0};
    for (int i = 0; i < 64; i++) {
        m.space |= (uint64_t)space_table.space[p[i]] << i;
        m.digit |= (uint64_t)((unsigned)(p[i] - '0') <= 9) << i;
    }
    return m;
}

#if SPJ_VECTOR_SCAN
// Bit i set where byte i of the sixteen at p is an ASCII digit.
inline unsigned digit_mask(const unsigned char *p)
{
    __m128i bytes = _mm_loadu_si128((const __m128i *)p);
    __m128i from_zero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    // 0 to 9 from '0' on: unchanged by an unsigned minimum with 9.
    return (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero));
}

inline block_masks classify_block(const unsigned char *p)
{
    block_masks m;
    m.space = (uint64_t)space_mask(p) | (uint64_t)space_mask(p + 16) << 16 | (uint64_t)space_mask(p + 32) << 32 |
              (uint64_t)space_mask(p + 48) << 48;
    m.digit = (uint64_t)digit_mask(p) | (uint64_t)digit_mask(p + 16) << 16 | (uint64_t)digit_mask(p + 32) << 32 |
              (uint64_t)digit_mask(p + 48) << 48;
    return m;
}
#else
inline block_masks classify_block(const unsigned char *p)
{
    return classify_bytes(p);
}
#endif

// The first set bit of a non-zero mask.
inline int lowest_bit(uint64_t mask)
{
#if defined(__GNUC__)
    return __builtin_ctzll(mask);
#else
    int i = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        i++;
    }
    return i;
#endif
}

// Two blocks of 64 bytes of a stream's read block, classified, and where
// they start: a window of 64 bytes from any position in the first of them
// reads its masks from the two. The scan never classifies a byte at or past
// `end`.
struct block_window {
    const unsigned char *base, *end;
    block_masks low, high;  // of base .. base + 63, and of the 64 after
};

// Room past the two blocks for a load of eight bytes from any byte in them.
const long block_window_margin = 8;

// Starts the window at the 64-byte block of the read block `start` that
// holds p; false where the two blocks and the margin do not fit before end.
inline bool window_start(block_window *w, const unsigned char *start, const unsigned char *p,
                         const unsigned char *end)
{
    w->base = start + ((p - start) & ~(long)63);
    w->end = end;
    if (end - w->base < 128 + block_window_margin)
        return false;
    w->low = classify_block(w->base);
    w->high = classify_block(w->base + 64);
    return true;
}

// The masks of the 64 bytes from p on, moving the window on as p passes its
// first block; false where that would take it past the bytes there are.
inline bool window_at(block_window *w, const unsigned char *p, block_masks *at)
{
    while (p - w->base >= 64) {
        if (w->end - w->base < 192 + block_window_margin)
            return false;
        w->base += 64;
        w->low = w->high;
        w->high = classify_block(w->base + 64);
    }
    int offset = (int)(p - w->base);
    if (offset == 0) {
        *at = w->low;
    } else {
        at->space = w->low.space >> offset | w->high.space << (64 - offset);
        at->digit = w->low.digit >> offset | w->high.digit << (64 - offset);
    }
    return true;
}

// The bytes where two byte strings of `length` (below 64) differ, as a
// mask. Sixteen bytes at a time with SSE2: the caller has room to load 64
// bytes from each.
SPJ_ALWAYS_INLINE uint64_t byte_differences(const unsigned char *a, const unsigned char *t, int length)
{
    uint64_t differ = 0;
#if SPJ_VECTOR_SCAN
    for (int at = 0; at < length; at += 16) {
        __m128i x = _mm_loadu_si128((const __m128i *)(a + at)), y = _mm_loadu_si128((const __m128i *)(t + at));
        differ |= (uint64_t)(~(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) & 0xFFFF) << at;
    }
    return differ & ((1ULL << length) - 1);
#else
    for (int i = 0; i < length; i++)
        differ |= (uint64_t)(a[i] != t[i]) << i;
    return differ;
#endif
}

inline int fold_byte(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Whether two byte strings of `length` (below 64) are the same, ASCII
// letters up to case unless `sensitive`. Sixteen bytes at a time with SSE2:
// the caller has room to load 64 bytes from each.
inline bool same_short_bytes(const unsigned char *a, const unsigned char *t, int length, bool sensitive)
{
#if SPJ_VECTOR_SCAN
    for (int at = 0; at < length; at += 16) {
        __m128i x = _mm_loadu_si128((const __m128i *)(a + at)), y = _mm_loadu_si128((const __m128i *)(t + at));
        if (!sensitive) {
            // 'A' to 'Z' less 'A' is 0 to 25: those bytes take 0x20 more.
            __m128i x_letter = _mm_sub_epi8(x, _mm_set1_epi8('A')), y_letter = _mm_sub_epi8(y, _mm_set1_epi8('A'));
            __m128i x_upper = _mm_cmpeq_epi8(_mm_min_epu8(x_letter, _mm_set1_epi8(25)), x_letter);
            __m128i y_upper = _mm_cmpeq_epi8(_mm_min_epu8(y_letter, _mm_set1_epi8(25)), y_letter);
            x = _mm_add_epi8(x, _mm_and_si128(x_upper, _mm_set1_epi8(0x20)));
            y = _mm_add_epi8(y, _mm_and_si128(y_upper, _mm_set1_epi8(0x20)));
        }
        unsigned differ = ~(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) & 0xFFFF;
        int left = length - at;
        if (left < 16)
            differ &= (1u << left) - 1;
        if (differ)
            return false;
    }
    return true;
#else
    for (int i = 0; i < length; i++)
        if (a[i] != t[i] && (sensitive || fold_byte(a[i]) != fold_byte(t[i])))
            return false;
    return true;
#endif
}

#endif
