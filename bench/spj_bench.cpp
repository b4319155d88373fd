// Measures what a run of the checker costs: wall time relative to a process
// that does nothing, peak memory, page faults and instructions; and how the
// checker copes with 100 MB of hostile input.
//
// usage: spj_bench [--runs N] [--hostile-mb N] [--no-callgrind]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Command {
    std::string name;
    std::string path;
};

struct Sample {
    double seconds;
    long minor_faults;
};

double now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

// One run with standard input opened afresh from `input` and output discarded.
Sample run_once(const std::string &path, const std::string &input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    char *envp[] = {nullptr};
    pid_t pid;
    double start = now();
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp) != 0) {
        fprintf(stderr, "spj_bench: cannot run %s\n", path.c_str());
        exit(1);
    }
    int status;
    rusage usage;
    wait4(pid, &status, 0, &usage);
    double seconds = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "spj_bench: %s did not exit with status 0\n", path.c_str());
        exit(1);
    }
    return {seconds, usage.ru_minflt};
}

// Peak resident memory of one run, in KB: the VmHWM of the process, read while
// ptrace holds it at its exit. (The rusage of a spawned child would count the
// spawning process's own memory too.)
long peak_memory_kb(const std::string &path, const std::string &input)
{
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY), out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
        char *envp[] = {nullptr};
        execve(path.c_str(), argv, envp);
        _exit(127);
    }
    int status;
    waitpid(pid, &status, 0);  // stopped at the exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, (void *)PTRACE_O_TRACEEXIT);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    long peak = -1;
    while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            std::ifstream proc("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(proc, line);)
                if (line.rfind("VmHWM:", 0) == 0)
                    peak = atol(line.c_str() + 6);
        }
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    }
    return peak;
}

// Instructions of one run, counted by callgrind (repeatable where time is not);
// -1 when valgrind is not there.
long long instructions(const std::string &path, const std::string &input)
{
    std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null " + path + " < " +
                          input + " 2>&1 >/dev/null";
    FILE *output = popen(command.c_str(), "r");
    if (!output)
        return -1;
    long long count = -1;
    char line[512];
    while (fgets(line, sizeof line, output)) {
        const char *collected = strstr(line, "Collected :");
        if (collected)
            count = atoll(collected + strlen("Collected :"));
    }
    pclose(output);
    return count;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string read_text(const std::string &path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_text(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The reference values from position `from` on, one per line.
std::string references_from(size_t from)
{
    std::istringstream text(read_text(SPJ_EXAMPLES_DIR "/accepted.txt"));
    std::string result, token;
    for (size_t i = 0; text >> token; i++)
        if (i >= from)
            result += token + "\n";
    return result;
}

// `prefix`, then `size` bytes cycling through `filler`, then `suffix`.
void write_large(const std::string &path, const std::string &prefix, const std::string &filler,
                 size_t size, const std::string &suffix)
{
    std::ofstream file(path, std::ios::binary);
    file << prefix;
    std::string chunk;
    while (chunk.size() < (1 << 20))
        chunk += filler;
    chunk.resize(1 << 20);
    for (size_t written = 0; written < size; written += chunk.size())
        file.write(chunk.data(), (std::streamsize)std::min(chunk.size(), size - written));
    file << suffix;
}

std::string machine()
{
    std::string model = "unknown processor";
    std::istringstream cpuinfo(read_text("/proc/cpuinfo"));
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    utsname name;
    uname(&name);
    return model + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores, Linux " + name.release;
}

void startup(const std::vector<Command> &commands, const std::string &dir, int runs, bool callgrind)
{
    struct Input {
        const char *name;
        std::string path;
    };
    const Input inputs[] = {
        {"empty input", dir + "/empty.txt"},
        {"rejection at the first value", dir + "/reject.txt"},
        {"200 reference values (AC)", SPJ_EXAMPLES_DIR "/accepted.txt"},
    };
    write_text(inputs[0].path, "");
    write_text(inputs[1].path, "0.5\n" + references_from(1));

    printf("Start-up: %d runs of each command per input, alternating\n\n", runs);
    printf("%-30s %-16s %11s %11s %8s %9s %7s %13s\n", "input", "command", "median us", "min us",
           "ratio", "peak KB", "faults", "instructions");
    for (const Input &input : inputs) {
        std::vector<std::vector<Sample>> samples(commands.size());
        for (int run = 0; run < runs; run++)
            for (size_t c = 0; c < commands.size(); c++)
                samples[c].push_back(run_once(commands[c].path, input.path));
        double floor_median = 0;
        for (size_t c = 0; c < commands.size(); c++) {
            std::vector<double> times, faults;
            for (const Sample &s : samples[c]) {
                times.push_back(s.seconds * 1e6);
                faults.push_back((double)s.minor_faults);
            }
            long peak = peak_memory_kb(commands[c].path, input.path);
            double med = median(times);
            if (c == 0)
                floor_median = med;
            long long count = callgrind ? instructions(commands[c].path, input.path) : -1;
            printf("%-30s %-16s %11.1f %11.1f %8.2f %9ld %7.0f %13s\n", input.name, commands[c].name.c_str(),
                   med, *std::min_element(times.begin(), times.end()), med / floor_median, peak,
                   median(faults), count < 0 ? "-" : std::to_string(count).c_str());
        }
    }
}

void hostile(const std::vector<Command> &checkers, const std::string &dir, size_t megabytes)
{
    size_t size = megabytes << 20;
    struct Input {
        std::string name;
        std::string path;
    };
    const Input inputs[] = {
        {std::to_string(megabytes) + " MB of white space first", dir + "/blank.txt"},
        {"a numeral of " + std::to_string(megabytes) + " MB", dir + "/numeral.txt"},
    };
    write_large(inputs[0].path, "", " \t\n", size, references_from(0));
    write_large(inputs[1].path, "0.707106781187", "0", size, "\n" + references_from(1));

    printf("\nHostile input: median of 3 runs\n\n");
    printf("%-34s %-16s %10s %10s %9s\n", "input", "command", "seconds", "MB/s", "peak KB");
    for (const Input &input : inputs)
        for (const Command &checker : checkers) {
            std::vector<double> times;
            for (int run = 0; run < 3; run++)
                times.push_back(run_once(checker.path, input.path).seconds);
            long peak = peak_memory_kb(checker.path, input.path);
            double med = median(times);
            printf("%-34s %-16s %10.3f %10.0f %9ld\n", input.name.c_str(), checker.name.c_str(), med,
                   (double)megabytes / med, peak);
        }
    unlink(inputs[0].path.c_str());
    unlink(inputs[1].path.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 2000;
    size_t hostile_mb = 100;
    bool callgrind = true;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = atoi(argv[++i]);
        else if (arg == "--hostile-mb" && i + 1 < argc)
            hostile_mb = (size_t)atol(argv[++i]);
        else if (arg == "--no-callgrind")
            callgrind = false;
        else {
            fprintf(stderr, "usage: spj_bench [--runs N] [--hostile-mb N] [--no-callgrind]\n");
            return 2;
        }
    }
    char dir[] = "/tmp/spj_bench.XXXXXX";
    if (!mkdtemp(dir)) {
        perror("spj_bench: mkdtemp");
        return 1;
    }
    const std::string checker_name = std::string("SPJ (") + SPJ_CHECKER_LIBC + ")";
    const std::vector<Command> commands = {
        {"floor", SPJ_FLOOR},
        {checker_name, SPJ_CHECKER},
        {"SPJ (system)", SPJ_SYSTEM_CHECKER},
    };
    printf("Machine: %s\n\n", machine().c_str());
    startup(commands, dir, runs, callgrind);
    hostile({commands[1], commands[2]}, dir, hostile_mb);
    unlink((std::string(dir) + "/empty.txt").c_str());
    unlink((std::string(dir) + "/reject.txt").c_str());
    rmdir(dir);
    return 0;
}
