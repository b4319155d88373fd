// Reads SPJ_COMPARE_FLAGS as SPJ-compare reads its arguments, at configure
// time: exit status 0 when it takes them, else 1 with the reason.

#include <stdio.h>

#include "judges/compare_run.h"

int main(int argc, char **argv)
{
    static compare_options options;
    judge_error error;
    if (argc != 2 || !parse_fixed_flags(argv[1], &options, &error)) {
        puts(argc != 2 ? "usage: check_compare_flags FLAGS" : error.reason);
        return 1;
    }
    return 0;
}
