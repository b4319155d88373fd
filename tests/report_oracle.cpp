/*
 * Builds the report text expected for a value or a token list, starting from the error and the
 * bound at a position. Terms computes these two at 64 bits; the report functions print them, or
 * their quotient taken at 256 bits so that the division adds no visible rounding. The table first
 * makes one OracleRow per numeral read, then draws its summary and verdict from those rows.
 * Positions count from 0, while the headings also show them counted from 1.
 */
#include "report_oracle.h"

#include "oracle.h"
#include "reference_values.h"

#include <float.h>
#include <gtest/gtest.h>
#include <math.h>
#include <mpfr.h>
#include <stdio.h>

#include <charconv>

std::string oracle_shortest(double value)
{
    char text[64];
    std::to_chars_result scientific = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::string digits(text, scientific.ptr);
    // The exponent is read back from the text: "1.5e-07" gives -7 and stays as it is, "1e+16"
    // gives 16 and is printed again as 10000000000000000. For "inf" and "nan" there is no 'e', so
    // npos + 1 wraps to 0, atoi returns 0 and the fixed form gives the same word.
    int exponent = atoi(digits.c_str() + digits.find('e') + 1);
    if (exponent < -5 || exponent > 16)
        return digits;
    std::to_chars_result fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, fixed.ptr);
}

namespace {

// The rule's two sides for x against r, each rounded once to 64 bits.
struct Terms {
    // Owned by this object and cleared in the destructor. A copy would clear the same numbers
    // twice, so pass the members on, not the struct.
    mpfr_t distance, bound;
    bool relative;
    Terms(double x, double r)
    {
        mpfr_inits2(64, distance, bound, (mpfr_ptr)0);
        // A double fits in 64 bits exactly, so only the subtraction below can round; likewise only
        // the multiplication can round the bound.
        mpfr_set_d(distance, x, MPFR_RNDN);
        mpfr_sub_d(distance, distance, r, MPFR_RNDN);
        mpfr_abs(distance, distance, MPFR_RNDN);
        // A reference of exactly 1 or -1 takes the absolute bound, which also selects the wording
        // of the reports.
        relative = fabs(r) > 1;
        mpfr_set_d(bound, oracle_tolerance(), MPFR_RNDN);
        if (relative)
            mpfr_mul_d(bound, bound, fabs(r), MPFR_RNDN);
    }
    ~Terms() { mpfr_clears(distance, bound, (mpfr_ptr)0); }
};

// "decimal  (extended hex)" for a 64-bit value, as an x87 long double prints
// with glibc's %La.
std::string both_forms(mpfr_t value)
{
    static_assert(LDBL_MANT_DIG == 64, "the tests print extended values as x87 long double");
    char hex_text[64];
    snprintf(hex_text, sizeof hex_text, "%La", mpfr_get_ld(value, MPFR_RNDN));
    // The decimal is rounded once more, to binary64, while the hexadecimal form shows all 64 bits.
    return oracle_shortest(mpfr_get_d(value, MPFR_RNDN)) + "  (extended " + hex_text + ")";
}

// glibc's %a, with a leading 1 for subnormals too: printed scaled into the
// normal range, with the exponent put back.
std::string normalized_hex(double value)
{
    if (value == 0 || fabs(value) >= DBL_MIN)
        return hex(value);
    // Scaling by a power of two is exact. The smallest subnormal, 2^-1074, becomes 0x1p-974, and
    // taking 100 from the exponent gives 0x1p-1074.
    std::string scaled = hex(value * 0x1p100);
    size_t p = scaled.find('p');
    return scaled.substr(0, p + 1) + std::to_string(atoi(scaled.c_str() + p + 1) - 100);
}

std::string value_line(const char *label, double value)
{
    char line[128];
    snprintf(line, sizeof line, "  %-10s %s  (%s)\n", label, oracle_shortest(value).c_str(),
             normalized_hex(value).c_str());
    return line;
}

} // namespace

std::string expected_comparison(double x, size_t position)
{
    double r = reference_values().at(position);
    Terms terms(x, r);
    return value_line("read", x) + value_line("reference", r) + "  error      " + both_forms(terms.distance) +
           "\n  bound      " + both_forms(terms.bound) +
           (terms.relative ? ", relative: 1e-6 x |reference|, as |reference| > 1\n"
                           : ", absolute: 1e-6, as |reference| <= 1\n");
}

std::string expected_share(double x, size_t position, bool percent)
{
    Terms terms(x, reference_values().at(position));
    mpfr_t share;
    mpfr_init2(share, 256);
    mpfr_div(share, terms.distance, terms.bound, MPFR_RNDN);
    // Multiplied before printing, so the nine digits are those of the percentage.
    if (percent)
        mpfr_mul_ui(share, share, 100, MPFR_RNDN);
    char text[64];
    mpfr_snprintf(text, sizeof text, "%.9Rg", share);
    mpfr_clear(share);
    return text;
}

static std::string value_heading(size_t position, const std::string &quoted)
{
    return "value " + std::to_string(position + 1) + " of 200 (position " + std::to_string(position) + "): " + quoted;
}

std::string expected_out_of_tolerance(size_t position, const std::string &quoted, double x)
{
    // The share is a plain multiple here: an error of 3e-6 against a bound of 1e-6 gives about 3,
    // where the tightest report would give about 300%.
    return "WA at " + value_heading(position, quoted) + " is out of tolerance\n" + expected_comparison(x, position) +
           "  the error is " + expected_share(x, position, false) + " times the bound\nWA\n";
}

std::string expected_tightest(size_t position, const std::string &quoted, double x)
{
    return "AC: all 200 values are within tolerance\n  tightest   " + value_heading(position, quoted) + ", " +
           expected_share(x, position, true) + "% of its bound\n" + expected_comparison(x, position) + "AC\n";
}

std::string expected_testlib_wrong_answer(size_t position, const std::string &quoted, double x)
{
    double r = reference_values().at(position);
    Terms terms(x, r);
    // Error and bound appear only as shortest binary64 decimals here, without the extended form.
    return "wrong answer " + value_heading(position, quoted) + " is out of tolerance: read " + oracle_shortest(x) +
           ", expected " + oracle_shortest(r) + ", error " + oracle_shortest(mpfr_get_d(terms.distance, MPFR_RNDN)) +
           " > bound " + oracle_shortest(mpfr_get_d(terms.bound, MPFR_RNDN)) +
           (terms.relative ? " (1e-6 x |expected|)\n" : " (1e-6)\n");
}

namespace {

// One row of the table as the oracle sees it.
struct OracleRow {
    double value;
    bool accepted;
    std::string share;  // "%.6g" of error / bound, or "-"
    double exact_share; // for choosing the worst and the tightest
};

OracleRow oracle_row(double x, size_t position)
{
    // A value that is not finite keeps "-" and an infinite share, which ranks it above any finite
    // share when the worst row is chosen.
    OracleRow row{x, oracle_accepts(x, reference_values().at(position)), "-", INFINITY};
    if (isfinite(x)) {
        Terms terms(x, reference_values()[position]);
        mpfr_t share;
        mpfr_init2(share, 256);
        mpfr_div(share, terms.distance, terms.bound, MPFR_RNDN);
        char text[64];
        mpfr_snprintf(text, sizeof text, "%.6Rg", share);
        row.share = text;
        // Ranking uses this value rather than the six printed digits, so rows that print alike can
        // still be ordered.
        row.exact_share = mpfr_get_d(share, MPFR_RNDN);
        mpfr_clear(share);
    }
    return row;
}

std::string table_token(const std::string &token)
{
    std::string escaped;
    for (char byte : token) {
        // Unsigned, so that byte 0xe9 prints as \xe9 and not as a sign-extended number.
        unsigned char c = (unsigned char)byte;
        char form[8];
        snprintf(form, sizeof form, c == '"' || c == '\\' ? "\\%c" : c >= 0x20 && c < 0x7f ? "%c" : "\\x%02x", c);
        escaped += form;
    }
    // 21 characters and three dots fill the 24 of the column; the length is counted after
    // escaping.
    return escaped.size() > 24 ? escaped.substr(0, 21) + "..." : escaped;
}

std::string result_word(const OracleRow &row)
{
    return row.accepted ? "accepted" : isnan(row.value) ? "NaN" : isinf(row.value) ? "infinity" : "out of tolerance";
}

std::string summary_value(const char *label, size_t position, const std::string &token, const OracleRow &row)
{
    std::string text = label + value_heading(position, "\"" + token + "\"");
    // Without a finite value there is no quotient to print, so the line ends with the kind of
    // value.
    if (!isfinite(row.value))
        return text + (isnan(row.value) ? ", NaN\n" : ", infinity\n");
    if (row.accepted)
        return text + ", " + expected_share(row.value, position, true) + "% of its bound\n";
    return text + ", " + expected_share(row.value, position, false) + " times its bound\n";
}

} // namespace

std::string expected_table(const std::vector<std::string> &tokens)
{
    char line[256];
    snprintf(line, sizeof line, "%8s  %-24s  %-20s  %12s  %s\n", "position", "token", "reference", "error/bound",
             "result");
    std::string table = line;
    std::vector<OracleRow> rows;
    for (size_t position = 0; position < 200; position++) {
        // Must come before tokens[position] is read, as the list may be shorter than 200.
        if (position == tokens.size()) {
            snprintf(line, sizeof line, "%8zu  the input ended after %zu value%s; 200 are needed\n", position,
                     position, position == 1 ? "" : "s");
            table += line;
            break;
        }
        // A token that is no numeral gets no row, so rows.size() stays the count of values read.
        // At position 3 the line reports 197 values missing.
        if (!oracle_reads(tokens[position])) {
            snprintf(line, sizeof line, "%8zu  \"%s\" is not a number: the table ends here, %zu value%s missing\n",
                     position, tokens[position].c_str(), 200 - position, 200 - position == 1 ? "" : "s");
            table += line;
            break;
        }
        rows.push_back(oracle_row(oracle_binary64(tokens[position]), position));
        const OracleRow &row = rows.back();
        snprintf(line, sizeof line, "%8zu  %-24s  %-20s  %12s  %s\n", position, table_token(tokens[position]).c_str(),
                 oracle_shortest(reference_values()[position]).c_str(), row.share.c_str(), result_word(row).c_str());
        table += line;
    }
    // rows.size() stands for "none found yet" in all three indices.
    size_t rejected = 0, first = rows.size(), worst = rows.size(), tightest = rows.size();
    for (size_t p = 0; p < rows.size(); p++) {
        if (rows[p].accepted) {
            // Exact matches, with share 0, are passed over. The strict comparison keeps the
            // earliest of equal shares, here and for the worst: accepted shares 0 and 0.4 followed
            // by rejected 2, infinity and infinity give tightest 1, first 2 and worst 3.
            if (rows[p].exact_share > 0 && (tightest == rows.size() || rows[p].exact_share > rows[tightest].exact_share))
                tightest = p;
            continue;
        }
        rejected++;
        first = first == rows.size() ? p : first;
        if (worst == rows.size() || rows[p].exact_share > rows[worst].exact_share)
            worst = p;
    }
    snprintf(line, sizeof line, "summary: %zu of 200 values read, %zu accepted, %zu out of tolerance", rows.size(),
             rows.size() - rejected, rejected);
    table += line;
    if (rows.size() < 200)
        table += ", " + std::to_string(200 - rows.size()) + " missing";
    table += "\n";
    // With at least one rejection, `first` and `worst` are both valid indices.
    if (rejected) {
        table += summary_value("  first rejected  ", first, tokens[first], rows[first]);
        table += summary_value("  worst rejected  ", worst, tokens[worst], rows[worst]);
    }
    // No such line when nothing was accepted or each accepted value equals its reference.
    if (tightest < rows.size())
        table += summary_value("  tightest        ", tightest, tokens[tightest], rows[tightest]);
    // A short input is WA even without a rejection: 150 accepted values end with "50 missing" and
    // WA.
    return table + (rows.size() == 200 && rejected == 0 ? "AC\n" : "WA\n");
}
