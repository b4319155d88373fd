#ifndef REPORT_ORACLE_H
#define REPORT_ORACLE_H

#include <stddef.h>

#include <string>
#include <vector>

// The lines of SPJ-explain's reports as they must read, computed without its
// code: the error and the bound by MPFR at 64 bits (as the oracle's rule),
// the shortest decimals by the C++ library's to_chars, the hexadecimal forms
// by glibc's printf, the shares by MPFR.

// The shortest decimal that reads back as `value`: positional for decimal
// exponents from -5 to 16, else in exponent form.
std::string oracle_shortest(double value);

// The comparison of x with the reference at `position`: the lines "read",
// "reference", "error" and "bound", each ending with a line break.
std::string expected_comparison(double x, size_t position);

// The error of x as a share of its bound at `position`, to nine significant
// digits ("%.9g"); times 100 when `percent`.
std::string expected_share(double x, size_t position, bool percent);

// `quoted` is the token as the report quotes it, with its quotes.
std::string expected_out_of_tolerance(size_t position, const std::string &quoted, double x);
std::string expected_tightest(size_t position, const std::string &quoted, double x);

// SPJ-testlib's message for a finite value out of tolerance.
std::string expected_testlib_wrong_answer(size_t position, const std::string &quoted, double x);

// SPJ-explain --all's table and summary, and the verdict line, for an input
// made of these tokens (each a complete numeral or a token that is no
// numeral at all, as the oracle tells them apart) with white space between.
std::string expected_table(const std::vector<std::string> &tokens);

#endif
