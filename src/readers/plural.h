#ifndef PLURAL_H
#define PLURAL_H

// A count's noun in the right number: "1 token", "2 tokens", "0 tokens".
inline const char *plural(long long count, const char *one, const char *many)
{
    return count == 1 ? one : many;
}

#endif
