// SPJ-compare, the default output validator, end to end: spawned with an
// answer file, arguments and the team output on standard input, its exit
// status and feedback files checked. Expected verdicts at the bound come from
// the exact-rational oracle (compare_oracle.cpp).
#include "checker_process.h"
#include "compare_oracle.h"
#include "companions.h"
#include "reference_values.h"

#include <gtest/gtest.h>
#include <math.h>
#include <mpfr.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace {

enum Outcome { accepted, rejected, judge_error, malformed };
const char *const outcome_names[] = {"accepted", "rejected", "a judge error", "malformed"};

struct CompareRun {
    CheckerResult result;
    std::string message, team, error_file, image;
    bool has_image = false;
};

std::string text_of(const std::string &path, bool *exists = nullptr)
{
    struct stat status;
    bool there = stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    if (exists)
        *exists = there;
    return there ? read_file(path) : "";
}

std::string compare_program()
{
    return companion_path("SPJ-compare");
}

// Runs SPJ-compare once on an answer file with these bytes and the team
// output on standard input; `run` may ask for more (limits, an endless tail).
CompareRun run_compare_once(const std::string &answer, const std::string &team, const std::vector<std::string> &args,
                            CheckerRun run)
{
    const ScratchFiles &files = scratch_files();
    const std::string answer_path = files.output + ".ans", folder = files.feedback + "/";
    for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt", "judgeimage.svg"})
        unlink((folder + name).c_str());
    write_file(answer_path, answer);
    run.input = team;
    run.args = {files.input, answer_path, folder};
    run.args.insert(run.args.end(), args.begin(), args.end());
    CompareRun c;
    c.result = run_program(compare_program(), run);
    c.message = text_of(folder + "judgemessage.txt");
    c.team = text_of(folder + "teammessage.txt");
    c.error_file = text_of(folder + "judgeerror.txt");
    c.image = text_of(folder + "judgeimage.svg", &c.has_image);
    return c;
}

// Whether a run reads its team output as a whole pipe or a regular file,
// with nothing else asked of it: the runs whose rejections are checked
// both ways.
bool plain_run(const CheckerRun &run)
{
    struct stat status;
    bool file = !run.stdin_path.empty() && stat(run.stdin_path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    return (run.stdin_path.empty() || file) && run.endless_tail.empty() && !run.hold_stdin_open &&
           run.input_piece == 0 && !run.close_stdin && run.stdout_path.empty() && !run.close_stdout &&
           !run.stdout_reader_gone && run.address_space_limit == 0 && run.file_size_limit == 0 &&
           run.receive_timeout_ms == 0;
}

// Runs SPJ-compare on an answer file with these bytes and the team output on
// standard input; `run` may ask for more (limits, an endless tail). Where
// the team output is a regular file, the pairs that lie in the read blocks
// go the block scan and a rejection's picture comes from a second pass over
// the files; from a pipe, the profile is kept on the way and every pair
// goes the general path. So each plain run is made the other way too, and
// its verdict and every byte of its feedback must be the same. Under an
// emulator, where each process is slow, $SPJ_COMPANIONS_EVERY=N makes it
// every N-th plain run.
CompareRun run_compare(const std::string &answer, const std::string &team, const std::vector<std::string> &args,
                       CheckerRun run = CheckerRun())
{
    CompareRun c = run_compare_once(answer, team, args, run);
    const size_t most_mirrored = 8u << 20;
    if ((c.result.exit_status != 42 && c.result.exit_status != 43) || !plain_run(run) ||
        team.size() > most_mirrored)
        return c;
    static unsigned long plain_runs = 0;
    if (plain_runs++ % environment_number("SPJ_COMPANIONS_EVERY", 1) != 0)
        return c;
    CheckerRun other = run;
    std::string team_bytes = team;
    if (run.stdin_path.empty()) {
        other.stdin_path = scratch_files().feedback + "/team-output-again";
        write_file(other.stdin_path, team);
    } else {
        team_bytes = read_file(run.stdin_path);
        if (team_bytes.size() > most_mirrored)
            return c;
        other.stdin_path.clear();
    }
    CompareRun again = run_compare_once(answer, run.stdin_path.empty() ? "" : team_bytes, args, other);
    const char *way = run.stdin_path.empty() ? "from a regular file" : "from a pipe";
    EXPECT_EQ(again.result.exit_status, c.result.exit_status) << way << ": " << answer.substr(0, 80);
    EXPECT_EQ(again.result.err, c.result.err) << way;
    EXPECT_EQ(again.message, c.message) << way << ": the report differs";
    EXPECT_EQ(again.team, c.team) << way << ": the team's message differs";
    EXPECT_EQ(again.has_image, c.has_image) << way << ": " << c.message;
    EXPECT_TRUE(again.image == c.image) << way << ": the picture differs, for " << c.message;
    return c;
}

bool one_line(const std::string &text)
{
    return !text.empty() && text.find('\n') == text.size() - 1;
}

Outcome outcome_of(const CompareRun &c)
{
    const CheckerResult &r = c.result;
    if (!r.exited || !r.out.empty())
        return malformed;
    if (r.exit_status == 42 && r.err.empty() && c.message.empty() && c.team.empty() && c.error_file.empty() &&
        !c.has_image)
        return accepted;
    if (r.exit_status == 43 && r.err.empty() && c.message.size() > 3 &&
        c.message.compare(c.message.size() - 3, 3, "WA\n") == 0 && one_line(c.team) && c.error_file.empty())
        return rejected;
    if (r.exit_status == 1 && c.message.empty() && c.team.empty() &&
        ((one_line(c.error_file) && r.err.empty()) || (c.error_file.empty() && one_line(r.err))))
        return judge_error;
    return malformed;
}

std::string describe(const CompareRun &c)
{
    return "exit status " + std::to_string(c.result.exit_status) + (c.result.exited ? "" : " (did not exit)") +
           ", stderr \"" + c.result.err + "\", judgemessage.txt \"" + c.message + "\", teammessage.txt \"" + c.team +
           "\", judgeerror.txt \"" + c.error_file + "\"";
}

#define REQUIRE_COMPARE()                                                                                    \
    if (compare_program().empty()) {                                                                         \
        GTEST_SKIP() << "no SPJ-compare beside this checker";                                                \
    }

std::vector<std::string> tolerance_args(const std::string &absolute, const std::string &relative)
{
    if (!absolute.empty() && absolute == relative)
        return {"float_tolerance", absolute};
    std::vector<std::string> args;
    if (!absolute.empty())
        args.insert(args.end(), {"float_absolute_tolerance", absolute});
    if (!relative.empty())
        args.insert(args.end(), {"float_relative_tolerance", relative});
    return args;
}

// The numeral in scientific form: d.ddd...e+N, exactly.
std::string scientific(const std::string &plain)
{
    std::string digits, sign;
    std::string body = plain;
    if (body[0] == '-') {
        sign = "-";
        body.erase(0, 1);
    }
    size_t point = body.find('.');
    long integer_digits = (long)(point == std::string::npos ? body.size() : point);
    for (char c : body)
        if (c != '.')
            digits += c;
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return sign + "0e0";
    long exponent = integer_digits - 1 - (long)first;
    digits = digits.substr(first);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return sign + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
           std::to_string(exponent);
}

// The nearest binary64 value to an exact decimal, by MPFR.
double nearest_double(const std::string &plain)
{
    mpfr_t value;
    mpfr_init2(value, 53);
    mpfr_set_str(value, plain.c_str(), 10, MPFR_RNDN);
    double d = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(value);
    return d;
}

std::string printed17(double value)
{
    char text[64];
    snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// How many fraction digits a plain decimal has.
long fraction_digits(const std::string &plain)
{
    size_t point = plain.find('.');
    return point == std::string::npos ? 0 : (long)(plain.size() - point - 1);
}

// value + sign * 10^-places, exactly.
std::string plus_unit(const std::string &plain, int sign, long places)
{
    mpq_t v, unit;
    mpq_inits(v, unit, nullptr);
    exact_value(plain, v);
    exact_value("1e-" + std::to_string(places), unit);
    if (sign > 0)
        mpq_add(v, v, unit);
    else
        mpq_sub(v, v, unit);
    std::string text = exact_decimal(v);
    mpq_clears(v, unit, nullptr);
    return text;
}

struct ToleranceCase {
    std::string absolute, relative;
};

// The numerals exactly at the bound that the tolerances give an answer,
// answer + bound then answer - bound: the bound is the absolute tolerance,
// or the relative one times |answer| where that is larger.
std::vector<std::string> bound_edges(const std::string &answer, const ToleranceCase &t)
{
    mpq_t a, bound, relative, edge;
    mpq_inits(a, bound, relative, edge, nullptr);
    exact_value(answer, a);
    if (!t.absolute.empty())
        exact_value(t.absolute, bound);
    if (!t.relative.empty()) {
        exact_value(t.relative, relative);
        mpq_mul(relative, relative, a);
        mpq_abs(relative, relative);
        if (mpq_cmp(relative, bound) > 0)
            mpq_set(bound, relative);
    }
    std::vector<std::string> edges;
    mpq_add(edge, a, bound);
    edges.push_back(exact_decimal(edge));
    mpq_sub(edge, a, bound);
    edges.push_back(exact_decimal(edge));
    mpq_clears(a, bound, relative, edge, nullptr);
    return edges;
}

// One answer token against one team token, each on a line of its own.
struct VerdictCase {
    std::string answer, team;
    std::vector<std::string> args;
    Outcome outcome;
};

void expect_verdicts(const std::vector<VerdictCase> &cases)
{
    for (const VerdictCase &c : cases) {
        CompareRun run = run_compare(c.answer + "\n", c.team + "\n", c.args);
        EXPECT_EQ(outcome_of(run), c.outcome) << c.answer.substr(0, 80) << " against " << c.team.substr(0, 80) << ": "
                                             << describe(run).substr(0, 600);
    }
}

// The oracle's verdict on one answer token against one team token under
// these arguments.
Outcome oracle_outcome(const std::string &answer, const std::string &team, const std::vector<std::string> &args)
{
    return oracle_judge_files(answer, team, args) == oracle_accepted ? accepted : rejected;
}

// Runs SPJ-compare with the team output in a file as standard input, so
// that it is read in whole blocks of the validator's size.
CompareRun run_compare_from_file(const std::string &answer, const std::string &team,
                                 const std::vector<std::string> &args)
{
    CheckerRun run;
    run.stdin_path = scratch_files().feedback + "/team-output";
    write_file(run.stdin_path, team);
    return run_compare(answer, "", args, run);
}

// The same, each case's verdict also the oracle's.
void expect_oracle_verdicts(const std::vector<VerdictCase> &cases)
{
    for (const VerdictCase &c : cases)
        EXPECT_EQ(oracle_outcome(c.answer, c.team, c.args), c.outcome)
            << "the table's own case " << c.answer.substr(0, 80) << " against " << c.team.substr(0, 80);
    expect_verdicts(cases);
}

// A token as reports quote it: its first 48 bytes, and where there is more
// its length when it was read whole, else a mark.
std::string quoted_token(const std::string &token, bool read_whole)
{
    if (token.size() <= 48)
        return "\"" + token + "\"";
    return "\"" + token.substr(0, 48) +
           (read_whole ? "...\" (" + std::to_string(token.size()) + " characters)" : "...\" (and more)");
}

} // namespace

// At a +- bound exactly, in several forms, a unit in a far decimal place
// either side of it, and the binary64 neighbours of the bound printed with
// 17 digits: each verdict is the oracle's, decided in exact rationals.
TEST(CompareBound, EveryVerdictAtTheBoundIsTheOracles)
{
    REQUIRE_COMPARE();
    const std::vector<std::string> answers = {
        "1", "-1", "0", "1e-300", "-2.5e-300", "123456789.123456789", "-160999158",
        "3.14159265358979323846264338327950288419716939937510", "1e300", "-9.999999999999999999e299",
        "0.000000001", "7e-5"};
    const std::vector<ToleranceCase> tolerances = {
        {"0", ""}, {"1e-9", ""}, {"", "1e-6"}, {"0.5", "0.5"}, {"1e-6", "1e-9"}, {"1e-6", "1e-6"}};
    unsigned long every = environment_number("SPJ_COMPANIONS_EVERY", 1), rejections = 0;
    size_t cases = 0, expected_rejections = 0;
    for (const std::string &answer : answers)
        for (const ToleranceCase &t : tolerances) {
            std::vector<std::string> edges = bound_edges(answer, t), tokens;
            for (int side : {1, -1}) {
                const std::string &plain = edges[side > 0 ? 0 : 1];
                tokens.push_back(plain);
                tokens.push_back(scientific(plain));
                tokens.push_back(plain + (plain.find('.') == std::string::npos ? ".000" : "000"));
                if (plain[0] != '-')
                    tokens.push_back("+" + plain);
                long places = fraction_digits(plain) + 3;
                tokens.push_back(plus_unit(plain, side, places));   // beyond
                tokens.push_back(plus_unit(plain, -side, places));  // inside
                double nearest = nearest_double(plain);
                for (double d : {nearest, nextafter(nearest, INFINITY), nextafter(nearest, -INFINITY)})
                    tokens.push_back(printed17(d));
            }
            // The accepted tokens in one run, each rejected one alone after them.
            std::vector<std::string> within, beyond;
            for (const std::string &token : tokens)
                (oracle_within(token, answer, t.absolute, t.relative) ? within : beyond).push_back(token);
            cases += tokens.size();
            expected_rejections += beyond.size();
            std::string answers_file;
            for (size_t i = 0; i < within.size(); i++)
                answers_file += answer + "\n";
            std::vector<std::string> args = tolerance_args(t.absolute, t.relative);
            std::string name = "answer " + answer + ", abs \"" + t.absolute + "\", rel \"" + t.relative + "\"";
            CompareRun run = run_compare(answers_file, join(within), args);
            EXPECT_EQ(outcome_of(run), accepted) << name << ", tokens within: " << join(within, " ") << ": "
                                                 << describe(run);
            for (const std::string &token : beyond) {
                if (rejections++ % every != 0)
                    continue;
                CompareRun one = run_compare(answers_file + answer + "\n", join(within) + token + "\n", args);
                EXPECT_EQ(outcome_of(one), rejected) << name << ", team " << token << ": " << describe(one);
                EXPECT_EQ(one.message.find("WA at token " + std::to_string(within.size() + 1) + ": the team's value "
                                           "is out of tolerance\n"),
                          0u)
                    << name << ", team " << token << ": " << one.message;
            }
        }
    // The oracle's mix: both verdicts, in numbers.
    EXPECT_GT(expected_rejections, cases / 5);
    EXPECT_LT(expected_rejections, cases * 4 / 5);
}

// A tolerance of up to 40 bytes is read into room of the options' own, a
// longer one into the room a long one needs: each tolerance at both sizes,
// alone and beside the other (whose digits must not mix with its own), in
// plain and exponent form, decided at its bound as the oracle does.
TEST(CompareBound, TolerancesAtTheEdgeOfTheirRoom)
{
    REQUIRE_COMPARE();
    // Each tolerance's digits its own: a mix shows.
    const std::string pi = "31415926535897932384626433832795028841971693993751";
    const std::string e = "27182818284590452353602874713526624977572470936999";
    auto plain = [&](const std::string &lead, size_t bytes) {
        const std::string &digits = lead.size() > 8 ? e : pi;
        return lead + digits.substr(0, bytes - lead.size());
    };
    auto padded = [](const std::string &mantissa, const std::string &exponent, size_t bytes) {
        return mantissa + "e-" + std::string(bytes - mantissa.size() - 2 - exponent.size(), '0') + exponent;
    };
    std::vector<ToleranceCase> tolerances;
    for (size_t absolute : {40, 41})
        for (size_t relative : {0, 40, 41}) {
            std::string rel = relative ? plain("0.000000001", relative) : "";
            tolerances.push_back({plain("0.000001", absolute), rel});
            tolerances.push_back({padded("1.5", "6", absolute), relative ? padded("2.5", "9", relative) : ""});
        }
    for (size_t relative : {40, 41}) {
        tolerances.push_back({"", plain("0.000000001", relative)});
        tolerances.push_back({plain("0.000001", relative), plain("0.000001", relative)});  // float_tolerance
    }
    ASSERT_EQ(tolerances[0].absolute.size(), 40u);
    ASSERT_EQ(tolerances[1].absolute.size(), 40u);
    for (const ToleranceCase &t : tolerances)
        for (const std::string answer : {"1", "-123.456", "7e5"}) {
            std::vector<std::string> edges = bound_edges(answer, t), tokens;
            for (int side : {1, -1}) {
                const std::string &at = edges[side > 0 ? 0 : 1];
                long places = fraction_digits(at) + 1;
                tokens.insert(tokens.end(), {at, plus_unit(at, side, places), plus_unit(at, -side, places)});
            }
            std::string name = "answer " + answer + ", abs \"" + t.absolute + "\", rel \"" + t.relative + "\"";
            size_t rejections = 0;
            for (const std::string &token : tokens) {
                bool within = oracle_within(token, answer, t.absolute, t.relative);
                rejections += !within;
                CompareRun run = run_compare(answer + "\n", token + "\n", tolerance_args(t.absolute, t.relative));
                EXPECT_EQ(outcome_of(run), within ? accepted : rejected)
                    << name << ", team " << token << ": " << describe(run);
            }
            EXPECT_EQ(rejections, 2u) << name;  // a unit past the bound on either side
        }
}

// Numerals of thousands of digits that decide only in their last one, and
// team numerals longer than the digits the validator keeps, decided by
// whether any digit past them is not zero.
TEST(CompareBound, LongNumeralsDecideInTheirLastDigit)
{
    REQUIRE_COMPARE();
    const std::string third = "0." + std::string(3000, '3');
    const std::string unit = "0." + std::string(2999, '0') + "1";  // 1e-3000
    const std::string ones(100000, '0');
    struct Case {
        const char *name;
        std::string answer, team, absolute, relative;
    };
    const Case cases[] = {
        {"the last of 3000 digits one up, at the bound", third, third.substr(0, third.size() - 1) + "4", unit, ""},
        {"the last of 3000 digits two up", third, third.substr(0, third.size() - 1) + "5", unit, ""},
        {"the last of 3000 digits one down", third, third.substr(0, third.size() - 1) + "2", unit, ""},
        {"3000 digits, in exponent form", third, "3." + std::string(2998, '3') + "4e-1", unit, ""},
        {"a relative bound on 3000 digits", third, third + "1", "", "1e-3005"},
        {"100000 digits past the bound, all zero", "1", "1.000001" + ones, "1e-6", ""},
        {"100000 zeros past the bound, then a one", "1", "1.000001" + ones + "1", "1e-6", ""},
        {"just inside, 100000 nines", "1", "1.0000009" + std::string(100000, '9'), "1e-6", ""},
        {"just outside, below, 100000 nines", "1", "0.9999989" + std::string(100000, '9'), "1e-6", ""},
        {"60000 integer digits", "1" + ones.substr(40000), "1" + ones.substr(40001) + "1", "1", ""},
        {"60000 integer digits, two off", "1" + ones.substr(40000), "1" + ones.substr(40001) + "2", "1", ""},
    };
    for (const Case &c : cases) {
        bool within = oracle_within(c.team, c.answer, c.absolute, c.relative);
        CompareRun run = run_compare(c.answer + "\n", c.team + "\n", tolerance_args(c.absolute, c.relative));
        EXPECT_EQ(outcome_of(run), within ? accepted : rejected) << c.name << ": " << describe(run).substr(0, 600);
    }
    // Where the answer and the tolerance need more of the team's digits than
    // are kept (here 100001 of them, to the units of 10^100000), the run is
    // a judge error that says so, never a guess.
    CompareRun beyond = run_compare("1" + ones + "\n", "1" + ones.substr(1) + "1\n", {"float_absolute_tolerance", "1"});
    EXPECT_EQ(outcome_of(beyond), judge_error) << describe(beyond).substr(0, 600);
    EXPECT_EQ(beyond.error_file, "SPJ-compare: judge error: token 1: the answer and the tolerances need more than "
                                 "65536 significant digits of the team's value to decide it\n");
}

// The limits of what is kept, from both sides: 65,536 significant digits of
// each numeral (whether a later one is not zero, beyond them) and exponents
// of 600 digits (a longer one is only known to be at least 10^600). Each
// case is decided as the oracle decides it, unless the digits kept cannot
// decide it: then a judge error naming what was too long.
TEST(CompareBound, DigitAndExponentLimits)
{
    REQUIRE_COMPARE();
    auto zeros = [](size_t n) { return std::string(n, '0'); };
    auto nines = [](size_t n) { return std::string(n, '9'); };
    const std::string ten_600 = "1" + zeros(600);  // the least exponent of 601 digits
    const std::string token = "SPJ-compare: judge error: token 1: ";
    const std::string by_exponent = token + "an exponent has more than 600 digits, and the comparison depends on its value\n";
    const std::string by_answer = token + "the answer has more than 65536 significant digits, and the comparison depends "
                                          "on the rest of them\n";
    auto by_tolerance = [&token](const char *name) {
        return token + "the value of " + name + " has more than 65536 significant digits, and the comparison "
                                                "depends on the rest of them\n";
    };
    const std::string by_team = token + "the answer and the tolerances need more than 65536 significant digits of "
                                        "the team's value to decide it\n";
    const std::string relative_too_long = "SPJ-compare: judge error: the value of float_relative_tolerance has more "
                                          "than 1000 significant digits, the most a relative tolerance may have\n";
    struct Case {
        const char *name;
        std::string answer, team, absolute, relative;
        std::string undecided;  // the judge error, or "" for the oracle's verdict
    };
    const std::string long_answer = "2" + zeros(65536);  // 65,537 digits, one kept
    const std::string past_one = "1." + zeros(65535) + "1";  // 1 + 10^-65536: 65,537 digits
    const std::string deep_exponent = nines(598) + "80";  // 10^600 - 20
    const std::string deep_answer = "-27490264823053436415899580659799219165000000E" + deep_exponent;
    const Case cases[] = {
        {"65,536 digits, the last one up", "2" + zeros(65534) + "1", "2" + zeros(65534) + "2", "0", "", ""},
        {"65,536 digits, the last one up, within 1", "2" + zeros(65534) + "1", "2" + zeros(65534) + "2", "1", "", ""},
        {"a 65,537th digit, not zero, past a bound of 0", long_answer, "2" + zeros(65535) + "5", "0", "", ""},
        {"a 65,537th digit of zero", long_answer, "2" + zeros(65535) + "0", "0", "", ""},
        {"trailing zeros past the digits kept", long_answer, long_answer + ".000", "0", "", ""},
        {"a 65,537th digit within a bound of 10", long_answer, "2" + zeros(65535) + "5", "10", "", ""},
        {"a 65,537th digit against a bound of 5", long_answer, "2" + zeros(65535) + "5", "5", "", by_team},
        {"70,000 zeros after the bound", "1.5", "1.5" + zeros(70000), "0", "", ""},
        {"70,000 zeros, then a one", "1.5", "1.5" + zeros(70000) + "1", "0", "", ""},
        // Answer plus bound carry to 65,537 digits: the team's last one would decide.
        {"a carry past the digits kept", "9." + nines(65534), "10." + zeros(65534) + "5", "1.5e-65534", "", by_team},
        {"a carry to the digits kept, at the bound", "9." + nines(65533), "10." + zeros(65533) + "5", "1.5e-65533",
         "", ""},
        {"a carry to the digits kept, past it", "9." + nines(65533), "10." + zeros(65533) + "6", "1.5e-65533", "", ""},
        {"an answer of 65,537 digits against itself", "1" + zeros(65535) + "1", "1" + zeros(65535) + "1", "", "0.5",
         ""},
        {"an answer of 65,537 digits, plainly out", past_one, "3", "", "0.5", ""},
        {"an answer of 65,537 digits, the error beyond the kept ones", past_one, "1", "1e-65535", "", ""},
        {"an answer of 65,537 digits whose last one decides", past_one, "1", "1e-65536", "", by_answer},
        {"a team value of 65,537 digits, the error plainly out", "1" + zeros(65535), "1" + zeros(65534) + "1.1",
         "0.01", "", ""},
        {"a relative tolerance of 65,537 digits", "2", "3", "", "0.5" + zeros(65535) + "1", relative_too_long},
        {"a relative tolerance of 1,001 digits", "2", "3", "", "0.5" + zeros(999) + "1", relative_too_long},
        {"a relative tolerance of 1,000 digits, at the bound", "2", "3." + zeros(999) + "2", "",
         "0.5" + zeros(998) + "1", ""},
        {"a relative tolerance of 1,000 digits, past it", "2", "3." + zeros(999) + "21", "", "0.5" + zeros(998) + "1",
         ""},
        // The answer past its digits against a relative tolerance of 1,000:
        // the bound's unknown part lies below the last digit kept of it.
        {"an answer past its digits and a long relative tolerance, within", "9." + nines(65540), "1009", "",
         "99." + nines(997), ""},
        {"an answer past its digits and a long relative tolerance, out", "9." + nines(65540), "1010", "",
         "99." + nines(997), ""},
        {"an answer past its digits and a long relative tolerance, in its tail", "9." + nines(65540),
         "1009." + nines(996), "", "99." + nines(997), by_answer},
        {"an absolute tolerance of 65,537 digits, within", "0", "1", past_one, "", ""},
        {"an absolute tolerance of 65,537 digits, at the bound", "0", past_one, past_one, "",
         by_tolerance("float_absolute_tolerance")},
        // An absolute bound left open is not forgotten when the relative one
        // rejects.
        {"an absolute bound left open beside a relative one that rejects", "0", "0.04" + nines(65535) + "5",
         "0.04" + nines(65536), "1e-9", by_tolerance("float_absolute_tolerance")},
        // The team's digits kept reach the answer's bound exactly, and its
        // tail lies beyond: a margin of zero, then more.
        {"a margin of exactly zero before the team's tail", past_one, "1." + zeros(65534) + "11", "0", "", ""},
        // Exponents around the lengths the fast paths take (9, 17 and 18 digits).
        {"9-digit exponents, within", "1e999999999", "1.000001e999999999", "", "1e-6", ""},
        {"9-digit exponents, out", "1e999999999", "1.0000011e999999999", "", "1e-6", ""},
        {"10-digit exponents, out", "1e9999999999", "1.0000011e9999999999", "", "1e-6", ""},
        {"17-digit exponents, within", "1e-" + nines(17), "0", "1e-" + nines(17), "", ""},
        {"17-digit exponents, out", "1e-" + nines(17), "-1.1e-" + nines(17), "1e-" + nines(17), "", ""},
        {"18-digit exponents, equal values", "5e" + nines(18), "50e" + nines(17) + "8", "0", "", ""},
        {"18-digit exponents, one apart", "5e" + nines(18), "5e" + nines(17) + "8", "0", "", ""},
        {"19-digit exponents, one apart", "5e" + nines(19), "5e" + nines(18) + "8", "0", "", ""},
        {"20-digit exponents, one apart", "5e-" + nines(20), "5e-" + nines(19) + "8", "0", "", ""},
        {"19-digit exponents, within", "-7e-" + nines(19), "-7.000001e-" + nines(19), "", "1e-6", ""},
        {"19-digit exponents, out", "-7e-" + nines(19), "-6.999992e-" + nines(19), "", "1e-6", ""},
        {"20-digit exponents with leading zeros", "1e+000" + nines(20), "1e" + nines(20), "0", "", ""},
        {"20-digit exponents against 19", "1e" + nines(20), "1e" + nines(19), "", "0.9", ""},
        // At the 600-digit limit: one value on each side.
        {"equal, 600-digit exponents", "9e" + nines(600), "9e" + nines(600), "1e-6", "", ""},
        {"equal, 601-digit exponents", "9e" + ten_600, "9e" + ten_600, "1e-6", "", ""},
        {"apart, 600-digit exponents", "9e" + nines(600), "8e" + nines(600), "", "1e-6", ""},
        // Two exponents too long to keep, written with the same digits: one
        // unknown, which cancels.
        {"apart, 601-digit exponents", "9e" + ten_600, "8e" + ten_600, "", "1e-6", ""},
        {"within, 601-digit exponents", "9e" + ten_600, "9.000009e" + ten_600, "", "1e-6", ""},
        {"out, 601-digit exponents", "9e" + ten_600, "9.0000091e" + ten_600, "", "1e-6", ""},
        {"equal, 601-digit exponents written apart", "9e" + ten_600, "0.90E+000" + ten_600 + "", "0", "", ""},
        {"equal, negative 601-digit exponents written apart", "-9e-" + ten_600, "-90.0e-0" + ten_600, "0", "", ""},
        {"one 601-digit exponent of either sign", "9e" + ten_600, "9e-" + ten_600, "", "1e-6", ""},
        {"601-digit exponents one apart", "9e" + ten_600, "9e" + ten_600.substr(0, 600) + "1", "", "1e-6",
         by_exponent},
        {"the same 65,536-digit exponent, written apart", "1e" + nines(65536), "1.0e00" + nines(65536), "0", "", ""},
        {"the same 65,537-digit exponent, written apart", "1e" + nines(65537), "1.0e00" + nines(65537), "0", "",
         by_exponent},
        {"the same 65,537-digit exponent, written alike", "1e" + nines(65537), "1e" + nines(65537), "0", "", ""},
        // An exponent of 601 digits is at least 10^600, above any of 600.
        {"a 601-digit exponent above every 600-digit one", "1e" + nines(599) + "0", "1e" + ten_600, "", "1e-6", ""},
        {"the same value, exponents of 599 and 600 digits", "1e-" + nines(600), "0.1e-" + nines(599) + "8", "0", "",
         ""},
        {"the same value, exponents of 600 and 601 digits", "1e-" + nines(600), "10e-" + ten_600, "0", "",
         by_exponent},
        // The answer and the relative bound share one exponent of 601 digits.
        {"a shared exponent of 600 digits, out", "400300000E+" + nines(600),
         "295691741153776451141299872452401532720000000", "0.000000000015", "0.000000000000000001", ""},
        {"a shared exponent of 601 digits, out", "400300000E+" + nines(601),
         "295691741153776451141299872452401532720000000", "0.000000000015", "0.000000000000000001", ""},
        {"a shared exponent of 601 digits, within", "400300000E+" + nines(601),
         "295691741153776451141299872452401532720000000", "", "1", ""},
        // A tolerance's exponent of 601 digits written as the answer's or the
        // team's: one unknown, which cancels.
        {"a tolerance's 601-digit exponent shared, within", "1e" + ten_600, "1.5e" + ten_600, "1e" + ten_600, "",
         ""},
        {"a tolerance's 601-digit exponent shared, out", "1e" + ten_600, "2.0001e" + ten_600, "1e" + ten_600, "", ""},
        {"a tolerance's negative 601-digit exponent shared, out", "1e-" + ten_600, "3e-" + ten_600,
         "1e-" + ten_600, "", ""},
        {"a tolerance's negative 601-digit exponent shared, at the bound", "1e-" + ten_600, "2e-" + ten_600,
         "1e-" + ten_600, "", ""},
        {"a relative tolerance's 601-digit exponent as the team's, out", "9", "9.000009e" + ten_600, "",
         "1e" + ten_600, ""},
        {"a relative tolerance's 601-digit exponent as the team's, within", "9", "8.5e" + ten_600, "",
         "1e" + ten_600, ""},
        {"both tolerances' 601-digit exponents as the answer's", "-4e-" + ten_600, "-4.5e-" + ten_600,
         "1e-" + ten_600, "0.125e" + ten_600, ""},
        {"a tolerance's 601-digit exponent one apart from the team's", "1e" + ten_600,
         "1.5e" + ten_600.substr(0, 600) + "1", "1e" + ten_600, "", by_exponent},
        {"a tolerance of 601 exponent digits, huge", "1", "2", "1e" + ten_600, "", ""},
        {"a tolerance of 601 exponent digits, tiny, equal", "1", "1.0", "1e-" + ten_600, "", ""},
        {"a tolerance of 601 exponent digits, tiny, out", "1", "2", "1e-" + ten_600, "", ""},
        {"a zero with a 601-digit exponent", "0e" + ten_600, "0", "0", "", ""},
        {"a tiny team value against zero", "0e" + ten_600, "1e-" + ten_600, "0", "", ""},
        {"a tiny team value within 1e-6 of zero", "0", "-1e-" + ten_600, "1e-6", "", ""},
        // The mantissa's digits count at the limit.
        {"a 44-digit mantissa past a 600-digit exponent, out", deep_answer, "-0e0005", "5E" + nines(600), "", ""},
        {"a 44-digit mantissa past a 600-digit exponent, at the bound", deep_answer, "0",
         "27490264823053436415899580659799219165E" + nines(598) + "86", "", ""},
        {"a 44-digit mantissa against a 601-digit tolerance exponent", deep_answer, "-0e0005", "5E" + ten_600, "",
         by_exponent},
        {"20e(10^600 - 1) against its own bound", "20e" + nines(600), "0", "20e" + nines(600), "", ""},
        {"20e(10^600 - 1) against 19.99e(10^600 - 1)", "20e" + nines(600), "0", "19.99e" + nines(600), "", ""},
        {"20e(10^600 - 1) against 1e(10^600)", "20e" + nines(600), "0", "1e" + ten_600, "", by_exponent},
    };
    for (const Case &c : cases) {
        CompareRun run = run_compare(c.answer + "\n", c.team + "\n", tolerance_args(c.absolute, c.relative));
        if (!c.undecided.empty()) {
            EXPECT_EQ(outcome_of(run), judge_error) << c.name << ": " << describe(run).substr(0, 600);
            EXPECT_EQ(run.error_file, c.undecided) << c.name;
            continue;
        }
        bool within = oracle_within(c.team, c.answer, c.absolute, c.relative);
        EXPECT_EQ(outcome_of(run), within ? accepted : rejected)
            << c.name << " (the oracle: " << (within ? "within" : "out") << "): " << describe(run).substr(0, 600);
    }
}

// An absolute tolerance of 65,536 digits is decided on its leading digits,
// twice as many each time the error ties them: errors that tie its first
// 63 to 65,535 digits, and errors past its last, on both sides of it.
TEST(CompareBound, LongAbsoluteToleranceTiedToEveryLength)
{
    REQUIRE_COMPARE();
    std::string digits;
    for (size_t i = 0; digits.size() < 65535; i++)
        digits += "0123456789"[(i * 7 + 3) % 10];
    digits += "7";  // the 65,536th digit, not zero
    const std::string tolerance = "0." + digits;
    auto plus_unit = [](std::string number) {  // one more in the last place
        size_t at = number.size();
        while (number[--at] == '9' || number[at] == '.')
            if (number[at] == '9')
                number[at] = '0';
        number[at]++;
        return number;
    };
    std::vector<std::pair<std::string, std::string>> cases;  // answer, team
    // Up to 19 digits, the 128-bit path's, on the tolerance's first 18.
    for (size_t tie : {1, 17, 18, 19, 20, 63, 64, 65, 127, 128, 129, 1000, 65535, 65536}) {
        std::string head = "0." + digits.substr(0, tie);
        cases.push_back({"0", head});
        cases.push_back({"0", plus_unit(head)});
        if (tie < 65535) {  // a units digit more than the 65,536 kept
            cases.push_back({"-2", "-2." + plus_unit(head).substr(2)});
            cases.push_back({"5", "4." + std::string(head.substr(2))});
        }
    }
    cases.push_back({"0", plus_unit(plus_unit("0." + digits.substr(0, 18)))});
    cases.push_back({"1e-300", "0." + digits.substr(0, 18)});  // too far apart for 128 bits
    cases.push_back({"0", tolerance + "1"});
    cases.push_back({"0", tolerance.substr(0, tolerance.size() - 1) + "69"});
    cases.push_back({"1e-400000", tolerance});  // the answer far below the bound
    for (const auto &c : cases) {
        bool within = oracle_within(c.second, c.first, tolerance, "");
        CompareRun run = run_compare(c.first + "\n", c.second + "\n", {"float_absolute_tolerance", tolerance});
        EXPECT_EQ(outcome_of(run), within ? accepted : rejected)
            << "answer " << c.first.substr(0, 20) << ", team " << c.second.substr(0, 80) << " ("
            << c.second.size() << " bytes): " << describe(run).substr(0, 400);
    }
}

// The exact rule where binary and 64-bit formats see something else, and
// exponents far beyond any of theirs.
TEST(CompareBound, DecimalsThatBinaryFormatsGetWrong)
{
    REQUIRE_COMPARE();
    expect_verdicts({
        // The error is exactly 1e-6; in binary64 it reads as 1.0133e-6.
        {"-160999158", "-160999157.999999", {"float_absolute_tolerance", "1e-6"}, accepted},
        // Beyond the bound by 1e-30.
        {"1", "1.000001000000000000000000000001", {"float_tolerance", "1e-6"}, rejected},
        {"-1e-300", "1e-6", {"float_absolute_tolerance", "1e-6"}, rejected},
        {"0.1", "0.3", {"float_absolute_tolerance", "0.2"}, accepted},
        {"0.1", "0.30000000000000001", {"float_absolute_tolerance", "0.2"}, rejected},
        {"1e999999", "1.000001e999999", {"float_relative_tolerance", "1e-6"}, accepted},
        {"1e999999", "1.0000010000000000000000001e999999", {"float_relative_tolerance", "1e-6"}, rejected},
        {"5e-999999", "-5e-999999", {"float_absolute_tolerance", "1e-999998"}, accepted},
        {"5e-999999", "-5.1e-999999", {"float_absolute_tolerance", "1e-999998"}, rejected},
        {"1e99999999999999999999", "1e99999999999999999999", {"float_absolute_tolerance", "0"}, accepted},
        {"1e99999999999999999999", "1e99999999999999999998", {"float_relative_tolerance", "0.9"}, accepted},
        {"1e99999999999999999999", "1e99999999999999999998", {"float_relative_tolerance", "0.89"}, rejected},
        {"0", "1e-99999999999999999999", {"float_absolute_tolerance", "1e-99999999999999999999"}, accepted},
        {"0", "1.1e-99999999999999999999", {"float_absolute_tolerance", "1e-99999999999999999999"}, rejected},
        {"-0", "0e5", {"float_absolute_tolerance", "0"}, accepted},
    });
    expect_oracle_verdicts({
        // The block-wise path scales by at most 10^19 in 128 bits: a shift of
        // 20 would wrap 3402823669209384635e20 (above 2^128) to a small value.
        {"1", "3402823669209384635e20", {"float_absolute_tolerance", "1e20"}, rejected},
        {"1", "3402823669209384635e19", {"float_absolute_tolerance", "1e20"}, rejected},
        {"0", "3402823669209384635e19", {"float_absolute_tolerance", "34028236692093846350000000000000000000"}, accepted},
        {"0", "3402823669209384635e20", {"float_absolute_tolerance", "340282366920938463500000000000000000000"}, accepted},
        {"0", "3402823669209384636e20", {"float_absolute_tolerance", "340282366920938463500000000000000000000"}, rejected},
    });
    // One value wholly below the other's last digit (more than 19 places
    // apart): it decides only where the other equals the bound, by its sign.
    const std::vector<std::string> absolute = {"float_absolute_tolerance", "1e-6"};
    const std::vector<std::string> relative = {"float_relative_tolerance", "1e-6"};
    expect_oracle_verdicts({
        {"1e-7", "1e-262390", absolute, accepted},
        {"1e-262390", "5e-7", absolute, accepted},
        {"1e-262390", "5e-6", absolute, rejected},
        {"1e-6", "1e-400", absolute, accepted},
        {"1e-6", "-1e-400", absolute, rejected},
        {"-1e-6", "-1e-400", absolute, accepted},
        {"-1e-6", "1e-400", absolute, rejected},
        {"1e-400", "1e-6", absolute, accepted},
        {"-1e-400", "1e-6", absolute, rejected},
        {"1e-400", "-0.000001", absolute, rejected},
        {"1e-6", "1e-26", absolute, accepted},
        {"1e-6", "-1e-26", absolute, rejected},
        {"0", "1e-400", {"float_absolute_tolerance", "1e-400"}, accepted},
        {"0", "1.1e-400", {"float_absolute_tolerance", "1e-400"}, rejected},
        {"-1e-400", "0", {"float_absolute_tolerance", "1e-400"}, accepted},
        {"1e-6", "1e-30", {"float_absolute_tolerance", "1000000000000000001e-24"}, accepted},
        {"1e-6", "-1e-30", {"float_absolute_tolerance", "1000000000000000001e-24"}, accepted},
        {"1e-6", "-1e-30", {"float_absolute_tolerance", "999999999999999999e-24"}, rejected},
        // A bound whose digits reach below the small value's first: no tie to
        // settle by a sign, so the exact engine decides.
        {"5e-6", "9999e-27", {"float_absolute_tolerance", "4999999999999999999e-24"}, accepted},
        {"5e-6", "-9999e-27", {"float_absolute_tolerance", "4999999999999999999e-24"}, rejected},
        {"5e-6", "9999e-27", {"float_relative_tolerance", "0.9999999999999999998"}, accepted},
        {"5e-6", "-9999e-27", {"float_relative_tolerance", "0.9999999999999999998"}, rejected},
        {"5e300", "5e294", relative, rejected},
        {"5e300", "4.999995e300", relative, accepted},
        {"1e20", "1e-400", {"float_relative_tolerance", "1"}, accepted},
        {"1e20", "-1e-400", {"float_relative_tolerance", "1"}, rejected},
        {"1e-400", "1e20", {"float_relative_tolerance", "1e420"}, accepted},
        {"1e-400", "-1e20", {"float_relative_tolerance", "1e420"}, rejected},
        {"1e-400", "1e20", {"float_relative_tolerance", "1e420", "float_absolute_tolerance", "1e-9"}, accepted},
        {"2e-6", "1e-400", {"float_relative_tolerance", "0.5", "float_absolute_tolerance", "1e-6"}, rejected},
        {"1e-6", "-1e-400", {"float_relative_tolerance", "1", "float_absolute_tolerance", "1e-7"}, rejected},
    });
}

// A team output that arrives in short pieces through a pipe, so that reads
// return short blocks ending inside tokens: the same verdicts, and a
// rejection found at the right token and place.
TEST(CompareTokens, OutputArrivingInPieces)
{
    REQUIRE_COMPARE();
    std::string answer, team, changed;
    size_t answer_at = 0, team_at = 0;  // token 2500 in each
    for (int token = 1; token <= 3000; token++) {
        std::string separator = token % 7 ? " " : "\n";
        if (token == 2500) {
            answer_at = answer.size();
            team_at = team.size();
        }
        answer += (token % 3 ? std::to_string(token) + ".25" : "word" + std::to_string(token)) + separator;
        team += (token % 3 ? std::to_string(token) + ".2500" : "WORD" + std::to_string(token)) + separator;
    }
    changed = team;
    changed[team_at + 6] = '6';  // 2500.2600
    for (size_t piece : {777, 4099}) {
        CheckerRun run;
        run.input_piece = piece;
        CompareRun same = run_compare(answer, team, {"float_tolerance", "1e-9"}, run);
        EXPECT_EQ(outcome_of(same), accepted) << "pieces of " << piece << ": " << describe(same).substr(0, 300);
        CompareRun differs = run_compare(answer, changed, {"float_tolerance", "1e-9"}, run);
        EXPECT_EQ(outcome_of(differs), rejected) << "pieces of " << piece << ": " << describe(differs).substr(0, 300);
        std::string expected = "WA at token 2500: the team's value is out of tolerance\n"
                               "  answer    \"2500.25\"  at " + position_of(answer, answer_at) + "\n"
                               "  team      \"2500.2600\"  at " + position_of(changed, team_at) + "\n";
        EXPECT_EQ(differs.message.substr(0, expected.size()), expected) << "pieces of " << piece;
    }
}

namespace {

// A numeral of 1 to 19 significant digits times 10^exponent, in one of the
// grammar's forms.
std::string random_digits(std::mt19937_64 &random)
{
    static const int lengths[] = {1, 1, 2, 3, 6, 9, 12, 15, 17, 18, 19, 19};
    int length = lengths[random() % (sizeof lengths / sizeof lengths[0])];
    std::string digits(1, (char)('1' + random() % 9));
    for (int i = 1; i < length; i++)
        digits += (char)('0' + random() % 10);
    return digits;
}

// A non-negative numeral whose leading digit stands at 10^order.
std::string random_of_order(std::mt19937_64 &random, long order)
{
    std::string digits = random_digits(random);
    return digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" + std::to_string(order);
}

std::string random_numeral(std::mt19937_64 &random, long exponent)
{
    std::string digits = random_digits(random);
    std::string sign = random() % 3 == 0 ? "-" : random() % 8 == 0 ? "+" : "";
    if (random() % 2 == 0 || exponent > 30 || exponent < -30)
        return sign + digits + (random() % 2 ? "e" : "E") + std::to_string(exponent);
    // Plain: the point placed for that exponent.
    mpq_t value;
    mpq_init(value);
    exact_value(digits + "e" + std::to_string(exponent), value);
    std::string plain = exact_decimal(value);
    mpq_clear(value);
    return sign + plain;
}

// a + sign * bound (+ a unit at 10^unit_exponent when `unit`), exactly.
std::string near_bound(const std::string &a, const std::string &absolute, const std::string &relative, int sign,
                       int unit_sign, long unit_exponent)
{
    mpq_t value, bound, other, magnitude;
    mpq_inits(value, bound, other, magnitude, nullptr);
    exact_value(a, value);
    if (!absolute.empty())
        exact_value(absolute, bound);
    if (!relative.empty()) {
        exact_value(relative, other);
        mpq_abs(magnitude, value);
        mpq_mul(other, other, magnitude);
        if (absolute.empty() || mpq_cmp(other, bound) > 0)
            mpq_set(bound, other);
    }
    if (sign < 0)
        mpq_neg(bound, bound);
    mpq_add(value, value, bound);
    if (unit_sign != 0) {
        exact_value(std::string(unit_sign < 0 ? "-" : "") + "1e" + std::to_string(unit_exponent), other);
        mpq_add(value, value, other);
    }
    std::string text = exact_decimal(value);
    mpq_clears(value, bound, other, magnitude, nullptr);
    return text;
}

} // namespace

// Random answers and team values against random tolerances, in batches that
// share their flags: oracle-accepted pairs, then one the oracle rejects,
// which must be the token named. Pairs at and beside the bound, values far
// below the other (the fast path's far-apart case) and zeros. A failure
// prints the seed and the batch's files.
TEST(CompareBound, RandomPairsAgreeWithTheOracle)
{
    REQUIRE_COMPARE();
    unsigned long seed = environment_number("SPJ_RANDOM_SEED", 1);
    unsigned long inputs = environment_number("SPJ_RANDOM_INPUTS", 1000) * 4;
    std::mt19937_64 random(seed);
    int failures = 0;
    for (unsigned long made = 0; made < inputs && failures < 3;) {
        std::string absolute, relative;
        int which = (int)(random() % 3);
        auto tolerance = [&random]() {
            long order = random() % 4 ? -(long)(random() % 25) - 1 : (long)(random() % 30) - 5;  // now and then large
            return random() % 4 == 0 ? std::string("1e-6") : random_of_order(random, order);
        };
        if (which != 1)
            absolute = tolerance();
        if (which != 0)
            relative = tolerance();
        std::vector<std::string> args = tolerance_args(absolute, relative);
        std::string answers, teams;
        long long tokens = 0;
        Outcome last = accepted;
        while (tokens < 50 && last == accepted && made < inputs) {
            long exponent = (long)(random() % 41) - 20;
            std::string a = random() % 12 == 0 ? "0" : random_numeral(random, exponent), team;
            switch (random() % 7) {
            case 0:
            case 1:
                team = near_bound(a, absolute, relative, random() % 2 ? 1 : -1, 0, 0);
                break;
            case 2:
                team = near_bound(a, absolute, relative, random() % 2 ? 1 : -1, random() % 2 ? 1 : -1,
                                  exponent - 25 - (long)(random() % 30));
                break;
            case 3: {  // far below the answer, or the answer far below it
                long far = exponent - 20 -
                           (long)(random() % 3 == 0 ? random() % 3 : random() % (random() % 4 ? 60 : 300000));
                team = random_numeral(random, far);
                if (random() % 3 == 0)
                    std::swap(a, team);
                break;
            }
            case 4:
                team = random() % 2 ? "0" : "-0.0e" + std::to_string(random() % 9);
                break;
            case 5:  // the answer at the absolute bound, the team far below it or the other way round
                if (!absolute.empty()) {
                    a = (random() % 2 ? "-" : "") + absolute;
                    team = random_numeral(random, -50 - (long)(random() % 400));
                    if (random() % 2)
                        std::swap(a, team);
                    break;
                }
                [[fallthrough]];
            default:  // often 20 places below: the first that 128 bits cannot align
                team = random_numeral(random, exponent - (long)(random() % 4 == 0 ? 20 : random() % 26));
            }
            last = oracle_outcome(a, team, args);
            answers += a + "\n";
            teams += team + "\n";
            tokens++;
            made++;
        }
        CompareRun run = run_compare(answers, teams, args);
        bool right = outcome_of(run) == last &&
                     (last == accepted || run.message.rfind("WA at token " + std::to_string(tokens) + ":", 0) == 0);
        if (!right) {
            failures++;
            std::string flags;
            for (const std::string &arg : args)
                flags += " " + arg;
            ADD_FAILURE() << "seed " << seed << ", flags" << flags << ": the last of " << tokens << " pairs should be "
                          << outcome_names[last] << "; " << describe(run).substr(0, 600) << "\nanswer file:\n"
                          << answers << "team output:\n" << teams;
        }
    }
}

// The relative bound at its edges: an answer of zero, where it accepts only
// an exact zero (on the block-wise path and byte by byte), negative answers,
// and a relative tolerance of many digits, at its bound and a unit past it.
TEST(CompareBound, RelativeBoundEdges)
{
    REQUIRE_COMPARE();
    const std::vector<std::string> relative = {"float_relative_tolerance", "1e-6"};
    const std::string long_zero = "0." + std::string(80, '0');
    std::string many = "0.000001";
    for (int i = 0; i < 124; i++)  // 993 significant digits, under the most a relative tolerance may have
        many += "31415926";
    mpq_t a, r, edge;
    mpq_inits(a, r, edge, nullptr);
    exact_value("7", a);
    exact_value(many, r);
    mpq_mul(edge, a, r);
    mpq_add(edge, edge, a);
    const std::string at_bound = exact_decimal(edge);  // 7 + 7 * many
    mpq_clears(a, r, edge, nullptr);
    const long places = fraction_digits(at_bound) + 2;
    expect_oracle_verdicts({
        {"0", "0", relative, accepted},
        {"0", "-0", relative, accepted},
        {"0", "0e999", relative, accepted},
        {"0", "+0.000e-5", relative, accepted},
        {"0", "1e-400", relative, rejected},
        {"0", "1e-7", relative, rejected},
        {"-0", "-0.0000001", relative, rejected},
        {"0", "-1e-20", relative, rejected},
        {long_zero, "-" + long_zero + "0", relative, accepted},
        {long_zero, long_zero + "1", relative, rejected},
        {"-0", "0." + std::string(100, '0') + "1", relative, rejected},
        {"0", "1e-7", {"float_tolerance", "1e-6"}, accepted},
        {"-2", "-2.000002", relative, accepted},
        {"-2", "-2.0000021", relative, rejected},
        {"-2", "-1.999998", relative, accepted},
        {"-2", "-1.9999979", relative, rejected},
        {"-2", "2", relative, rejected},
        {"-2", "0", {"float_relative_tolerance", "1"}, accepted},
        {"-2", "0.0000001", {"float_relative_tolerance", "1"}, rejected},
        {"-2e-300", "-2.000002e-300", relative, accepted},
        {"7", at_bound, {"float_relative_tolerance", many}, accepted},
        {"-7", "-" + at_bound, {"float_relative_tolerance", many}, accepted},
        {"7", plus_unit(at_bound, 1, places), {"float_relative_tolerance", many}, rejected},
        {"7", plus_unit(at_bound, -1, places), {"float_relative_tolerance", many}, accepted},
        {"-7", "-" + plus_unit(at_bound, 1, places), {"float_relative_tolerance", many}, rejected},
    });
}

// The float grammar, decimal only: the team's token must match it where the
// answer's does; an answer token that does not is compared as a string.
TEST(CompareTokens, FloatGrammar)
{
    REQUIRE_COMPARE();
    struct Case {
        const char *answer, *team;
        Outcome outcome;
    };
    const Case cases[] = {
        {"1.5", "1.5", accepted},         {"1.5", "+1.5", accepted},       {"1.5", "1.50", accepted},
        {"1.5", "15e-1", accepted},       {"1.5", "1.5E0", accepted},      {"1.5", ".15e1", accepted},
        {"1.5", "1.5e+0", accepted},      {"1.5", "0001.5", accepted},     {"1.5", "1.5e-0000", accepted},
        {"2", "2.", accepted},            {"-0.5", "-.5", accepted},       {"1.5", "0x1.8p0", rejected},
        {"1.5", "0x1.8", rejected},       {"1.5", "inf", rejected},        {"1.5", "nan", rejected},
        {"1.5", "1.5.", rejected},        {"1.5", "1,5", rejected},        {"1.5", "1.5e", rejected},
        {"1.5", "1.5e+", rejected},       {"1.5", ".", rejected},          {"1.5", "+", rejected},
        {"1.5", "-", rejected},           {"1.5", "e5", rejected},         {"1.5", "1.5f", rejected},
        {"1.5", "1.5d0", rejected},       {"1.5", "++1.5", rejected},      {"1.5", "1.5e1.0", rejected},
        {"1.5", "\xef\xbc\x91.5", rejected},   {"16", "0x10", rejected},        {"16", "0X10", rejected},
        // '/' and ':' stand either side of the digits in ASCII.
        {"205", "1:5", rejected},         {"205", "2/5", rejected},        {"2.05", "2.0:5", rejected},
        {"1.5", "1./5", rejected},        {"19", "19:", rejected},         {"10", "/10", rejected},
        {"12345678.9", "1234567:9", rejected}, {"123456789", "12345678/", rejected}, {"0.5", "0.5000000:", rejected},
        // Answer tokens outside the grammar are strings, up to case.
        {"inf", "INF", accepted},         {"inf", "infinity", rejected},   {"0x10", "0X10", accepted},
        {"0x10", "16", rejected},         {"1.5.", "1.5.", accepted},      {"nan", "NaN", accepted},
    };
    for (const Case &c : cases) {
        // Each in both answer places: alone, and among other tokens.
        CompareRun run = run_compare(std::string(c.answer) + "\n", std::string(c.team) + "\n", {"float_tolerance", "0.1"});
        EXPECT_EQ(outcome_of(run), c.outcome) << c.answer << " against " << c.team << ": " << describe(run);
        CompareRun among = run_compare(std::string("x ") + c.answer + " y\n", std::string("x ") + c.team + " y\n",
                                       {"float_tolerance", "0.1"});
        EXPECT_EQ(outcome_of(among), c.outcome) << "among others: " << c.answer << " against " << c.team;
        // Followed by enough bytes that its digits are read eight at a time.
        const std::string more = " 1 1 1 1 1 1 1 1\n";
        CompareRun word = run_compare(c.answer + more, c.team + more, {"float_tolerance", "0.1"});
        EXPECT_EQ(outcome_of(word), c.outcome) << "read by words: " << c.answer << " against " << c.team;
        // The table agrees with the oracle: a float answer takes a team token
        // of the grammar within tolerance, any other answer the same string
        // up to case.
        std::string answer = c.answer, team = c.team;
        bool oracle_accepts;
        if (grammar_float(answer)) {
            oracle_accepts = grammar_float(team) && oracle_within(team, answer, "0.1", "0.1");
        } else {
            for (std::string *token : {&answer, &team})
                for (char &ch : *token)
                    ch = (char)(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
            oracle_accepts = answer == team;
        }
        EXPECT_EQ(c.outcome, oracle_accepts ? accepted : rejected) << "the table's own case " << c.answer << " "
                                                                     << c.team;
    }
}

// Tokens the validator reads byte by byte: longer than the 64 bytes it
// takes at once, or split between two of its 64 KiB blocks (the file read
// as standard input, so that its blocks are whole). Each form of the
// grammar on that path, with the oracle's verdict.
TEST(CompareTokens, LongTokensAndTokensAcrossABlock)
{
    REQUIRE_COMPARE();
    const std::string long_word(100, 'w');
    const std::vector<std::string> tolerance = {"float_tolerance", "0.1"};
    const std::vector<VerdictCase> cases = {
        {"1.5", "+1.5", tolerance, accepted},
        {"-1.5", "-15e-1", tolerance, accepted},
        {"-1.5", "+1.5", tolerance, rejected},
        {"1.5", "15E-1", tolerance, accepted},
        {"1.5", "15e-2", tolerance, rejected},  // the exponent's sign kept
        {"1.5", "0.15e+1", tolerance, accepted},
        {"150", "1.5e2", tolerance, accepted},
        {"0.5", "5.e-1", tolerance, accepted},
        {"0.5", ".5", tolerance, accepted},
        {"-0.5", "-.5", tolerance, accepted},
        {"5", "5.", tolerance, accepted},
        {"1.5", "00001.5", tolerance, accepted},
        {"1.5", "1.5e+-1", tolerance, rejected},
        {"1.5", ".e5", tolerance, rejected},
        {"1.5", ".", tolerance, rejected},
        {"1.5", "-.", tolerance, rejected},
        {"1.5", "1.5e", tolerance, rejected},
        {"-0", "+0", tolerance, accepted},
        {"0", ".e5", tolerance, rejected},  // not a numeral of value 0
        {".e5", "0", tolerance, rejected},
        {".e5", ".E5", tolerance, accepted},  // not of the grammar: strings
        {"-.", "-.", tolerance, accepted},
        {long_word, "W" + long_word.substr(1), {}, accepted},
        {long_word, "W" + long_word.substr(1), {"case_sensitive"}, rejected},
        {long_word, long_word.substr(0, 80) + "@" + long_word.substr(81), {}, rejected},
        {long_word + "@", long_word + "`", {}, rejected},
    };
    // Leading zeros after the sign keep a numeral's value: they make an
    // answer too long for the block-wise path, so both tokens go byte by
    // byte.
    auto lengthened = [](const std::string &token) {
        if (!grammar_float(token))
            return token;
        size_t sign = token[0] == '+' || token[0] == '-' ? 1 : 0;
        return token.substr(0, sign) + std::string(70, '0') + token.substr(sign);
    };
    for (const VerdictCase &c : cases) {
        Outcome expected = oracle_outcome(c.answer, c.team, c.args);
        EXPECT_EQ(expected, c.outcome) << "the table's own case " << c.answer.substr(0, 20) << " " << c.team;
        std::string name = c.answer.substr(0, 20) + " against " + c.team.substr(0, 20);
        CompareRun run = run_compare(c.answer + "\n", c.team + "\n", c.args);
        EXPECT_EQ(outcome_of(run), expected) << name << ": " << describe(run);
        std::string answer = lengthened(c.answer);
        CompareRun slow = run_compare(answer + "\n", c.team + "\n", c.args);
        EXPECT_EQ(outcome_of(slow), oracle_outcome(answer, c.team, c.args)) << "long answer, " << name;
        std::string team = lengthened(c.team);
        CompareRun slow_team = run_compare(c.answer + "\n", team + "\n", c.args);
        EXPECT_EQ(outcome_of(slow_team), oracle_outcome(c.answer, team, c.args)) << "long team token, " << name;
        // The team's token split after each of its bytes by the block's end,
        // and one that starts the next block; the answer's at its middle.
        std::string answer_file = std::string(65536 - answer.size() / 2, ' ') + answer + "\n";
        for (size_t before = 0; before <= team.size(); before++) {
            if (team.size() > 12 && before > 2 && before != team.size() / 2 && before + 2 < team.size())
                continue;  // a long token: its edges and middle
            std::string team_file = std::string(65536 - before, '\n') + team + "\n";
            CompareRun split = run_compare_from_file(answer_file, team_file, c.args);
            EXPECT_EQ(outcome_of(split), oracle_outcome(answer, team, c.args))
                << name << ", the team's token split after " << before << " bytes: " << describe(split);
        }
    }
}

// Without a tolerance every token is a string; letters are compared up to
// ASCII case unless case_sensitive, and bytes outside ASCII never are.
TEST(CompareTokens, StringsAndCase)
{
    REQUIRE_COMPARE();
    expect_verdicts({
        {"Hello World", "hello WORLD", {}, accepted},
        {"Hello World", "hello WORLD", {"case_sensitive"}, rejected},
        {"Hello World", "Hello World", {"case_sensitive"}, accepted},
        {"1.0", "1", {}, rejected},
        {"1.0", "1", {"float_absolute_tolerance", "0"}, accepted},
        {"\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", {}, rejected},  // É and é: never folded
        {"\xc3\xa9", "\xc3\xa9", {"case_sensitive"}, accepted},
        {"stra\xc3\x9f" "e", "STRASSE", {}, rejected},
        {"\xc9", "\xe9", {}, rejected},  // Latin-1 É and é
        {"@[`{", "@[`{", {}, accepted},
        {"@", "`", {}, rejected},  // 0x40 and 0x60 differ by the case bit, but are not letters
        {"[", "{", {}, rejected},
        {"abc", "abcd", {}, rejected},
        {"abcd", "abc", {}, rejected},
        {std::string("a\0b", 3), "a", {}, rejected},
    });
    // NUL bytes are token bytes like any other.
    CompareRun nul = run_compare(std::string("a\0b\n", 4), std::string("A\0B\n", 4), {});
    EXPECT_EQ(outcome_of(nul), accepted) << describe(nul);
    CompareRun nul_differs = run_compare(std::string("a\0b\n", 4), std::string("a\0c\n", 4), {});
    EXPECT_EQ(outcome_of(nul_differs), rejected) << describe(nul_differs);
}

// The six white-space bytes split tokens, and only they; with
// space_change_sensitive the white space must match byte for byte.
TEST(CompareTokens, WhiteSpace)
{
    REQUIRE_COMPARE();
    struct Case {
        std::string answer, team;
        bool sensitive;
        Outcome outcome;
    };
    const Case cases[] = {
        {"1 2\n", "1\n\n2\t", false, accepted},
        {"1 2\n", " \f\v\r1\t2", false, accepted},
        {"1 2\n", "1\xc2\xa0" "2\n", false, rejected},  // no-break space is not white space
        {"1 2\n", "12\n", false, rejected},
        {"", " \n\t", false, accepted},
        {"1 2\n", "1 2\n", true, accepted},
        {"1 2\n", "1  2\n", true, rejected},
        {"1 2\n", "1 2", true, rejected},
        {"1 2\n", "1 2\n\n", true, rejected},
        {"1 2\n", " 1 2\n", true, rejected},
        {"1 2\n", "1\t2\n", true, rejected},
        {"1 2\r\n", "1 2\n", true, rejected},
        {"1 2\r\n", "1 2\r\n", true, accepted},
        {"", "", true, accepted},
        {"", "\n", true, rejected},
        {"a  b\n", "A  B\n", true, accepted},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args;
        if (c.sensitive)
            args.push_back("space_change_sensitive");
        CompareRun run = run_compare(c.answer, c.team, args);
        EXPECT_EQ(outcome_of(run), c.outcome)
            << "answer \"" << c.answer << "\", team \"" << c.team << "\"" << (c.sensitive ? ", sensitive" : "")
            << ": " << describe(run);
    }
}

// A different number of tokens rejects, one more or one fewer.
TEST(CompareTokens, Counts)
{
    REQUIRE_COMPARE();
    struct Case {
        std::string answer, team;
        Outcome outcome;
        const char *first_line;
    };
    const Case cases[] = {
        {"1 2 3\n", "1 2 3\n", accepted, ""},
        {"1 2 3\n", "1 2\n", rejected, "WA: the team output ends after 2 tokens and the answer has more"},
        {"1 2 3\n", "1 2 3 4\n", rejected, "WA: the answer has 3 tokens and the team output more"},
        {"1 2 3\n", "", rejected, "WA: the team output ends after 0 tokens and the answer has more"},
        {"", "x", rejected, "WA: the answer has 0 tokens and the team output more"},
        {"", "", accepted, ""},
    };
    for (const Case &c : cases)
        for (bool floats : {false, true}) {
            std::vector<std::string> args;
            if (floats)
                args = {"float_tolerance", "1e-9"};
            CompareRun run = run_compare(c.answer, c.team, args);
            EXPECT_EQ(outcome_of(run), c.outcome) << c.answer << " against " << c.team << ": " << describe(run);
            if (c.outcome == rejected) {
                EXPECT_EQ(run.message.substr(0, run.message.find('\n')), c.first_line);
            }
        }
}

// Each argument the validator does not take is a judge error with its
// reason, never a verdict.
TEST(CompareArguments, JudgeErrors)
{
    REQUIRE_COMPARE();
    struct Case {
        std::vector<std::string> args;
        const char *reason;
    };
    const Case cases[] = {
        {{"float_tolerence", "1e-6"}, "unknown argument \"float_tolerence\""},
        {{"1e-6"}, "unknown argument \"1e-6\""},
        {{"float_tolerance", "1e-6", "float_tolerance", "1e-6"}, "float_tolerance is given twice"},
        {{"float_absolute_tolerance", "1", "float_absolute_tolerance", "2"}, "float_absolute_tolerance is given twice"},
        {{"float_relative_tolerance", "1", "float_relative_tolerance", "2"}, "float_relative_tolerance is given twice"},
        {{"float_tolerance", "1", "float_absolute_tolerance", "2"},
         "float_tolerance cannot go with float_absolute_tolerance or float_relative_tolerance"},
        {{"float_relative_tolerance", "1", "float_tolerance", "2"},
         "float_tolerance cannot go with float_absolute_tolerance or float_relative_tolerance"},
        {{"float_tolerance"}, "float_tolerance needs a value"},
        {{"case_sensitive", "float_absolute_tolerance"}, "float_absolute_tolerance needs a value"},
        {{"float_tolerance", "abc"}, "the value \"abc\" of float_tolerance is not a number"},
        {{"float_tolerance", ""}, "the value \"\" of float_tolerance is not a number"},
        {{"float_tolerance", "0x1p-20"}, "the value \"0x1p-20\" of float_tolerance is not a number"},
        {{"float_tolerance", "-1e-6"}, "the value \"-1e-6\" of float_tolerance is negative"},
        {{"float_absolute_tolerance", "inf"}, "the value \"inf\" of float_absolute_tolerance is not finite"},
        {{"float_relative_tolerance", "-Infinity"}, "the value \"-Infinity\" of float_relative_tolerance is not finite"},
        {{"float_tolerance", "NaN"}, "the value \"NaN\" of float_tolerance is not finite"},
        {{"float_tolerance", "nan(1)"}, "the value \"nan(1)\" of float_tolerance is not finite"},
        {{"float_tolerance", "+inf"}, "the value \"+inf\" of float_tolerance is not finite"},
        {{"float_tolerance", "infinityx"}, "the value \"infinityx\" of float_tolerance is not a number"},
        {{"float_tolerance", "1e"}, "the value \"1e\" of float_tolerance is not a number"},
        {{"float_tolerance", " 1"}, "the value \" 1\" of float_tolerance is not a number"},
        {{"float_tolerance", "1e-6x"}, "the value \"1e-6x\" of float_tolerance is not a number"},
        {{"float_tolerance", "1.5\n"}, "the value \"1.5\\x0a\" of float_tolerance is not a number"},
        {{"float_absolute_tolerance", "-0.5"}, "the value \"-0.5\" of float_absolute_tolerance is negative"},
        {{"float_relative_tolerance", "-1e-999999"}, "the value \"-1e-999999\" of float_relative_tolerance is negative"},
        {{"CASE_SENSITIVE"}, "unknown argument \"CASE_SENSITIVE\""},
        {{"Float_Tolerance", "1e-6"}, "unknown argument \"Float_Tolerance\""},
        {{"case_sensitive", ""}, "unknown argument \"\""},
        {{"float_absolute_tolerance", "1e-6", "float_tolerance", "1e-6"},
         "float_tolerance cannot go with float_absolute_tolerance or float_relative_tolerance"},
        {{"float_tolerance", "1", "float_relative_tolerance", "1"},
         "float_tolerance cannot go with float_absolute_tolerance or float_relative_tolerance"},
        {{"float_tolerance", "1", "case_sensitive", "float_tolerance", "1"}, "float_tolerance is given twice"},
        {{"float_relative_tolerance", "1e-6", "space_change_sensitive", "float_relative_tolerance"},
         "float_relative_tolerance is given twice"},
        {{"float_absolute_tolerance", "1", "float_absolute_tolerance"}, "float_absolute_tolerance is given twice"},
    };
    for (const Case &c : cases) {
        CompareRun run = run_compare("1\n", "1\n", c.args);
        EXPECT_EQ(outcome_of(run), judge_error) << c.reason << ": " << describe(run);
        EXPECT_EQ(run.error_file, std::string("SPJ-compare: judge error: ") + c.reason + "\n");
    }
    // A relative tolerance multiplies every float answer: at most 1,000
    // significant digits, counted without the zeros around them. An absolute
    // one is only compared, and may have any number.
    const std::string digits_1000 = "1" + std::string(998, '0') + "1", digits_1001 = "1" + std::string(999, '0') + "1";
    for (const char *name : {"float_relative_tolerance", "float_tolerance"})
        for (const std::string &value :
             {digits_1001, "0.000" + digits_1001 + "000e-5", "1" + std::string(65536, '0') + ".1"}) {
            CompareRun run = run_compare("1\n", "1\n", {name, value});
            EXPECT_EQ(outcome_of(run), judge_error) << name << ": " << describe(run).substr(0, 400);
            EXPECT_EQ(run.error_file, std::string("SPJ-compare: judge error: the value of ") + name +
                                          " has more than 1000 significant digits, the most a relative tolerance may have\n");
        }
    // Accepted forms: zero, "-0", repeated flags, both tolerances apart, the
    // longest relative tolerance, and longer absolute ones.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"float_tolerance", "0"},
             {"float_tolerance", "-0"},
             {"case_sensitive", "case_sensitive", "space_change_sensitive"},
             {"float_absolute_tolerance", "1e-9", "float_relative_tolerance", "1e-6"},
             {"float_relative_tolerance", digits_1000},
             {"float_tolerance", "00.00" + digits_1000 + "0000e-1000"},
             {"float_absolute_tolerance", digits_1001},
         }) {
        CompareRun run = run_compare("1\n", "1\n", args);
        EXPECT_EQ(outcome_of(run), accepted) << args[0] << ": " << describe(run);
    }
}

// Each argument does what it says, wherever it stands and however often a
// flag is given: the absolute, the relative and both tolerances on the same
// tokens, in the oracle's verdicts.
TEST(CompareArguments, EachTakesEffect)
{
    REQUIRE_COMPARE();
    const std::string absolute = "float_absolute_tolerance", relative = "float_relative_tolerance";
    expect_oracle_verdicts({
        {"1000", "1000.0005", {absolute, "1e-6"}, rejected},
        {"1000", "1000.0005", {relative, "1e-6"}, accepted},
        {"1000", "1000.0005", {"float_tolerance", "1e-6"}, accepted},
        {"1000", "1000.0005", {absolute, "1e-6", relative, "1e-6"}, accepted},
        {"1000", "1000.0005", {relative, "1e-9", absolute, "1e-4"}, rejected},
        {"1000", "1000.0005", {relative, "1e-9", absolute, "5e-4"}, accepted},
        {"0.5", "0.5000006", {absolute, "1e-6"}, accepted},
        {"0.5", "0.5000006", {relative, "1e-6"}, rejected},
        {"0.5", "0.5000006", {"float_tolerance", "1e-6"}, accepted},
        {"1", "1.1", {"float_tolerance", "-0"}, rejected},
        {"1", "1.0", {"float_tolerance", "-0"}, accepted},
        {"Yes", "yes", {"float_tolerance", "0", "case_sensitive"}, rejected},
        {"Yes", "yes", {"float_tolerance", "0"}, accepted},
        {"a", "A", {"case_sensitive", "case_sensitive"}, rejected},
        {"1e5", "1E5", {"case_sensitive"}, rejected},  // a string without a tolerance
        {"1e5", "1E5", {"case_sensitive", relative, "0"}, accepted},
    });
    expect_verdicts({
        {"1 2", "1  2", {"space_change_sensitive", "space_change_sensitive"}, rejected},
        {"1 2", "1 2", {"space_change_sensitive", "case_sensitive", "space_change_sensitive"}, accepted},
        {"1 2", "1  2.0", {"float_tolerance", "0"}, accepted},
        {"1 2", "1  2.0", {"float_tolerance", "0", "space_change_sensitive"}, rejected},
    });
}

// Files and folders that cannot be used are judge errors, with the reason
// in judgeerror.txt or, without a usable feedback folder, on standard error.
TEST(CompareFiles, JudgeErrors)
{
    REQUIRE_COMPARE();
    const ScratchFiles &files = scratch_files();
    const std::string folder = files.feedback + "/compare-folder", missing = files.feedback + "/missing";
    mkdir(folder.c_str(), 0700);
    std::string io_error = checker_libc() == "musl" ? "I/O error" : "Input/output error";
    struct Case {
        const char *name;
        std::vector<std::string> args;
        std::string reason;
        bool on_stderr;
        bool close_stdin = false;
    };
    const std::string one = files.feedback + "/one.ans";
    write_file(one, "1\n");
    const std::string closed = "the team output on standard input cannot be read: standard input is closed";
    const Case cases[] = {
        // The first file opened would take descriptor 0, and be read as the
        // team output: this answer file, once, which then matched itself.
        {"standard input closed", {files.input, one, files.feedback + "/"}, closed, false, true},
        {"standard input closed, an empty answer", {files.input, files.empty_answer, files.feedback + "/"}, closed,
         false, true},
        {"a missing answer file", {files.input, missing, files.feedback + "/"},
         "cannot open the answer file " + missing + ": No such file or directory", false},
        {"a folder as the answer file", {files.input, folder, files.feedback + "/"},
         "cannot read the answer file " + folder + ": Is a directory", false},
        {"an answer file that cannot be read", {files.input, "/proc/self/mem", files.feedback + "/"},
         "cannot read the answer file /proc/self/mem: " + io_error, false},
        {"a missing input file", {missing, files.empty_answer, files.feedback + "/"},
         "cannot open the input file " + missing + ": No such file or directory", false},
        // The input file is not used, but it must be one that can be read.
        {"a folder as the input file", {folder, files.empty_answer, files.feedback + "/"},
         "cannot read the input file " + folder + ": Is a directory", false},
        {"an input file that cannot be read", {"/proc/self/mem", files.empty_answer, files.feedback + "/"},
         "cannot read the input file /proc/self/mem: " + io_error, false},
        {"a missing feedback folder", {files.input, files.empty_answer, missing + "/"},
         "cannot use the feedback folder " + missing + "/: No such file or directory", true},
        {"too few arguments", {files.input, files.empty_answer},
         "usage: SPJ-compare input_file answer_file feedback_dir [arguments...] < team_output", true},
    };
    for (const Case &c : cases) {
        for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeerror.txt"})
            unlink((files.feedback + "/" + name).c_str());
        CheckerRun run;
        run.input = "1\n";
        run.close_stdin = c.close_stdin;
        run.args = c.args;
        CompareRun r;
        r.result = run_program(compare_program(), run);
        r.error_file = text_of(files.feedback + "/judgeerror.txt");
        EXPECT_EQ(outcome_of(r), judge_error) << c.name << ": " << describe(r);
        EXPECT_EQ(c.on_stderr ? r.result.err : r.error_file, "SPJ-compare: judge error: " + c.reason + "\n") << c.name;
    }
    CheckerRun directory;
    directory.stdin_path = "/";
    directory.args = {files.input, files.empty_answer, files.feedback + "/"};
    unlink((files.feedback + "/judgeerror.txt").c_str());
    CompareRun r;
    r.result = run_program(compare_program(), directory);
    r.error_file = text_of(files.feedback + "/judgeerror.txt");
    EXPECT_EQ(r.error_file, "SPJ-compare: judge error: the team output on standard input cannot be read\n")
        << describe(r);
}

// A feedback file that cannot be written (here on a full disk) is a judge
// error naming it, and leaves no part of the rejection's files that the run
// made behind; the link to the full disk, the judge's, stays as it was.
TEST(CompareFiles, FeedbackThatCannotBeWritten)
{
    REQUIRE_COMPARE();
    const ScratchFiles &files = scratch_files();
    for (const char *name : {"judgemessage.txt", "teammessage.txt", "judgeimage.svg"}) {
        const std::string folder = files.feedback + "/full-" + name;
        mkdir(folder.c_str(), 0700);
        for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeimage.svg", "judgeerror.txt"})
            unlink((folder + "/" + file).c_str());
        ASSERT_EQ(symlink("/dev/full", (folder + "/" + name).c_str()), 0) << folder;
        write_file(files.output + ".ans", "1.5\n");
        CheckerRun run;
        run.input = "2.5\n";
        run.args = {files.input, files.output + ".ans", folder + "/", "float_tolerance", "0.1"};
        CompareRun r;
        r.result = run_program(compare_program(), run);
        r.error_file = text_of(folder + "/judgeerror.txt");
        for (const char *file : {"judgemessage.txt", "teammessage.txt", "judgeimage.svg"}) {
            struct stat status;
            if (std::string(file) != name) {
                EXPECT_NE(lstat((folder + "/" + file).c_str(), &status), 0) << name << ": " << file << " left behind";
                continue;
            }
            char target[64] = {0};
            EXPECT_EQ(readlink((folder + "/" + file).c_str(), target, sizeof target - 1), 9) << name << ": the link";
            EXPECT_STREQ(target, "/dev/full") << name;
        }
        EXPECT_EQ(outcome_of(r), judge_error) << name << ": " << describe(r);
        EXPECT_EQ(r.error_file,
                  "SPJ-compare: judge error: cannot write " + folder + "/" + name + ": No space left on device\n");
    }
}

// Hostile team output: huge tokens and runs of white space, binary bytes. Each
// is decided, in memory that does not grow with the input, and a rejection
// ends the reading at once, even of an output that never ends.
TEST(CompareHostile, HugeTokensInBoundedMemory)
{
    REQUIRE_COMPARE();
    // Under an emulator every byte is slow: 16 MB there unless asked.
    const size_t megabytes = environment_number("SPJ_COMPARE_HOSTILE_MB", checker_launcher().empty() ? 100 : 16);
    const std::string space(megabytes << 20, ' ');
    const std::string zeros((megabytes / 2) << 20, '0');
    struct Case {
        const char *name;
        std::string answer, team;
        std::vector<std::string> args;
        Outcome outcome;
    };
    const Case cases[] = {
        {"white space before the tokens", "1.5 x\n", space + "1.5 x\n", {"float_tolerance", "0"}, accepted},
        {"a numeral of many zeros, within", "1\n", "1.0000005" + zeros + "\n", {"float_tolerance", "1e-6"}, accepted},
        {"a numeral of many zeros, then a one past the bound", "1\n", "1.000001" + zeros + "1\n",
         {"float_tolerance", "1e-6"}, rejected},
        {"many leading zeros", "1\n", zeros + "1\n", {"float_tolerance", "0"}, accepted},
        {"an exponent of many digits", "0\n", "1e-1" + zeros + "\n", {"float_absolute_tolerance", "1e-300"}, accepted},
        {"an exponent of many digits, positive", "0\n", "1e+1" + zeros + "\n", {"float_absolute_tolerance", "1e300"},
         rejected},
        {"a string token of many bytes", "x\n", "x" + zeros + "\n", {}, rejected},
        {"a word where a numeral goes", "1\n", std::string(1 << 20, 'z') + "\n", {"float_tolerance", "1"}, rejected},
    };
    // Peak memory: a limit on the address space far below the input's size
    // (not where an emulator or a sanitizer reserves its own).
    bool limited = !getenv("SPJ_SKIP_ADDRESS_LIMIT");
    for (const Case &c : cases) {
        CheckerRun run;
        run.timeout_ms = 300000;
        if (limited)
            run.address_space_limit = 32UL << 20;
        CompareRun r = run_compare(c.answer, c.team, c.args, run);
        EXPECT_EQ(outcome_of(r), c.outcome) << c.name << ": " << describe(r).substr(0, 400);
    }
    // A rejected token, then output that keeps coming: the verdict comes
    // without reading on.
    CheckerRun endless;
    endless.endless_tail = "1 2 3 4 5 6 7 8 9\n";
    endless.timeout_ms = 30000;
    CompareRun r = run_compare("1 2\n", "1 3 ", {"float_tolerance", "0"}, endless);
    EXPECT_EQ(outcome_of(r), rejected) << describe(r);
    // Random bytes against themselves are accepted, and against a copy with
    // one byte changed rejected.
    std::string bytes(1 << 16, '\0');
    unsigned state = 12345;
    for (char &byte : bytes)
        byte = (char)((state = state * 1103515245 + 12345) >> 16);
    std::string changed = bytes;
    for (size_t i = changed.size() / 2; i < changed.size(); i++)
        if (!strchr(" \f\n\r\t\v", changed[i]) && changed[i] != 'a' && changed[i] != 'A') {
            changed[i] = changed[i] == 'b' ? 'c' : 'b';
            break;
        }
    EXPECT_EQ(outcome_of(run_compare(bytes, bytes, {"case_sensitive"})), accepted);
    EXPECT_EQ(outcome_of(run_compare(bytes, changed, {"case_sensitive"})), rejected);
}

// The jury's report, every number in it from the oracle: the error, the
// relative error, each bound and the excess over it.
TEST(CompareReport, SaysWhichTokenAndHowFar)
{
    REQUIRE_COMPARE();
    struct Case {
        std::string answer_line, team_line;  // the rejected token last
        std::string absolute, relative;
        long long line, answer_column, team_column;
    };
    const Case cases[] = {
        {"1", "1.000001000000000000000000000001", "1e-6", "1e-6", 1, 1, 1},
        {"x -160999158", "X -160999157.9999989", "1e-6", "", 1, 3, 3},
        {"3", "4", "", "0.1", 1, 1, 1},
        {"2.5 1e-300", "2.5  -1e-6", "1e-6", "", 1, 5, 6},
        {"123456789.123456789", "123456789.3", "", "1e-9", 1, 1, 1},
        // An error of 40 significant digits is written whole, one of 41 in
        // 20, rounded half up: down at 1, up at 5 exactly, a carry at 9s.
        {"1", "2.234567890123456789012345678901234567891", "0", "", 1, 1, 1},
        {"1", "2.2345678901234567890123456789012345678912", "0", "", 1, 1, 1},
        {"1", "2.23456789012345678905000000000000000000001", "0", "", 1, 1, 1},
        {"1", "2.23456789012345678904999999999999999999999", "0", "", 1, 1, 1},
        {"1", "10.99999999999999999995000000000000000000001", "0", "", 1, 1, 1},
        // A tolerance and a team value with digits past those kept: rounded.
        {"1", "1.000002", "0.000001" + std::string(65536, '0') + "1", "", 1, 1, 1},
        {"1", "1.00001" + std::string(70000, '0') + "1", "1e-6", "1e-6", 1, 1, 1},
        {"2." + std::string(65535, '0') + "1", "3.1", "", "0.5", 1, 1, 1},  // a bound of 1 and a tail
        {"2", "3.1", "", "0.5" + std::string(998, '0') + "1", 1, 1, 1},     // the longest relative tolerance
        // A relative error of a short error over a long answer: exact, and
        // rounded past thousands of digits.
        {"1024", "1025", "0", "", 1, 1, 1},
        {"95367431640625", "95367431640626", "0", "", 1, 1, 1},
        {"1" + std::string(3000, '0') + "1", "1" + std::string(3000, '0') + "3", "0", "", 1, 1, 1},
        // Very small and very large magnitudes.
        {"1e-300", "3e-300", "1e-300", "", 1, 1, 1},
        {"-1e300", "1e300", "", "0.5", 1, 1, 1},
        {"-2.5e-7", "2.5e-7", "4.9e-7", "", 1, 1, 1},
    };
    for (const Case &c : cases) {
        std::string answer_token = c.answer_line.substr(c.answer_line.rfind(' ') + 1);
        std::string team_token = c.team_line.substr(c.team_line.rfind(' ') + 1);
        size_t token = 1;
        for (char ch : c.answer_line)
            token += ch == ' ';
        mpq_t s, a, error, bound, excess, relative_error;
        mpq_inits(s, a, error, bound, excess, relative_error, nullptr);
        exact_value(team_token, s);
        exact_value(answer_token, a);
        mpq_sub(error, s, a);
        mpq_abs(error, error);
        std::string expected = "WA at token " + std::to_string(token) + ": the team's value is out of tolerance\n" +
                               "  answer    " + quoted_token(answer_token, true) + "  at line 1, column " +
                               std::to_string(c.answer_column) + "\n" + "  team      " + quoted_token(team_token, true) +
                               "  at line 1, column " + std::to_string(c.team_column) + "\n" +
                               "  error     |team - answer| = " + report_decimal(error) + "\n";
        if (mpq_sgn(a) != 0) {
            mpq_abs(relative_error, a);
            mpq_div(relative_error, error, relative_error);
            expected += "  rel error |team - answer| / |answer| = " + report_decimal(relative_error) + "\n";
        }
        std::string both = c.absolute == c.relative ? "float_tolerance" : "";
        if (!c.absolute.empty()) {
            exact_value(c.absolute, bound);
            mpq_sub(excess, error, bound);
            expected += "  absolute  bound " + report_decimal(bound) + " (" +
                        (both.empty() ? "float_absolute_tolerance" : both) + " " + c.absolute +
                        "): exceeded by " + report_decimal(excess) + "\n";
        }
        if (!c.relative.empty()) {
            exact_value(c.relative, bound);
            mpq_t magnitude;
            mpq_init(magnitude);
            mpq_abs(magnitude, a);
            mpq_mul(bound, bound, magnitude);
            mpq_clear(magnitude);
            mpq_sub(excess, error, bound);
            expected += "  relative  bound |answer| x " + c.relative + " = " + report_decimal(bound) + " (" +
                        (both.empty() ? "float_relative_tolerance" : both) + " " + c.relative +
                        "): exceeded by " + report_decimal(excess) + "\n";
        }
        expected += "WA\n";
        mpq_clears(s, a, error, bound, excess, relative_error, nullptr);
        CompareRun run =
            run_compare(c.answer_line + "\n", c.team_line + "\n", tolerance_args(c.absolute, c.relative));
        EXPECT_EQ(outcome_of(run), rejected) << describe(run);
        EXPECT_EQ(run.message, expected);
        EXPECT_EQ(run.team, "Wrong answer: a value is out of tolerance.\n");
    }
}

// Reports of the other rejections: where both files stand, the tokens quoted
// and shortened, and white space named byte by byte.
TEST(CompareReport, StringsCountsAndWhiteSpace)
{
    REQUIRE_COMPARE();
    const std::string long_token(100, 'q');
    struct Case {
        std::string answer, team;
        std::vector<std::string> args;
        std::string report, team_message;
    };
    const Case cases[] = {
        {"yes\nno maybe\n", "yes\nno perhaps\n", {},
         "WA at token 3: the tokens differ (letters compared up to case)\n"
         "  answer    \"maybe\"  at line 2, column 4\n"
         "  team      \"perhaps\"  at line 2, column 4\n"
         "WA\n",
         "Wrong answer: a token differs from the one expected.\n"},
        {"Yes\n", "yes\n", {"case_sensitive"},
         "WA at token 1: the tokens differ\n"
         "  answer    \"Yes\"  at line 1, column 1\n"
         "  team      \"yes\"  at line 1, column 1\n"
         "WA\n",
         "Wrong answer: a token differs from the one expected.\n"},
        {"a\n", long_token + "\n", {},
         "WA at token 1: the tokens differ (letters compared up to case)\n"
         "  answer    \"a\"  at line 1, column 1\n"
         "  team      \"" + long_token.substr(0, 48) + "...\" (and more)  at line 1, column 1\n"
         "WA\n",
         "Wrong answer: a token differs from the one expected.\n"},
        {"1.5\n", "1.5\x01\n", {"float_tolerance", "1"},
         "WA at token 1: the answer's token is a float and the team's is not\n"
         "  answer    \"1.5\"  at line 1, column 1\n"
         "  team      \"1.5\\x01\"  at line 1, column 1\n"
         "WA\n",
         "Wrong answer: a number was expected.\n"},
        {"1 2\n", "1\n", {},
         "WA: the team output ends after 1 token and the answer has more\n"
         "  missing   \"2\"  at line 1, column 3\n"
         "WA\n",
         "Wrong answer: the output ends too early.\n"},
        {"1\n", "1\n\n  extra\n", {},
         "WA: the answer has 1 token and the team output more\n"
         "  extra     \"extra\"  at line 3, column 3\n"
         "WA\n",
         "Wrong answer: the output has more tokens than expected.\n"},
        {"1 2\n", "1\t2\n", {"space_change_sensitive"},
         "WA: the white space after token 1 differs from the answer's\n"
         "  answer    \" \"  at line 1, column 2\n"
         "  team      \"\\x09\"  at line 1, column 2\n"
         "WA\n",
         "Wrong answer: the white space differs from what is expected.\n"},
        {"1 2\n", "1 2", {"space_change_sensitive"},
         "WA: the white space after token 2 differs from the answer's\n"
         "  answer    \"\\x0a\"  at line 1, column 4\n"
         "  team      no white space  at line 1, column 4\n"
         "WA\n",
         "Wrong answer: the white space differs from what is expected.\n"},
    };
    for (const Case &c : cases) {
        CompareRun run = run_compare(c.answer, c.team, c.args);
        EXPECT_EQ(outcome_of(run), rejected) << describe(run);
        EXPECT_EQ(run.message, c.report);
        EXPECT_EQ(run.team, c.team_message);
        EXPECT_FALSE(run.has_image) << "a picture without float tokens";
    }
}

// A token is quoted the same however its bytes arrived: whole in one read,
// in pieces through a pipe, or across the validator's 64 KiB read blocks.
// Up to 48 bytes it is quoted whole; up to 64, the most the block-wise path
// takes, its first 48 and its length; past that its first 48 and a mark
// (a float token read whole always has its length).
TEST(CompareReport, TheSameBytesTheSameMessage)
{
    REQUIRE_COMPARE();
    auto quote = [](const std::string &token, bool read_whole = false) {
        if (token.size() <= 48)
            return "\"" + token + "\"";
        return "\"" + token.substr(0, 48) +
               (token.size() <= 64 || read_whole ? "...\" (" + std::to_string(token.size()) + " characters)"
                                                 : "...\" (and more)");
    };
    struct Kind {
        const char *name;
        std::string answer, first_line;
        std::vector<std::string> args;
        std::string (*team)(size_t);   // the team's token of that length
        bool answer_is_long;           // the long token is the answer's, the team's is "b"
        bool read_whole;               // a float answer, read to its end before the team's is judged
    };
    const Kind kinds[] = {
        {"a word that differs", "yes", "WA at token 1: the tokens differ (letters compared up to case)", {},
         [](size_t n) { return std::string(n, 'x'); }, false, false},
        {"not a number", "1.5", "WA at token 1: the answer's token is a float and the team's is not",
         {"float_tolerance", "1e-6"}, [](size_t n) { return "1" + std::string(n - 1, ':'); }, false, false},
        {"a long answer word", "", "WA at token 1: the tokens differ (letters compared up to case)", {},
         [](size_t n) { return std::string(n, 'a'); }, true, false},
        {"a long float answer", "", "WA at token 1: the answer's token is a float and the team's is not",
         {"float_tolerance", "1e-6"}, [](size_t n) { return "1" + std::string(n - 1, '0'); }, true, true},
    };
    for (const Kind &k : kinds)
        for (size_t length : {47, 48, 49, 50, 63, 64, 65, 100}) {
            std::string token = k.team(length);
            std::string answer = k.answer_is_long ? token : k.answer, team = k.answer_is_long ? "b" : token;
            std::string name = std::string(k.name) + ", " + std::to_string(length) + " bytes";
            auto expected = [&](long long answer_column, long long team_column) {
                return k.first_line + "\n  answer    " + quote(answer, k.read_whole) + "  at line 1, column " +
                       std::to_string(answer_column) + "\n  team      " + quote(team) + "  at line 1, column " +
                       std::to_string(team_column) + "\nWA\n";
            };
            CompareRun whole = run_compare_from_file(answer + "\n", team + "\n", k.args);
            EXPECT_EQ(whole.message, expected(1, 1)) << name << ", from a file";
            for (size_t piece : {1, 5, 31}) {
                CheckerRun run;
                run.input_piece = piece;
                CompareRun pieces = run_compare(answer + "\n", team + "\n", k.args, run);
                EXPECT_EQ(pieces.message, expected(1, 1)) << name << ", in pieces of " << piece;
            }
            // Both tokens across a block's end, at their middles.
            std::string answer_lead(65536 - answer.size() / 2, ' '), team_lead(65536 - team.size() / 2, ' ');
            CompareRun across = run_compare_from_file(answer_lead + answer + "\n", team_lead + team + "\n", k.args);
            EXPECT_EQ(across.message,
                      expected((long long)answer_lead.size() + 1, (long long)team_lead.size() + 1))
                << name << ", across a block";
        }
    // The first token one file lacks: quoted by the same rule.
    for (size_t length : {48, 50, 64, 65}) {
        std::string token(length, 'e');
        CompareRun extra = run_compare("1\n", "1 " + token + "\n", {});
        EXPECT_EQ(extra.message, "WA: the answer has 1 token and the team output more\n  extra     " + quote(token) +
                                     "  at line 1, column 3\nWA\n");
        CompareRun missing = run_compare("1 2 " + token + "\n", "1 2\n", {});
        EXPECT_EQ(missing.message, "WA: the team output ends after 2 tokens and the answer has more\n  missing   " +
                                       quote(token) + "  at line 1, column 5\nWA\n");
    }
}

// Where the report places tokens after every kind of white space, on both
// files and on every path a token takes (short, long, a float), across a
// block boundary too.
TEST(CompareReport, PositionsAfterEveryWhiteSpace)
{
    REQUIRE_COMPARE();
    const std::string long_x(70, 'x'), long_y(70, 'y');
    struct Pair {
        std::string answer, team;  // the rejected tokens
        std::vector<std::string> args;
        std::string first_line;
    };
    const Pair pairs[] = {
        {"x", "y", {}, "WA at token 3: the tokens differ (letters compared up to case)"},
        {long_x, long_y, {}, "WA at token 3: the tokens differ (letters compared up to case)"},
        {"1.5", "2.5", {"float_tolerance", "0.1"}, "WA at token 3: the team's value is out of tolerance"},
    };
    struct Layout {
        std::string answer_before, answer_between, team_before, team_between;
    };
    const Layout layouts[] = {
        {"", " ", "", " "},
        {"\r\n", "\r\n", "\r", "\r"},
        {"\v\f", "\t\t", "\n\v\n", "\f\r\n\t"},
        {"  \n\t", "\n\r\n", "\t", "\n"},
        {std::string(65530, ' '), "\r\n", std::string(35000, '\n') + std::string(30534, '\t'), "\r\n\r\n"},
    };
    for (const Pair &p : pairs)
        for (const Layout &l : layouts) {
            std::string answer = l.answer_before + "a" + l.answer_between + "b ";
            std::string team = l.team_before + "A" + l.team_between + "B ";
            size_t answer_at = answer.size(), team_at = team.size();
            answer += p.answer + "\n";
            team += p.team + "\n";
            CompareRun run = run_compare_from_file(answer, team, p.args);
            std::string expected = p.first_line + "\n" + "  answer    " + quoted_token(p.answer, false) + "  at " +
                                   position_of(answer, answer_at) + "\n" + "  team      " + quoted_token(p.team, false) +
                                   "  at " + position_of(team, team_at) + "\n";
            EXPECT_EQ(outcome_of(run), rejected) << describe(run);
            EXPECT_EQ(run.message.substr(0, expected.size()), expected);
        }
}

// With space_change_sensitive, a difference in the white space at the very
// start or end of a file, or deep in a long run (at the end of the first
// block and the start of the second), named where it stands in each file.
TEST(CompareReport, WhiteSpaceDifferencesWhereTheyStand)
{
    REQUIRE_COMPARE();
    const std::string run_of(70000, ' ');
    auto changed = [&run_of](size_t at, char byte) {
        std::string text = "1" + run_of + "2\n";
        text[at] = byte;
        return text;
    };
    struct Case {
        std::string answer, team;
        size_t answer_at, team_at;  // the bytes that differ
        long long after;            // tokens before them
    };
    const Case cases[] = {
        {" 1\n", "1\n", 0, 0, 0},
        {"\t1\n", " 1\n", 0, 0, 0},
        {"1\n", "1\n\n", 2, 2, 1},
        {"1", "1 ", 1, 1, 1},
        {"1\r\n2\n", "1\n2\n", 1, 1, 1},
        {"1\r2\n", "1\r\r2\n", 2, 2, 1},
        {"1 \f\v2\n", "1 \f\t2\n", 3, 3, 1},
        {"1" + run_of + "2\n", changed(40001, '\t'), 40001, 40001, 1},
        {"1" + run_of + "2\n", changed(65535, '\n'), 65535, 65535, 1},
        {"1" + run_of + "2\n", changed(65536, '\r'), 65536, 65536, 1},
        {changed(65536, '\n'), "1" + run_of + "2\n", 65536, 65536, 1},
        // Tokens of other lengths before it: each file's own place.
        {"1.0 2\n", "1 2.00 \n", 5, 6, 2},
        {"1.0\n\n2\n", "1\n\n\n2\n", 5, 3, 1},
    };
    auto side = [](const std::string &text, size_t at) {
        std::string shown;
        if (at >= text.size() || !strchr(" \f\n\r\t\v", text[at]))
            shown = "no white space";
        else if (text[at] == ' ')
            shown = "\" \"";
        else
            shown = "\"\\x0" + std::string(1, "0123456789abcdef"[(unsigned char)text[at]]) + "\"";
        return shown + "  at " + position_of(text, at) + "\n";
    };
    for (const Case &c : cases) {
        CompareRun run = run_compare_from_file(c.answer, c.team, {"space_change_sensitive", "float_tolerance", "0"});
        std::string expected = "WA: the white space after token " + std::to_string(c.after) +
                               " differs from the answer's\n" + "  answer    " + side(c.answer, c.answer_at) +
                               "  team      " + side(c.team, c.team_at) + "WA\n";
        EXPECT_EQ(outcome_of(run), rejected) << describe(run).substr(0, 300);
        EXPECT_EQ(run.message, expected);
    }
}

// The picture: well-formed, a mark per float token compared (at most one
// per bucket of tokens), the last one rejected.
TEST(CompareReport, DrawsTheErrorProfile)
{
    REQUIRE_COMPARE();
    for (size_t count : {10, 5000}) {
        std::string answer, team;
        for (size_t i = 0; i < count; i++) {
            answer += std::to_string(i) + ".5\n";
            team += std::to_string(i) + (i + 1 == count ? ".6\n" : ".5000001\n");
        }
        CompareRun run = run_compare(answer, team, {"float_absolute_tolerance", "1e-6"});
        ASSERT_EQ(outcome_of(run), rejected) << describe(run);
        ASSERT_TRUE(run.has_image) << "no judgeimage.svg";
        size_t marks = 0, rejected_marks = 0;
        for (size_t at = 0; (at = run.image.find("<circle class=\"", at)) != std::string::npos; at++) {
            bool is_rejected = run.image.compare(at + 15, 8, "rejected") == 0;
            bool is_key = run.image.compare(at + 15 + (is_rejected ? 8 : 8), 4, " key") == 0;
            if (is_key)
                continue;
            marks++;
            rejected_marks += is_rejected;
        }
        EXPECT_EQ(marks, count <= 1000 ? count : marks) << count << " tokens";
        EXPECT_LE(marks, 1000u) << count << " tokens";
        EXPECT_GT(marks, count <= 1000 ? count - 1 : 400u) << count << " tokens";
        EXPECT_EQ(rejected_marks, 1u);
        EXPECT_NE(run.image.find("WA: token " + std::to_string(count) + " is out of tolerance"), std::string::npos);
        if (system("command -v xmllint >/dev/null 2>&1") == 0) {
            std::string path = scratch_files().feedback + "/judgeimage.svg";
            EXPECT_EQ(system(("xmllint --noout '" + path + "'").c_str()), 0) << "not well-formed XML";
        }
    }
}

// Over many float tokens each mark stands for a stretch of them: the
// rejected token where there is one, else the one with the largest error
// as a share of its bound. Each error here is k * 1e-11 against a bound of
// 1e-6, k distinct, so the share of each token is known exactly; the last
// token is out of tolerance. Every stretch, the last one too, must have
// the mark of its largest share.
TEST(CompareReport, EachMarkStandsForItsStretch)
{
    REQUIRE_COMPARE();
    for (long long count : {1000LL, 1001LL, 2001LL, 4097LL}) {
        std::string answer, team;
        std::vector<long long> share(count + 1);  // in units of 1e-5
        for (long long token = 1; token <= count; token++) {
            share[token] = token == count ? 200000 : token * 7919 % 10007;
            answer += std::to_string(token) + ".5\n";
            mpq_t value, error;
            mpq_inits(value, error, nullptr);
            exact_value(std::to_string(token) + ".5", value);
            exact_value(std::to_string(share[token]) + "e-11", error);
            mpq_add(value, value, error);
            team += exact_decimal(value) + "\n";
            mpq_clears(value, error, nullptr);
        }
        CompareRun run = run_compare(answer, team, {"float_absolute_tolerance", "1e-6"});
        ASSERT_EQ(outcome_of(run), rejected) << count << " tokens: " << describe(run).substr(0, 300);
        long long width = 1;
        while ((count + width - 1) / width > 1000)
            width *= 2;
        std::vector<std::string> expected, marks;
        for (long long first = 1; first <= count; first += width) {
            long long best = first;
            for (long long token = first; token < first + width && token <= count; token++)
                if (share[token] > share[best])
                    best = token;
            expected.push_back(std::to_string(best) + (best == count ? " out of tolerance" : " accepted"));
        }
        for (size_t at = 0; (at = run.image.find("<title>token ", at)) != std::string::npos; at++) {
            size_t number = at + 13, end = run.image.find(':', number);
            size_t verdict = run.image.find(", ", run.image.find("error/bound", end)) + 2;
            marks.push_back(run.image.substr(number, end - number) + " " +
                            run.image.substr(verdict, run.image.find("</title>", verdict) - verdict));
        }
        EXPECT_EQ(marks, expected) << count << " tokens, a mark for each " << width;
        std::string subtitle = std::to_string(count) + " float tokens compared" +
                               (width > 1 ? ", a mark for each " + std::to_string(width) : "");
        EXPECT_NE(run.image.find(">" + subtitle + "<"), std::string::npos) << subtitle;
    }
}

// Values hundreds of thousands of orders apart: the error is the larger to
// well within a double's precision, so each share is the larger over the
// bound, as if the smaller were zero.
TEST(CompareReport, SharesOfValuesFarApart)
{
    REQUIRE_COMPARE();
    CompareRun run = run_compare("1e-7 1e-262390 5e-300000 1e-7 -1e-262390 x\n",
                                 "1e-262390 5e-7 5e-300000 1.5e-7 7e-7 y\n", {"float_tolerance", "1e-6"});
    ASSERT_EQ(outcome_of(run), rejected) << describe(run);
    const char *expected[] = {"token 1: error/bound 0.1, accepted", "token 2: error/bound 0.5, accepted",
                              "token 3: error/bound 0, accepted", "token 4: error/bound 0.05, accepted",
                              "token 5: error/bound 0.7, accepted"};
    for (const char *title : expected)
        EXPECT_NE(run.image.find(std::string("<title>") + title + "</title>"), std::string::npos) << title;
}

// Shares where the exact engine decides: numerals too long for 128 bits far
// apart, and exponents past a double's integers (10^16) and past a long
// long (10^19). Each share is that of the same values at exponent 0 (a
// relative rule does not change with scale), in exact rationals.
TEST(CompareReport, SharesAtEveryMagnitude)
{
    REQUIRE_COMPARE();
    struct Case {
        std::string answer, team, exponent, tolerance;  // float_relative_tolerance, or with "abs:" absolute
        std::string share;  // "" for the oracle's, at exponent 0
    };
    const std::string long_one = "1.00000000000000000000000000001";
    const Case cases[] = {
        {"1e-7", long_one + "e-262390", "", "1e-6", ""},
        {long_one + "e-262390", "-5e-7", "", "abs:1e-6", ""},
        {"7" + std::string(30, '0') + "1e-300000", "3e-7", "", "abs:1e-6", ""},
        {"3", "3.0000025", "e12345678901234567", "1e-6", ""},
        {"-7.5", "-7.50000000000000000000000000000000000000000000000001", "e-12345678901234567", "1e-6", ""},
        {"1", "1.000001000000000000000000000000000002", "e12345678901234567", "1e-6", ""},
        {"1", "0.9999995", "e-5000000000000000000", "1e-6", ""},
        {"1", "1.0000010000000000000000000000000000000000001", "e5000000000000000000", "1e-6", ""},
        // The same value written two ways: an error of exactly zero.
        {"1e5000000000000000000", "10e4999999999999999999", "", "abs:1e-6", "0"},
        {"1e5000000000000000000", "10e4999999999999999999", "", "1e-6", "0"},
        {"1e-5000000000000000000", "0.1000e-4999999999999999999", "", "abs:1e-6", "0"},
    };
    for (const Case &c : cases) {
        bool absolute = c.tolerance.rfind("abs:", 0) == 0;
        std::string tolerance = absolute ? c.tolerance.substr(4) : c.tolerance;
        std::string expected = c.share;
        bool within = oracle_within(c.team, c.answer, absolute ? tolerance : "", absolute ? "" : tolerance);
        if (expected.empty()) {
            mpq_t s, a, bound, share;
            mpq_inits(s, a, bound, share, nullptr);
            exact_value(c.team, s);
            exact_value(c.answer, a);
            exact_value(tolerance, bound);
            if (!absolute) {
                mpq_abs(a, a);
                mpq_mul(bound, bound, a);
                exact_value(c.answer, a);
            }
            mpq_sub(share, s, a);
            mpq_abs(share, share);
            mpq_div(share, share, bound);
            char text[64];
            snprintf(text, sizeof text, "%.6g", mpq_get_d(share));
            expected = text;
            mpq_clears(s, a, bound, share, nullptr);
        }
        std::string mark = "token 1: error/bound " + expected + ", " + (within ? "accepted" : "out of tolerance");
        CompareRun run = run_compare(c.answer + c.exponent + " x\n", c.team + c.exponent + " y\n",
                                     {absolute ? "float_absolute_tolerance" : "float_relative_tolerance", tolerance});
        ASSERT_EQ(outcome_of(run), rejected) << describe(run);
        EXPECT_NE(run.image.find("<title>" + mark + "</title>"), std::string::npos)
            << c.answer << c.exponent << " against " << c.team << c.exponent << ": want \"" << mark << "\" in\n"
            << run.image.substr(run.image.find("<circle class=\"", run.image.find("</g>")));
    }
}

// A picture goes with every rejection that came after float tokens were
// compared, whatever rejected: a string, a missing or an extra token.
TEST(CompareReport, PictureAfterFloatsWhateverRejects)
{
    REQUIRE_COMPARE();
    struct Case {
        std::string answer, team, title;
    };
    const Case cases[] = {
        {"1.5 yes\n", "1.5 no\n", "WA at token 2"},
        {"1.5 2.5\n", "1.5\n", "WA at token 2"},
        {"1.5\n", "1.5 2.5\n", "WA at token 2"},
        {"x 1.5 2.5\n", "x 1.5 y\n", "WA at token 3"},
    };
    for (const Case &c : cases) {
        CompareRun run = run_compare(c.answer, c.team, {"float_tolerance", "1e-6"});
        EXPECT_EQ(outcome_of(run), rejected) << describe(run);
        ASSERT_TRUE(run.has_image) << c.answer << " against " << c.team;
        EXPECT_NE(run.image.find("<title>Error profile. " + c.title + "</title>"), std::string::npos) << run.image;
        EXPECT_NE(run.image.find("<title>token "), std::string::npos) << "no mark: " << run.image;
    }
}

// Values too far out for a long long exponent are reported by their side,
// and those with an exponent of more than 600 digits as such.
TEST(CompareReport, MagnitudesPastEveryFormat)
{
    REQUIRE_COMPARE();
    struct Case {
        std::string answer, team;
        std::vector<std::string> args;
        std::string details;
    };
    const std::string huge = "(a number of more than 10^18 digits)", tiny = "(a number below 10^-(10^18))";
    const Case cases[] = {
        {"1e99999999999999999999", "2e99999999999999999999", {"float_absolute_tolerance", "0"},
         "  error     |team - answer| = " + huge + "\n  absolute  bound 0 (float_absolute_tolerance 0): exceeded by " +
             huge + "\n"},
        {"1e-99999999999999999999", "0", {"float_relative_tolerance", "0.5"},
         "  error     |team - answer| = " + tiny + "\n  relative  bound |answer| x 0.5 = " + tiny +
             " (float_relative_tolerance 0.5): exceeded by " + tiny + "\n"},
        {"1e" + std::string(601, '1'), "0", {"float_absolute_tolerance", "1"},
         "  error     |team - answer| = (a number whose exponent has more than 600 digits)\n"
         "  absolute  bound 1 (float_absolute_tolerance 1): exceeded by (a number whose exponent has more than 600 "
         "digits)\n"},
    };
    for (const Case &c : cases) {
        CompareRun run = run_compare(c.answer + "\n", c.team + "\n", c.args);
        std::string expected = "WA at token 1: the team's value is out of tolerance\n  answer    " +
                               quoted_token(c.answer, true) + "  at line 1, column 1\n  team      " +
                               quoted_token(c.team, true) + "  at line 1, column 1\n" + c.details + "WA\n";
        EXPECT_EQ(outcome_of(run), rejected) << describe(run);
        EXPECT_EQ(run.message, expected);
    }
}

// Tokens of every length from 1 to 40 bytes and white-space runs of every
// length from 1 to 37, laid out differently in the two files so that each
// starts and ends at every offset within a 16-byte vector and an 8-byte
// word, and, over 150 KB, across read blocks: the files must cut into the
// same tokens (accepted), and a last token that differs must be named
// where it stands, which takes every line and column counted right before
// it.
TEST(CompareScan, TokensAndRunsAtEveryOffset)
{
    REQUIRE_COMPARE();
    const std::string spaces = " \t\n\r\v\f";
    auto run_of = [&spaces](size_t length, size_t seed) {
        std::string run;
        for (size_t i = 0; i < length; i++)
            run += spaces[(seed + i * 5) % spaces.size()];
        return run;
    };
    std::vector<std::string> tokens;
    for (size_t length = 1; length <= 40; length++) {
        std::string digits;
        for (size_t i = 0; i < length; i++)
            digits += (char)('1' + (i * 7 + length) % 9);
        tokens.push_back(digits);                                                // an integer
        if (length >= 2)
            tokens.push_back(digits.substr(0, length / 2) + "." + digits.substr(length / 2 + 1));  // a decimal
        std::string word;
        for (size_t i = 0; i < length; i++)
            word += (char)("aZ\x80\xff" "0-9\x7f\x01"[(i + length) % 9]);
        tokens.push_back(word);  // a string, bytes past ASCII and controls among letters
    }
    std::string answer, team;
    size_t count = 0;
    while (answer.size() < 150000 || team.size() < 150000) {
        for (const std::string &t : tokens) {
            answer += run_of(1 + count % 37, count) + t;
            team += run_of(1 + (count * 11 + 5) % 37, count + 3) + t;
            count++;
        }
    }
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, std::vector<std::string>{"float_tolerance", "0"}}) {
        CompareRun same = run_compare_from_file(answer + "\n", team + "\n", args);
        EXPECT_EQ(outcome_of(same), accepted) << describe(same).substr(0, 600);
        std::string a = answer + run_of(33, 1), t = team + run_of(19, 2);
        size_t a_at = a.size(), t_at = t.size();
        CompareRun last = run_compare_from_file(a + "1.5\n", t + "2.5\n", args);
        EXPECT_EQ(outcome_of(last), rejected) << describe(last).substr(0, 600);
        std::string places = "  answer    \"1.5\"  at " + position_of(a + "1.5", a_at) + "\n  team      \"2.5\"  at " +
                             position_of(t + "2.5", t_at) + "\n";
        EXPECT_NE(last.message.find(places), std::string::npos) << last.message << "expected\n" << places;
    }
}

// Bytes that are not white space next to digits and inside runs: bytes
// 0x80 to 0xFF (a no-break space, a next-line byte), NUL, and the control
// bytes just outside 0x09-0x0D, each at several offsets in a vector.
TEST(CompareScan, BytesThatAreNotWhiteSpace)
{
    REQUIRE_COMPARE();
    const std::string near_space[] = {std::string(1, '\0'), "\x08", "\x0e", "\x1f", "\x21", "\x7f",
                                      "\x80", "\x85", "\x89", "\x8d", "\xa0", "\xff"};
    std::vector<VerdictCase> cases;
    for (const std::string &b : near_space)
        for (size_t offset : {0, 7, 15, 16, 17}) {
            std::string before(offset, '1');
            cases.push_back({before + b + "2", before + b + "2", {"float_tolerance", "1"}, accepted});
            cases.push_back({before + b + "2", before + " 2", {}, rejected});
            cases.push_back({before + "3" + b, before + "3", {"float_tolerance", "1"}, rejected});
        }
    // More bytes after them, so that the vectors there are whole.
    std::string tail;
    for (int i = 0; i < 20; i++)
        tail += " x";
    for (const VerdictCase &c : cases) {
        std::string name = "answer \"" + c.answer + "\" (" + std::to_string(c.answer.size()) + " bytes)";
        EXPECT_EQ(oracle_outcome(c.answer + tail, c.team + tail, c.args), c.outcome) << "the table's own case, " << name;
        CompareRun run = run_compare(c.answer + tail + "\n", c.team + tail + "\n", c.args);
        EXPECT_EQ(outcome_of(run), c.outcome) << name << ": " << describe(run).substr(0, 400);
    }
}

// Tokens one byte either side of the longest that the block-wise paths take
// (64), numerals and strings, the same or one last byte apart; and files
// whose last token ends at the last byte of a read block.
TEST(CompareScan, BlockWiseLimitAndBlockEnds)
{
    REQUIRE_COMPARE();
    const std::vector<std::string> exact = {"float_tolerance", "0"};
    std::vector<VerdictCase> cases;
    for (size_t length : {63, 64, 65}) {
        std::string numeral = "0." + std::string(length - 3, '5') + "1";
        std::string word = std::string(length - 1, 'q') + "r";
        std::string other_numeral = numeral.substr(0, length - 1) + "2", other_word = word.substr(0, length - 1) + "s";
        cases.push_back({numeral, numeral, exact, accepted});
        cases.push_back({numeral, other_numeral, exact, rejected});
        cases.push_back({word, word, {}, accepted});
        cases.push_back({word, other_word, {}, rejected});
    }
    for (const VerdictCase &c : cases) {
        EXPECT_EQ(oracle_outcome(c.answer, c.team, c.args), c.outcome) << "the table's own case " << c.answer;
        CompareRun run = run_compare_from_file(c.answer + "\n", c.team + "\n", c.args);
        EXPECT_EQ(outcome_of(run), c.outcome) << c.answer.size() << " bytes: " << describe(run).substr(0, 400);
    }
    const size_t block = 65536;
    for (const char *last : {"7.25", "word"})
        for (size_t size : {block, block - 1, block + 1}) {
            std::string body = std::string(size - strlen(last), '\n') + last;  // ends at byte `size`
            std::string other = body;
            other.back() = other.back() == '5' ? '6' : 'e';
            CompareRun same = run_compare_from_file(body, body, exact);
            EXPECT_EQ(outcome_of(same), accepted) << last << " ending at byte " << size << ": " << describe(same);
            CompareRun differs = run_compare_from_file(body, other, exact);
            EXPECT_EQ(outcome_of(differs), rejected) << last << " ending at byte " << size << ": " << describe(differs);
            CompareRun longer = run_compare_from_file(body, body + "1", exact);
            EXPECT_EQ(outcome_of(longer), rejected) << "a token one byte longer past byte " << size;
        }
}

// Random token pairs for the block scan's streams: float tokens in many
// forms with team values a few units off, at a bound exactly or just past
// it, strings up to case, bytes that are not ASCII or are NUL; each pair
// with what the oracle says of it.
struct ScanPair {
    std::string answer, team;
    bool within;
};

ScanPair random_scan_pair(std::mt19937_64 &random, const std::string &absolute, const std::string &relative)
{
    char text[96];
    int kind = (int)(random() % 10);
    if (kind == 0) {  // a word, the team's in other capitals, or bytes past ASCII and NUL
        std::string word;
        for (size_t i = 0, length = 1 + random() % 14; i < length; i++)
            word += "aBz\x80\xff\x01Qm"[random() % 8];
        if (random() % 5 == 0)
            word += std::string(1, '\0') + "x";
        std::string team = word;
        for (char &c : team)
            if (c >= 'a' && c <= 'z' && random() % 3 == 0)
                c = (char)(c - 32);
        return {word, team, true};
    }
    double value = exp10(-4 + (double)(random() % 13000) / 1000.0) * (random() % 5 == 0 ? -1 : 1);
    const char *forms[] = {"%.*g", "%.*e", "%.*E", "%.*f", "%+.*g"};
    int form = (int)(random() % 5), precision = 1 + (int)(random() % 16);
    if (form == 3)
        precision = (int)(random() % 12);
    snprintf(text, sizeof text, forms[form], precision, value);
    std::string answer = text;
    if (random() % 8 == 0 && answer[0] != '-' && answer[0] != '+')
        answer = "00" + answer;  // leading zeros
    std::string team = answer;
    mpq_t a, t, bound, rel_bound;
    mpq_inits(a, t, bound, rel_bound, nullptr);
    exact_value(answer, a);
    switch (random() % 5) {
    case 0: {  // a digit of the significand changed
        size_t end = team.find_first_of("eE");
        if (end == std::string::npos)
            end = team.size();
        size_t at = random() % end;
        if (team[at] >= '0' && team[at] <= '9')
            team[at] = (char)('0' + random() % 10);
        // And now and then an exponent's digit: the same shape, not the
        // same magnitude.
        if (end + 1 < team.size() && random() % 3 == 0 && team.back() >= '0' && team.back() <= '9')
            team.back() = (char)('0' + (team.back() - '0' + 1) % 10);
        break;
    }
    case 1:  // the value a little off, written the same way
        snprintf(text, sizeof text, forms[form], precision, value * (1 + ((double)(random() % 2001) - 1000) * 1e-10));
        team = text;
        break;
    case 2:  // written with other digits
        snprintf(text, sizeof text, "%.*g", 1 + (int)(random() % 17), value);
        team = text;
        break;
    default: {  // at a bound exactly, or a unit of the last place past it
        if (!absolute.empty())
            exact_value(absolute, bound);
        if (!relative.empty()) {
            exact_value(relative, rel_bound);
            mpq_t magnitude;
            mpq_init(magnitude);
            mpq_abs(magnitude, a);
            mpq_mul(rel_bound, rel_bound, magnitude);
            mpq_clear(magnitude);
            if (absolute.empty() || mpq_cmp(rel_bound, bound) > 0)
                mpq_set(bound, rel_bound);
        }
        if (random() % 2)
            mpq_neg(bound, bound);
        mpq_add(t, a, bound);
        team = exact_decimal(t);
        if (random() % 2) {
            // One unit further out in the place after the last digit.
            size_t point = team.find('.');
            size_t places = point == std::string::npos ? 0 : team.size() - point - 1;
            std::string unit = "1e-" + std::to_string(places + 1);
            mpq_t step;
            mpq_init(step);
            exact_value(unit, step);
            if (mpq_sgn(bound) < 0)
                mpq_neg(step, step);
            mpq_add(t, t, step);
            team = exact_decimal(t);
            mpq_clear(step);
        }
        break;
    }
    }
    mpq_clears(a, t, bound, rel_bound, nullptr);
    return {answer, team, oracle_within(team, answer, absolute, relative)};
}

// The block scan against the general path, which reads a byte at a time:
// streams of random pairs whose deciding pair starts at every offset of a
// 64-byte block of the scan and at every byte around the end of the first
// read block, after white-space runs of many kinds (CR LF, runs longer than
// a block of the scan). Each verdict is the oracle's; run_compare makes
// each run from a regular file (the scan) and from a pipe (the general
// path) and holds their reports and pictures to the same bytes.
TEST(CompareScan, BlockScanAgreesAtEveryOffset)
{
    REQUIRE_COMPARE();
    struct Setting {
        std::string absolute, relative;
    };
    const Setting settings[] = {{"1e-6", "1e-6"}, {"0.5e-3", ""}, {"", "1e-9"}};
    const char *const separators[] = {" ", "\n", "\r\n", "\t", " \f\v ", "\n\n"};
    std::mt19937_64 random(20240611);
    std::vector<size_t> targets;
    for (size_t o = 0; o < 64; o++)
        targets.push_back(200 + o);
    for (size_t o = 65536 - 70; o < 65536 + 70; o++)
        targets.push_back(o);
    size_t runs = 0;
    for (size_t target : targets) {
        const Setting &setting = settings[runs++ % 3];
        std::vector<std::string> args = tolerance_args(setting.absolute, setting.relative);
        std::string answer, team;
        auto separate = [&](std::string *to) {
            if (random() % 40 == 0)
                *to += std::string(65 + random() % 80, ' ');
            else
                *to += separators[random() % 6];
        };
        // Pairs that are accepted, up to the target.
        for (;;) {
            ScanPair p = random_scan_pair(random, setting.absolute, setting.relative);
            if (!p.within)
                continue;
            std::string a = p.answer, t = p.team;
            separate(&a);
            separate(&t);
            if (answer.size() + a.size() + 1 > target)
                break;
            answer += a;
            team += t;
        }
        answer += std::string(target - answer.size(), random() % 2 ? ' ' : '\n');
        team += std::string(1 + target % 7, ' ');
        // The deciding pair: out of tolerance, within at a bound, or words
        // that differ; then more pairs.
        ScanPair last = random_scan_pair(random, setting.absolute, setting.relative);
        if (random() % 4 == 0)
            last = {"word", "ward", false};
        answer += last.answer;
        team += last.team;
        for (int i = 0; i < 20; i++) {
            ScanPair p = random_scan_pair(random, setting.absolute, setting.relative);
            separate(&answer);
            separate(&team);
            answer += p.answer;
            team += p.within ? p.team : p.answer;
        }
        answer += "\n";
        team += "\r\n";
        Outcome expected = oracle_judge_files(answer, team, args) == oracle_accepted ? accepted : rejected;
        CompareRun run = run_compare_from_file(answer, team, args);
        ASSERT_EQ(outcome_of(run), expected)
            << "the deciding pair \"" << last.answer << "\" against \"" << last.team << "\" at byte " << target
            << " under " << args[0] << " " << args[1] << ": " << describe(run).substr(0, 600);
    }
}
