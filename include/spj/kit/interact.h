#ifndef SPJ_KIT_INTERACT_H
#define SPJ_KIT_INTERACT_H

#include <stdio.h>
#ifndef _WIN32
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "spj/kit/run.h"

// An interactor's run in each judge's protocol: the same function as a
// checker's, with c.team read as the team writes and c.send() writing to it.
// In the ICPC package format an interactor is run as a checker is
// (run_icpc with `interactive`), its standard output the team's input.

namespace spj {

// The file a testlib interactor records in for the checker after it.
struct testlib_record {
    FILE *file;
    const char *path;
};

// testlib: the record closed, and checked, before the verdict is written.
inline int write_testlib_interaction(const verdict &v, void *record)
{
    const testlib_record *to = (const testlib_record *)record;
    // A line of record() whose flush failed leaves the error flag, and
    // nothing for fclose to fail on.
    bool failed = ferror(to->file) != 0;
    if ((fclose(to->file) != 0 || failed) && v.kind != verdict::judge_error)
        return write_testlib_verdict(verdict::judge_error_of(std::string("cannot write the output file ") + to->path),
                                     nullptr, false);
    return write_testlib_verdict(v, nullptr, false);
}

// testlib: interactor input output [answer], its standard input and output
// connected to the team; `output` is for a checker that runs after it.
inline int run_testlib_interactor(int argc, char **argv, const char *program, check_function check)
{
    judge_error error;
    if (argc < 3) {
        set_reason(&error, std::string("usage: ") + program + " input output [answer]");
        return testlib_judge_error(error, nullptr, false);
    }
    if (!check_standard_input("the team output", &error))
        return testlib_judge_error(error, nullptr, false);
    FILE *input = open_judge_file(argv[1], "cannot open the input file", &error);
    FILE *answer = input && argc > 3 ? open_judge_file(argv[3], "cannot open the answer file", &error) : nullptr;
    FILE *output = (input && (argc <= 3 || answer)) ? fopen(argv[2], "wb") : nullptr;
    if (input && (argc <= 3 || answer) && !output)
        fail_on_file(&error, "cannot open the output file", argv[2], errno);
    if (!output)
        return testlib_judge_error(error, nullptr, false);
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    team_channel channel;
    channel.to_team = team_pipe(stdout);
    channel.to_checker = output;
    testlib_record record = {output, argv[2]};
    verdict_ending = verdict_end{write_testlib_interaction, &record};
    verdict v = run_check(check, input, answer, stdin, std::vector<std::string>(), channel);
    return write_testlib_interaction(v, &record);
}

#ifndef _WIN32
// CMS Communication: manager from_contestant to_contestant < input, the
// outcome on standard output and the messages on standard error. The FIFO
// from the contestant is opened without waiting, then the one to it, so
// that the sandbox may open its ends in either order; the first read waits
// for the contestant's end.
inline int run_cms_manager(int argc, char **argv, const char *program, check_function check)
{
    judge_error error;
    if (argc < 3) {
        set_reason(&error, std::string("usage: ") + program + " from_contestant to_contestant < input");
        return cms_judge_error(program, error);
    }
    if (!check_standard_input("the input", &error))
        return cms_judge_error(program, error);
    int from = open(argv[1], O_RDONLY | O_NONBLOCK);
    if (from < 0) {
        fail_on_file(&error, "cannot open the FIFO from the contestant", argv[1], errno);
        return cms_judge_error(program, error);
    }
    int to = open(argv[2], O_WRONLY);
    if (to < 0) {
        fail_on_file(&error, "cannot open the FIFO to the contestant", argv[2], errno);
        return cms_judge_error(program, error);
    }
    fcntl(from, F_SETFL, fcntl(from, F_GETFL) & ~O_NONBLOCK);
    // A FIFO read before its writer has opened it reads as ended; on Linux
    // poll() waits for that writer's first bytes, or its close.
    pollfd first = {from, POLLIN, 0};
    while (poll(&first, 1, -1) < 0 && errno == EINTR)
        ;
    FILE *team = fdopen(from, "rb"), *to_team = fdopen(to, "wb");
    if (!team || !to_team) {
        set_reason(&error, "cannot use the FIFOs");
        return cms_judge_error(program, error);
    }
    team_channel channel;
    channel.to_team = team_pipe(to_team);
    verdict_ending = verdict_end{write_cms_run, &program};
    verdict v = run_check(check, stdin, nullptr, team, std::vector<std::string>(), channel);
    return write_cms_verdict(program, v);
}
#endif

} // namespace spj

#endif
