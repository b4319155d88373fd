#ifndef CHECKER_PROCESS_H
#define CHECKER_PROCESS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

// How to start one run of the checker. By default its standard input is a pipe
// fed with `input`, its standard output and error are captured, and it gets no
// arguments and an empty environment.
struct CheckerRun {
    std::string input;
    // When not empty, written again and again after `input` until the checker
    // exits: an input that never ends.
    std::string endless_tail;
    // Keeps the pipe open, with nothing more in it, once `input` is written: a
    // program that reads past its decision waits until the timeout.
    bool hold_stdin_open = false;
    // When above 0, `input` is written in pieces of at most this many bytes,
    // each once the program has taken the one before from the pipe: its
    // reads then return short blocks that end inside tokens.
    size_t input_piece = 0;
    std::vector<std::string> args;
    std::vector<std::string> env;
    // Opened as standard input in place of the pipe ("" keeps the pipe).
    std::string stdin_path;
    bool close_stdin = false;
    // Opened for writing as standard output ("" captures it).
    std::string stdout_path;
    // Standard output closed, or a pipe whose reader has gone (its writes
    // fail with EPIPE; SIGPIPE keeps its default), in place of the capture.
    bool close_stdout = false;
    bool stdout_reader_gone = false;
    // SIGPIPE ignored, as some harnesses start their programs.
    bool ignore_sigpipe = false;
    // RLIMIT_AS for the checker, in bytes (0 leaves it alone).
    unsigned long address_space_limit = 0;
    // RLIMIT_FSIZE, the largest file it may write, in bytes (0 leaves it).
    unsigned long file_size_limit = 0;
    // When above 0, standard input is a socket whose reads fail (EAGAIN)
    // after waiting this long for data. `late_input` is written after
    // `late_input_after_ms`, unless the program has ended by then; the
    // socket closes after it.
    int receive_timeout_ms = 0;
    std::string late_input;
    int late_input_after_ms = 0;
    int timeout_ms = 60000;
    // A program of the test build itself: run as it is, never through
    // $SPJ_LAUNCHER, whatever build the suite is checking.
    bool host_program = false;
};

struct CheckerResult {
    std::string out;
    std::string err;
    bool exited = false;  // ended by exit, not by a signal or the timeout
    int exit_status = -1;
    int signal = 0;
    bool timed_out = false;
    long max_rss_kb = 0;  // the process's peak resident memory
};

// The number in the environment variable `name`, or `fallback`.
unsigned long environment_number(const char *name, unsigned long fallback);

// The checker under test: $SPJ_CHECKER if set, else the one this build made.
std::string checker_path();

// The C library whose "%lf" reader the checker uses, "glibc" or "musl":
// $SPJ_CHECKER_LIBC if set, else that of the checker this build made.
std::string checker_libc();

// A program that runs the checker, such as an emulator: $SPJ_LAUNCHER, or ""
// to run it directly.
std::string checker_launcher();

// Runs the checker. Where its companions are known, runs them too on the same
// input (SPJ-explain, and the adapters as each judge calls them) and fails
// the test unless each gives the checker's verdict in its own protocol.
CheckerResult run_checker(const CheckerRun &run);
CheckerResult run_checker(const std::string &input);

// A companion of the checker by name ("SPJ-explain", "SPJ-icpc", ...): in the
// folder $SPJ_COMPANIONS if set ("" for none), else beside this build's
// checker unless $SPJ_CHECKER names another; "" when there is none there. It
// takes the checker's file name extension (".exe").
std::string companion_path(const std::string &name);

// A text that the checker's build wrote to a file: a Windows build's CR LF
// line breaks become LF, as in what run_program captures.
std::string written_text(const std::string &bytes);

// Runs `program` (a companion) as `run` says. A Windows program's CR LF line
// breaks on standard output and error come back as LF.
CheckerResult run_program(const std::string &program, const CheckerRun &run);
CheckerResult run_explain(const CheckerRun &run);

// The last line of a text, without its line break.
std::string last_line(std::string text);

// Passes when the run exited with status 0, wrote exactly `verdict` and a line
// break to standard output and nothing to standard error. On failure it says
// what the run did instead.
testing::AssertionResult gives(const CheckerResult &result, const std::string &verdict);

// The same for a run whose standard output was not captured.
testing::AssertionResult ends_cleanly(const CheckerResult &result);

#endif
