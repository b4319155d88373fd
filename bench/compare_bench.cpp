// What SPJ-compare, SPJ-compare-testlib and SPJ-compare-cms cost against
// the floor and against cmp, in the same run: start-up on a tiny answer
// relative to a process that does nothing, and throughput on three pairs of
// files of 10^6 tokens each: floats as users print them (10 a line, %.9g to
// %.12g, magnitudes 1e-4 to 1e9, a fifth negative, the team's a few units
// off in the last digits, within float_tolerance 1e-6), floats printed with
// %.17g against %.15g, and short strings. For each, CPU time (user and
// system, medians of alternating runs) against cmp comparing two identical
// copies of the answer file, and, where valgrind is installed, the
// instructions a token pair counted by its cachegrind tool (the same on any
// machine): the program's count on the files less its count on a one-token
// pair, over the number of pairs.
//
// usage: compare_bench [--runs N] [--tokens N] [--no-valgrind]

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <math.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

extern char **environ;  // valgrind finds its tools through the environment

namespace {

double now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

// The CPU time (user and system) of the last run_once, and its page faults
// (minor: of pages in memory already, which start-up mostly is).
double last_cpu_seconds = 0;
long last_page_faults = 0;

// Starts `args` with standard input from `input` and its output discarded,
// in the environment `envp`; false where it cannot be started.
bool spawn_quiet(const std::vector<std::string> &args, const std::string &input, char **envp, pid_t *pid)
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
    bool started = posix_spawnp(pid, argv[0], &actions, nullptr, argv.data(), envp) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// One run, standard input from `input`, output discarded; its wall time.
// The exit status must be `expected`.
double run_once(const std::vector<std::string> &args, const std::string &input, int expected)
{
    char *envp[] = {nullptr};
    pid_t pid;
    double start = now();
    if (!spawn_quiet(args, input, envp, &pid)) {
        fprintf(stderr, "compare_bench: cannot run %s\n", args[0].c_str());
        exit(1);
    }
    int status;
    rusage usage;
    wait4(pid, &status, 0, &usage);
    double seconds = now() - start;
    last_cpu_seconds = (double)usage.ru_utime.tv_sec + (double)usage.ru_utime.tv_usec * 1e-6 +
                       (double)usage.ru_stime.tv_sec + (double)usage.ru_stime.tv_usec * 1e-6;
    last_page_faults = usage.ru_minflt + usage.ru_majflt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) {
        fprintf(stderr, "compare_bench: %s exited with %d, not %d\n", args[0].c_str(), WEXITSTATUS(status),
                expected);
        exit(1);
    }
    return seconds;
}

#ifdef SPJ_ANSWERS
// One run's peak resident memory in KB, and its time. A spawned child's peak
// counts its parent's pages until its exec, so a fresh copy of this program,
// small, spawns it and writes the peak to a file.
double run_peak(const std::vector<std::string> &args, const std::string &input, int expected, long *peak_kb)
{
    char result[] = "/tmp/compare-bench-peak-XXXXXX";
    int fd = mkstemp(result);
    if (fd < 0)
        exit(1);
    close(fd);
    std::vector<std::string> helper = {"/proc/self/exe", "--peak", result, input, std::to_string(expected)};
    helper.insert(helper.end(), args.begin(), args.end());
    double seconds = run_once(helper, input, 0);
    FILE *in = fopen(result, "r");
    if (!in || fscanf(in, "%ld", peak_kb) != 1) {
        fprintf(stderr, "compare_bench: no peak for %s\n", args[0].c_str());
        exit(1);
    }
    fclose(in);
    unlink(result);
    return seconds;
}

// The helper: compare_bench --peak RESULT INPUT EXPECTED PROGRAM ARGS...
int peak_helper(int argc, char **argv)
{
    std::vector<std::string> args(argv + 5, argv + argc);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, argv[3], O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char *> child;
    for (std::string &arg : args)
        child.push_back(&arg[0]);
    child.push_back(nullptr);
    char *envp[] = {nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, child[0], &actions, nullptr, child.data(), envp) != 0)
        return 1;
    int status;
    rusage usage;
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != atoi(argv[4])) {
        fprintf(stderr, "compare_bench: %s exited with %d, not %s\n", child[0], WEXITSTATUS(status), argv[4]);
        return 1;
    }
    FILE *out = fopen(argv[2], "w");
    return out && fprintf(out, "%ld\n", usage.ru_maxrss) > 0 && fclose(out) == 0 ? 0 : 1;
}
#endif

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

// The instructions valgrind's cachegrind counts for one run; -1 where
// valgrind cannot be run.
bool use_valgrind = true;

double instructions_of(const std::vector<std::string> &args, const std::string &input, int expected)
{
    if (!use_valgrind)
        return -1;
    char log[] = "/tmp/compare-bench-valgrind-XXXXXX";
    int fd = mkstemp(log);
    if (fd < 0)
        return -1;
    close(fd);
    std::vector<std::string> counted = {"valgrind", "--tool=cachegrind", "--cache-sim=no",
                                        "--cachegrind-out-file=/dev/null", std::string("--log-file=") + log};
    counted.insert(counted.end(), args.begin(), args.end());
    pid_t pid;
    double count = -1;
    if (spawn_quiet(counted, input, environ, &pid)) {
        int status;
        waitpid(pid, &status, 0);
        FILE *in = fopen(log, "r");
        char line[512];
        while (in && fgets(line, sizeof line, in)) {
            const char *refs = strstr(line, "I   refs:");
            if (!refs)
                refs = strstr(line, "I refs:");
            if (!refs)
                continue;
            double value = 0;
            for (const char *c = strchr(refs, ':') + 1; *c; c++)
                if (*c >= '0' && *c <= '9')
                    value = value * 10 + (*c - '0');
            count = value;
        }
        if (in)
            fclose(in);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != expected)
            count = -1;
    }
    unlink(log);
    if (count < 0) {
        fprintf(stderr, "compare_bench: valgrind cannot count %s; instructions left out\n", args[0].c_str());
        use_valgrind = false;
    }
    return count;
}

// One program of a throughput table: how it is called on the files and on
// a one-token pair, and the exit status of each.
struct bench_program {
    const char *name;
    std::vector<std::string> args, tiny_args;
    std::string input, tiny_input;
    int expected;
};

// The three programs on dir/NAME.ans and dir/NAME.out (SPJ-compare with
// `flags`, the others with the flags they were built with), against cmp of
// the answer and a copy of it, in alternating runs; then the instructions
// a pair of each.
void throughput(long tokens, const char *what, const std::string &dir, const std::string &name,
                const std::string &copy, const std::vector<std::string> &flags, size_t answer_bytes, size_t bytes,
                int runs)
{
    const std::string answer = dir + "/" + name + ".ans", team = dir + "/" + name + ".out";
    const std::string tiny = dir + "/tiny.ans", input = dir + "/input", feedback = dir + "/feedback/";
    std::vector<bench_program> programs = {
        {"SPJ-compare", {SPJ_COMPARE, input, answer, feedback}, {SPJ_COMPARE, input, tiny, feedback}, team, tiny, 42},
        {"SPJ-compare-testlib", {SPJ_COMPARE_TESTLIB, input, team, answer}, {SPJ_COMPARE_TESTLIB, input, tiny, tiny},
         input, input, 0},
        {"SPJ-compare-cms", {SPJ_COMPARE_CMS, input, answer, team}, {SPJ_COMPARE_CMS, input, tiny, tiny}, input,
         input, 0},
    };
    programs[0].args.insert(programs[0].args.end(), flags.begin(), flags.end());
    programs[0].tiny_args.insert(programs[0].tiny_args.end(), flags.begin(), flags.end());
    std::vector<std::string> cmp_args = {"cmp", answer, dir + "/" + copy};
    std::vector<double> cmp_cpu, cmp_wall;
    std::vector<std::vector<double>> cpu(programs.size()), wall(programs.size());
    for (int i = 0; i < runs; i++) {
        cmp_wall.push_back(run_once(cmp_args, input, 0));
        cmp_cpu.push_back(last_cpu_seconds);
        for (size_t k = 0; k < programs.size(); k++) {
            wall[k].push_back(run_once(programs[k].args, programs[k].input, programs[k].expected));
            cpu[k].push_back(last_cpu_seconds);
        }
    }
    double cmp_median = median(cmp_cpu);
    printf("throughput on %ld %s, %.1f MB together (%.1f bytes a pair); medians of %d alternating runs\n", tokens,
           what, (double)bytes / 1e6, (double)bytes / (double)tokens, runs);
    printf("  %-22s %9s %9s %11s %12s\n", "program", "CPU ms", "x cmp", "wall ms", "instr./pair");
    printf("  %-22s %9.1f %9.2f %11.1f %12s  (%.0f MB/s of the answer and its copy)\n", "cmp of two copies",
           cmp_median * 1e3, 1.0, median(cmp_wall) * 1e3, "", 2.0 * (double)answer_bytes / median(cmp_wall) / 1e6);
    for (size_t k = 0; k < programs.size(); k++) {
        double on_files = instructions_of(programs[k].args, programs[k].input, programs[k].expected);
        double on_tiny = instructions_of(programs[k].tiny_args, programs[k].tiny_input, programs[k].expected);
        char per_pair[32] = "-";
        if (on_files >= 0 && on_tiny >= 0)
            snprintf(per_pair, sizeof per_pair, "%.0f", (on_files - on_tiny) / (double)tokens);
        printf("  %-22s %9.1f %9.2f %11.1f %12s\n", programs[k].name, median(cpu[k]) * 1e3,
               median(cpu[k]) / cmp_median, median(wall[k]) * 1e3, per_pair);
    }
}

// A hostile pair of files against an ordinary pair of the same size, in
// alternating runs of SPJ-compare, each accepted: the ratio of the medians.
struct compare_files {
    std::string answer, team;
    std::vector<std::string> flags;
    int expected = 42;  // the exit status: accepted, or 43 where a report is written
};

double compare_median(const std::string &dir, const std::string &name, const compare_files &f)
{
    const std::string answer = dir + "/" + name + ".ans", team = dir + "/" + name + ".out";
    write_text(answer, f.answer);
    write_text(team, f.team);
    std::vector<std::string> args = {SPJ_COMPARE, dir + "/input", answer, dir + "/feedback/"};
    args.insert(args.end(), f.flags.begin(), f.flags.end());
    std::vector<double> times;
    for (int i = 0; i < 5; i++)
        times.push_back(run_once(args, team, f.expected));
    return median(times);
}

void hostile_row(const char *name, const std::string &dir, const compare_files &hostile,
                 const compare_files &ordinary)
{
    double h = compare_median(dir, "hostile", hostile), o = compare_median(dir, "ordinary", ordinary);
    printf("  %-58s %8.1f ms  %8.1f ms  %7.2fx\n", name, h * 1e3, o * 1e3, h / o);
}

// The inputs that cost most per byte, each against ordinary output of the
// same size under the same flags: team values far below small answers, the
// other way round, and a relative tolerance of the most digits against
// answers of the most.
void hostile_classes(const std::string &dir, long tokens)
{
    printf("hostile output, medians of 5 runs of SPJ-compare: hostile, ordinary, ratio\n");
    const std::vector<std::string> tolerance = {"float_tolerance", "1e-6"};
    compare_files tiny_team, tiny_answer, plain;
    for (long i = 0; i < tokens; i++) {
        tiny_team.answer += "1e-7\n";
        tiny_team.team += "1e-262390\n";
        tiny_answer.answer += "1e-262390\n";
        tiny_answer.team += "5e-7\n";
        plain.answer += "1e-7\n";
        plain.team += "1.00000001e-7\n";
    }
    tiny_team.flags = tiny_answer.flags = plain.flags = tolerance;
    char line[96];
    snprintf(line, sizeof line, "%ld team values of 1e-262390 against answers of 1e-7", tokens);
    hostile_row(line, dir, tiny_team, plain);
    snprintf(line, sizeof line, "%ld answers of 1e-262390 against team values of 5e-7", tokens);
    hostile_row(line, dir, tiny_answer, plain);

    // Exponents of 600 digits (the longest kept) and of 601 (an unknown,
    // the same in both files), about 1 MB of them.
    compare_files long_exponents, same_unknowns, plain_again;
    const std::string nines(599, '9'), ten_600 = "1" + std::string(600, '0');
    for (long i = 0; i < tokens / 60; i++) {
        long_exponents.answer += "1e-7\n";
        long_exponents.team += "1e-" + nines + "\n";
        same_unknowns.answer += "9e" + ten_600 + "\n";
        same_unknowns.team += "9.000001e" + ten_600 + "\n";
    }
    for (long i = 0; i < (long)long_exponents.team.size() / 14; i++) {
        plain_again.answer += "1e-7\n";
        plain_again.team += "1.00000001e-7\n";
    }
    long_exponents.flags = same_unknowns.flags = plain_again.flags = tolerance;
    snprintf(line, sizeof line, "%ld team values with exponents of 600 digits", tokens / 60);
    hostile_row(line, dir, long_exponents, plain_again);
    snprintf(line, sizeof line, "%ld pairs with the same exponent of 601 digits", tokens / 60);
    hostile_row(line, dir, same_unknowns, plain_again);

    // 16 answers of 65,536 digits (1 MB), a relative tolerance of 1,000
    // against one of 1.
    std::mt19937_64 random(7);
    compare_files long_tolerance, short_tolerance;
    for (int i = 0; i < 16; i++) {
        std::string digits = "1.";
        for (int k = 0; k < 65535; k++)
            digits += (char)('0' + random() % 10);
        long_tolerance.answer += digits + "\n";
        long_tolerance.team += "1.5\n";
    }
    std::string relative = "0.5";
    for (int k = 0; k < 999; k++)
        relative += (char)('1' + random() % 9);
    long_tolerance.flags = {"float_relative_tolerance", relative};
    short_tolerance = long_tolerance;
    short_tolerance.flags = {"float_relative_tolerance", "0.5"};
    hostile_row("16 answers of 65,536 digits, a relative tolerance of 1,000", dir, long_tolerance, short_tolerance);
    char text[64];

    // Absolute tolerances of 1,000 and 65,536 digits against one of 7,
    // ordinary tokens under each.
    compare_files plain_absolute, absolute_1000, absolute_65536;
    for (long i = 0; i < tokens; i++) {
        long whole = (long)(random() % 1000000), fraction = (long)(random() % 999999);
        snprintf(text, sizeof text, "%ld.%06ld\n", whole, fraction);
        plain_absolute.answer += text;
        snprintf(text, sizeof text, "%ld.%06ld\n", whole, fraction + 1);  // 10^-6 off
        plain_absolute.team += text;
    }
    absolute_1000 = absolute_65536 = plain_absolute;
    std::string digits_1000 = "0.000001", digits_65536 = "0.000001";
    while (digits_1000.size() < 1000 + 2)
        digits_1000 += (char)('1' + random() % 9);
    while (digits_65536.size() < 65536 + 2)
        digits_65536 += (char)('1' + random() % 9);
    plain_absolute.flags = {"float_absolute_tolerance", "0.0000015"};
    absolute_1000.flags = {"float_absolute_tolerance", digits_1000};
    absolute_65536.flags = {"float_absolute_tolerance", digits_65536};
    snprintf(line, sizeof line, "%ld tokens, an absolute tolerance of 1,000 digits", tokens);
    hostile_row(line, dir, absolute_1000, plain_absolute);
    snprintf(line, sizeof line, "%ld tokens, an absolute tolerance of 65,536 digits", tokens);
    hostile_row(line, dir, absolute_65536, plain_absolute);

    // One pair of 65,537-digit numerals a unit apart in the last digit kept,
    // rejected and reported, against as many bytes of short tokens with the
    // last one rejected.
    compare_files long_pair, short_pairs;
    long_pair.answer = "1." + std::string(65535, '0') + "1\n";
    long_pair.team = "1." + std::string(65534, '0') + "11\n";
    long_pair.flags = short_pairs.flags = {"float_absolute_tolerance", "0"};
    long_pair.expected = short_pairs.expected = 43;
    while (short_pairs.answer.size() < long_pair.answer.size()) {
        short_pairs.answer += "1.5\n";
        short_pairs.team += "1.5\n";
    }
    short_pairs.answer += "1\n";
    short_pairs.team += "2\n";
    hostile_row("one pair of 65,537 digits, rejected in its last digits", dir, long_pair, short_pairs);
}

} // namespace

int main(int argc, char **argv)
{
#ifdef SPJ_ANSWERS
    if (argc > 5 && strcmp(argv[1], "--peak") == 0)
        return peak_helper(argc, argv);
#endif
    int runs = 1000, throughput_runs = 11;
    long tokens = 1000000;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--no-valgrind") == 0)
            use_valgrind = false;
        else if (i + 1 < argc && strcmp(argv[i], "--runs") == 0)
            runs = atoi(argv[++i]);
        else if (i + 1 < argc && strcmp(argv[i], "--tokens") == 0)
            tokens = atol(argv[++i]);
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
    std::vector<double> floor_faults, compare_faults, testlib_faults;
    std::vector<std::string> floor_args = {SPJ_FLOOR};
    std::vector<std::string> tiny_args = {SPJ_COMPARE, dir + "/input", dir + "/tiny.ans", feedback,
                                          "float_tolerance", "1e-6"};
    std::vector<std::string> tiny_testlib_args = {SPJ_COMPARE_TESTLIB, dir + "/input", dir + "/tiny.ans",
                                                  dir + "/tiny.ans"};
    for (int i = 0; i < runs; i++) {
        floor_times.push_back(run_once(floor_args, dir + "/tiny.ans", 0));
        floor_faults.push_back((double)last_page_faults);
        compare_times.push_back(run_once(tiny_args, dir + "/tiny.ans", 42));
        compare_faults.push_back((double)last_page_faults);
        testlib_times.push_back(run_once(tiny_testlib_args, dir + "/input", 0));
        testlib_faults.push_back((double)last_page_faults);
    }
    double floor_median = median(floor_times), compare_median = median(compare_times);
    double testlib_median = median(testlib_times);
    printf("start-up, medians of %d alternating runs on a tiny answer (page faults as the kernel counts them\n"
           "for the spawned process, its exec included)\n",
           runs);
    printf("  floor (no C library, exits at once)  %8.1f us               %3.0f page faults\n", floor_median * 1e6,
           median(floor_faults));
    printf("  SPJ-compare                          %8.1f us  %.2fx the floor  %3.0f page faults\n",
           compare_median * 1e6, compare_median / floor_median, median(compare_faults));
    printf("  SPJ-compare-testlib                  %8.1f us  %.2fx the floor  %3.0f page faults\n",
           testlib_median * 1e6, testlib_median / floor_median, median(testlib_faults));

    // Throughput: floats as users print them, floats of 17 digits against
    // 15, and short strings; 10^6 tokens a file.
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::string usual, usual_team, answer, team, words, team_words;
    char text[64];
    for (long i = 0; i < tokens; i++) {
        // 10 a line, %.9g to %.12g, 1e-4 to 1e9, a fifth negative; the
        // team's value a few units off in the last digit printed.
        int precision = 9 + (int)(random() % 4);
        double magnitude = pow(10.0, -4 + 13 * (double)(random() % 1000000) / 1e6);
        double value = random() % 5 == 0 ? -magnitude : magnitude;
        const char *separator = i % 10 == 9 ? "\n" : " ";
        snprintf(text, sizeof text, "%.*g", precision, value);
        usual += text;
        usual += separator;
        double printed = strtod(text, nullptr);
        double off = (double)((long)(random() % 61) - 30) * pow(10.0, -precision);
        snprintf(text, sizeof text, "%.*g", precision, printed * (1 + off));
        usual_team += text;
        usual_team += separator;

        value = unit(random) * pow(10.0, (int)(random() % 21) - 10);
        snprintf(text, sizeof text, "%.17g\n", value);
        answer += text;
        snprintf(text, sizeof text, "%.15g\n", value);
        team += text;
        // A word of 1 to 12 letters; the team's in capitals now and then,
        // which the default comparison takes as the same.
        size_t length = 1 + random() % 12;
        std::string word;
        for (size_t k = 0; k < length; k++)
            word += (char)('a' + random() % 26);
        words += word + (i % 8 == 7 ? "\n" : " ");
        for (char &c : word)
            c = random() % 4 == 0 ? (char)(c - 32) : c;
        team_words += word + (i % 8 == 7 ? "\n" : " ");
    }
    write_text(dir + "/usual.ans", usual);
    write_text(dir + "/usual-copy.ans", usual);
    write_text(dir + "/usual.out", usual_team);
    write_text(dir + "/big.ans", answer);
    write_text(dir + "/copy.ans", answer);
    write_text(dir + "/big.out", team);
    write_text(dir + "/words.ans", words);
    write_text(dir + "/words-copy.ans", words);
    write_text(dir + "/words.out", team_words);
    printf("the testlib and CMS programs judge by the flags they were built with: %s\n", SPJ_COMPARE_FLAGS);
    throughput(tokens, "float pairs as users print them (%.9g to %.12g, 10 a line), float_tolerance 1e-6", dir,
               "usual", "usual-copy.ans", {"float_tolerance", "1e-6"}, usual.size(), usual.size() + usual_team.size(),
               throughput_runs);
    throughput(tokens, "float pairs (the answer %.17g, the team %.15g), SPJ-compare float_relative_tolerance 1e-9", dir,
               "big", "copy.ans", {"float_relative_tolerance", "1e-9"}, answer.size(), answer.size() + team.size(),
               throughput_runs);
    throughput(tokens, "short strings (1 to 12 letters, the team's case changed), SPJ-compare without flags", dir,
               "words", "words-copy.ans", {}, words.size(), words.size() + team_words.size(), throughput_runs);
    hostile_classes(dir, tokens / 10);
#ifdef SPJ_ANSWERS
    // SPJ-answers on the float answer file against SPJ-compare reading the
    // same bytes (the answer against its copy), and their peak memory.
    size_t answer_bytes = answer.size();
    std::vector<double> answers_times, same_times;
    long answers_peak = 0, compare_peak = 0;
    for (int i = 0; i < 3; i++) {
        answers_times.push_back(run_peak({SPJ_ANSWERS, dir + "/big.ans", "--", "float_relative_tolerance", "1e-9"},
                                         dir + "/input", 0, &answers_peak));
        same_times.push_back(run_peak({SPJ_COMPARE, dir + "/input", dir + "/big.ans", dir + "/feedback/",
                                       "float_relative_tolerance", "1e-9"},
                                      dir + "/copy.ans", 42, &compare_peak));
    }
    printf("SPJ-answers on the %.1f MB float answer file, medians of 3 runs\n", (double)answer_bytes / 1e6);
    printf("  %-36s %8.1f ms  %6ld KB peak\n", "SPJ-compare, the answer against itself", median(same_times) * 1e3,
           compare_peak);
    printf("  %-36s %8.1f ms  %6ld KB peak  %5.2fx SPJ-compare's time\n", "SPJ-answers", median(answers_times) * 1e3,
           answers_peak, median(answers_times) / median(same_times));
#endif
    std::string cleanup = "rm -rf '" + dir + "'";
    return system(cleanup.c_str()) == 0 ? 0 : 1;
}
