#ifndef COMPARE_OPTIONS_H
#define COMPARE_OPTIONS_H

#include <stdio.h>
#include <string.h>

#include "compare/numeral.h"
#include "readers/token_text.h"
#include "compare/tolerance.h"

// The default output validator's arguments:
//   case_sensitive  space_change_sensitive
//   float_relative_tolerance e  float_absolute_tolerance e  float_tolerance e

// The longest tolerance text read into the options' own room.
const size_t short_tolerance_text = 40;

struct compare_options {
    bool case_sensitive, space_change_sensitive;
    tolerances tolerance;
    // Which arguments set the tolerances, for reports.
    const char *absolute_name, *relative_name;
    const char *absolute_text, *relative_text;
    // The digits and exponent of a tolerance of at most
    // short_tolerance_text bytes ([0] absolute, [1] relative): a usual one
    // touches no page of the room that a long one needs.
    uint8_t short_digits[2][short_tolerance_text], short_exponent[2][short_tolerance_text];
};

inline bool tolerance_set(const compare_options *o)
{
    return o->tolerance.absolute_set || o->tolerance.relative_set;
}

// Whether the text spells an infinity or a NaN, as C libraries write them.
inline bool spells_not_finite(const char *text)
{
    if (*text == '+' || *text == '-')
        text++;
    const char *const words[] = {"inf", "infinity", "nan"};
    for (const char *word : words) {
        size_t i = 0;
        while (word[i] && text[i] && (text[i] | 0x20) == word[i])
            i++;
        if (!word[i] && (!text[i] || (word[0] == 'n' && text[i] == '(')))
            return true;
    }
    return false;
}

// Reads a tolerance's value; false, with the reason, when it is not a
// non-negative numeral of the float grammar.
inline bool read_tolerance(const char *name, const char *text, numeral *value, uint8_t *digits,
                           uint8_t *exponent_text, exponent_source source, char *reason, size_t size)
{
    numeral_start_reading(value, digits, source, exponent_text);
    const char *fault = spells_not_finite(text) ? "is not finite"
                        : !*text || !numeral_read_whole(value, (const unsigned char *)text, (long long)strlen(text))
                            ? "is not a number"
                        : value->negative && !numeral_is_zero(value) ? "is negative"
                                                                     : nullptr;
    if (fault) {
        char shown[128];
        escape_bytes(text, strlen(text), shown, sizeof shown);
        snprintf(reason, size, "the value \"%s\" of %s %s", shown, name, fault);
        return false;
    }
    value->negative = false;
    numeral_fill_digits(value);  // the exact engine reads them
    return true;
}

// How the compare programs compute, for --version.
const char exact_arithmetic[] = "exact decimals as written (no binary format, no rounding)";

// The most significant digits a relative tolerance may have: the bound is
// its product with each answer, so that its length multiplies the work of
// every float token.
const long long relative_tolerance_digits = 1000;

// Reads the arguments from argv[first] on; false, with the reason, on any
// that the validator does not take.
inline bool parse_compare_options(int argc, char **argv, int first, compare_options *o, char *reason, size_t size)
{
    static uint8_t absolute_digits[numeral_digits], relative_digits[numeral_digits];
    static uint8_t absolute_exponent[numeral_digits], relative_exponent[numeral_digits];
    // Written before it is read: a run faults in the page once, not first
    // as the shared zero page.
    *o = compare_options();
    bool both_given = false;
    for (int i = first; i < argc; i++) {
        const char *name = argv[i];
        if (strcmp(name, "case_sensitive") == 0) {
            o->case_sensitive = true;
            continue;
        }
        if (strcmp(name, "space_change_sensitive") == 0) {
            o->space_change_sensitive = true;
            continue;
        }
        bool absolute = strcmp(name, "float_absolute_tolerance") == 0;
        bool relative = strcmp(name, "float_relative_tolerance") == 0;
        bool both = strcmp(name, "float_tolerance") == 0;
        if (!absolute && !relative && !both) {
            char shown[128];
            escape_bytes(name, strlen(name), shown, sizeof shown);
            snprintf(reason, size, "unknown argument \"%s\"", shown);
            return false;
        }
        if ((absolute && o->tolerance.absolute_set && !both_given) ||
            (relative && o->tolerance.relative_set && !both_given) || (both && both_given)) {
            snprintf(reason, size, "%s is given twice", name);
            return false;
        }
        if ((both && (o->tolerance.absolute_set || o->tolerance.relative_set)) ||
            ((absolute || relative) && both_given)) {
            snprintf(reason, size, "float_tolerance cannot go with float_absolute_tolerance or float_relative_tolerance");
            return false;
        }
        if (i + 1 >= argc) {
            snprintf(reason, size, "%s needs a value", name);
            return false;
        }
        const char *text = argv[++i];
        // A text has no more digits, nor exponent digits, than bytes.
        bool short_text = strlen(text) <= short_tolerance_text;
        uint8_t *digits = short_text ? o->short_digits[relative] : relative ? relative_digits : absolute_digits;
        uint8_t *exponent = short_text ? o->short_exponent[relative] : relative ? relative_exponent : absolute_exponent;
        if (!read_tolerance(name, text, relative ? &o->tolerance.relative : &o->tolerance.absolute, digits, exponent,
                            relative ? exponent_of_relative : exponent_of_absolute, reason, size))
            return false;
        numeral *read = relative ? &o->tolerance.relative : &o->tolerance.absolute;
        if (!absolute && (read->tail || read->kept > relative_tolerance_digits)) {
            snprintf(reason, size, "the value of %s has more than %lld significant digits, the most a relative tolerance may have",
                     name, relative_tolerance_digits);
            return false;
        }
        if (both)  // one value for both: the same numeral, its digits shared
            o->tolerance.relative = o->tolerance.absolute;
        if (!relative) {
            o->tolerance.absolute_set = true;
            o->absolute_name = name;
            o->absolute_text = text;
        }
        if (!absolute) {
            o->tolerance.relative_set = true;
            o->relative_name = name;
            o->relative_text = text;
        }
        both_given = both_given || both;
    }
    if (o->tolerance.absolute_set && o->tolerance.relative_set)
        share_long_exponent(&o->tolerance.relative, &o->tolerance.absolute);
    prepare_absolute_head(&o->tolerance);
    return true;
}

#endif
