#ifndef PAIR_SCAN_H
#define PAIR_SCAN_H

#include <stdint.h>

#include "compare/block_scan.h"
#include "compare/byte_stream.h"
#include "compare/numeral.h"
#include "compare/quick_decision.h"
#include "compare/quick_numeral.h"

// The common path of the comparison: token pairs that lie in the read
// blocks, read from the blocks' masks and accepted without going through
// the streams byte by byte: tokens the same byte for byte, strings the same
// up to case, and float tokens of the usual form within a tolerance. It
// stops before the first pair it does not accept at once, which the
// comparison then takes the general way, whatever decides it: so every
// rejection, report and judge error comes from one path.

// A stream's place in its block, with the line and column of that byte.
struct scan_place {
    const unsigned char *at;
    long long line, column;
};

// Passes a token of `from` bytes at the start of the window whose white
// space `space` holds, then the white space after it where that run ends
// inside the window: false, with the run not passed, where it goes on past.
inline bool pass_token_and_space(scan_place *p, uint64_t space, int from)
{
    p->at += from;
    p->column += from;
    uint64_t rest = ~space >> from << from;
    if (!rest)
        return false;
    int run = lowest_bit(rest) - from;
    if (run == 1) {  // most runs: a space or a line break
        bool line_break = *p->at == '\n';
        p->line += line_break;
        p->column = line_break ? 1 : p->column + 1;
    } else {
        for (int i = 0; i < run; i++) {
            if (p->at[i] == '\n') {
                p->line++;
                p->column = 1;
            } else {
                p->column++;
            }
        }
    }
    p->at += run;
    return true;
}

// Accepts the pairs of tokens at the streams' positions (each at a token)
// while it can, leaving both streams at the start of the next pair or of
// the white space before it. How many pairs it accepted.
inline long long scan_accepted_pairs(byte_stream *answer, byte_stream *team, const quick_bounds *q, bool floats,
                                     bool sensitive)
{
    block_window a_window, t_window;
    scan_place a = {answer->block + answer->at, answer->line, answer->column};
    scan_place t = {team->block + team->at, team->line, team->column};
    if (!window_start(&a_window, answer->block, a.at, answer->block + answer->size) ||
        !window_start(&t_window, team->block, t.at, team->block + team->size))
        return 0;
    long long accepted = 0;
    for (;;) {
        block_masks a_masks, t_masks;
        if (!window_at(&a_window, a.at, &a_masks) || !window_at(&t_window, t.at, &t_masks) || !a_masks.space ||
            !t_masks.space)
            break;
        int a_length = lowest_bit(a_masks.space), t_length = lowest_bit(t_masks.space);
        bool same_length = a_length == t_length;
        uint64_t differ = same_length ? byte_differences(a.at, t.at, a_length) : 0;
        if (same_length && !differ) {
            // The same bytes: accepted as strings and as numerals alike.
        } else if (floats && numeral_start_byte(*a.at)) {
            quick_shape a_shape;
            if (!q->usable || !quick_shape_of(a.at, a_length, a_masks.digit, &a_shape))
                break;
            // The same shape, digits apart only in the significand: often
            // decided by the first digit that differs.
            uint64_t token = (1ULL << a_length) - 1;
            bool same_shape = same_length && !((a_masks.digit ^ t_masks.digit) & token) &&
                              !(differ & a_shape.other) && !(differ >> a_shape.mark);
            if (!same_shape || !within_by_leading_digits(q, a.at, &a_shape, differ)) {
                quick_numeral a_value = quick_value_of(a.at, &a_shape), t_value;
                if (!quick_numeral_of(t.at, t_length, t_masks.digit, &t_value) ||
                    quick_accepts(q, &t_value, &a_value) != 1)
                    break;
            }
        } else if (sensitive || !same_length || !same_short_bytes(a.at, t.at, a_length, false)) {
            break;
        }
        accepted++;
        bool a_on = pass_token_and_space(&a, a_masks.space, a_length);
        bool t_on = pass_token_and_space(&t, t_masks.space, t_length);
        if (!a_on || !t_on)
            break;
    }
    answer->at = (size_t)(a.at - answer->block);
    answer->line = a.line;
    answer->column = a.column;
    team->at = (size_t)(t.at - team->block);
    team->line = t.line;
    team->column = t.column;
    return accepted;
}

#endif
