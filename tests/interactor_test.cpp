// The kit's interactors end to end: the guess example, built for the ICPC
// package format, testlib and CMS, each run against scripted teams over
// pipes (ICPC, testlib) or FIFOs (CMS), as the judges connect them: the
// verdicts, the replies each team saw, and no hang.
#include "companions.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string read_all(const std::string &path)
{
    std::string text;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return "";
    char block[4096];
    for (size_t n; (n = fread(block, 1, sizeof block, f)) > 0;)
        text.append(block, n);
    fclose(f);
    return text;
}

void write_all(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// The team's side of the connection.
struct Team {
    int to = -1, from = -1;  // to the interactor's input, from its output
    std::string pending;
    std::vector<std::string> replies;

    // False where the interactor no longer reads.
    bool send(const std::string &line)
    {
        std::string text = line + "\n";
        return write(to, text.data(), text.size()) == (ssize_t)text.size();
    }
    // The next line, or "(end)" where the interactor closed its output. A
    // reply that does not come within 20 seconds fails the test.
    std::string receive()
    {
        for (;;) {
            size_t end = pending.find('\n');
            if (end != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                replies.push_back(line);
                return line;
            }
            pollfd p = {from, POLLIN, 0};
            if (poll(&p, 1, 20000) != 1) {
                ADD_FAILURE() << "no reply within 20 s";
                return "(hang)";
            }
            char block[256];
            ssize_t n = read(from, block, sizeof block);
            if (n <= 0)
                return "(end)";
            pending.append(block, (size_t)n);
        }
    }
    void stop_writing()
    {
        if (to >= 0)
            close(to);
        to = -1;
    }
    void stop_reading()
    {
        if (from >= 0)
            close(from);
        from = -1;
    }
};

struct Interaction {
    int status = -1;
    std::string out, err;           // the interactor's standard output (CMS) and error
    std::string jury, team;         // ICPC's feedback files
    std::vector<std::string> replies;  // what the team was told
};

std::string program(const std::string &protocol)
{
    return std::string(SPJ_KIT_INTERACTORS_DIR) + "/guess-" + protocol;
}

// The team's end of the FIFO it writes, opened once the manager holds the
// other end: -1 where the manager has ended without it, for whom a blocking
// open would wait for ever.
int open_to_manager(const std::string &path, pid_t manager)
{
    for (int waited = 0; waited < 2000; waited++) {
        int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        siginfo_t ended;
        ended.si_pid = 0;
        // Whether it has ended, leaving it to be reaped after the script.
        if (errno != ENXIO || waitid(P_PID, (id_t)manager, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            ended.si_pid != 0)
            break;
        usleep(10000);
    }
    ADD_FAILURE() << "the manager ended before the team could open " << path;
    return -1;
}

// Runs guess in `protocol` on the hidden value `x` against `script`. In CMS
// the team opens the FIFO it writes `late_open_ms` after the one it reads.
Interaction interact(const std::string &protocol, const std::string &x, const std::function<void(Team &)> &script,
                     int late_open_ms = 0)
{
    const std::string dir = scratch_folder(), input = dir + "/input", fb = dir + "/fb/", err = dir + "/err",
                      out = dir + "/out", tout = dir + "/tout";
    write_all(input, x + "\n");
    mkdir(fb.c_str(), 0700);
    for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
        unlink((fb + file).c_str());
    Team team;
    Interaction result;
    int to_interactor[2] = {-1, -1}, from_interactor[2] = {-1, -1};
    std::string from_team = dir + "/from_team", to_team = dir + "/to_team";
    std::vector<std::string> args = {program(protocol)};
    if (protocol == "cms") {
        unlink(from_team.c_str());
        unlink(to_team.c_str());
        mkfifo(from_team.c_str(), 0600);
        mkfifo(to_team.c_str(), 0600);
        args.insert(args.end(), {from_team, to_team});
    } else {
        if (pipe(to_interactor) != 0 || pipe(from_interactor) != 0)
            abort();
        if (protocol == "icpc")
            args.insert(args.end(), {input, input, fb});
        else
            args.insert(args.end(), {input, tout, input});
    }
    pid_t pid = fork();
    if (pid == 0) {
        if (protocol == "cms") {
            int in = open(input.c_str(), O_RDONLY);
            dup2(in, 0);
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, 1);
        } else {
            dup2(to_interactor[0], 0);
            dup2(from_interactor[1], 1);
            close(to_interactor[1]);
            close(from_interactor[0]);
        }
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(e, 2);
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (protocol == "cms") {
        team.from = open(to_team.c_str(), O_RDONLY);
        usleep((useconds_t)late_open_ms * 1000);
        team.to = open_to_manager(from_team, pid);
    } else {
        close(to_interactor[0]);
        close(from_interactor[1]);
        team.to = to_interactor[1];
        team.from = from_interactor[0];
    }
    script(team);
    team.stop_writing();
    team.stop_reading();
    // The interactor ends on its own: 20 seconds is a hang.
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited++) {
        if (waited == 2000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the interactor hung";
            break;
        }
        usleep(10000);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read_all(out);
    result.err = read_all(err);
    result.jury = read_all(fb + "judgemessage.txt");
    result.team = read_all(fb + "teammessage.txt");
    result.replies = team.replies;
    return result;
}

// The verdict as each protocol gives it: accepted, rejected, format (a
// presentation error where the protocol has one) or what it exited with.
std::string verdict_of(const std::string &protocol, const Interaction &r)
{
    if (protocol == "icpc")
        return r.status == 42 ? "accepted" : r.status == 43 ? "rejected" : "exit " + std::to_string(r.status);
    if (protocol == "testlib")
        return r.status == 0 ? "accepted" : r.status == 1 ? "rejected" : r.status == 2 ? "format"
                                                                        : "exit " + std::to_string(r.status);
    if (r.status != 0)
        return "exit " + std::to_string(r.status);
    return r.out == "1.0\n" ? "accepted" : r.out == "0.0\n" ? "rejected" : "outcome " + r.out;
}

const char *protocols[] = {"icpc", "testlib", "cms"};

// A write to an interactor that has ended fails with EPIPE, never a signal.
const bool sigpipe_ignored = [] {
    signal(SIGPIPE, SIG_IGN);
    return true;
}();

// A bisection on exact decimals: 30 queries halve [0, 1000] to 10^-6.
void bisect(Team &t, int *queries)
{
    // Exact halving of decimals: the bounds as integers in units of 10^-12.
    long long low = 0, high = 1000000000000000LL;
    std::string last;
    while (high - low > 1000000) {
        long long middle = (low + high) / 2;
        last = std::to_string(middle / 1000000000000LL) + "." +
               std::string(12 - std::to_string(middle % 1000000000000LL).size(), '0') +
               std::to_string(middle % 1000000000000LL);
        t.send("? " + last);
        std::string reply = t.receive();
        ++*queries;
        if (reply == "<")
            high = middle;
        else if (reply == ">")
            low = middle;
        else
            break;
    }
    t.send("! " + last);
}

TEST(KitInteractors, ABisectionIsAccepted)
{
    for (const char *protocol : protocols) {
        int queries = 0;
        Interaction r = interact(protocol, "123.456789", [&](Team &t) { bisect(t, &queries); });
        EXPECT_EQ(verdict_of(protocol, r), "accepted") << protocol << "\n" << r.err;
        EXPECT_EQ(queries, 30) << protocol;
        ASSERT_GE(r.replies.size(), 2u) << protocol;
        EXPECT_EQ(r.replies[0], "<") << "123.456789 < 500";
        EXPECT_EQ(r.replies[1], "<") << "123.456789 < 250";
    }
}

// Final answers on both sides of 10^-6 from x = 123.456789, decided exactly.
TEST(KitInteractors, AnswersAtTheBound)
{
    struct Case {
        const char *answer, *verdict;
    };
    const Case cases[] = {
        {"123.456790", "accepted"},
        {"123.4567900000000001", "rejected"},
        {"123.456788", "accepted"},
        {"123.4567879999999999", "rejected"},
        {"1.23456789e2", "accepted"},
    };
    for (const char *protocol : protocols) {
        for (const Case &c : cases) {
            Interaction r = interact(protocol, "123.456789", [&](Team &t) { t.send(std::string("! ") + c.answer); });
            EXPECT_EQ(verdict_of(protocol, r), c.verdict) << protocol << " " << c.answer;
        }
    }
}

// Queries far from x in magnitude are answered exactly at once.
TEST(KitInteractors, QueriesOfAnyMagnitude)
{
    for (const char *protocol : protocols) {
        Interaction r = interact(protocol, "0", [](Team &t) {
            for (const char *q : {"1e-999999999", "-1e-999999999", "0e5", "-0", "1e999999999", "0.0000000000001"}) {
                t.send(std::string("? ") + q);
                t.receive();
            }
            t.send("! 0");
        });
        EXPECT_EQ(verdict_of(protocol, r), "accepted") << protocol;
        EXPECT_EQ(r.replies, (std::vector<std::string>{"<", ">", "=", "=", "<", "<"})) << protocol;
    }
}

// 100 queries are allowed, a 101st is not.
TEST(KitInteractors, TheQueryLimitOnBothSides)
{
    for (const char *protocol : protocols) {
        for (int count : {100, 101}) {
            Interaction r = interact(protocol, "1", [&](Team &t) {
                for (int i = 0; i < count; i++) {
                    t.send("? 2");
                    if (t.receive() != "<")
                        return;
                }
                t.send("! 1");
            });
            EXPECT_EQ(verdict_of(protocol, r), count == 100 ? "accepted" : "rejected") << protocol << " " << count;
            if (std::string(protocol) == "icpc" && count == 101) {
                EXPECT_EQ(r.jury, "more than 100 queries\n");
            }
        }
    }
}

// Malformed lines, a team that ends at once, and one that stops reading.
TEST(KitInteractors, TeamsThatMisbehave)
{
    struct Case {
        const char *what;
        std::function<void(Team &)> script;
        const char *testlib, *message;
    };
    const Case cases[] = {
        {"a malformed query", [](Team &t) { t.send("? abc"); }, "format",
         "team output, line 1, column 3: the query is \"abc\", not a decimal"},
        {"a line that is no query", [](Team &t) { t.send("hello 1"); }, "format",
         "\"hello\" where a query or the answer should be"},
        {"a team that ends at once", [](Team &) {}, "format",
         "team output ends where a query or the answer should be (line 1, column 1)"},
        {"a team that ends after a query", [](Team &t) { t.send("? 1"); t.receive(); }, "format",
         "team output ends where a query or the answer should be (line 2, column 1)"},
        {"a team that stops reading",
         [](Team &t) {
             t.stop_reading();
             t.send("? 1");
             t.send("? 2");
         },
         "rejected", "the team stopped reading before \">\" could be sent"},
        {"a flood of one token", [](Team &t) { t.send("? " + std::string(200000, '1')); }, "format",
         "team output, line 1, column 3: the query is a token longer than 100000 bytes"},
    };
    for (const char *protocol : protocols) {
        for (const Case &c : cases) {
            Interaction r = interact(protocol, "123.456789", c.script);
            // Only testlib tells a presentation error apart.
            std::string expected = std::string(protocol) == "testlib" ? c.testlib : "rejected";
            EXPECT_EQ(verdict_of(protocol, r), expected) << protocol << ": " << c.what << "\n" << r.err;
            if (std::string(protocol) == "icpc") {
                EXPECT_EQ(r.jury, std::string(c.message) + "\n") << c.what;
            }
        }
    }
}

// A contestant that opens the FIFO it writes a second after the one it
// reads: the manager waits for it, however long, rather than read an output
// that has not begun as ended. Without the wait the manager reads at once,
// long before the open; with it the verdict is the same however late.
TEST(KitInteractors, CmsWaitsForAContestantThatOpensLate)
{
    Interaction r = interact("cms", "123.456789", [](Team &t) {
        t.send("? 500");
        t.receive();
        t.send("! 123.456789");
    }, 1000);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1.0\n");
    EXPECT_EQ(r.err, "translate:success\nADMIN_MESSAGE: the answer 123.456789 after 1 queries\n");
    EXPECT_EQ(r.replies, std::vector<std::string>{"<"});
}

// The command line the docs give for trying an interactor locally, a pipe
// from the team and a FIFO back, run through bash as a setter runs it.
const char local_command[] = "cd scratch; mkfifo to-team; ./team < to-team | ../build/interactors/guess-icpc "
                             "input.txt answer.txt feedback/ > to-team; echo $?";

struct LocalRun {
    int status = -1;         // bash's
    std::string out, err;    // bash's: the echoed exit status
    std::string jury, team;  // the feedback files ("(none)" where not written)
    bool judge_error_written = true;
};

// Runs local_command in a fresh top folder, `build` in it the build, with
// `team` as the team's program and the hidden value x in input.txt and
// answer.txt, all in scratch/ as the docs make them.
LocalRun run_local(const std::string &name, const std::string &team_script, const std::string &x)
{
    const std::string top = scratch_folder() + "/" + name, dir = top + "/scratch";
    mkdir(top.c_str(), 0700);
    mkdir(dir.c_str(), 0700);
    mkdir((dir + "/feedback").c_str(), 0700);
    std::string build = SPJ_KIT_INTERACTORS_DIR;
    build.erase(build.rfind('/'));
    EXPECT_EQ(symlink(build.c_str(), (top + "/build").c_str()), 0);
    write_all(dir + "/input.txt", x + "\n");
    write_all(dir + "/answer.txt", x + "\n");
    write_all(dir + "/team", team_script);
    chmod((dir + "/team").c_str(), 0700);
    const std::string out = dir + "/bash-out", err = dir + "/bash-err";
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // the pipeline's processes, to end together on a hang
        int in = open("/dev/null", O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
            e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        std::string command = "cd '" + top + "' && " + local_command;
        execl("/bin/bash", "bash", "-c", command.c_str(), (char *)nullptr);
        _exit(127);
    }
    setpgid(pid, pid);
    LocalRun r;
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited++) {
        if (waited == 2000) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the command line hung";
            break;
        }
        usleep(10000);
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = read_all(out);
    r.err = read_all(err);
    struct stat s;
    r.jury = stat((dir + "/feedback/judgemessage.txt").c_str(), &s) == 0 ? read_all(dir + "/feedback/judgemessage.txt")
                                                                        : "(none)";
    r.team = stat((dir + "/feedback/teammessage.txt").c_str(), &s) == 0 ? read_all(dir + "/feedback/teammessage.txt")
                                                                       : "(none)";
    r.judge_error_written = stat((dir + "/feedback/judgeerror.txt").c_str(), &s) == 0;
    return r;
}

TEST(KitInteractors, TheDocumentedLocalRunIsTheOneTested)
{
    for (const char *page : {"/../docs/checker-kit.md", "/interactors/guess/README.md"}) {
        std::string text = read_all(std::string(SPJ_EXAMPLES_DIR) + page);
        EXPECT_NE(text.find(std::string("    $ ") + local_command + "\n    42\n"), std::string::npos)
            << page << " does not show the command line tested";
    }
}

// The bisecting team of the example, and one that answers at once, wrong.
TEST(KitInteractors, ALocalRunWithAPipeAndAFifo)
{
    std::string bisect = read_all(std::string(SPJ_EXAMPLES_DIR) + "/interactors/guess/bisect.sh");
    ASSERT_NE(bisect, "");
    LocalRun r = run_local("bisect", bisect, "314.15926535");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "42\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.jury, "the answer 314.1592653 after 34 queries\n");
    EXPECT_EQ(r.team, "(none)");
    EXPECT_FALSE(r.judge_error_written);

    r = run_local("wrong", "#!/bin/sh\necho '! 0'\n", "314.15926535");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "43\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.jury, "the answer 0 is not within 1e-6 of 314.15926535\n");
    EXPECT_EQ(r.team, "wrong answer\n");
    EXPECT_FALSE(r.judge_error_written);
}

} // namespace

// What a testlib interactor records for the checker after it is written,
// and a file that does not take it is a judge error, never an accept: the
// flush of each line fails, and the close finds nothing left to fail on.
TEST(KitInteractors, TheRecordForTheCheckerIsWrittenOrAJudgeError)
{
    const std::string dir = scratch_folder(), input = dir + "/record-input", output = dir + "/record-output";
    write_all(input, "verdict record\n");
    struct Case {
        std::string output;
        int status;
        const char *message, *written;
    };
    const Case cases[] = {
        {output, 0, "ok accepted\n", "recorded\n"},
        {"/dev/full", 3, "FAIL cannot write the output file /dev/full\n", nullptr},
    };
    for (const Case &c : cases) {
        unlink(output.c_str());
        int status = -1;
        std::string err = dir + "/record-err";
        pid_t pid = fork();
        if (pid == 0) {
            int none = open("/dev/null", O_RDWR), e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(none, 0);
            dup2(none, 1);
            dup2(e, 2);
            std::string path = std::string(SPJ_KIT_INTERACTORS_DIR) + "/kit-probe-testlib";
            execl(path.c_str(), path.c_str(), input.c_str(), c.output.c_str(), (char *)nullptr);
            _exit(127);
        }
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << c.output << ": " << status;
        EXPECT_EQ(read_all(err), c.message) << c.output;
        if (c.written) {
            EXPECT_EQ(read_all(output), c.written);
        }
    }
}

// What send() writes to the team, byte for byte: a line gets one line
// break, never a second where it ends in one; an empty line is a line
// break. record() writes to testlib's output file, never to the team.
TEST(KitInteractors, EachLineIsSentWithOneBreak)
{
    const std::string dir = scratch_folder(), input = dir + "/send-input", output = dir + "/send-output",
                      fb = dir + "/send-fb";
    mkdir(fb.c_str(), 0700);
    struct Case {
        const char *script, *team, *recorded;
    };
    const Case cases[] = {
        {"send line x\n", "x\n", ""},
        {"send ended x\n", "x\n", "" /* its own break, not doubled */},
        {"send empty\n", "\n", ""},
        {"send line a\nsend ended b\nsend empty\nsend line c\n", "a\nb\n\nc\n", ""},
        {"send line x\nverdict record\n", "x\n", "recorded\n"},
    };
    for (const Case &c : cases) {
        write_all(input, c.script);
        unlink(output.c_str());
        CheckerRun icpc;
        icpc.args = {input, input, fb};
        CheckerResult r = run_program(std::string(SPJ_KIT_INTERACTORS_DIR) + "/kit-probe-icpc", icpc);
        EXPECT_EQ(r.exit_status, 42) << c.script;
        EXPECT_EQ(r.out, c.team) << c.script;
        EXPECT_EQ(r.err, "") << c.script;
        CheckerRun testlib;
        testlib.args = {input, output};
        r = run_program(std::string(SPJ_KIT_INTERACTORS_DIR) + "/kit-probe-testlib", testlib);
        EXPECT_EQ(r.exit_status, 0) << c.script;
        EXPECT_EQ(r.out, c.team) << c.script;
        EXPECT_EQ(r.err, "ok accepted\n") << c.script;
        EXPECT_EQ(read_all(output), c.recorded) << c.script;
    }
}

// An interactor reads the team (ICPC, testlib) or the input (CMS) on
// standard input: started with it closed, it gives a judge error, before
// it opens a file that would take descriptor 0 and be read in its place.
TEST(KitInteractors, ClosedStandardInputIsAJudgeError)
{
    const std::string dir = scratch_folder(), input = dir + "/closed-input", fb = dir + "/closed-fb";
    write_all(input, "3\n");
    mkdir(fb.c_str(), 0700);
    const std::string team = "the team output on standard input cannot be read: standard input is closed";
    struct Case {
        const char *protocol;
        std::vector<std::string> args;
        int status;
        std::string err, judge_error;  // standard error, ICPC's judgeerror.txt
    };
    const Case cases[] = {
        {"icpc", {input, input, fb}, 1, "", "guess: judge error: " + team + "\n"},
        {"testlib", {input, dir + "/closed-output"}, 3, "FAIL " + team + "\n", "(none)"},
        // The FIFOs are not opened: the fault is found first.
        {"cms", {dir + "/no-fifo-from", dir + "/no-fifo-to"}, 1,
         "guess: judge error\nADMIN_MESSAGE: guess: judge error: the input on standard input cannot be read: "
         "standard input is closed\n",
         "(none)"},
    };
    for (const Case &c : cases) {
        unlink((fb + "/judgeerror.txt").c_str());
        CheckerRun run;
        run.close_stdin = true;
        run.args = c.args;
        CheckerResult r = run_program(program(c.protocol), run);
        EXPECT_TRUE(r.exited) << c.protocol;
        EXPECT_EQ(r.exit_status, c.status) << c.protocol;
        EXPECT_EQ(r.out, "") << c.protocol;
        EXPECT_EQ(r.err, c.err) << c.protocol;
        std::string written = read_all(fb + "/judgeerror.txt");
        EXPECT_EQ(written.empty() ? "(none)" : written, c.judge_error) << c.protocol;
    }
}
