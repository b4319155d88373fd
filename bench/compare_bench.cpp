// What SPJ-compare and SPJ-compare-testlib cost against the floor and
// against cmp, in the same run: start-up on a tiny answer relative to a
// process that does nothing, and throughput on 10^6 float tokens per file
// (the answer printed with %.17g, a team output within tolerance with %.15g)
// relative to cmp comparing two identical copies of the answer file.
//
// usage: compare_bench [--runs N] [--tokens N]

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <math.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

double now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

// One run, standard input from `input`, output discarded; its wall time.
// The exit status must be `expected`.
double run_once(const std::vector<std::string> &args, const std::string &input, int expected)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    char *envp[] = {nullptr};
    pid_t pid;
    double start = now();
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0) {
        fprintf(stderr, "compare_bench: cannot run %s\n", argv[0]);
        exit(1);
    }
    int status;
    waitpid(pid, &status, 0);
    double seconds = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) {
        fprintf(stderr, "compare_bench: %s exited with %d, not %d\n", argv[0], WEXITSTATUS(status), expected);
        exit(1);
    }
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void write_text(const std::string &path, const std::string &text)
{
    FILE *file = fopen(path.c_str(), "w");
    if (!file || fwrite(text.data(), 1, text.size(), file) != text.size() || fclose(file) != 0) {
        fprintf(stderr, "compare_bench: cannot write %s\n", path.c_str());
        exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 1000;
    long tokens = 1000000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--runs") == 0)
            runs = atoi(argv[i + 1]);
        else if (strcmp(argv[i], "--tokens") == 0)
            tokens = atol(argv[i + 1]);
    }
    char folder[] = "/tmp/compare-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::string dir = folder, feedback = dir + "/feedback/";
    mkdir(feedback.c_str(), 0700);
    write_text(dir + "/input", "");
    write_text(dir + "/tiny.ans", "1\n");

    // Start-up: the floor, SPJ-compare and SPJ-compare-testlib in turn.
    std::vector<double> floor_times, compare_times, testlib_times;
    std::vector<std::string> floor_args = {SPJ_FLOOR};
    std::vector<std::string> tiny_args = {SPJ_COMPARE, dir + "/input", dir + "/tiny.ans", feedback,
                                          "float_tolerance", "1e-6"};
    std::vector<std::string> tiny_testlib_args = {SPJ_COMPARE_TESTLIB, dir + "/input", dir + "/tiny.ans",
                                                  dir + "/tiny.ans"};
    for (int i = 0; i < runs; i++) {
        floor_times.push_back(run_once(floor_args, dir + "/tiny.ans", 0));
        compare_times.push_back(run_once(tiny_args, dir + "/tiny.ans", 42));
        testlib_times.push_back(run_once(tiny_testlib_args, dir + "/input", 0));
    }
    double floor_median = median(floor_times), compare_median = median(compare_times);
    double testlib_median = median(testlib_times);
    printf("start-up, medians of %d alternating runs on a tiny answer\n", runs);
    printf("  floor (no C library, exits at once)  %8.1f us\n", floor_median * 1e6);
    printf("  SPJ-compare                          %8.1f us  %.2fx the floor\n", compare_median * 1e6,
           compare_median / floor_median);
    printf("  SPJ-compare-testlib                  %8.1f us  %.2fx the floor\n", testlib_median * 1e6,
           testlib_median / floor_median);

    // Throughput: 10^6 float tokens a file.
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::string answer, team;
    char text[64];
    for (long i = 0; i < tokens; i++) {
        double value = unit(random) * pow(10.0, (int)(random() % 21) - 10);
        snprintf(text, sizeof text, "%.17g\n", value);
        answer += text;
        snprintf(text, sizeof text, "%.15g\n", value);
        team += text;
    }
    write_text(dir + "/big.ans", answer);
    write_text(dir + "/copy.ans", answer);
    write_text(dir + "/big.out", team);
    std::vector<std::string> big_args = {SPJ_COMPARE, dir + "/input", dir + "/big.ans", feedback,
                                         "float_relative_tolerance", "1e-9"};
    std::vector<std::string> cmp_args = {"cmp", dir + "/big.ans", dir + "/copy.ans"};
    // SPJ-compare-testlib judges by the flags it was built with
    // (float_tolerance 1e-6 by default): %.15g is well within them.
    std::vector<std::string> big_testlib_args = {SPJ_COMPARE_TESTLIB, dir + "/input", dir + "/big.out",
                                                 dir + "/big.ans"};
    std::vector<double> cmp_times, big_times, big_testlib_times;
    for (int i = 0; i < 11; i++) {
        cmp_times.push_back(run_once(cmp_args, dir + "/input", 0));
        big_times.push_back(run_once(big_args, dir + "/big.out", 42));
        big_testlib_times.push_back(run_once(big_testlib_args, dir + "/input", 0));
    }
    double cmp_median = median(cmp_times), big_median = median(big_times);
    double big_testlib_median = median(big_testlib_times);
    printf("throughput, medians of 11 alternating runs on %ld float tokens (%.1f MB answer, %.1f MB team output)\n",
           tokens, (double)answer.size() / 1e6, (double)team.size() / 1e6);
    printf("  cmp of two copies of the answer      %8.1f ms\n", cmp_median * 1e3);
    printf("  SPJ-compare                          %8.1f ms  %.2fx cmp, %.0f MB/s\n", big_median * 1e3,
           big_median / cmp_median, (double)(answer.size() + team.size()) / big_median / 1e6);
    printf("  SPJ-compare-testlib                  %8.1f ms  %.2fx cmp, %.0f MB/s\n", big_testlib_median * 1e3,
           big_testlib_median / cmp_median, (double)(answer.size() + team.size()) / big_testlib_median / 1e6);
    std::string cleanup = "rm -rf '" + dir + "'";
    return system(cleanup.c_str()) == 0 ? 0 : 1;
}
