#include "checker_process.h"
#include "companions.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#if !defined(SPJ_CHECKER_PATH) || !defined(SPJ_COMPANIONS_DEFAULT)
#error "SPJ_CHECKER_PATH and SPJ_COMPANIONS_DEFAULT must name the programs built with the tests"
#endif

unsigned long environment_number(const char *name, unsigned long fallback)
{
    const char *text = getenv(name);
    return text && *text ? strtoul(text, nullptr, 10) : fallback;
}

std::string checker_path()
{
    const char *path = getenv("SPJ_CHECKER");
    return path && *path ? path : SPJ_CHECKER_PATH;
}

std::string checker_libc()
{
    const char *libc = getenv("SPJ_CHECKER_LIBC");
    return libc && *libc ? libc : SPJ_CHECKER_LIBC_DEFAULT;
}

std::string checker_launcher()
{
    const char *launcher = getenv("SPJ_LAUNCHER");
    return launcher ? launcher : "";
}

static long long now_ms()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

static void make_pipe(int fds[2])
{
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
}

static std::vector<char *> c_strings(const std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (const std::string &s : strings)
        result.push_back(const_cast<char *>(s.c_str()));
    result.push_back(nullptr);
    return result;
}

// Puts fd at target for the child to inherit (dup2 onto itself would leave the
// close-on-exec flag set).
static bool place(int fd, int target)
{
    if (fd == target)
        return fcntl(target, F_SETFD, 0) == 0;
    return dup2(fd, target) == target;
}

// A test run with a closed standard stream could otherwise get one of our pipes
// at descriptor 0, 1 or 2.
static void open_standard_streams()
{
    for (int fd = 0; fd < 3; fd++)
        if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDWR) != fd)
            throw std::runtime_error("cannot open /dev/null");
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] static void exec_child(const CheckerRun &run, const std::string &path,
                                    char *const argv[], char *const envp[], int in_r,
                                    int out_w, int err_w)
{
    if (run.close_stdin) {
        close(0);
    } else if (!run.stdin_path.empty()) {
        int fd = open(run.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !place(fd, 0))
            _exit(126);
    } else if (!place(in_r, 0)) {
        _exit(126);
    }
    if (run.close_stdout) {
        close(1);
    } else if (run.stdout_reader_gone) {
        int ends[2];
        if (pipe(ends) != 0 || close(ends[0]) != 0 || !place(ends[1], 1))
            _exit(126);
    } else if (!run.stdout_path.empty()) {
        int fd = open(run.stdout_path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || !place(fd, 1))
            _exit(126);
    } else if (!place(out_w, 1)) {
        _exit(126);
    }
    if (!place(err_w, 2))
        _exit(126);
    if (run.address_space_limit) {
        rlimit limit = {run.address_space_limit, run.address_space_limit};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(126);
    }
    if (run.file_size_limit) {
        rlimit limit = {run.file_size_limit, run.file_size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
    }
    signal(SIGPIPE, run.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    execve(path.c_str(), argv, envp);
    _exit(127);
}

// Feeds the checker's input and drains its output until both output pipes are
// closed, or kills it when the time is up.
static void pump(const CheckerRun &run, pid_t pid, int in_w, int out_r, int err_r,
                 CheckerResult &result)
{
    size_t written = 0;
    size_t tail_written = 0;
    bool feeding_tail = false;
    // Only a hang may time out: where every process is slow (an emulator,
    // the sanitizers' runtime, a loaded machine), the limit grows with it.
    unsigned long scale = environment_number("SPJ_TIME_SCALE", run.host_program || checker_launcher().empty() ? 1 : 10);
    long long deadline = now_ms() + run.timeout_ms * (long long)std::max(scale, 1UL);
    char buffer[65536];

    // Written out: closed, or only held open.
    bool input_done = run.input.empty() && run.endless_tail.empty();
    long long late_at = run.receive_timeout_ms > 0 ? now_ms() + run.late_input_after_ms : -1;
    if (in_w >= 0 && input_done && !run.hold_stdin_open && late_at < 0) {
        close(in_w);
        in_w = -1;
    }
    while (out_r >= 0 || err_r >= 0) {
        long long left = deadline - now_ms();
        if (left <= 0) {
            kill(pid, SIGKILL);
            result.timed_out = true;
            break;
        }
        pollfd fds[3] = {{input_done ? -1 : in_w, POLLOUT, 0}, {out_r, POLLIN, 0}, {err_r, POLLIN, 0}};
        long long wait = left < 1000 ? left : 1000;
        if (in_w >= 0 && late_at >= 0)
            wait = std::max(0LL, std::min(wait, late_at - now_ms()));
        if (poll(fds, 3, (int)wait) < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
        if (in_w >= 0 && !input_done && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const std::string &source = feeding_tail ? run.endless_tail : run.input;
            size_t &offset = feeding_tail ? tail_written : written;
            size_t length = source.size() - offset;
            if (run.input_piece > 0 && !feeding_tail) {
                length = std::min(length, run.input_piece);
                // Until the pipe is empty, or has no reader left.
                int queued;
                pollfd reader = {in_w, 0, 0};
                while (ioctl(in_w, FIONREAD, &queued) == 0 && queued > 0 && now_ms() < deadline &&
                       poll(&reader, 1, 0) == 0)
                    usleep(200);
            }
            ssize_t n = write(in_w, source.data() + offset, length);
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                close(in_w);  // EPIPE: the checker stopped reading
                in_w = -1;
            } else if (n > 0) {
                offset += (size_t)n;
                if (offset == source.size()) {
                    if (!run.endless_tail.empty()) {
                        feeding_tail = true;
                        tail_written = 0;
                    } else if (run.hold_stdin_open || late_at >= 0) {
                        input_done = true;
                    } else {
                        close(in_w);
                        in_w = -1;
                    }
                }
            }
        }
        if (in_w >= 0 && late_at >= 0 && input_done && now_ms() >= late_at) {
            // The program still waits: what comes late is written at once
            // (a socket's buffer holds it), and then the input ends.
            fcntl(in_w, F_SETFL, 0);
            if (write(in_w, run.late_input.data(), run.late_input.size()) < 0) {
            }
            close(in_w);
            in_w = -1;
        }
        int *readers[2] = {&out_r, &err_r};
        std::string *sinks[2] = {&result.out, &result.err};
        for (int i = 0; i < 2; i++) {
            if (*readers[i] < 0 || !(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t n = read(*readers[i], buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, (size_t)n);
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                close(*readers[i]);
                *readers[i] = -1;
            }
        }
    }
    for (int fd : {in_w, out_r, err_r})
        if (fd >= 0)
            close(fd);
}

static bool is_windows_program(const std::string &program)
{
    return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

// A Windows program writes a line break as CR LF on a stream in text mode:
// the same one line.
static std::string without_carriage_returns(const std::string &text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); i++)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

std::string written_text(const std::string &bytes)
{
    return is_windows_program(checker_path()) ? without_carriage_returns(bytes) : bytes;
}

static CheckerResult run_once(const std::string &program, const CheckerRun &run)
{
    // A program that stops reading early must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    open_standard_streams();

    bool launched = !run.host_program && !checker_launcher().empty();
    std::string path = launched ? checker_launcher() : program;
    std::vector<std::string> arg_strings = {path};
    if (launched)
        arg_strings.push_back(program);
    arg_strings.insert(arg_strings.end(), run.args.begin(), run.args.end());
    std::vector<char *> argv = c_strings(arg_strings);
    // A sanitizer build reads its options from the environment, and wine
    // finds its prefix and how quiet to be there.
    std::vector<std::string> env_strings = run.env;
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "WINEPREFIX", "WINEDEBUG"})
        if (const char *value = getenv(name))
            env_strings.push_back(std::string(name) + "=" + value);
    std::vector<char *> envp = c_strings(env_strings);

    int in[2], out[2], err[2];
    if (run.receive_timeout_ms > 0) {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
            throw std::runtime_error("socketpair failed");
        timeval timeout = {run.receive_timeout_ms / 1000, (run.receive_timeout_ms % 1000) * 1000};
        if (setsockopt(in[0], SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
            throw std::runtime_error("cannot set the socket's receive timeout");
    } else {
        make_pipe(in);
    }
    make_pipe(out);
    make_pipe(err);

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        exec_child(run, path, argv.data(), envp.data(), in[0], out[1], err[1]);

    close(in[0]);
    close(out[1]);
    close(err[1]);
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    CheckerResult result;
    pump(run, pid, in[1], out[0], err[0], result);
    if (is_windows_program(program)) {
        result.out = without_carriage_returns(result.out);
        result.err = without_carriage_returns(result.err);
    }

    int status = 0;
    rusage usage = {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.max_rss_kb = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        result.exited = !result.timed_out;
        result.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

CheckerResult run_program(const std::string &program, const CheckerRun &run)
{
    CheckerResult result = run_once(program, run);
    // Now and then, about once in some thousands of runs, wine fails to start
    // a program: it exits with status 1 and says nothing (WINEDEBUG=-all).
    // None of ours ends that way, so such a run is made once more, and noted.
    if (is_windows_program(program) && !checker_launcher().empty() && result.exited && result.exit_status == 1 &&
        result.out.empty() && result.err.empty()) {
        fprintf(stderr, "note: wine did not start %s; running it again\n", program.c_str());
        result = run_once(program, run);
    }
    // Rarer still, wine's own Linux loader fails an assertion as wine exits,
    // after the program has ended: exit status 127 and the loader's words,
    // which no Windows program can write there.
    if (is_windows_program(program) && !checker_launcher().empty() && result.exited &&
        result.exit_status == 127 && result.err.rfind("Inconsistency detected by ld.so: ", 0) == 0) {
        fprintf(stderr, "note: wine's loader failed as %s ended; running it again\n", program.c_str());
        result = run_once(program, run);
    }
    return result;
}

std::string last_line(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    size_t newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

CheckerResult run_checker(const CheckerRun &run)
{
    CheckerResult result = run_program(checker_path(), run);
    if (result.out == "AC\n" || result.out == "WA\n")
        check_companions(run, result.out.substr(0, 2));
    return result;
}

CheckerResult run_explain(const CheckerRun &run)
{
    return run_program(companion_path("SPJ-explain"), run);
}

std::string companion_path(const std::string &name)
{
    std::string extension = is_windows_program(checker_path()) ? ".exe" : "";
    const char *folder = getenv("SPJ_COMPANIONS");
    std::string path;
    if (folder)
        path = *folder ? std::string(folder) + "/" + name + extension : "";
    else if (const char *other = getenv("SPJ_CHECKER"); !other || !*other)
        path = std::string(SPJ_COMPANIONS_DEFAULT) + "/" + name + extension;
    // Another checker than this build's needs companions of its own, and a
    // build for Windows makes only some of them.
    return !path.empty() && access(path.c_str(), X_OK) == 0 ? path : "";
}

CheckerResult run_checker(const std::string &input)
{
    CheckerRun run;
    run.input = input;
    return run_checker(run);
}

static std::string printable(const std::string &bytes)
{
    std::string text;
    for (char byte : bytes) {
        unsigned char c = (unsigned char)byte;
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += (char)c;
        } else {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        }
    }
    return text.size() > 400 ? text.substr(0, 400) + "..." : text;
}

static testing::AssertionResult failure(const CheckerResult &result, const char *expected)
{
    return testing::AssertionFailure()
           << "expected " << expected << "; the run gave stdout \"" << printable(result.out)
           << "\", stderr \"" << printable(result.err) << "\", "
           << (result.timed_out ? "timed out"
               : result.exited  ? "exit status " + std::to_string(result.exit_status)
                                : "signal " + std::to_string(result.signal));
}

testing::AssertionResult gives(const CheckerResult &result, const std::string &verdict)
{
    if (result.exited && result.exit_status == 0 && result.err.empty() &&
        result.out == verdict + "\n")
        return testing::AssertionSuccess();
    return failure(result, ("\"" + verdict + "\\n\", empty stderr, exit status 0").c_str());
}

testing::AssertionResult ends_cleanly(const CheckerResult &result)
{
    if (result.exited && result.exit_status == 0 && result.err.empty() && result.out.empty())
        return testing::AssertionSuccess();
    return failure(result, "nothing captured and exit status 0");
}
