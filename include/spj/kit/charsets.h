#ifndef SPJ_KIT_CHARSETS_H
#define SPJ_KIT_CHARSETS_H

#include <string>

// The sets of bytes a validator's tokens and lines may be made of. A set is
// a string that holds each byte allowed, in any order; sets are joined with
// +, and a setter's own is any string: spj::chars::lowercase + "_", ".#".

namespace spj {
namespace chars {

inline const std::string lowercase = "abcdefghijklmnopqrstuvwxyz";
inline const std::string uppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const std::string letters = lowercase + uppercase;
inline const std::string digits = "0123456789";
inline const std::string alphanumeric = letters + digits;
// Every ASCII character that shows, from "!" (0x21) to "~" (0x7e): no
// space, no control byte.
inline const std::string visible = [] {
    std::string set;
    for (char c = '!'; c <= '~'; c++)
        set += c;
    return set;
}();

} // namespace chars

// Which bytes a set allows, looked up at once.
class byte_set {
public:
    explicit byte_set(const std::string &set)
    {
        for (char c : set)
            allowed_[(unsigned char)c] = true;
    }
    bool has(char c) const { return allowed_[(unsigned char)c]; }

private:
    bool allowed_[256] = {};
};

} // namespace spj

#endif
