#ifndef COMPARE_ORACLE_H
#define COMPARE_ORACLE_H

#include <gmp.h>

#include <string>
#include <vector>

// An independent model of SPJ-compare's float rule, in exact rationals
// (GMP's mpq): the package format's grammar as a regular expression, each
// numeral's exact value, and |s - a| <= abs or |s - a| <= rel * |a|. Shares
// no code with the validator.

// Whether the token matches the format's float grammar.
bool grammar_float(const std::string &token);

// The exact value of a numeral of the grammar (exponents up to a few
// thousand).
void exact_value(const std::string &numeral, mpq_t value);

// sqrt(2) + sqrt(3) cut to `digits` digits after the point, from GMP's
// integer roots: below the sum by less than two units of the last digit.
std::string two_roots_cut(long digits);

// The rule's verdict, for exponents of any length; an empty tolerance is
// one not set.
bool oracle_within(const std::string &team, const std::string &answer, const std::string &absolute,
                   const std::string &relative);

// How the oracle judges a whole team output against an answer file.
enum OracleKind {
    oracle_accepted,
    oracle_out_of_tolerance,  // both floats, beyond every tolerance set
    oracle_differs,           // compared as strings
    oracle_not_a_number,      // a float answer, a team token outside the grammar
    oracle_missing,           // the team output ends early
    oracle_extra,             // the team output has more tokens
};

// The files split on the six white-space bytes, token against token, under
// SPJ-compare's arguments (the tolerances and case_sensitive count).
OracleKind oracle_judge_files(const std::string &answer, const std::string &team,
                              const std::vector<std::string> &args);

// "line L, column C" of a byte offset: lines end at line feeds only, and
// every other byte (a carriage return, a tab) is a column.
std::string position_of(const std::string &text, size_t offset);

// A rational with a terminating decimal expansion, written exactly in
// positional form ("-0.000123", "1200").
std::string exact_decimal(const mpq_t value);

// A value as SPJ-compare's reports print it: positional for leading-digit
// exponents from -7 to 20, else d.ddde+N; exact when it has at most 40
// significant digits, else 20 of them rounded half up and " (rounded)".
std::string report_decimal(const mpq_t value);

#endif
