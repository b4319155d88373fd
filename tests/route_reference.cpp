#include "route_reference.h"

#include <regex>
#include <set>
#include <vector>

namespace {

// A line's bytes, and whether a \n ends it (the last does not).
struct Line {
    std::string text;
    bool ended;
};

std::vector<Line> lines_of(const std::string &file)
{
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back({file.substr(start, end - start), true});
    lines.push_back({file.substr(start), false});
    return lines;
}

std::string at(size_t line, size_t column)
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The field that begins at `from`: up to the next space or the line's end.
std::string field(const std::string &text, size_t from)
{
    size_t end = text.find(' ', from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

bool is_n(const std::string &t)
{
    return std::regex_match(t, std::regex("[1-9][0-9]{0,5}")) && std::stol(t) <= 100000;
}

// A coordinate: at most 6 places, no "-" on zero, |value| <= 10^9.
bool is_coordinate(const std::string &t)
{
    std::smatch m;
    if (!std::regex_match(t, m, std::regex("(-?)(0|[1-9][0-9]*)(?:\\.([0-9]{1,6}))?")))
        return false;
    std::string whole = m[2], places = m[3];
    bool zero = whole == "0" && places.find_first_not_of('0') == std::string::npos;
    if (m[1] == "-" && zero)
        return false;
    if (whole.size() < 10)
        return true;
    return whole == "1000000000" && places.find_first_not_of('0') == std::string::npos;
}

// The place after the last value of a line, where its line end should be;
// "" where it is.
std::string line_end_fault(const Line &line, size_t number, size_t end)
{
    if (end < line.text.size() || !line.ended)
        return at(number, end + 1);
    return "";
}

// A city's line: "name x y".
std::string city_fault(const Line &line, size_t number, std::set<std::string> &names)
{
    const std::string &t = line.text;
    std::string name = field(t, 0);
    for (size_t i = 0; i < name.size(); i++)
        if (name[i] < 'a' || name[i] > 'z')
            return at(number, i + 1);
    if (name.empty() || name.size() > 10 || !names.insert(name).second)
        return at(number, 1);
    size_t from = name.size();
    for (int value = 0; value < 2; value++) {
        if (from == t.size())
            return at(number, from + 1);  // no space before the value
        from++;
        std::string coordinate = field(t, from);
        if (!is_coordinate(coordinate))
            return at(number, from + 1);
        from += coordinate.size();
    }
    return line_end_fault(line, number, from);
}

} // namespace

std::string route_fault(const std::string &file)
{
    std::vector<Line> lines = lines_of(file);
    std::string n = field(lines[0].text, 0);
    if (!is_n(n))
        return at(1, 1);
    std::string fault = line_end_fault(lines[0], 1, n.size());
    std::set<std::string> names;
    size_t number = 2;
    for (long i = 0; fault.empty() && i < std::stol(n); i++, number++)
        fault = city_fault(lines[number - 1], number, names);
    if (!fault.empty())
        return fault;
    std::string kind = field(lines[number - 1].text, 0);
    if (kind != "CIRCULAR" && kind != "OPEN")
        return at(number, 1);
    fault = line_end_fault(lines[number - 1], number, kind.size());
    if (!fault.empty())
        return fault;
    if (number < lines.size() - 1 || !lines[number].text.empty())
        return at(number + 1, 1);
    return "";
}
