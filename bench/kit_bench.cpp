// What hostile team values cost the kit's exact reals: each checker on a
// hostile team output against the same checker on an ordinary one, medians
// of alternating runs, and their ratio. The checkers are the testlib builds
// of distance, circle and a polynomial of degree 7.
//
// usage: kit_bench [--runs N]

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "spj/kit/real_float.h"

namespace {

double now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

void write_text(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0) {
        fprintf(stderr, "kit_bench: cannot write %s\n", path.c_str());
        exit(1);
    }
}

// One testlib run: checker input output answer; its wall time. The exit
// status must be `expected`.
double run_once(const std::string &checker, const std::string &input, const std::string &output, int expected)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {checker, input, output, input};
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    char *envp[] = {nullptr};
    pid_t pid;
    double start = now();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0) {
        fprintf(stderr, "kit_bench: cannot run %s\n", argv[0]);
        exit(1);
    }
    int status;
    waitpid(pid, &status, 0);
    double seconds = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) {
        fprintf(stderr, "kit_bench: %s on %s exited with %d, not %d\n", checker.c_str(), output.c_str(),
                WEXITSTATUS(status), expected);
        exit(1);
    }
    return seconds;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Case {
    const char *what, *checker;
    std::string input, hostile, ordinary;
    int hostile_status, ordinary_status;  // testlib: 0 accepted, 1 rejected
};

// (1 + 10^-6) sqrt(2) to `digits` digits after the point: the integer root
// of 2.000004000002 10^(2 digits), by the kit's own limbs (set-up only).
std::string scaled_root_two(size_t digits)
{
    std::string square = "2000004000002" + std::string(2 * digits - 12, '0');
    spj::real_float::number n = spj::real_float::from_digits(square, 0, false, square.size() / 9 + 2, false);
    spj::real_float::number root;
    root.mantissa = spj::real_float::square_root_limbs(spj::real_float::shift_up(n.mantissa, (size_t)n.exponent));
    long long exponent = 0;
    std::string text = spj::real_float::digits_of(root, &exponent);
    text.erase(0, text.find_first_not_of('0'));
    return text.substr(0, 1) + "." + text.substr(1);
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 21;
    for (int i = 1; i + 1 < argc; i += 2)
        if (strcmp(argv[i], "--runs") == 0)
            runs = atoi(argv[i + 1]);
    char folder[] = "/tmp/kit-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::string dir = folder;

    std::string long_value = "1.1";  // 100,000 bytes of digits
    for (unsigned state = 12345; long_value.size() < 100000;) {
        state = state * 1103515245u + 12345u;
        long_value += (char)('0' + (state >> 16) % 10);
    }
    std::string near_limit = scaled_root_two(37000);
    std::string polynomial = "-2 0 0 0 0 0 0 1\n", wide_polynomial = "-2 3 -5 7 -11 13 -17 1\n";
    const Case cases[] = {
        {"distance, a team value of 100,000 digits", DISTANCE, "0 0 3 4\n", "5.000004" + std::string(99990, '9') + "\n",
         "5.000004\n", 0, 0},
        {"distance, a team value of 1e-999999999", DISTANCE, "0 0 3 4\n", "1e-999999999\n", "4\n", 1, 1},
        {"distance, 37,000 digits against sqrt(2): the digit limit", DISTANCE, "0 0 1 1\n", near_limit + "\n",
         "1.4142\n", 1, 1},
        {"circle, a team value of 1e-1000001 on the circle", CIRCLE, "1 0 1\n", "1e-1000001 0\n", "0 0\n", 0, 0},
        {"degree 7, a team value of 100,000 digits", POLYNOMIAL, polynomial, long_value + "\n", "1.1\n", 1, 1},
        {"degree 7, a team value of 1e999999999", POLYNOMIAL, wide_polynomial, "1e999999999\n", "3\n", 1, 1},
        {"degree 7, a team value of 1e-999999999", POLYNOMIAL, wide_polynomial, "1e-999999999\n", "3\n", 1, 1},
    };
    printf("the kit's exact reals on hostile team values, medians of %d alternating runs\n", runs);
    printf("  %-58s %10s %10s %7s\n", "", "hostile", "ordinary", "ratio");
    for (const Case &c : cases) {
        std::string input = dir + "/input", hostile = dir + "/hostile", ordinary = dir + "/ordinary";
        write_text(input, c.input);
        write_text(hostile, c.hostile);
        write_text(ordinary, c.ordinary);
        std::vector<double> hostile_times, ordinary_times;
        for (int i = 0; i < runs; i++) {
            hostile_times.push_back(run_once(c.checker, input, hostile, c.hostile_status));
            ordinary_times.push_back(run_once(c.checker, input, ordinary, c.ordinary_status));
        }
        double h = median(hostile_times), o = median(ordinary_times);
        printf("  %-58s %7.1f ms %7.1f ms %6.1fx\n", c.what, h * 1e3, o * 1e3, h / o);
    }
    std::string cleanup = "rm -rf '" + dir + "'";
    return system(cleanup.c_str()) == 0 ? 0 : 1;
}
