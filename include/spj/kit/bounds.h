#ifndef SPJ_KIT_BOUNDS_H
#define SPJ_KIT_BOUNDS_H

#include <map>
#include <string>
#include <vector>

#include "spj/kit/decimal.h"

// The bounds a file reaches: for each name a validator reads with a range,
// the least and most values read under it and whether a value met an end of
// its range, written as the lines of BAPCtools' constraints file (its
// --constraints_file flag), one a name:
//   NAME NAME REACHED_LEAST REACHED_MOST LEAST_SEEN MOST_SEEN LEAST MOST

namespace spj {

// The exact value written out in full, without an exponent: "-0.000001",
// "1000000000000". One whose digits would span more than a million places
// (a bound such as 1e1000000000) keeps its exponent, exactly still.
inline std::string plain_text(const decimal &x)
{
    if (x.is_zero())
        return "0";
    const std::string &digits = x.digits();
    long long exponent = x.exponent(), top = x.top();
    if (exponent > 1000000 || top < -1000000)
        return x.str();
    std::string text;
    if (exponent >= 0)
        text = digits + std::string((size_t)exponent, '0');
    else if (top > 0)
        text = digits.substr(0, (size_t)top) + "." + digits.substr((size_t)top);
    else
        text = "0." + std::string((size_t)-top, '0') + digits;
    return (x.is_negative() ? "-" : "") + text;
}

// A name as one word of the report: each space, control byte or DEL as
// "_", and "_" for an empty name.
inline std::string report_word(const std::string &name)
{
    std::string word = name.empty() ? "_" : name;
    for (char &c : word)
        if ((unsigned char)c <= 0x20 || c == 0x7f)
            c = '_';
    return word;
}

class bounds_seen {
public:
    // One value read under `name` in the range [least, most]. The name's
    // range is the widest of its reads'; an end is reached where a value
    // equals that end of its own read's range.
    void add(const std::string &name, const decimal &value, const decimal &least, const decimal &most)
    {
        auto found = index_.find(name);
        if (found == index_.end()) {
            index_[name] = bounds_.size();
            bounds_.push_back({name, least, most, value, value, false, false});
            found = index_.find(name);
        }
        bound &b = bounds_[found->second];
        b.least = min(b.least, least);
        b.most = max(b.most, most);
        b.least_seen = min(b.least_seen, value);
        b.most_seen = max(b.most_seen, value);
        b.least_reached = b.least_reached || value == least;
        b.most_reached = b.most_reached || value == most;
    }

    // The report's lines, in the order each name was first read.
    std::string report() const
    {
        std::string text;
        for (const bound &b : bounds_) {
            std::string word = report_word(b.name);
            text += word + " " + word + " " + (b.least_reached ? "1" : "0") + " " + (b.most_reached ? "1" : "0") +
                    " " + plain_text(b.least_seen) + " " + plain_text(b.most_seen) + " " + plain_text(b.least) + " " +
                    plain_text(b.most) + "\n";
        }
        return text;
    }

private:
    struct bound {
        std::string name;
        decimal least, most, least_seen, most_seen;
        bool least_reached, most_reached;
    };
    std::vector<bound> bounds_;
    std::map<std::string, size_t> index_;
};

} // namespace spj

#endif
