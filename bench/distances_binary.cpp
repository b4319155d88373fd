// The plain binary checker that bench-distances is measured against: the same
// rule in double, read with fscanf, testlib's arguments (input output answer)
// and exit statuses (0 accepted, 1 wrong answer, 2 presentation error,
// 3 judge error).
#include <stdio.h>
#include <stdlib.h>

#include "distance_rule.h"

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: distances_binary input output answer\n");
        return 3;
    }
    FILE *input = fopen(argv[1], "r"), *team = fopen(argv[2], "r");
    long n;
    if (!input || !team || fscanf(input, "%ld", &n) != 1 || n < 1) {
        fprintf(stderr, "FAIL cannot read the input\n");
        return 3;
    }
    for (long i = 0; i < n; i++) {
        double x1, y1, x2, y2, d;
        if (fscanf(input, "%lf %lf %lf %lf", &x1, &y1, &x2, &y2) != 4) {
            fprintf(stderr, "FAIL cannot read case %ld of the input\n", i + 1);
            return 3;
        }
        if (fscanf(team, "%lf", &d) != 1) {
            fprintf(stderr, "wrong output format distance %ld is missing\n", i + 1);
            return 2;
        }
        if (!distance_accepted(x1, y1, x2, y2, d)) {
            fprintf(stderr, "wrong answer distance %ld: %.17g\n", i + 1, d);
            return 1;
        }
    }
    char extra;
    if (fscanf(team, " %c", &extra) == 1) {
        fprintf(stderr, "wrong output format more than %ld distances\n", n);
        return 2;
    }
    fprintf(stderr, "ok %ld distances\n", n);
    return 0;
}
