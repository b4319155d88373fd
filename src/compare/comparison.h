#ifndef COMPARISON_H
#define COMPARISON_H

#include <stdint.h>
#include <string.h>

#include "compare/byte_stream.h"
#include "compare/compare_options.h"
#include "compare/compare_profile.h"
#include "compare/numeral.h"
#include "compare/pair_scan.h"
#include "compare/quick_decision.h"
#include "readers/token_text.h"
#include "compare/tolerance.h"

// The default output validator's comparison of a team output with an answer
// file, both read once as streams, token against token in step: bounded
// memory whatever the lengths of tokens and of white space, and no byte read
// after the first difference that decides.

enum rejection {
    rejection_none,
    rejection_extra_token,    // the team output has a token where the answer has ended
    rejection_missing_token,  // the team output ended where the answer has a token
    rejection_string,         // tokens compared as strings differ
    rejection_not_a_number,   // the answer's token is a float, the team's is not
    rejection_tolerance,      // both floats, beyond every tolerance set
    rejection_space,          // white space differs, with space_change_sensitive
};

struct token_record {
    token_text text;
    long long line, column;
};

struct space_record {
    int byte;  // the white-space byte that differs, or -1 for a token or the end
    long long line, column;
};

// The fields every run touches first and together, the large ones after
// them: a run that decides at once touches few pages.
struct comparison {
    compare_options options;
    long long tokens;  // token pairs accepted so far
    rejection kind;
    bool answer_is_float;
    bool undecidable;  // the digits kept could not decide a float token
    bool keep_profile;  // for a picture: each float token's share of its bound
    numeral answer_value, team_value;
    token_record answer_token, team_token;
    space_record answer_space, team_space;
    // Each stream's fields lie just before its first block, and the
    // answer's right after the fields above: a short run touches two pages
    // of the whole. The profile, after them, is touched only for a picture.
    byte_stream answer, team;
    compare_profile profile;
};

inline int fold_case(int c, bool sensitive)
{
    return !sensitive && c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

inline void record_start(token_record *r, const byte_stream *s)
{
    r->text.kept = 0;
    r->text.length = 0;
    r->text.cut = false;
    r->line = s->line;
    r->column = s->column;
}

inline void record_byte(token_record *r, int c)
{
    if (r->text.kept < token_keep)
        r->text.text[r->text.kept++] = (char)c;
    r->text.length++;
}

// A team numeral written as the answer's, byte for byte (letters up to
// case): their difference is exactly zero, whatever their length or the
// digits kept of them.
inline rejection accept_same_numeral(comparison *c)
{
    if (c->keep_profile)
        profile_add(&c->profile, c->tokens + 1, 0, true);
    return rejection_none;
}

// The longest token the block-wise paths below take.
const long long short_token = 64;

// Counts a token on from the stream's position to short_token bytes in all,
// then says whether it goes on: a report then gives the length of any token
// of that many bytes or fewer, as the block-wise paths know it, however the
// bytes arrived.
inline void record_rest(token_record *r, byte_stream *s)
{
    int c;
    while (r->text.length < short_token && (c = stream_peek(s)) >= 0 && !is_space_byte(c)) {
        record_byte(r, c);
        stream_advance(s);
    }
    c = stream_peek(s);
    r->text.cut = c >= 0 && !is_space_byte(c);
}

// Reads the token at the stream's position for a report only: its first
// bytes, then no further.
inline void record_token(token_record *r, byte_stream *s)
{
    record_start(r, s);
    record_rest(r, s);
}

// The white space before the next tokens: skipped, or with
// space_change_sensitive compared byte for byte. False on a difference.
inline bool compare_space(comparison *c)
{
    if (!c->options.space_change_sensitive) {
        stream_skip_space(&c->answer);
        stream_skip_space(&c->team);
        return true;
    }
    for (;;) {
        int a = stream_peek(&c->answer), t = stream_peek(&c->team);
        bool a_space = a >= 0 && is_space_byte(a), t_space = t >= 0 && is_space_byte(t);
        if (!a_space && !t_space)
            return true;
        if (a != t) {
            c->answer_space = {a_space ? a : -1, c->answer.line, c->answer.column};
            c->team_space = {t_space ? t : -1, c->team.line, c->team.column};
            return false;
        }
        stream_advance(&c->answer);
        stream_advance(&c->team);
    }
}

// Where a token stands and how long it is; its text is copied only for a
// report, while it is still in the block.
inline void record_place(token_record *r, const byte_stream *s, long long length)
{
    r->line = s->line;
    r->column = s->column;
    r->text.length = (long)length;
    r->text.kept = (int)(length < token_keep ? length : token_keep);
    r->text.cut = false;
}

inline int record_texts(comparison *c, const unsigned char *a, const unsigned char *t, rejection kind)
{
    if (kind != rejection_none) {
        memcpy(c->answer_token.text.text, a, (size_t)c->answer_token.text.kept);
        memcpy(c->team_token.text.text, t, (size_t)c->team_token.text.kept);
    }
    return kind;
}

inline bool same_bytes(const unsigned char *a, const unsigned char *t, long long length, bool sensitive)
{
    if (sensitive)
        return memcmp(a, t, (size_t)length) == 0;
    // Most bytes are the same as they are; only those that differ are folded.
    for (long long i = 0; i < length; i++)
        if (a[i] != t[i] && fold_case(a[i], false) != fold_case(t[i], false))
            return false;
    return true;
}

static uint8_t answer_digits[numeral_digits], team_digits[numeral_digits];
static uint8_t answer_exponent_text[numeral_digits], team_exponent_text[numeral_digits];

// The decision on two float tokens that have been read whole.
inline rejection decide_floats(comparison *c)
{
    if (!c->team_value.valid && !numeral_finish(&c->team_value))
        return rejection_not_a_number;
    const tolerances *t = &c->options.tolerance;
    numeral *s = &c->team_value, *a = &c->answer_value;
    // Exponents of more than exponent_decimal_digits digits, which ordinary
    // output never has, share their unknowns: one test on the usual path.
    if (s->exponent_digits > exponent_decimal_digits || a->exponent_digits > exponent_decimal_digits)
        share_long_exponents(t, s, a);
    small_distance d;
    wide bound = {0, 0};
    long long bound_last = 0;
    int accepted = small_tolerance_accepts(t, s, a, &d, c->keep_profile ? &bound : nullptr, &bound_last);
    bool small = accepted >= 0;
    if (!small) {
        numeral_fill_digits(s);
        numeral_fill_digits(a);
        accepted = tolerance_accepts(t, s, a);
    }
    if (accepted == sign_unknown) {
        c->undecidable = true;
        return rejection_none;
    }
    if (c->keep_profile)
        profile_add(&c->profile, c->tokens + 1,
                    profile_share(small ? small_share(d, bound, bound_last) : error_share(t, s, a, accepted == 1),
                                  accepted == 1),
                    accepted == 1);
    return accepted ? rejection_none : rejection_tolerance;
}

// Two float tokens of the usual form, read straight from the blocks, each
// followed by white space in its block: the commonest case of all. -1,
// with nothing read, where it does not apply.
inline int compare_short_floats(comparison *c)
{
    byte_stream *as = &c->answer, *ts = &c->team;
    const unsigned char *a = as->block + as->at, *t = ts->block + ts->at;
    if (!numeral_start_byte(*a))
        return -1;  // a word: not worth a numeral's scan
    long long a_room = (long long)(as->size - as->at), t_room = (long long)(ts->size - ts->at);
    // The scan sets every field a numeral of its form uses.
    c->answer_value.digits = answer_digits;
    c->team_value.digits = team_digits;
    long long a_length = numeral_scan_simple(&c->answer_value, a, a_room < short_token ? a_room : short_token);
    long long t_length = a_length <= 0 || a_length >= a_room || !space_table.space[a[a_length]]
                             ? -1
                             : numeral_scan_simple(&c->team_value, t, t_room < short_token ? t_room : short_token);
    if (t_length <= 0 || t_length >= t_room || !space_table.space[t[t_length]]) {
        numeral_start_reading(&c->answer_value, answer_digits, exponent_of_answer, answer_exponent_text);
        numeral_start_reading(&c->team_value, team_digits, exponent_of_team, team_exponent_text);
        return -1;
    }
    record_place(&c->answer_token, as, a_length);
    record_place(&c->team_token, ts, t_length);
    stream_skip(as, a_length);
    stream_skip(ts, t_length);
    c->answer_is_float = true;
    return record_texts(c, a, t, decide_floats(c));
}

// Two short tokens that lie whole in their blocks: the usual case, compared
// without going through the streams byte by byte. -1 where it does not apply.
inline int compare_short_tokens(comparison *c)
{
    if (tolerance_set(&c->options)) {
        int quick = compare_short_floats(c);
        if (quick >= 0)
            return quick;
    }
    long long a_length = stream_token_in_block(&c->answer, short_token);
    long long t_length = a_length < 0 ? -1 : stream_token_in_block(&c->team, short_token);
    if (t_length < 0)
        return -1;
    const unsigned char *a = c->answer.block + c->answer.at, *t = c->team.block + c->team.at;
    record_place(&c->answer_token, &c->answer, a_length);
    record_place(&c->team_token, &c->team, t_length);
    stream_skip(&c->answer, a_length);
    stream_skip(&c->team, t_length);
    c->answer_is_float = false;
    if (tolerance_set(&c->options) && numeral_start_byte(*a)) {
        numeral_start_reading(&c->answer_value, answer_digits, exponent_of_answer, answer_exponent_text);
        c->answer_is_float = numeral_read_whole(&c->answer_value, a, a_length);
    }
    if (!c->answer_is_float) {
        bool same = a_length == t_length && same_bytes(a, t, a_length, c->options.case_sensitive);
        return record_texts(c, a, t, same ? rejection_none : rejection_string);
    }
    numeral_start_reading(&c->team_value, team_digits, exponent_of_team, team_exponent_text);
    if (!numeral_read_whole(&c->team_value, t, t_length))
        return record_texts(c, a, t, rejection_not_a_number);
    return record_texts(c, a, t, decide_floats(c));
}

// Compares the tokens at both streams' positions, reading them in step.
inline rejection compare_tokens(comparison *c)
{
    int quick = compare_short_tokens(c);
    if (quick >= 0)
        return (rejection)quick;
    bool floats = tolerance_set(&c->options), sensitive = c->options.case_sensitive;
    token_record *a_record = &c->answer_token, *t_record = &c->team_token;
    numeral *a_value = &c->answer_value, *t_value = &c->team_value;
    record_start(a_record, &c->answer);
    record_start(t_record, &c->team);
    numeral_start_reading(a_value, answer_digits, exponent_of_answer, answer_exponent_text);
    numeral_start_reading(t_value, team_digits, exponent_of_team, team_exponent_text);
    bool a_done = false, t_done = false, same = true;
    c->answer_is_float = false;
    for (;;) {
        int a = -1, t = -1;
        if (!a_done) {
            a = stream_peek(&c->answer);
            if (a < 0 || is_space_byte(a)) {
                a_done = true;
                a = -1;
                c->answer_is_float = floats && numeral_finish(a_value);
            }
        }
        if (!t_done) {
            t = stream_peek(&c->team);
            t_done = t < 0 || is_space_byte(t);
            if (t_done)
                t = -1;
        }
        if (a_done && t_done)
            break;
        if (same && fold_case(a, sensitive) != fold_case(t, sensitive))
            same = false;
        if (!a_done) {
            if (floats)
                numeral_push(a_value, (unsigned char)a);
            record_byte(a_record, a);
            stream_advance(&c->answer);
        }
        if (!t_done) {
            if (floats)
                numeral_push(t_value, (unsigned char)t);
            record_byte(t_record, t);
            stream_advance(&c->team);
        }
        // Decided before the tokens end: strings that differ, or a float
        // answer against a team token that left the grammar. Read on only
        // as far as a report quotes.
        bool answer_known = !floats || numeral_grammar_failed(a_value) || a_done;
        bool as_strings = !same && answer_known && !c->answer_is_float;
        bool not_a_number = c->answer_is_float && numeral_grammar_failed(t_value);
        if ((as_strings || not_a_number) && (a_done || a_record->text.kept == token_keep) &&
            (t_done || t_record->text.kept == token_keep)) {
            if (!a_done)
                record_rest(a_record, &c->answer);
            if (!t_done)
                record_rest(t_record, &c->team);
            return as_strings ? rejection_string : rejection_not_a_number;
        }
    }
    if (c->answer_is_float && same)
        return accept_same_numeral(c);
    if (c->answer_is_float)
        return decide_floats(c);
    return same ? rejection_none : rejection_string;
}

// What left a float token undecided: digits or exponents beyond those kept.
enum undecided_cause {
    undecided_by_team,      // the team's digits past those kept, or numerals too far apart
    undecided_by_exponent,  // an exponent too long to keep
    undecided_by_answer,    // the answer's digits past those kept
    undecided_by_absolute,  // a tolerance's digits past those kept
    undecided_by_relative,
};

inline undecided_cause why_undecided(const comparison *c)
{
    const tolerances &t = c->options.tolerance;
    bool absolute = t.absolute_set, relative = t.relative_set;
    if (exponent_too_long(&c->answer_value) || exponent_too_long(&c->team_value) ||
        (absolute && exponent_too_long(&t.absolute)) || (relative && exponent_too_long(&t.relative)))
        return undecided_by_exponent;
    if (c->answer_value.tail)
        return undecided_by_answer;
    if (absolute && t.absolute.tail)
        return undecided_by_absolute;
    if (relative && t.relative.tail)
        return undecided_by_relative;
    return undecided_by_team;
}

// The whole comparison: rejection_none when every token matches, else what
// rejected; `undecidable` or a stream's `failed` flag when it could not be
// decided.
inline rejection run_comparison(comparison *c)
{
    c->tokens = 0;
    c->undecidable = false;
    // Pairs in the blocks go the common path, where no profile is kept
    // and white space is only passed.
    bool floats = tolerance_set(&c->options);
    bool scan = !c->keep_profile && !c->options.space_change_sensitive;
    quick_bounds bounds = quick_bounds_of(&c->options.tolerance);
    for (;;) {
        if (!compare_space(c))
            return c->kind = rejection_space;
        bool a_end = stream_peek(&c->answer) < 0, t_end = stream_peek(&c->team) < 0;
        if (c->answer.failed || c->team.failed)
            return c->kind = rejection_none;
        if (a_end && t_end)
            return c->kind = rejection_none;
        if (a_end || t_end) {
            // The first token one side has and the other lacks.
            record_start(&c->answer_token, &c->answer);
            record_start(&c->team_token, &c->team);
            record_token(a_end ? &c->team_token : &c->answer_token, a_end ? &c->team : &c->answer);
            return c->kind = a_end ? rejection_extra_token : rejection_missing_token;
        }
        // Both at a token.
        if (scan && c->answer.size - c->answer.at >= 256 && c->team.size - c->team.at >= 256) {
            long long accepted = scan_accepted_pairs(&c->answer, &c->team, &bounds, floats, c->options.case_sensitive);
            c->tokens += accepted;
            if (accepted)
                continue;
        }
        c->kind = compare_tokens(c);
        if (c->kind != rejection_none || c->undecidable || c->answer.failed || c->team.failed)
            return c->kind;
        c->tokens++;
    }
}

#endif
