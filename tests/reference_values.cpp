/*
 * Serves the reference answers from the examples folder, both as written and as binary64 values.
 * The numerals are loaded once and the values are derived from that list, so an index means the
 * same answer in both. Altered token lists start as copies of the cached one.
 */
#include "reference_values.h"

#include "oracle.h"

#include <stdio.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef SPJ_EXAMPLES_DIR
#error "SPJ_EXAMPLES_DIR must name the examples folder"
#endif

std::string read_file(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, not on `file`, and still yields an empty string.
    bytes << file.rdbuf();
    return bytes.str();
}

const std::vector<std::string> &reference_numerals()
{
    // Initialised on the first call; if reading throws, the next call tries again.
    static const std::vector<std::string> numerals = [] {
        std::istringstream text(read_file(SPJ_EXAMPLES_DIR "/accepted.txt"));
        std::vector<std::string> tokens;
        for (std::string token; text >> token;)
            tokens.push_back(token);
        return tokens;
    }();
    return numerals;
}

const std::vector<double> &reference_values()
{
    static const std::vector<double> values = [] {
        std::vector<double> result;
        for (const std::string &numeral : reference_numerals())
            result.push_back(oracle_binary64(numeral));
        return result;
    }();
    return values;
}

std::vector<std::string> references_with(size_t position, const std::string &token)
{
    std::vector<std::string> tokens = reference_numerals();
    // at() throws for a position past the last numeral.
    tokens.at(position) = token;
    return tokens;
}

std::string join(const std::vector<std::string> &tokens, const std::string &separator)
{
    std::string text;
    for (const std::string &token : tokens)
        text += token + separator;
    return text;
}

std::string hex(double value)
{
    char text[64];
    snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string decimal17(double value)
{
    char text[40];
    snprintf(text, sizeof text, "%.17g", value);
    return text;
}
