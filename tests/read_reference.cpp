#include "read_reference.h"

#include <regex>

namespace {

std::string column(size_t c) { return "line 1, column " + std::to_string(c); }

// The first byte of file[from, to) outside the set, or "".
std::string outside(const std::string &file, size_t from, size_t to, const std::string &set)
{
    for (size_t i = from; i < to; i++)
        if (set.find(file[i]) == std::string::npos)
            return column(i + 1);
    return "";
}

bool length_fits(size_t length, long long least, long long most)
{
    return (long long)length >= least && (long long)length <= most;
}

// After a line and its \n at `end`, nothing may follow.
std::string line_ended(const std::string &file, size_t end)
{
    if (end == std::string::npos)
        return column(file.size() + 1);
    return end + 1 == file.size() ? "" : "line 2, column 1";
}

// Where the token that begins at `from` ends.
size_t token_end(const std::string &file, size_t from)
{
    size_t end = file.find_first_of(" \n", from);
    return end == std::string::npos ? file.size() : end;
}

bool integer_in(const std::string &t, long long least, long long most)
{
    if (!std::regex_match(t, std::regex("0|-?[1-9][0-9]{0,17}")))
        return false;
    long long value = std::stoll(t);
    return value >= least && value <= most;
}

// A list of n values from the start of the file, each checked by `value`
// (which gives a fault or ""), then its line end and nothing more.
template <typename Value>
std::string list_fault(const std::string &file, long long n, Value value)
{
    size_t at = 0;
    for (long long i = 0; i < n; i++) {
        if (i > 0 && (at == file.size() || file[at] != ' '))
            return column(at + 1);
        if (i > 0)
            at++;
        size_t end = token_end(file, at);
        std::string fault = value(at, end);
        if (!fault.empty())
            return fault;
        at = end;
    }
    if (at == file.size() || file[at] != '\n')
        return column(at + 1);
    return line_ended(file, at);
}

} // namespace

std::string token_fault(const std::string &file, long long least, long long most, const std::string &set)
{
    size_t end = token_end(file, 0);
    std::string fault = outside(file, 0, end, set);
    if (!fault.empty())
        return fault;
    if (!length_fits(end, least, most))
        return column(1);
    return end == file.size() ? "" : column(end + 1);
}

std::string line_fault(const std::string &file, long long least, long long most, const std::string &set)
{
    size_t end = file.find('\n');
    size_t length = end == std::string::npos ? file.size() : end;
    std::string fault = outside(file, 0, length, set);
    if (!fault.empty())
        return fault;
    if (!length_fits(length, least, most))
        return column(1);
    return line_ended(file, end);
}

std::string sentence_fault(const std::string &file, long long least, long long most, const std::string &set)
{
    size_t end = file.find('\n');
    size_t length = end == std::string::npos ? file.size() : end;
    for (size_t i = 0; i < length; i++) {
        bool space = file[i] == ' ';
        if (!space && set.find(file[i]) == std::string::npos)
            return column(i + 1);
        // A space first, after another, or last.
        if (space && (i == 0 || file[i - 1] == ' ' || i + 1 == length))
            return column(i + 1);
    }
    if (!length_fits(length, least, most))
        return column(1);
    return line_ended(file, end);
}

std::string tokens_fault(const std::string &file, long long n, long long least, long long most,
                         const std::string &set)
{
    return list_fault(file, n, [&](size_t from, size_t to) {
        std::string fault = outside(file, from, to, set);
        if (fault.empty() && !length_fits(to - from, least, most))
            fault = column(from + 1);
        return fault;
    });
}

std::string integers_fault(const std::string &file, long long n, long long least, long long most)
{
    return list_fault(file, n, [&](size_t from, size_t to) {
        return integer_in(file.substr(from, to - from), least, most) ? std::string() : column(from + 1);
    });
}
