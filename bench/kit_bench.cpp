// What the kit's exact reals cost, in three tables:
// - hostile team values: each checker on a hostile team output against the
//   same checker on an ordinary one (the testlib builds of distance, circle
//   and a polynomial of degree 7);
// - ordinary work against plain binary checkers that do the same arithmetic
//   in double: 2e5 distances, and 10^5 values in any order; CPU time, peak
//   memory and instructions;
// - start-up: one circle check in each protocol against the floor; wall time
//   and instructions.
// Times are medians of alternating runs, so that a slow moment of a shared
// machine falls on both sides of a ratio. Every run's exit status is
// checked: an unexpected one (a rejection of data made to be accepted) is
// reported after the tables with what the program printed, and the
// benchmark then exits with status 1.
//
// usage: kit_bench [--runs N] [--no-callgrind]

#include <fcntl.h>
#include <malloc.h>
#include <math.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "distance_rule.h"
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

// One program run: its arguments, its standard input and the exit status
// it must give.
struct Command {
    std::vector<std::string> args;
    std::string input = "/dev/null";
    int expected = 0;
};

struct Sample {
    double wall, cpu;  // seconds
    long peak_kb;
    bool ok;  // the exit status expected
};

std::string quoted(const std::string &s)
{
    return "'" + s + "'";
}

std::string shell_line(const Command &command)
{
    std::string line;
    for (const std::string &arg : command.args)
        line += (line.empty() ? "" : " ") + quoted(arg);
    return line + " < " + quoted(command.input);
}

// Unexpected exit statuses, each with what the program printed: reported
// after the tables, and then the benchmark exits with status 1.
std::vector<std::string> failures;

void fail(const Command &command, const std::string &what)
{
    std::string message = shell_line(command) + ": " + what;
    FILE *output = popen((shell_line(command) + " 2>&1").c_str(), "r");
    char text[300];
    if (output && fgets(text, sizeof text, output)) {
        message += "; it printed: " + std::string(text);
        if (message.back() == '\n')
            message.pop_back();
    }
    if (output)
        pclose(output);
    failures.push_back(message);
}

// One run, its output discarded. posix_spawn for time, as the rest of the
// benchmark does; fork for memory (`for_peak`), because a child spawned with
// vfork's shared memory reports the spawner's own peak as its ru_maxrss,
// while a forked one starts from a copy of what this process holds now:
// this process is static, and gives its free heap back first, so that the
// copy is about 0.1 MB (the floor's row shows it).
Sample run(const Command &command, bool for_peak = false)
{
    std::vector<char *> argv;
    for (const std::string &arg : command.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    char *envp[] = {nullptr};
    pid_t pid = -1;
    double start = now();
    if (for_peak) {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        pid = fork();
        if (pid == 0) {
            int in = open(command.input.c_str(), O_RDONLY), out = open("/dev/null", O_WRONLY);
            if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
                _exit(127);
            execve(argv[0], argv.data(), envp);
            _exit(127);
        }
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, command.input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    if (pid < 0) {
        fprintf(stderr, "kit_bench: cannot run %s\n", argv[0]);
        exit(1);
    }
    int status;
    rusage usage;
    wait4(pid, &status, 0, &usage);
    double wall = now() - start;
    double cpu = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == command.expected;
    if (!ok)
        fail(command, WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status)) + ", not " +
                                              std::to_string(command.expected)
                                        : "killed by signal " + std::to_string(WTERMSIG(status)));
    return {wall, cpu, usage.ru_maxrss, ok};
}

// Instructions of one run, counted by callgrind (repeatable where time is
// not). Started in the background, so that the slow counts of the big files
// run side by side, after the timed runs; finished with count().
FILE *start_count(const Command &command)
{
    return popen(("valgrind --tool=callgrind --callgrind-out-file=/dev/null " + shell_line(command) +
                  " 2>&1 >/dev/null")
                     .c_str(),
                 "r");
}

// The count, or -1 without one; the program's exit status is checked.
long long count(FILE *output, const Command &command)
{
    if (!output)
        return -1;
    long long total = -1;
    char text[512];
    while (fgets(text, sizeof text, output)) {
        const char *refs = strstr(text, "I   refs:");
        if (!refs)
            continue;
        total = 0;
        for (const char *p = refs + strlen("I   refs:"); *p; p++)
            if (*p >= '0' && *p <= '9')
                total = total * 10 + (*p - '0');
    }
    int status = pclose(output);
    if (total >= 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != command.expected))
        fail(command, "an unexpected exit status under callgrind");
    return total;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of `runs` alternating runs of the commands, wall and CPU time,
// and the peak memory of one more run of each; empty where a run gave an
// unexpected exit status (recorded in `failures`).
std::vector<Sample> alternate(const std::vector<Command> &commands, int runs)
{
    std::vector<std::vector<double>> wall(commands.size()), cpu(commands.size());
    for (int i = 0; i < runs; i++) {
        bool ok = true;  // each command still runs once, so that all failures are seen
        for (size_t c = 0; c < commands.size(); c++) {
            Sample s = run(commands[c]);
            ok = ok && s.ok;
            wall[c].push_back(s.wall);
            cpu[c].push_back(s.cpu);
        }
        if (!ok)
            return {};
    }
    std::vector<Sample> medians;
    for (size_t c = 0; c < commands.size(); c++) {
        Sample peak = run(commands[c], true);
        if (!peak.ok)
            return {};
        medians.push_back({median(wall[c]), median(cpu[c]), peak.peak_kb, true});
    }
    return medians;
}

std::string count_text(long long count)
{
    char text[32];
    if (count < 0)
        return "-";
    if (count < 10000)
        snprintf(text, sizeof text, "%lld", count);
    else if (count < 10000000)
        snprintf(text, sizeof text, "%.1f k", (double)count / 1e3);
    else
        snprintf(text, sizeof text, "%.1f M", (double)count / 1e6);
    return text;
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

void hostile_table(const std::string &dir, int runs)
{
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
        // With one square root the kit decides by squares, so 37,000 digits
        // that agree with the bound to the last are accepted, not past a limit.
        {"distance, 37,000 digits against sqrt(2), decided by squares", DISTANCE, "0 0 1 1\n", near_limit + "\n",
         "1.4142\n", 0, 1},
        {"circle, a team value of 1e-1000001 on the circle", CIRCLE, "1 0 1\n", "1e-1000001 0\n", "0 0\n", 0, 0},
        {"degree 7, a team value of 100,000 digits", POLYNOMIAL, polynomial, long_value + "\n", "1.1\n", 1, 1},
        {"degree 7, a team value of 1e999999999", POLYNOMIAL, wide_polynomial, "1e999999999\n", "3\n", 1, 1},
        {"degree 7, a team value of 1e-999999999", POLYNOMIAL, wide_polynomial, "1e-999999999\n", "3\n", 1, 1},
    };
    printf("the kit's exact reals on hostile team values, medians of %d alternating runs\n", runs);
    printf("  %-58s %10s %10s %7s\n", "", "hostile", "ordinary", "ratio");
    std::string input = dir + "/input", hostile = dir + "/hostile", ordinary = dir + "/ordinary";
    for (const Case &c : cases) {
        write_text(input, c.input);
        write_text(hostile, c.hostile);
        write_text(ordinary, c.ordinary);
        std::vector<Sample> m = alternate({{{c.checker, input, hostile, input}, "/dev/null", c.hostile_status},
                                           {{c.checker, input, ordinary, input}, "/dev/null", c.ordinary_status}},
                                          runs);
        if (m.empty())
            printf("  %-58s unexpected exit status (below)\n", c.what);
        else
            printf("  %-58s %7.1f ms %7.1f ms %6.1fx\n", c.what, m[0].wall * 1e3, m[1].wall * 1e3,
                   m[0].wall / m[1].wall);
    }
}

// A coordinate in [-1e6, 1e6] with up to 9 decimals: a whole number of
// 1e-9, its trailing zeros dropped.
std::string coordinate(std::mt19937_64 &random)
{
    const unsigned long long billion = 1000000000, limit = 1000000 * billion;
    long long units = (long long)(random() % (2 * limit + 1)) - (long long)limit;
    unsigned long long size = (unsigned long long)llabs(units);
    char text[40];
    int n = snprintf(text, sizeof text, "%s%llu.%09llu", units < 0 ? "-" : "", size / billion, size % billion);
    while (text[n - 1] == '0')
        n--;
    if (text[n - 1] == '.')
        n--;
    return std::string(text, (size_t)n);
}

// A whole number of 1e-12 as a decimal with 12 decimals.
std::string twelve_decimals(long long units)
{
    const unsigned long long trillion = 1000000000000;
    unsigned long long size = (unsigned long long)llabs(units);
    char text[48];
    snprintf(text, sizeof text, "%s%llu.%012llu", units < 0 ? "-" : "", size / trillion, size % trillion);
    return text;
}

// Written as it is made, so that this process stays small: a child forked
// for its peak memory starts from a copy of it.
FILE *create(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) {
        fprintf(stderr, "kit_bench: cannot write %s\n", path.c_str());
        exit(1);
    }
    return f;
}

void finish(FILE *f, const std::string &path)
{
    if (ferror(f) || fclose(f) != 0) {
        fprintf(stderr, "kit_bench: cannot write %s\n", path.c_str());
        exit(1);
    }
}

// The input of n distances, with two team outputs: the double distance
// printed with %.9f, and values at r +- 10^-6 max(1, r), toward the inside.
void make_distances(int n, const std::string &input, const std::string &ordinary, const std::string &bounds)
{
    std::mt19937_64 random(20240601);
    FILE *in = create(input), *plain = create(ordinary), *tight = create(bounds);
    fprintf(in, "%d\n", n);
    for (int i = 0; i < n; i++) {
        double x[4];
        long double lx[4];
        for (int k = 0; k < 4; k++) {
            std::string c = coordinate(random);
            x[k] = strtod(c.c_str(), nullptr);
            lx[k] = strtold(c.c_str(), nullptr);
            fprintf(in, "%s%c", c.c_str(), k < 3 ? ' ' : '\n');
        }
        double dx = x[0] - x[2], dy = x[1] - x[3];
        fprintf(plain, "%.9f\n", sqrt(dx * dx + dy * dy));

        // r and its bound in long double (64 bits on x86-64, 113 on
        // aarch64): well within 1e-12 of the exact values, so the bound
        // rounded inward to 12 decimals and one unit more is still inside
        // exactly. Then nudged inward, by 1, 2, 4, ... units, until the same
        // rule in double accepts it too: values as near the bound as the
        // binary checker allows.
        long double ldx = lx[0] - lx[2], ldy = lx[1] - lx[3];
        long double r = sqrtl(ldx * ldx + ldy * ldy), bound = 1e-6L * fmaxl(1, r);
        int side = random() % 2 ? 1 : -1;
        long double edge = (r + side * bound) * 1e12L;
        long long units = (long long)(side > 0 ? floorl(edge) : ceill(edge)) - side;
        std::string d = twelve_decimals(units);
        for (long long step = 1; !distance_accepted(x[0], x[1], x[2], x[3], strtod(d.c_str(), nullptr)); step *= 2) {
            units -= side * step;
            d = twelve_decimals(units);
        }
        fprintf(tight, "%s\n", d.c_str());
    }
    finish(in, input);
    finish(plain, ordinary);
    finish(tight, bounds);
}

// n values of magnitudes 1e-4 to 1e9 printed with %.9g, and the team's: the
// same values shuffled, each moved by 1 to 9 units of its ninth significant
// digit (at most 9e-8 relative, inside the 1e-6).
void make_any_order(int n, const std::string &input, const std::string &answer, const std::string &team)
{
    std::mt19937_64 random(31415926);
    FILE *in = create(input), *ans = create(answer), *out = create(team);
    fprintf(in, "%d\n", n);
    std::vector<double> values;
    values.reserve((size_t)n);
    for (int i = 0; i < n; i++) {
        double u = (double)(random() >> 11) * 0x1p-53;
        char text[40];
        snprintf(text, sizeof text, "%.9g", (random() % 2 ? 1 : -1) * pow(10, -4 + 13 * u));
        fprintf(ans, "%s\n", text);
        int change = (int)(random() % 9) + 1;
        values.push_back(strtod(text, nullptr) * (1 + (random() % 2 ? change : -change) * 1e-8));
    }
    std::shuffle(values.begin(), values.end(), random);
    for (double v : values)
        fprintf(out, "%.9g\n", v);
    finish(in, input);
    finish(ans, answer);
    finish(out, team);
}

std::string megabytes(long kb)
{
    char text[32];
    snprintf(text, sizeof text, "%.1f MB", (double)kb / 1024);
    return text;
}

// The kit's checkers against the binary ones on the same files.
void binary_table(const std::string &dir, int runs, bool callgrind)
{
    std::string in = dir + "/distances.in", plain = dir + "/distances-plain", tight = dir + "/distances-bounds";
    make_distances(200000, in, plain, tight);
    std::string values = dir + "/values.in", answer = dir + "/values.ans", team = dir + "/values.out";
    make_any_order(100000, values, answer, team);
    struct Row {
        const char *what;
        Command kit, binary;
        std::vector<Sample> m;
        FILE *counts[2];
    };
    Row rows[] = {
        {"2e5 distances, printed with %.9f", {{DISTANCES, in, plain, in}}, {{DISTANCES_BINARY, in, plain, in}}, {}, {}},
        {"2e5 distances at their bounds, 12 decimals",
         {{DISTANCES, in, tight, in}},
         {{DISTANCES_BINARY, in, tight, in}},
         {},
         {}},
        {"any-order, 10^5 values of %.9g, shuffled",
         {{ANY_ORDER, values, team, answer}},
         {{ANY_ORDER_BINARY, values, team, answer}},
         {},
         {}},
    };
    long floor_peak = run({{FLOOR}}, true).peak_kb;
    for (Row &row : rows)
        row.m = alternate({row.kit, row.binary}, runs);
    // Counted side by side once every timed run is done.
    for (Row &row : rows)
        if (callgrind && !row.m.empty()) {
            row.counts[0] = start_count(row.kit);
            row.counts[1] = start_count(row.binary);
        }
    printf("the kit's exact reals against plain binary checkers (double, fscanf, static), all accepted:\n"
           "CPU time, medians of %d alternating runs; peak memory of one run (the floor shows %s);\n"
           "instructions counted by callgrind\n",
           runs, megabytes(floor_peak).c_str());
    printf("  %-44s %10s %10s %7s %9s %9s %9s %9s %7s\n", "", "kit", "binary", "ratio", "kit peak", "bin peak",
           "kit ins", "bin ins", "ratio");
    for (Row &row : rows) {
        if (row.m.empty()) {
            printf("  %-44s unexpected exit status (below)\n", row.what);
            continue;
        }
        long long kit = count(row.counts[0], row.kit), binary = count(row.counts[1], row.binary);
        printf("  %-44s %7.1f ms %7.1f ms %6.1fx %9s %9s %9s %9s", row.what, row.m[0].cpu * 1e3, row.m[1].cpu * 1e3,
               row.m[0].cpu / row.m[1].cpu, megabytes(row.m[0].peak_kb).c_str(), megabytes(row.m[1].peak_kb).c_str(),
               count_text(kit).c_str(), count_text(binary).c_str());
        if (kit > 0 && binary > 0)
            printf(" %6.1fx", (double)kit / (double)binary);
        printf("\n");
    }
}

// One circle check in each protocol against the floor.
void startup_table(const std::string &dir, int runs, bool callgrind)
{
    std::string circle = CIRCLE_DIR, input = circle + "/input.txt", on = circle + "/on.txt",
                answer = circle + "/answer.txt", feedback = dir + "/feedback";
    if (mkdir(feedback.c_str(), 0755) != 0) {
        fprintf(stderr, "kit_bench: cannot make %s\n", feedback.c_str());
        exit(1);
    }
    const std::vector<Command> commands = {
        {{FLOOR}},
        {{EMPTY}},
        {{CIRCLE, input, on, answer}},
        {{CIRCLE_ICPC, input, answer, feedback}, on, 42},
        {{CIRCLE_CMS, input, answer, on}},
    };
    const char *names[] = {"the floor", "an empty static glibc program", "circle-testlib",
                           "circle-icpc, with a feedback folder", "circle-cms"};
    std::vector<Sample> m = alternate(commands, runs);
    printf("start-up: one circle check (examples/checkers/circle, on.txt) against the floor:\n"
           "wall time, medians of %d alternating runs; instructions counted by callgrind\n",
           runs);
    if (m.empty()) {
        printf("  unexpected exit status (below)\n");
        return;
    }
    printf("  %-44s %10s %7s %13s %9s\n", "", "wall", "ratio", "instructions", "peak");
    for (size_t c = 0; c < commands.size(); c++)
        printf("  %-44s %7.0f us %6.2fx %13s %9s\n", names[c], m[c].wall * 1e6, m[c].wall / m[0].wall,
               count_text(callgrind ? count(start_count(commands[c]), commands[c]) : -1).c_str(),
               megabytes(m[c].peak_kb).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 21;
    bool callgrind = true;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (strcmp(argv[i], "--no-callgrind") == 0)
            callgrind = false;
        else {
            fprintf(stderr, "usage: kit_bench [--runs N] [--no-callgrind]\n");
            return 2;
        }
    }
    callgrind = callgrind && system("valgrind --version >/dev/null 2>&1") == 0;
    char folder[] = "/tmp/kit-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::string dir = folder;

    hostile_table(dir, runs);
    printf("\n");
    // Fewer runs for the big files: each takes up to seconds.
    binary_table(dir, std::max(1, runs / 4), callgrind);
    printf("\n");
    // Start-up takes a millisecond: many runs.
    startup_table(dir, runs * 20, callgrind);

    fflush(stdout);
    for (const std::string &failure : failures)
        fprintf(stderr, "kit_bench: unexpected exit status: %s\n", failure.c_str());
    if (!failures.empty()) {
        fprintf(stderr, "kit_bench: the files are kept in %s\n", dir.c_str());
        return 1;
    }
    std::string cleanup = "rm -rf '" + dir + "'";
    return system(cleanup.c_str()) == 0 ? 0 : 1;
}
