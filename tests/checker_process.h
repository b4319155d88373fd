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
    std::vector<std::string> args;
    std::vector<std::string> env;
    // Opened as standard input in place of the pipe ("" keeps the pipe).
    std::string stdin_path;
    bool close_stdin = false;
    // Opened for writing as standard output ("" captures it).
    std::string stdout_path;
    // RLIMIT_AS for the checker, in bytes (0 leaves it alone).
    unsigned long address_space_limit = 0;
    int timeout_ms = 60000;
};

struct CheckerResult {
    std::string out;
    std::string err;
    bool exited = false;  // ended by exit, not by a signal or the timeout
    int exit_status = -1;
    int signal = 0;
    bool timed_out = false;
};

// The checker under test: $SPJ_CHECKER if set, else the one this build made.
std::string checker_path();

// The C library whose "%lf" reader the checker uses, "glibc" or "musl":
// $SPJ_CHECKER_LIBC if set, else that of the checker this build made.
std::string checker_libc();

// A program that runs the checker, such as an emulator: $SPJ_LAUNCHER, or ""
// to run it directly.
std::string checker_launcher();

// Runs the checker. Where its companion SPJ-explain is known, runs that too on
// the same input and fails the test unless its report ends with the same
// verdict.
CheckerResult run_checker(const CheckerRun &run);
CheckerResult run_checker(const std::string &input);

// The companion: $SPJ_EXPLAIN if set, else the one this build made unless
// $SPJ_CHECKER names another checker; "" when none.
std::string explain_path();
CheckerResult run_explain(const CheckerRun &run);

// Passes when the run exited with status 0, wrote exactly `verdict` and a line
// break to standard output and nothing to standard error. On failure it says
// what the run did instead.
testing::AssertionResult gives(const CheckerResult &result, const std::string &verdict);

// The same for a run whose standard output was not captured.
testing::AssertionResult ends_cleanly(const CheckerResult &result);

#endif
