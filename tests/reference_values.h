#ifndef REFERENCE_VALUES_H
#define REFERENCE_VALUES_H

#include <string>
#include <vector>

// The reference answers as written in examples/accepted.txt, one per line, and
// their binary64 values as converted by the oracle (not by the checker).
const std::vector<std::string> &reference_numerals();
const std::vector<double> &reference_values();

// The reference numerals with the one at `position` replaced by `token`.
std::vector<std::string> references_with(size_t position, const std::string &token);

// Tokens joined by a separator, with the separator after the last one too.
std::string join(const std::vector<std::string> &tokens, const std::string &separator = "\n");

// The exact hexadecimal form of a value, for failure messages.
std::string hex(double value);

// A decimal numeral of 17 significant digits, which reads back as exactly
// this value.
std::string decimal17(double value);

// A whole file's bytes.
std::string read_file(const std::string &path);

#endif
