// The plain binary checker that any-order is measured against: n doubles
// from the answer and n from the team, both sorted, each pair within 1e-6,
// absolute or relative to the answer's value. testlib's arguments (input
// output answer) and exit statuses (0 accepted, 1 wrong answer,
// 2 presentation error, 3 judge error).
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: any_order_binary input output answer\n");
        return 3;
    }
    FILE *input = fopen(argv[1], "r"), *team_file = fopen(argv[2], "r"), *answer_file = fopen(argv[3], "r");
    long n;
    if (!input || !team_file || !answer_file || fscanf(input, "%ld", &n) != 1 || n < 1) {
        fprintf(stderr, "FAIL cannot read the input\n");
        return 3;
    }
    std::vector<double> answer(n), team(n);
    for (double &a : answer)
        if (fscanf(answer_file, "%lf", &a) != 1) {
            fprintf(stderr, "FAIL the answer holds fewer than %ld values\n", n);
            return 3;
        }
    for (double &t : team)
        if (fscanf(team_file, "%lf", &t) != 1) {
            fprintf(stderr, "wrong output format fewer than %ld values\n", n);
            return 2;
        }
    char extra;
    if (fscanf(team_file, " %c", &extra) == 1) {
        fprintf(stderr, "wrong output format more than %ld values\n", n);
        return 2;
    }
    std::sort(answer.begin(), answer.end());
    std::sort(team.begin(), team.end());
    for (long i = 0; i < n; i++) {
        double error = fabs(team[i] - answer[i]);
        if (!(error <= 1e-6 || error <= 1e-6 * fabs(answer[i]))) {
            fprintf(stderr, "wrong answer value %ld in order, %.17g, is not within 1e-6 of %.17g\n", i + 1, team[i],
                    answer[i]);
            return 1;
        }
    }
    fprintf(stderr, "ok %ld values match\n", n);
    return 0;
}
