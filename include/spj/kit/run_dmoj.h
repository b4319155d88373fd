#ifndef SPJ_KIT_RUN_DMOJ_H
#define SPJ_KIT_RUN_DMOJ_H

#include <stdio.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <string>
#include <vector>

#include "spj/kit/run.h"

// DMOJ's bridged checkers and interactors of the `coci` type: exit 0
// accepts, 1 is a wrong answer, 2 a presentation error, 3 a failure of the
// checker (DMOJ's internal error), and 7 a partial score, with "partial X/Y"
// on standard error for X/Y of the case's points. DMOJ shows the checker's
// standard output to the contestant as feedback: the team's message goes
// there, and the jury's on standard error, which DMOJ keeps from them.

namespace spj {

enum dmoj_outcome {
    dmoj_accepted = 0,
    dmoj_wrong_answer = 1,
    dmoj_presentation_error = 2,
    dmoj_failure = 3,
    dmoj_partial = 7,
};

// share / share_of as a quotient of two integers, exactly: share is
// digits * 10^exponent.
inline std::string dmoj_fraction(const decimal &share, uint64_t share_of)
{
    std::string denominator = std::to_string(share_of);
    if (share.exponent() >= 0)
        return share.digits() + std::string((size_t)share.exponent(), '0') + "/" + denominator;
    return share.digits() + "/" + denominator + std::string((size_t)-share.exponent(), '0');
}

// Every line of `text`, each ended, to `out`; false where a write fails.
inline bool dmoj_write_lines(FILE *out, const std::string &text)
{
    if (text.empty())
        return true;
    write_line(out, text);
    return fflush(out) == 0 && !ferror(out);
}

inline int dmoj_judge_error(const char *program, const std::string &reason)
{
    fprintf(stderr, "%s: judge error: %s\n", program, reason.c_str());
    return dmoj_failure;
}

// The writer of a DMOJ run: `program` points to the program's name.
inline int write_dmoj_verdict(const verdict &v, void *program)
{
    const char *name = *(const char **)program;
    if (v.kind == verdict::judge_error)
        return dmoj_judge_error(name, v.jury);
    dmoj_outcome outcome = v.kind == verdict::accepted           ? dmoj_accepted
                           : v.kind == verdict::wrong_answer     ? dmoj_wrong_answer
                           : v.kind == verdict::presentation_error ? dmoj_presentation_error
                                                                 : dmoj_partial;
    // The partial score alone on standard error, where DMOJ reads it.
    std::string jury = outcome == dmoj_partial ? "partial " + dmoj_fraction(v.share, v.share_of) : v.jury;
    if (!dmoj_write_lines(stdout, v.team))
        return dmoj_judge_error(name, "cannot write the feedback on standard output");
    if (!dmoj_write_lines(stderr, jury))
        return dmoj_failure;
    return outcome;
}

// A checker: checker input_file output_file judge_file.
inline int run_dmoj(int argc, char **argv, const char *program, check_function check)
{
    judge_error error;
    if (argc < 4)
        return dmoj_judge_error(program, std::string("usage: ") + program + " input_file output_file judge_file");
    FILE *input = open_judge_file(argv[1], "cannot open the input file", &error);
    FILE *answer = input ? open_judge_file(argv[3], "cannot open the judge's output file", &error) : nullptr;
    FILE *team = answer ? open_judge_file(argv[2], "cannot open the output file", &error) : nullptr;
    if (!team)
        return dmoj_judge_error(program, error.reason);
    verdict_ending = verdict_end{write_dmoj_verdict, &program};
    verdict v = run_check(check, input, answer, team, std::vector<std::string>());
    return write_dmoj_verdict(v, &program);
}

// An interactor: interactor input_file judge_file, its standard input and
// output connected to the contestant; its own feedback and messages go to
// standard error alone, since standard output is the contestant's input.
inline int write_dmoj_interaction(const verdict &v, void *program)
{
    verdict quiet = v;
    if (quiet.kind != verdict::judge_error && quiet.kind != verdict::partial && quiet.jury.empty())
        quiet.jury = quiet.team;
    quiet.team.clear();
    return write_dmoj_verdict(quiet, program);
}

inline int run_dmoj_interactor(int argc, char **argv, const char *program, check_function check)
{
    judge_error error;
    if (argc < 3)
        return dmoj_judge_error(program, std::string("usage: ") + program + " input_file judge_file");
    // Before any file is opened, which would take a closed descriptor 0.
    if (!check_standard_input("the team output", &error))
        return dmoj_judge_error(program, error.reason);
    FILE *input = open_judge_file(argv[1], "cannot open the input file", &error);
    FILE *answer = input ? open_judge_file(argv[2], "cannot open the judge's output file", &error) : nullptr;
    if (!answer)
        return dmoj_judge_error(program, error.reason);
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    team_channel channel;
    channel.to_team = team_pipe(stdout);
    verdict_ending = verdict_end{write_dmoj_interaction, &program};
    verdict v = run_check(check, input, answer, stdin, std::vector<std::string>(), channel);
    return write_dmoj_interaction(v, &program);
}

} // namespace spj

#endif
