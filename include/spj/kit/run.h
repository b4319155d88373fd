#ifndef SPJ_KIT_RUN_H
#define SPJ_KIT_RUN_H

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "spj/kit/passes.h"
#include "spj/kit/picture.h"
#include "spj/kit/reader.h"
#include "spj/kit/verdict.h"
#include "spj/protocol/cms.h"
#include "spj/protocol/icpc.h"
#include "spj/protocol/standard_input.h"
#include "spj/protocol/testlib.h"

// A checker's run in each judge's protocol: the three files opened, the
// checking function called, and its verdict written as that judge reads it.

namespace spj {

// What a checking function is given: the three files, the arguments a
// judge passes on (ICPC's output_validator_args), and the verdicts, each of
// which ends the check.
class checker {
public:
    checker(FILE *input_file, FILE *answer_file, FILE *team_file)
        : input(input_file, role::input, "input"), answer(answer_file, role::answer, "answer"),
          team(team_file, role::team, "team output")
    {
    }

    reader input, answer, team;
    std::vector<std::string> arguments;
    // The pass of a multi-pass problem, from 1 (ICPC); 1 in every other run.
    int pass = passes.pass;
    // In an interaction: where lines go to the team, and (testlib) the file
    // for a checker that runs after the interactor.
    FILE *to_team = nullptr, *to_checker = nullptr;

    // One line to the team, flushed. A team that no longer reads is the
    // team's fault.
    void send(const std::string &line)
    {
        if (!to_team)
            end_check(verdict::judge_error_of("send() outside an interaction"));
        std::string text = line.empty() || line.back() != '\n' ? line + "\n" : line;
        if (fwrite(text.data(), 1, text.size(), to_team) != text.size() || fflush(to_team) != 0) {
            std::string message = "the team stopped reading before \"" + line + "\" could be sent";
            end_check(verdict{verdict::wrong_answer, 0, message, message});
        }
    }
    // One line for a checker that runs after the interactor (testlib's
    // output file); nothing in the other protocols.
    void record(const std::string &line)
    {
        if (to_checker) {
            fwrite(line.data(), 1, line.size(), to_checker);
            fputc('\n', to_checker);
            fflush(to_checker);
        }
    }

    [[noreturn]] void accept(const std::string &jury = "", const std::string &team_message = "")
    {
        end_check(verdict{verdict::accepted, 1, jury, team_message});
    }
    [[noreturn]] void wrong_answer(const std::string &jury = "", const std::string &team_message = "")
    {
        end_check(verdict{verdict::wrong_answer, 0, jury, team_message});
    }
    [[noreturn]] void presentation_error(const std::string &jury = "", const std::string &team_message = "")
    {
        end_check(verdict{verdict::presentation_error, 0, jury, team_message});
    }
    // A share of the test's score from 0 (a wrong answer) to 1 (accepted),
    // as a double (written as the shortest text that reads back as it), as
    // a decimal, or as k of m (each written exactly where it ends within 40
    // digits).
    [[noreturn]] void score(double fraction, const std::string &jury = "", const std::string &team_message = "")
    {
        if (!(fraction >= 0 && fraction <= 1))
            end_check(verdict::judge_error_of("the score " + score_text(fraction) + " is not from 0 to 1"));
        give_score(decimal::exact(fraction), 1, jury, team_message);
    }
    [[noreturn]] void score(const decimal &fraction, const std::string &jury = "", const std::string &team_message = "")
    {
        if (fraction < decimal(0) || fraction > decimal(1))
            end_check(verdict::judge_error_of("the score " + fraction.brief() + " is not from 0 to 1"));
        give_score(fraction, 1, jury, team_message);
    }
    [[noreturn]] void score(long long k, long long m, const std::string &jury = "", const std::string &team_message = "")
    {
        if (m <= 0 || m > score_most_parts || k < 0 || k > m)
            end_check(verdict::judge_error_of("the score " + std::to_string(k) + " of " + std::to_string(m) +
                                              " is not from 0 to 1 of at most 10^18 parts"));
        give_score(decimal(k), (uint64_t)m, jury, team_message);
    }
    // A picture for the jury (ICPC's judgeimage.svg) or for the team
    // (teamimage.svg), written with the verdict; the last one given stands.
    // The other protocols have no place for one.
    void jury_picture(const picture &p) { pictures_attached.jury = p.svg(); }
    void team_picture(const picture &p) { pictures_attached.team = p.svg(); }

    // Multi-pass problems, in the ICPC protocol. keep() writes a file of the
    // feedback folder for the passes after this one, kept() reads one an
    // earlier pass kept; next_pass() accepts this pass and gives the next
    // one's input, at most SPJ_VALIDATION_PASSES passes in all (2 unless
    // defined otherwise, as the problem's limits.validation_passes says).
    void keep(const std::string &name, const std::string &text)
    {
        feedback_folder *f = passes_folder("keep()");
        const char *kept = keepable_name(name) ? kept_name(name) : nullptr;
        if (!kept)
            end_check(verdict::judge_error_of("cannot keep a file named \"" + name +
                                              "\": a plain name of letters, digits, '_', '.' and '-', "
                                              "not one of the feedback folder's own"));
        spj::judge_error error;
        if (!write_feedback_named(f, kept, [&text](FILE *out) { fwrite(text.data(), 1, text.size(), out); },
                                  &error))
            end_check(verdict::judge_error_of(error.reason));
    }
    std::string kept(const std::string &name)
    {
        feedback_folder *f = passes_folder("kept()");
        std::string text;
        spj::judge_error error;
        error.reason[0] = '\0';
        if (!keepable_name(name) || !read_feedback_text(f, name.c_str(), &text, &error))
            end_check(verdict::judge_error_of(error.reason[0] ? std::string(error.reason)
                                                              : "nothing was kept as \"" + name + "\" in pass " +
                                                                    std::to_string(pass) + " or before"));
        return text;
    }
    [[noreturn]] void next_pass(const std::string &next_input, const std::string &jury = "",
                                const std::string &team_message = "")
    {
        passes_folder("next_pass()");
        if (pass >= validation_passes)
            end_check(verdict::judge_error_of("next_pass() in pass " + std::to_string(pass) + " of at most " +
                                              std::to_string(validation_passes) + " (SPJ_VALIDATION_PASSES)"));
        verdict v{verdict::accepted, 1, jury, team_message};
        v.has_next = true;
        v.next_input = next_input;
        end_check(v);
    }

    // The judge's files or the checker are wrong: never the team's fault.
    [[noreturn]] void judge_error(const std::string &reason) { end_check(verdict::judge_error_of(reason)); }

private:
    static const long long score_most_parts = 1000000000000000000LL;

    static feedback_folder *passes_folder(const char *call)
    {
        if (!passes.feedback)
            end_check(verdict::judge_error_of(std::string(call) +
                                              " needs the ICPC protocol's feedback folder: no other protocol has "
                                              "passes"));
        return passes.feedback;
    }

    [[noreturn]] static void give_score(const decimal &share, uint64_t share_of, const std::string &jury,
                                        const std::string &team_message)
    {
        decimal whole((long long)share_of);
        if (share.is_zero())
            end_check(verdict{verdict::wrong_answer, 0, jury, team_message});
        if (share == whole)
            end_check(verdict{verdict::accepted, 1, jury, team_message});
        verdict v{verdict::partial, strtod(quotient_text(share, share_of).c_str(), nullptr), jury, team_message};
        v.share = share;
        v.share_of = share_of;
        end_check(v);
    }
};

typedef void (*check_function)(checker &);

// Where an interactor talks to the team; all null for a checker.
struct team_channel {
    FILE *to_team = nullptr, *to_checker = nullptr;
};

// The verdict of a check that does not end with one: a judge error where
// it returns, or where it fails on its own (what it throws). A verdict it
// gives ends the process in the protocol's writer, or, where none is set,
// is thrown and caught here.
inline verdict run_check(check_function check, FILE *input, FILE *answer, FILE *team,
                         const std::vector<std::string> &arguments, const team_channel &channel = team_channel())
{
    try {
        std::unique_ptr<checker> c(new checker(input, answer, team));  // large: the readers' blocks
        c->arguments = arguments;
        c->to_team = channel.to_team;
        c->to_checker = channel.to_checker;
        if (channel.to_team)
            c->team.set_interactive();
        check(*c);
        return verdict::judge_error_of("the checker returned without a verdict");
    } catch (const verdict &v) {
        return v;
    } catch (const arithmetic_limit &e) {
        // A valid team value the arithmetic cannot carry far enough is the
        // team's to answer for: its output is rejected, naming it.
        if (e.origin.team) {
            std::string message = e.origin.text() + ": the team's value needs exact arithmetic past its limit: " +
                                  e.what();
            return verdict{verdict::wrong_answer, 0, message, message};
        }
        return verdict::judge_error_of(std::string("exact arithmetic past its limit: ") + e.what());
    } catch (const std::bad_alloc &) {
        return verdict::judge_error_of("out of memory");
    } catch (const std::exception &e) {
        return verdict::judge_error_of(std::string("the checker failed: ") + e.what());
    } catch (...) {
        return verdict::judge_error_of("the checker threw something that is not a std::exception");
    }
}

inline FILE *open_judge_file(const char *path, const char *what, judge_error *error)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        fail_on_file(error, what, path, errno);
    return file;
}

inline void set_reason(judge_error *error, const std::string &reason)
{
    snprintf(error->reason, sizeof error->reason, "%s", reason.c_str());
}

inline void write_line(FILE *out, const std::string &text)
{
    fwrite(text.data(), 1, text.size(), out);
    if (text.empty() || text.back() != '\n')
        fputc('\n', out);
}

// Where an ICPC build writes a partial score: score_multiplier.txt, the
// share of the test case's score (the 2023-07 and 2025-09 formats), or
// score.txt, the score itself in points, SPJ_ICPC_SCORE_POINTS for the whole
// test case (problemtools, DOMjudge from 9.1 on, the legacy format's
// `validation: custom score`). Never both.
#ifndef SPJ_ICPC_SCORE_FILE
#define SPJ_ICPC_SCORE_FILE "score_multiplier.txt"
#endif
#ifndef SPJ_ICPC_SCORE_POINTS
#define SPJ_ICPC_SCORE_POINTS "1"
#endif
const char icpc_score_file[] = SPJ_ICPC_SCORE_FILE;

constexpr bool same_text(const char *a, const char *b)
{
    return *a == *b && (*a == 0 || same_text(a + 1, b + 1));
}
static_assert(same_text(SPJ_ICPC_SCORE_FILE, "score_multiplier.txt") || same_text(SPJ_ICPC_SCORE_FILE, "score.txt"),
              "SPJ_ICPC_SCORE_FILE is score_multiplier.txt or score.txt");

const bool icpc_score_in_points = same_text(SPJ_ICPC_SCORE_FILE, "score.txt");

// The score file's text, for a partial score, and in points for an accept
// too: a judge that reads points wants them for every accepted run.
inline std::string icpc_score_text(const verdict &v)
{
    if (!icpc_score_in_points)
        return quotient_text(v.share, v.share_of);
    decimal points(SPJ_ICPC_SCORE_POINTS);
    return v.kind == verdict::accepted ? quotient_text(points, 1) : quotient_text(v.share * points, v.share_of);
}

// ICPC package format: checker input answer feedback_dir [arguments...] < team_output
// A broken pipe to the team is a failed write, not a signal that ends the
// interactor before its verdict.
inline FILE *team_pipe(FILE *out)
{
#ifdef _WIN32
    _setmode(_fileno(out), _O_BINARY);
#else
    signal(SIGPIPE, SIG_IGN);
#endif
    return out;
}

// An attached picture, where there is one.
inline bool write_picture(feedback_folder *feedback, const char *name, const std::string &svg, judge_error *error)
{
    return svg.empty() ||
           write_feedback_named(feedback, name, [&svg](FILE *out) { fwrite(svg.data(), 1, svg.size(), out); }, error);
}

// ICPC: the verdict as the exit status and the feedback files.
inline int write_icpc_verdict(const verdict &v, void *folder)
{
    feedback_folder *feedback = (feedback_folder *)folder;
    judge_error error;
    if (v.kind == verdict::judge_error) {
        set_reason(&error, v.jury);
        return report_judge_error(feedback, error);
    }
    std::string score = icpc_score_text(v);
    // A pass's score is its last pass's: none before.
    bool scored = !v.has_next && (v.kind == verdict::partial || (v.kind == verdict::accepted && icpc_score_in_points));
    // After the first pass the messages follow the earlier passes' lines.
    const char *mode = passes.pass > 1 ? "ab" : "wb";
    std::string count = std::to_string(passes.pass) + "\n";
    auto line_of = [](const std::string &text) { return [&text](FILE *out) { write_line(out, text); }; };
    bool written =
        (v.jury.empty() || write_feedback_named(feedback, "judgemessage.txt", line_of(v.jury), &error, mode)) &&
        (v.team.empty() || write_feedback_named(feedback, "teammessage.txt", line_of(v.team), &error, mode)) &&
        (!scored || write_feedback_named(feedback, icpc_score_file, line_of(score), &error)) &&
        write_picture(feedback, "judgeimage.svg", pictures_attached.jury, &error) &&
        write_picture(feedback, "teamimage.svg", pictures_attached.team, &error) &&
        // A multi-pass run counts its pass, so that one after the last is
        // found; the next input comes last, so that it stands only beside
        // an accepted pass whose files were all written.
        (!(v.has_next || passes.pass > 1) || write_feedback_named(feedback, pass_count_name, line_of(count), &error)) &&
        (!v.has_next || write_feedback_named(feedback, next_pass_name, [&v](FILE *out) {
             fwrite(v.next_input.data(), 1, v.next_input.size(), out);
         }, &error));
    if (!written) {
        remove_feedback(feedback);
        return report_judge_error(feedback, error);
    }
    return v.kind == verdict::accepted || v.kind == verdict::partial ? icpc_accepted : icpc_rejected;
}

// ICPC: checker input answer feedback_dir [arguments...] < team_output; an
// interactor the same, with its standard output the team's input.
inline int run_icpc(int argc, char **argv, const char *program, check_function check, bool interactive = false)
{
    static feedback_folder feedback;
    feedback.program = program;
    judge_error error;
    if (argc < 4) {
        set_reason(&error, std::string("usage: ") + program + " input answer feedback_dir [arguments...] < team_output");
        return report_judge_error(&feedback, error);
    }
    if (!open_feedback_folder(&feedback, argv[3], &error) || !check_standard_input("the team output", &error) ||
        !find_pass(&feedback, &passes, &error))
        return report_judge_error(&feedback, error);
    FILE *input = open_judge_file(argv[1], "cannot open the input file", &error);
    FILE *answer = input ? open_judge_file(argv[2], "cannot open the answer file", &error) : nullptr;
    if (!answer)
        return report_judge_error(&feedback, error);
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    team_channel channel;
    if (interactive)
        channel.to_team = team_pipe(stdout);
    verdict_ending = verdict_end{write_icpc_verdict, &feedback};
    verdict v = run_check(check, input, answer, stdin, std::vector<std::string>(argv + 4, argv + argc), channel);
    return write_icpc_verdict(v, &feedback);
}

inline int write_testlib_verdict(const verdict &v, const char *report, bool xml);

// Where a testlib checker writes its verdict besides standard error.
struct testlib_report {
    const char *path;  // null for none
    bool xml;
};

inline int write_testlib_report(const verdict &v, void *report)
{
    const testlib_report *to = (const testlib_report *)report;
    return write_testlib_verdict(v, to->path, to->xml);
}

// testlib: checker input output answer [report [-appes]]
inline int run_testlib(int argc, char **argv, const char *program, check_function check)
{
    judge_error error;
    if (argc < 4) {
        set_reason(&error, std::string("usage: ") + program + " input output answer [report [-appes]]");
        return testlib_judge_error(error, nullptr, false);
    }
    const char *report = argc > 4 ? argv[4] : nullptr;
    bool xml = testlib_wants_xml(argc, argv, 5);
    FILE *input = open_judge_file(argv[1], "cannot open the input file", &error);
    FILE *answer = input ? open_judge_file(argv[3], "cannot open the answer file", &error) : nullptr;
    FILE *team = answer ? open_judge_file(argv[2], "cannot open the output file", &error) : nullptr;
    if (!team)
        return testlib_judge_error(error, report, xml);
    testlib_report to = {report, xml};
    verdict_ending = verdict_end{write_testlib_report, &to};
    verdict v = run_check(check, input, answer, team, std::vector<std::string>());
    return write_testlib_report(v, &to);
}

// testlib: the verdict on standard error (and in the report), and its exit
// status.
inline int write_testlib_verdict(const verdict &v, const char *report, bool xml)
{
    judge_error error;
    testlib_outcome outcome = v.kind == verdict::accepted         ? testlib_ok
                              : v.kind == verdict::wrong_answer   ? testlib_wrong_answer
                              : v.kind == verdict::presentation_error ? testlib_presentation_error
                              : v.kind == verdict::partial        ? testlib_points
                                                                  : testlib_fail;
    if (outcome == testlib_fail) {
        set_reason(&error, v.jury);
        return testlib_judge_error(error, report, xml);
    }
    // One message: the jury's, else the team's.
    std::string message = !v.jury.empty() ? v.jury : !v.team.empty() ? v.team
                                                 : outcome == testlib_ok ? "accepted"
                                                                         : "(no message)";
    std::string points = quotient_text(v.share, v.share_of);
    if (!write_testlib_message(outcome, [&message](FILE *out) { write_line(out, message); }, report, xml, &error,
                               points.c_str()))
        return testlib_judge_error(error, nullptr, false);
    return outcome;
}

inline int write_cms_verdict(const char *program, const verdict &v);

// The writer for a CMS run: `program` points to the program's name.
inline int write_cms_run(const verdict &v, void *program)
{
    return write_cms_verdict(*(const char **)program, v);
}

// CMS: checker input correct_output contestant_output
inline int run_cms(int argc, char **argv, const char *program, check_function check)
{
    judge_error error;
    if (argc < 4) {
        set_reason(&error, std::string("usage: ") + program + " input correct_output contestant_output");
        return cms_judge_error(program, error);
    }
    FILE *input = open_judge_file(argv[1], "cannot open the input file", &error);
    FILE *answer = input ? open_judge_file(argv[2], "cannot open the correct output file", &error) : nullptr;
    FILE *team = answer ? open_judge_file(argv[3], "cannot open the contestant's output file", &error) : nullptr;
    if (!team)
        return cms_judge_error(program, error);
    verdict_ending = verdict_end{write_cms_run, &program};
    verdict v = run_check(check, input, answer, team, std::vector<std::string>());
    return write_cms_verdict(program, v);
}

// CMS: the outcome on standard output, the contestant's message and the
// admins' lines on standard error.
inline int write_cms_verdict(const char *program, const verdict &v)
{
    judge_error error;
    if (v.kind == verdict::judge_error) {
        set_reason(&error, v.jury);
        return cms_judge_error(program, error);
    }
    std::string outcome = v.kind == verdict::accepted  ? "1.0"
                          : v.kind == verdict::partial ? quotient_text(v.share, v.share_of)
                                                       : "0.0";
    const char *line = v.kind == verdict::accepted ? cms_success : v.kind == verdict::partial ? cms_partial : cms_wrong;
    if (!write_cms_outcome(outcome.c_str(), line, &error))
        return cms_judge_error(program, error);
    // The jury's message, each line for the admins only.
    size_t start = 0;
    while (start < v.jury.size()) {
        size_t end = v.jury.find('\n', start);
        if (end == std::string::npos)
            end = v.jury.size();
        fprintf(stderr, "%s%.*s\n", cms_admin_lead, (int)(end - start), v.jury.data() + start);
        start = end + 1;
    }
    return 0;
}

} // namespace spj

#endif
