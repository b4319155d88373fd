#ifndef READ_REFERENCE_H
#define READ_REFERENCE_H

#include <string>

// The strict reader's rules as its page gives them, written apart from the
// kit, for a file that holds one read and nothing after it: "" where the
// file is valid, else the place of its first fault, "line L, column C".
// A SET is the bytes allowed.

// A token: the bytes up to the first space, line end or the end of the
// file, each of the set, least to most of them.
std::string token_fault(const std::string &file, long long least, long long most, const std::string &set);
// A line: its bytes as a token's, spaces and all, then its \n.
std::string line_fault(const std::string &file, long long least, long long most, const std::string &set);
// A sentence: a line of words of the set with single spaces between them.
std::string sentence_fault(const std::string &file, long long least, long long most, const std::string &set);
// A list of n tokens, or of n integers ("0" or -?[1-9][0-9]* in the range),
// one space between two, the \n after the last.
std::string tokens_fault(const std::string &file, long long n, long long least, long long most,
                         const std::string &set);
std::string integers_fault(const std::string &file, long long n, long long least, long long most);

#endif
