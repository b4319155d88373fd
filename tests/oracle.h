#ifndef ORACLE_H
#define ORACLE_H

#include <string>
#include <vector>

// An independent model of the checker, computed with MPFR. It shares no code
// with the checker: numerals are converted by MPFR's correctly rounded reader
// and the tolerance rule is evaluated at a precision of 64 bits with
// round-to-nearest-even, which is the extended format's arithmetic.

// The binary64 value of a complete numeral (decimal or hexadecimal, optional
// sign), correctly rounded. Fails the calling test if the text is not one.
double oracle_binary64(const std::string &numeral);

// Whether the text is one complete numeral (then oracle_binary64 reads it).
bool oracle_reads(const std::string &text);

// The tolerance: the binary64 value nearest to 10^-6, converted by MPFR.
double oracle_tolerance();

// Whether x is within tolerance of r under the rule.
bool oracle_accepts(double x, double r);

// The binary64 value farthest from r on the side given by direction (+1 or -1)
// that the rule accepts; the next binary64 value beyond it is rejected.
double oracle_farthest_accepted(double r, int direction);

// The binary64 neighbour of x upward (direction +1) or downward (-1).
double neighbour(double x, int direction);

// The verdict for a whole input made of these tokens, each a complete numeral:
// "AC" when the first 200 are each accepted against `references`.
std::string oracle_verdict(const std::vector<std::string> &tokens,
                           const std::vector<double> &references);

#endif
