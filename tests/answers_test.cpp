// SPJ-answers end to end: answer files printed in each common way, under
// absolute and relative tolerances, with each token's uncertainty (half a
// unit in the last place the printing keeps, known here from how the test
// printed it) weighed against its bound by an exact rational oracle; the
// three package layouts with flags at several levels; the lesser findings;
// and every error: exit status 2, the reason on standard error, nothing on
// standard output.
#include "checker_process.h"
#include "compare_oracle.h"
#include "companions.h"
#include "reference_values.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

#define REQUIRE_ANSWERS()                                                                                     \
    if (companion_path("SPJ-answers").empty()) {                                                              \
        GTEST_SKIP() << "no SPJ-answers beside this checker (it is built where libyaml is found)";           \
    }

struct AnswersRun {
    int status;
    std::string out, err;
};

AnswersRun run_answers(const std::vector<std::string> &args)
{
    CheckerRun run;
    run.args = args;
    CheckerResult r = run_program(companion_path("SPJ-answers"), run);
    EXPECT_TRUE(r.exited) << "SPJ-answers did not exit: " << r.err;
    return {r.exit_status, r.out, r.err};
}

std::string scratch(const std::string &name)
{
    return scratch_files().feedback + "/" + name;
}

// Writes files under a folder, making the folders on the way.
void write_tree(const std::string &root, const std::map<std::string, std::string> &files)
{
    for (const auto &[path, bytes] : files) {
        std::string full = root + "/" + path;
        for (size_t slash = full.find('/', 1); slash != std::string::npos; slash = full.find('/', slash + 1))
            mkdir(full.substr(0, slash).c_str(), 0755);
        write_file(full, bytes);
    }
}

// A token the report may name, and what the oracle knows of it: its
// uncertainty 5 * 10^k from how the test printed it (none for a token
// printed exactly), and the flags its file is judged with.
struct Token {
    std::string file;
    int number;  // from 1
    std::string text;
    bool printed_rounded;
    long long k;
};

struct Tolerances {
    bool absolute_set = false, relative_set = false;
    std::string absolute, relative;
};

Tolerances tolerances_of(const std::vector<std::string> &flags)
{
    Tolerances t;
    for (size_t i = 0; i + 1 < flags.size(); i++) {
        if (flags[i] == "float_absolute_tolerance" || flags[i] == "float_tolerance") {
            t.absolute_set = true;
            t.absolute = flags[i + 1];
        }
        if (flags[i] == "float_relative_tolerance" || flags[i] == "float_tolerance") {
            t.relative_set = true;
            t.relative = flags[i + 1];
        }
    }
    return t;
}

// The validator's bound for an answer token: the larger of those set.
void oracle_bound(const std::string &token, const Tolerances &t, mpq_t bound)
{
    mpq_t value, relative;
    mpq_inits(value, relative, nullptr);
    mpq_set_ui(bound, 0, 1);
    if (t.absolute_set)
        exact_value(t.absolute, bound);
    if (t.relative_set) {
        exact_value(token, value);
        mpq_abs(value, value);
        exact_value(t.relative, relative);
        mpq_mul(relative, relative, value);
        if (mpq_cmp(relative, bound) > 0)
            mpq_set(bound, relative);
    }
    mpq_clears(value, relative, nullptr);
}

void power_five(long long k, mpq_t value)
{
    exact_value("5e" + std::to_string(k), value);
}

// q to three significant digits, rounded half up.
void three_digits(const mpq_t q, mpq_t rounded)
{
    mpq_t scaled, ten;
    mpq_inits(scaled, ten, nullptr);
    mpq_set_ui(ten, 10, 1);
    mpq_set(scaled, q);
    long long shift = 0;  // rounded = round(q * 10^shift) / 10^shift
    mpq_t low, high;
    mpq_inits(low, high, nullptr);
    mpq_set_ui(low, 100, 1);
    mpq_set_ui(high, 1000, 1);
    while (mpq_cmp(scaled, low) < 0) {
        mpq_mul(scaled, scaled, ten);
        shift++;
    }
    while (mpq_cmp(scaled, high) >= 0) {
        mpq_div(scaled, scaled, ten);
        shift--;
    }
    mpz_t whole;
    mpz_init(whole);
    mpq_set_ui(low, 1, 2);
    mpq_add(scaled, scaled, low);
    mpz_fdiv_q(whole, mpq_numref(scaled), mpq_denref(scaled));
    mpq_set_z(rounded, whole);
    exact_value("1e" + std::to_string(-shift), scaled);
    mpq_mul(rounded, rounded, scaled);
    mpz_clear(whole);
    mpq_clears(scaled, ten, low, high, nullptr);
}

bool same_value(const std::string &text, const mpq_t value)
{
    mpq_t read;
    mpq_init(read);
    exact_value(text, read);
    bool same = mpq_equal(read, value) != 0;
    mpq_clear(read);
    return same;
}

struct UncertaintyLine {
    bool exceeded;
    std::string token, within, bound, source, ratio;
};

// The report's lines on uncertainties, by "file#token".
std::map<std::string, UncertaintyLine> uncertainty_lines(const std::string &report)
{
    static const std::regex line(
        R"re(  (.+), token (\d+) at line \d+, column \d+: "((?:[^"\\]|\\.)*)" stands for any value within (\S+) of it, )re"
        R"re((above the bound|over a tenth of the bound) (\S+) \((.*)\), ratio (\S+))re");
    std::map<std::string, UncertaintyLine> lines;
    size_t at = 0;
    while (at < report.size()) {
        size_t end = report.find('\n', at);
        std::string text = report.substr(at, end - at);
        at = end == std::string::npos ? report.size() : end + 1;
        std::smatch m;
        if (text.rfind("  the worst: ", 0) != 0 && std::regex_match(text, m, line))
            lines[m[1].str() + "#" + m[2].str()] = {m[5] == "above the bound", m[3], m[4], m[6], m[7], m[8]};
    }
    return lines;
}

// Every token's uncertainty line is there exactly when the oracle puts it
// above a tenth of its bound, in the right group, with the oracle's
// uncertainty, bound and ratio; and no other such line.
void check_uncertainties(const AnswersRun &run, const std::vector<Token> &tokens,
                         const std::map<std::string, std::vector<std::string>> &flags_of_file, const std::string &name)
{
    std::map<std::string, UncertaintyLine> lines = uncertainty_lines(run.out);
    size_t expected_lines = 0;
    bool serious = false;
    mpq_t u, bound, ten_u, ratio, rounded;
    mpq_inits(u, bound, ten_u, ratio, rounded, nullptr);
    for (const Token &t : tokens) {
        std::string key = t.file + "#" + std::to_string(t.number), where = name + ", " + key + " " + t.text;
        Tolerances tolerances = tolerances_of(flags_of_file.at(t.file));
        bool any = tolerances.absolute_set || tolerances.relative_set;
        if (!t.printed_rounded || !any) {
            EXPECT_EQ(lines.count(key), 0u) << where << ": no uncertainty to report";
            continue;
        }
        power_five(t.k, u);
        oracle_bound(t.text, tolerances, bound);
        mpq_set_ui(ten_u, 10, 1);
        mpq_mul(ten_u, ten_u, u);
        bool exceeded = mpq_cmp(u, bound) > 0, large = mpq_cmp(ten_u, bound) > 0;
        if (!large) {
            EXPECT_EQ(lines.count(key), 0u) << where << ": within a tenth of its bound";
            continue;
        }
        expected_lines++;
        serious = serious || exceeded;
        auto found = lines.find(key);
        if (found == lines.end()) {
            ADD_FAILURE() << where << ": no line for it in\n" << run.out;
            continue;
        }
        const UncertaintyLine &l = found->second;
        EXPECT_EQ(l.exceeded, exceeded) << where;
        EXPECT_EQ(l.token, t.text) << where;
        EXPECT_TRUE(same_value(l.within, u)) << where << ": uncertainty " << l.within;
        EXPECT_TRUE(same_value(l.bound, bound)) << where << ": bound " << l.bound;
        if (mpq_sgn(bound) == 0) {
            EXPECT_EQ(l.ratio, "infinite") << where;
        } else {
            mpq_div(ratio, u, bound);
            three_digits(ratio, rounded);
            EXPECT_TRUE(same_value(l.ratio, rounded)) << where << ": ratio " << l.ratio;
        }
    }
    mpq_clears(u, bound, ten_u, ratio, rounded, nullptr);
    EXPECT_EQ(lines.size(), expected_lines) << name << ": other uncertainty lines in\n" << run.out;
    EXPECT_EQ(run.status, serious ? 1 : 0) << name << "\n" << run.out << run.err;
    EXPECT_EQ(run.err, "") << name;
}

// The line that starts "  START" in a report, without its indent.
std::string report_line(const std::string &report, const std::string &start)
{
    size_t at = report.find("\n  " + start);
    if (at == std::string::npos)
        return "";
    at += 3;
    return report.substr(at, report.find('\n', at) - at);
}

const long long exact = 1000;  // k of a token printed exactly

// The tokens of one answer file, each with k (or `exact`).
std::vector<Token> tokens_of(const std::string &file, const std::vector<std::pair<std::string, long long>> &list)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < list.size(); i++)
        tokens.push_back({file, (int)i + 1, list[i].first, list[i].second != exact, list[i].second});
    return tokens;
}

std::string joined(const std::vector<Token> &tokens)
{
    std::string text;
    for (const Token &t : tokens)
        text += t.text + "\n";
    return text;
}

} // namespace

// Files printed as jury solutions print them, each under flags that put a
// token's uncertainty exactly at its bound (no risk, but over a tenth of
// it), one unit in the last place coarser (a risk), or at a tenth of it
// (nothing): the verdict, the uncertainty, the bound and the ratio the
// oracle's, and the printing named.
TEST(AnswerPrinting, EachRiskAtItsEdge)
{
    REQUIRE_ANSWERS();
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, long long>> tokens;  // text, k of its uncertainty 5 * 10^k
        std::vector<std::string> flags;
        const char *printing;
    };
    const Case cases[] = {
        {"%.6f at an absolute bound of 5e-7", {{"0.500000", -7}, {"0.250000", -7}},
         {"float_absolute_tolerance", "5e-7"}, "fixed, 6 decimals (like %.6f)"},
        {"%.5f one place coarser", {{"0.50000", -6}, {"0.25000", -6}}, {"float_absolute_tolerance", "5e-7"},
         "fixed, 5 decimals (like %.5f)"},
        {"%.7f at a tenth of the bound", {{"0.5000000", -8}, {"12.2500000", -8}},
         {"float_absolute_tolerance", "5e-7"}, "fixed, 7 decimals (like %.7f)"},
        {"%.7f just over a tenth", {{"0.5000000", -8}}, {"float_absolute_tolerance", "4.99e-7"},
         "fixed, 7 decimals (like %.7f)"},
        // A bound of 34 digits, the product of two of 19 and 15: carries in
        // every place of it.
        {"%.6f under a relative tolerance of 19 digits", {{"987654321.987654", -7}, {"999999999.999999", -7}},
         {"float_relative_tolerance", "9.876543219876543219e-16"}, "fixed, 6 decimals (like %.6f)"},
        {"%.2f under a relative bound", {{"3.14", -3}, {"2.50", -3}}, {"float_relative_tolerance", "2e-3"},
         "fixed, 2 decimals (like %.2f)"},
        {"%.2f, one token at its relative bound", {{"2.50", -3}, {"0.25", -3}}, {"float_relative_tolerance", "2e-3"},
         "fixed, 2 decimals (like %.2f)"},
        {"6 significant digits, the stream's default", {{"31.4159", -5}, {"2.71828", -6}, {"25", -5}, {"1.5e-07", -13}},
         {"float_relative_tolerance", "2e-6"}, "6 significant digits (like %.6g or setprecision(6), a stream's default)"},
        {"6 significant digits under float_tolerance", {{"31.4159", -5}, {"0.707107", -7}, {"123457", -1}},
         {"float_tolerance", "1e-6"}, "6 significant digits"},
        {"7 significant digits", {{"31.41593", -6}, {"2.718282", -7}, {"0.1", -8}},
         {"float_relative_tolerance", "1e-6"}, "7 significant digits (like %.7g or setprecision(7))"},
        // 15 to 17 significant digits: binary64 values, each within half a
        // unit in its last binary place, below 5 units in its 16th digit.
        {"%.15g at an absolute bound", {{"3.14159265358979", -15}, {"0.333333333333333", -16}},
         {"float_absolute_tolerance", "5e-15"}, "15 significant digits at most (round-trip binary64, like %.15g"},
        {"%.15g one place past it", {{"3.14159265358979", -15}, {"0.333333333333333", -16}},
         {"float_absolute_tolerance", "4e-15"}, "15 significant digits at most"},
        {"round-trip", {{"0.30000000000000004", -16}, {"1.0000000000000002", -15}, {"0.1", -16}},
         {"float_absolute_tolerance", "5e-16"}, "17 significant digits at most (round-trip binary64, like %.17g, repr"},
        {"round-trip, short tokens among long", {{"20.0", -14}, {"69.9", -14}, {"0.53125", -16}, {"34.37500000000001", -14}},
         {"float_absolute_tolerance", "5e-15"}, "16 significant digits at most"},
        {"round-trip under 1e-6", {{"0.30000000000000004", -16}, {"0.1", -16}}, {"float_tolerance", "1e-6"},
         "17 significant digits at most (round-trip"},
        // Short decimals alone, too few to show a printer: exact.
        {"two short decimals", {{"0.75", exact}, {"8.75", exact}}, {"float_absolute_tolerance", "1e-6"},
         "decimals of many lengths, taken as exact (2 float tokens)"},
        {"three with two decimals: %.2f", {{"0.75", -3}, {"8.25", -3}, {"1.13", -3}},
         {"float_absolute_tolerance", "1e-3"}, "fixed, 2 decimals (like %.2f)"},
        // Fixed decimals where exactly two in three have them, the others
        // then exact; one token short of that, the most significant digits.
        {"two in three with three decimals: fixed",
         {{"0.500", -4}, {"0.125", -4}, {"0.375", -4}, {"0.625", -4}, {"0.5", exact}, {"0.25", exact}},
         {"float_absolute_tolerance", "1e-3"}, "fixed, 3 decimals (like %.3f), shown by 4 of 6 float tokens"},
        {"four in seven with three decimals: not fixed",
         {{"0.500", -4}, {"0.125", -4}, {"0.375", -4}, {"0.625", -4}, {"0.5", -4}, {"0.25", -4}, {"0.75", -4}},
         {"float_absolute_tolerance", "1e-3"}, "3 significant digits"},
        {"exact decimals of many lengths", {{"0.5", exact}, {"0.25", exact}, {"0.125", exact}, {"3", exact}},
         {"float_absolute_tolerance", "1e-9"}, "decimals of many lengths, taken as exact (3 float tokens)"},
        {"a relative bound of zero for an answer of zero", {{"0.000", -4}, {"1.500", -4}},
         {"float_relative_tolerance", "1e-6"}, "fixed, 3 decimals"},
        {"no tolerance: compared as strings", {{"0.50", -3}}, {"case_sensitive"}, "fixed, 2 decimals"},
    };
    const std::string path = scratch("printed.ans");
    for (const Case &c : cases) {
        std::vector<Token> tokens = tokens_of(path, c.tokens);
        write_file(path, joined(tokens));
        std::vector<std::string> args = {"--all", path, "--"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        AnswersRun run = run_answers(args);
        check_uncertainties(run, tokens, {{path, c.flags}}, c.name);
        EXPECT_NE(report_line(run.out, "printing: ").find(c.printing), std::string::npos)
            << c.name << ": not \"" << c.printing << "\" in\n" << run.out;
    }
}

// Each layout's answer files, each with the flags where its format keeps
// them (the nearest file that holds them), and a risk at its edge in each.
TEST(AnswerPackages, FlagsWhereEachFormatKeepsThem)
{
    REQUIRE_ANSWERS();
    struct File {
        std::string name;
        std::vector<std::string> flags;
        std::string source;
        std::vector<std::pair<std::string, long long>> tokens;
    };
    struct Package {
        const char *folder;
        std::vector<File> files;
    };
    const std::vector<std::string> legacy = {"float_tolerance", "5e-7"};
    const Package packages[] = {
        {"legacy",
         {{"data/sample/1.ans", legacy, "problem.yaml", {{"0.500000", -7}}},
          {"data/secret/1.ans", legacy, "problem.yaml", {{"0.250000", -7}}},
          {"data/secret/2.ans", legacy, "problem.yaml", {{"0.123457", -7}, {"2.500000", -7}}},
          {"data/secret/3.ans", legacy, "problem.yaml", {{"3.141593", -7}, {"31.415927", -7}}}}},
        {"2023-07",
         {{"data/sample/1.ans", {"float_absolute_tolerance", "5e-7"}, "data/testdata.yaml", {{"0.500000", -7}}},
          {"data/secret/1.ans", {"float_relative_tolerance", "2e-6"}, "data/secret/testdata.yaml",
           {{"2.5", -6}, {"1.23456", -6}}},
          // An integer among values printed with %g, which writes whole ones
          // without a point: rounded like them.
          {"data/secret/group/1.ans", {"float_relative_tolerance", "2e-6"}, "data/secret/testdata.yaml",
           {{"7", -6}}}}},
        {"2025-09",
         {{"data/sample/1.ans", {"float_tolerance", "1e-6"}, "data/test_group.yaml", {{"0.707107", -7}}},
          {"data/secret/a.ans", {"float_tolerance", "1e-9"}, "data/secret/test_group.yaml", {{"0.707107", -7}}},
          {"data/secret/words/1.ans", {"case_sensitive"}, "data/secret/words/test_group.yaml",
           {{"0.707107", -7}, {"Yes", exact}, {"inf", exact}}}}},
    };
    for (const Package &p : packages) {
        std::vector<Token> tokens;
        std::map<std::string, std::vector<std::string>> flags;
        for (const File &f : p.files) {
            std::vector<Token> of_file = tokens_of(f.name, f.tokens);
            tokens.insert(tokens.end(), of_file.begin(), of_file.end());
            flags[f.name] = f.flags;
            EXPECT_EQ(read_file(std::string(SPJ_ANSWER_PACKAGES) + "/" + p.folder + "/" + f.name), joined(of_file))
                << p.folder << ": the fixture's " << f.name;
        }
        AnswersRun run = run_answers({"--all", std::string(SPJ_ANSWER_PACKAGES) + "/" + p.folder});
        check_uncertainties(run, tokens, flags, p.folder);
        // One line for each folder: its files and their flags.
        std::map<std::string, std::pair<int, std::string>> folders;
        for (const File &f : p.files) {
            std::string words;
            for (const std::string &flag : f.flags)
                words += (words.empty() ? "" : " ") + flag;
            auto &folder = folders[f.name.substr(0, f.name.rfind('/'))];
            folder.first++;
            folder.second = "flags " + words + " (" + f.source + ")";
        }
        for (const auto &[folder, files] : folders) {
            std::string line = report_line(run.out, folder + " ("),
                        expected = folder + " (" + std::to_string(files.first) + " file" +
                                   (files.first == 1 ? "" : "s") + "): " + files.second;
            EXPECT_TRUE(line == expected || line.rfind(expected + ": its own printing: ", 0) == 0)
                << p.folder << ", " << folder << ":\n" << run.out;
        }
        EXPECT_EQ(run.out.rfind("SPJ-answers: " + std::to_string(p.files.size()) + " answer files, ", 0), 0u)
            << p.folder << ": every .ans file and nothing else\n" << run.out;
    }
}

// The printing is inferred from every answer file of a package together,
// as real packages are printed: short exact values of a round-trip printer
// alone in their files, %g with its zeros trimmed, a hand-written sample
// among %.8f answers (named, not a risk), and folders printed apart.
TEST(AnswerPackages, PrintingInferredFromEveryFile)
{
    REQUIRE_ANSWERS();
    const std::string flags = "output_validator_args: float_tolerance 1e-6\n";
    struct Case {
        const char *name;
        std::map<std::string, std::string> files;
        int status;
        std::vector<std::string> lines;  // in the report, each a whole line after its indent
    };
    std::map<std::string, std::string> round_trip, trimmed, sample, apart;
    const char *const shortest[] = {"20.0", "69.9", "0.53125", "34.375", "12.345678901234567", "0.30000000000000004",
                                    "1.0000000000000002", "3.141592653589793", "2.718281828459045", "0.1"};
    for (size_t i = 0; i < 10; i++)
        round_trip["data/secret/" + std::to_string(i) + ".ans"] = std::string(shortest[i]) + "\n";
    const char *const eight[] = {"3.1415927\n", "2.7182818 0.5\n", "1234.5679\n", "1.4142136 12.5\n", "0.33333333 1.5e-05\n"};
    for (size_t i = 0; i < 5; i++)
        trimmed["data/secret/" + std::to_string(i) + ".ans"] = eight[i];
    for (size_t i = 0; i < 5; i++)
        sample["data/secret/" + std::to_string(i) + ".ans"] = "1." + std::string(7, (char)('1' + i)) + "5\n";
    sample["data/sample/1.ans"] = "0.75\n";
    for (size_t i = 0; i < 4; i++) {
        apart["data/secret/coarse/" + std::to_string(i) + ".ans"] = std::to_string(i + 1) + ".125\n";
        apart["data/secret/fine/" + std::to_string(i) + ".ans"] = std::to_string(i + 1) + ".1250000000\n";
    }
    // Python 3's str() and repr(): the shortest digits that read back, and
    // ".0" on integral values, which say nothing of a fixed printing.
    std::map<std::string, std::string> python3 = {
        {"data/secret/1.ans", "4.0\n8.0\n"},        {"data/secret/2.ans", "40.0 0.0\n"},
        {"data/secret/3.ans", "5.656854249492381\n"}, {"data/secret/4.ans", "100.0\n50.0\n34.375\n"}};
    // Python 2's str(): 12 significant digits, zeros trimmed, ".0" kept.
    std::map<std::string, std::string> python2 = {
        {"data/secret/1.ans", "18611.0\n10.1964285714\n"}, {"data/secret/2.ans", "920.0 0.5 0.25\n"},
        {"data/secret/3.ans", "1.75 2.5\n"}};
    // Samples written by hand beside secret data that Python 3 printed.
    std::map<std::string, std::string> by_hand = python3;
    by_hand["data/sample/1.ans"] = "0.5 0.4 0.0 0.25\n";
    by_hand["data/sample/2.ans"] = "4.7\n9.0\n";
    by_hand["data/sample/3/1.ans"] = "1.0\n1.5\n";
    const Case cases[] = {
        {"Python 3, mostly integral values", python3, 0,
         {"no findings",
          "printing: 16 significant digits at most (round-trip binary64, like %.16g, repr, Java, JavaScript or "
          "to_chars), shown by 1 of 8 float tokens, e.g. \"5.656854249492381\" in data/secret/3.ans at line 1, "
          "column 1"}},
        {"Python 2, one token of 12 digits among short ones", python2, 0,
         {"no findings", "printing: 12 significant digits at most (like Python 2's str(), or %.12g), shown by 1 of 7 "
                         "float tokens, e.g. \"10.1964285714\" in data/secret/1.ans at line 2, column 1"}},
        {"hand-written samples beside Python 3", by_hand, 0,
         {"no findings", "data/sample (2 files): flags float_tolerance 1e-6 (data/testdata.yaml)",
          "data/sample/3 (1 file): flags float_tolerance 1e-6 (data/testdata.yaml)"}},
        {"round-trip, short exact values alone in their files", round_trip, 0,
         {"no findings",
          "printing: 17 significant digits at most (round-trip binary64, like %.17g, repr, Java, JavaScript or "
          "to_chars), shown by 3 of 10 float tokens, e.g. \"12.345678901234567\" in data/secret/4.ans at line 1, "
          "column 1"}},
        {"%.8g, zeros trimmed", trimmed, 0,
         {"no findings", "printing: 8 significant digits (like %.8g or setprecision(8)), shown by 5 of 8 float tokens, "
                         "e.g. \"3.1415927\" in data/secret/0.ans at line 1, column 1"}},
        {"a hand-written sample among %.8f answers", sample, 0,
         {"tokens printed unlike the rest of their answer files, taken as exact: 1",
          "printing: fixed, 8 decimals (like %.8f), shown by 5 of 6 float tokens, e.g. \"1.11111115\" in "
          "data/secret/0.ans at line 1, column 1",
          "data/sample/1.ans, token 1 at line 1, column 1: \"0.75\" is printed unlike the rest (fixed, 8 decimals (like "
          "%.8f)), so it is taken as exact: make sure it is the exact value"}},
        {"folders printed apart", apart, 1,
         {"data/secret/coarse (4 files): flags float_tolerance 1e-6 (data/testdata.yaml): its own printing: fixed, 3 "
          "decimals (like %.3f), shown by all 4 float tokens, e.g. \"1.125\" in data/secret/coarse/0.ans at line 1, "
          "column 1",
          "data/secret/fine (4 files): flags float_tolerance 1e-6 (data/testdata.yaml): its own printing: fixed, 10 "
          "decimals (like %.10f), shown by all 4 float tokens, e.g. \"1.1250000000\" in data/secret/fine/0.ans at line "
          "1, column 1",
          // The smallest bound is the worst: 0.0005 / 0.000001125 = 444.4...,
          // which 4 more decimals bring to 0.044.
          "the worst: data/secret/coarse/0.ans, token 1 at line 1, column 1: \"1.125\" stands for any value within "
          "0.0005 of it, above the bound 0.000001125 (relative, float_tolerance 1e-6 x |answer|), ratio 444",
          "the fix: print 4 more decimals (7 in all), so that the rounding stays within a tenth of the bound; or, if it "
          "is intended, say so: --intended coarse, or \"# SPJ-answers: intended coarse\" in problem.yaml"}},
    };
    for (const Case &c : cases) {
        std::string root = scratch(std::string("printing-") + std::to_string(&c - cases));
        std::map<std::string, std::string> files = c.files;
        files["problem.yaml"] = "problem_format_version: 2023-07\n";
        files["data/testdata.yaml"] = flags;
        write_tree(root, files);
        AnswersRun run = run_answers({root});
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out << run.err;
        for (const std::string &line : c.lines)
            EXPECT_NE(run.out.find("\n  " + line + "\n"), std::string::npos)
                << c.name << ": no line\n  " << line << "\nin\n" << run.out;
    }
}

// Package layouts as the formats have them: a package judged by its own
// output validator is not judged here; 2025-09's folders of invalid cases
// hold no answers; flags in a file the format does not read are a risk,
// named with where the format wants them; a folder of packages is judged
// package by package, with the worst exit status.
TEST(AnswerPackages, LayoutsAsTheFormatsHaveThem)
{
    REQUIRE_ANSWERS();
    const std::string root = scratch("layouts");
    const std::string custom_line = "SPJ-answers: judged by its own output validator (%s): the default output "
                                    "validator's flags do not apply, so no answer is judged\n";
    auto custom = [&custom_line](const std::string &why) {
        std::string line = custom_line;
        return line.replace(line.find("%s"), 2, why);
    };
    write_tree(root, {
                         {"contest/a-legacy-custom/problem.yaml", "validation: custom\nvalidator_flags: float_tolerance 1e-9\n"},
                         {"contest/a-legacy-custom/data/secret/1.ans", "0.5\n"},
                         {"contest/b-own-validator/problem.yaml", "problem_format_version: 2023-07\n"},
                         {"contest/b-own-validator/output_validator/validate.py", "print()\n"},
                         {"contest/b-own-validator/data/secret/1.ans", "0.5\n"},
                         {"contest/c-invalid/problem.yaml", "problem_format_version: 2025-09\n"},
                         {"contest/c-invalid/data/test_group.yaml", "output_validator_args: float_tolerance 1e-6\n"},
                         {"contest/c-invalid/data/secret/1.ans", "0.123456789\n"},
                         {"contest/c-invalid/data/invalid_answer/1.ans", "not a number\n"},
                         {"contest/c-invalid/data/invalid_output/1.ans", "0.123456789\n"},
                         {"contest/c-invalid/data/invalid_output/1.out", "0.5\n"},
                         {"contest/d-misplaced/problem.yaml",
                          "problem_format_version: 2025-09\nvalidator_flags: float_tolerance 1e-6\n"},
                         {"contest/d-misplaced/data/testdata.yaml", "output_validator_args: float_tolerance 1e-6\n"},
                         {"contest/d-misplaced/data/secret/1.ans", "0.123456789\n"},
                         {"contest/not-a-package/notes.txt", "\n"},
                     });
    AnswersRun legacy = run_answers({root + "/contest/a-legacy-custom"});
    EXPECT_EQ(legacy.status, 0) << legacy.err;
    EXPECT_EQ(legacy.out, custom("validation: custom in problem.yaml"));
    AnswersRun own = run_answers({root + "/contest/b-own-validator"});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, custom("its folder output_validator/"));

    AnswersRun invalid = run_answers({root + "/contest/c-invalid"});
    EXPECT_EQ(invalid.status, 0) << invalid.out << invalid.err;
    EXPECT_EQ(invalid.out.rfind("SPJ-answers: 1 answer file, 1 token: 1 float, 0 integers, 0 other\n", 0), 0u)
        << invalid.out;

    AnswersRun misplaced = run_answers({root + "/contest/d-misplaced"});
    EXPECT_EQ(misplaced.status, 1) << misplaced.out << misplaced.err;
    for (const char *line :
         {"problem.yaml has validator_flags, which this package's format does not read there: output_validator_args "
          "in test_group.yaml",
          "data/testdata.yaml has output_validator_args, which this package's format does not read there: it wants "
          "test_group.yaml"})
        EXPECT_NE(misplaced.out.find("\n  " + std::string(line) + "\n"), std::string::npos) << line << "\nin\n" << misplaced.out;
    EXPECT_NE(misplaced.out.find("\n  data/secret (1 file): no flags (no test_group.yaml with output_validator_args)\n"),
              std::string::npos)
        << misplaced.out;

    // The contest: each package under its name, in order, the worst status.
    AnswersRun contest = run_answers({root + "/contest"});
    EXPECT_EQ(contest.status, 1) << contest.err;
    size_t at = 0;
    for (const char *name : {"a-legacy-custom", "b-own-validator", "c-invalid", "d-misplaced"}) {
        size_t found = contest.out.find(std::string("== ") + name + "\n", at);
        EXPECT_NE(found, std::string::npos) << name << " in order in\n" << contest.out;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_EQ(contest.out.find("not-a-package"), std::string::npos) << contest.out;
    EXPECT_NE(contest.out.find("== a-legacy-custom\n" + custom("validation: custom in problem.yaml")), std::string::npos)
        << contest.out;
    write_file(root + "/contest/d-misplaced/problem.yaml", "problem_format_version: 2025-09\n");
    write_file(root + "/contest/d-misplaced/data/testdata.yaml", "# none\n");
    EXPECT_EQ(run_answers({root + "/contest"}).status, 0);
}

// Flags keys and validator folders where the package's format does not read
// them, as real packages have them: each key a risk naming the file and
// where the format wants it; a legacy `validation: default` judged with its
// flags beside an unused output_validators/; a 2023-07 package with the
// legacy folder judged by the default validator. Each fixed, no finding.
TEST(AnswerPackages, FlagsAndValidatorsWhereTheFormatDoesNotReadThem)
{
    REQUIRE_ANSWERS();
    struct Case {
        const char *name;
        std::map<std::string, std::string> files;  // besides data/secret/1.ans
        int status;
        std::string finding;  // a line of the report
        std::string fixed_file, fixed_text;  // the same package mended: status 0, no such line
    };
    const std::string legacy_wants = ", which this package's format does not read there: it wants validator_flags in "
                                     "problem.yaml";
    const Case cases[] = {
        {"legacy-output-validator-flags",
         {{"problem.yaml", "output_validator_flags: float_tolerance 1e-6\n"}}, 1,
         "problem.yaml has output_validator_flags" + legacy_wants, "problem.yaml",
         "validator_flags: float_tolerance 1e-6\n"},
        {"legacy-output-validator-args", {{"problem.yaml", "output_validator_args: float_tolerance 1e-6\n"}}, 1,
         "problem.yaml has output_validator_args" + legacy_wants, "problem.yaml",
         "validator_flags: float_tolerance 1e-6\n"},
        {"legacy-flags-in-testdata",
         {{"problem.yaml", "validator_flags: float_tolerance 1e-6\n"},
          {"data/secret/testdata.yaml", "validator_flags: float_tolerance 1e-9\n"}},
         1, "data/secret/testdata.yaml has validator_flags" + legacy_wants, "data/secret/testdata.yaml", "{}\n"},
        {"2025-09-args-in-problem-yaml",
         {{"problem.yaml", "problem_format_version: 2025-09\noutput_validator_args: float_tolerance 1e-6\n"}}, 1,
         "problem.yaml has output_validator_args, which this package's format does not read there: "
         "output_validator_args in test_group.yaml",
         "problem.yaml", "problem_format_version: 2025-09\n"},
        {"2023-07-validator-flags-in-testdata",
         {{"problem.yaml", "problem_format_version: 2023-07\n"},
          {"data/testdata.yaml", "validator_flags: float_tolerance 1e-6\n"}},
         1,
         "data/testdata.yaml has validator_flags, which this package's format does not read there: "
         "output_validator_args in testdata.yaml",
         "data/testdata.yaml", "output_validator_args: float_tolerance 1e-6\n"},
        {"legacy-default-beside-a-folder",
         {{"problem.yaml", "validation: default\nvalidator_flags: float_tolerance 1e-6\n"},
          {"output_validators/range/check.py", "print()\n"}},
         0,
         "output_validators/ is not used: validation: default in problem.yaml judges with the default output "
         "validator",
         "output_validators/range/check.py", ""},
        {"2023-07-draft-with-the-legacy-folder",
         {{"problem.yaml", "problem_format_version: 2023-07-draft\n"},
          {"data/testdata.yaml", "output_validator_args: float_tolerance 1e-6\n"},
          {"output_validators/v/validate.py", "print()\n"}},
         0,
         "output_validators/ is not used: this package's format reads output_validator/ alone, so the default "
         "output validator judges it",
         "output_validators/v/validate.py", ""},
    };
    for (const Case &c : cases) {
        const std::string root = scratch(std::string("formats-") + c.name);
        std::map<std::string, std::string> files = c.files;
        files["data/secret/1.ans"] = "0.123456789\n";
        write_tree(root, files);
        AnswersRun run = run_answers({root});
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find("\n  " + c.finding + "\n"), std::string::npos) << c.name << "\n" << run.out;
        // The tolerance is applied wherever it is read: the answer judged.
        if (c.status == 0) {
            EXPECT_NE(run.out.find("flags float_tolerance 1e-6"), std::string::npos) << c.name << "\n" << run.out;
        }
        if (c.fixed_text.empty())
            std::filesystem::remove_all(root + "/" + c.fixed_file.substr(0, c.fixed_file.find('/')));
        else
            write_file(root + "/" + c.fixed_file, c.fixed_text);
        AnswersRun fixed = run_answers({root});
        EXPECT_EQ(fixed.status, 0) << c.name << " mended\n" << fixed.out << fixed.err;
        EXPECT_EQ(fixed.out.find(c.finding), std::string::npos) << c.name << " mended\n" << fixed.out;
    }
}

// Under a tolerance: integers, which a tolerance makes floats, and tokens
// written like numbers that the grammar takes as strings; nothing of
// either without one. A bound of zero keeps an integer exact.
TEST(AnswerTokens, IntegersAndNumericLookingStrings)
{
    REQUIRE_ANSWERS();
    const std::string path = scratch("tokens.ans");
    write_file(path, "3 -2 +70 1,5 inf -Infinity NaN nan(1) 1e 0x10 . 1.2.3 2024-01-05 abc - x1 1.500000000\n");
    AnswersRun run = run_answers({"--all", path, "--", "float_tolerance", "1e-6"});
    EXPECT_EQ(run.status, 0) << run.err;
    auto at = [&path](int token, int column) {
        return "  " + path + ", token " + std::to_string(token) + " at line 1, column " + std::to_string(column) + ": ";
    };
    const std::string integers[][4] = {
        {"1", "1", "3", "0.000003 (relative, float_tolerance 1e-6 x |answer|)"},
        {"2", "3", "-2", "0.000002 (relative, float_tolerance 1e-6 x |answer|)"},
        {"3", "6", "+70", "0.00007 (relative, float_tolerance 1e-6 x |answer|)"},
    };
    for (const auto &i : integers)
        EXPECT_NE(run.out.find(at(std::stoi(i[0]), std::stoi(i[1])) + "\"" + i[2] +
                               "\" is compared as a float: any value within " + i[3] + " of it is accepted\n"),
                  std::string::npos)
            << i[2] << " in\n" << run.out;
    const std::pair<int, int> numeric[] = {{4, 10}, {5, 14}, {6, 18}, {7, 28}, {8, 32}, {9, 39}, {10, 42}, {11, 47}, {12, 49}};
    for (auto [token, column] : numeric)
        EXPECT_NE(run.out.find(at(token, column)), std::string::npos) << "token " << token << " in\n" << run.out;
    EXPECT_NE(run.out.find("\n  integers compared with a tolerance: 3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  tokens that look numeric but are compared as strings: 9\n"), std::string::npos)
        << run.out;  // not 2024-01-05, abc, - or x1

    // Tokens longer than are kept whole, read as they pass: a numeral, a
    // numeric-looking string and a word, each past 4096 bytes.
    const std::string longer = scratch("longer.ans");
    write_file(longer, "1." + std::string(5000, '2') + "5 1," + std::string(5000, '5') + " 1e" + std::string(5000, '9') +
                           "z " + std::string(5000, '7') + "\n");
    AnswersRun long_tokens = run_answers({"--all", longer, "--", "float_tolerance", "1e-6"});
    EXPECT_NE(long_tokens.out.find("SPJ-answers: 1 answer file, 4 tokens: 1 float, 1 integer, 2 other\n"),
              std::string::npos)
        << long_tokens.out.substr(0, 2000);
    EXPECT_NE(long_tokens.out.find("\n  tokens that look numeric but are compared as strings: 1\n"), std::string::npos)
        << long_tokens.out.substr(0, 2000);
    EXPECT_NE(long_tokens.out.find(", token 2 at line 1, column 5005: \"1," + std::string(46, '5') + "...\" (5002 "
                                   "characters) is not of the float grammar"),
              std::string::npos)
        << long_tokens.out.substr(0, 2000);
    // 5,000 sevens times 1e-6, to 20 digits rounded half up.
    EXPECT_NE(long_tokens.out.find(", token 4 at line 1, column 15012: \"" + std::string(48, '7') + "...\" (5000 "
                                   "characters) is compared as a float: any value within 7.7777777777777777778e+4993 "
                                   "(rounded) (relative, float_tolerance 1e-6 x |answer|) of it is accepted\n"),
              std::string::npos)
        << long_tokens.out.substr(0, 2000);
    // A two-byte character across the first read's end (65,540 bytes) is
    // text.
    write_file(longer, std::string(65539, 'x') + "\xc3\xa9\n");
    EXPECT_EQ(run_answers({longer}).out.find("not text"), std::string::npos);

    // Where both bounds are equal (|answer| = 1), the relative one is named.
    const std::string one = scratch("one.ans");
    write_file(one, "-1\n");
    AnswersRun equal = run_answers({one, "--", "float_tolerance", "1e-6"});
    EXPECT_NE(equal.out.find(": \"-1\" is compared as a float: any value within 0.000001 (relative, float_tolerance "
                             "1e-6 x |answer|) of it is accepted\n"),
              std::string::npos)
        << equal.out;

    AnswersRun zero = run_answers({path, "--", "float_tolerance", "0"});
    EXPECT_EQ(zero.out.find("integers compared with a tolerance"), std::string::npos) << zero.out;
    EXPECT_NE(zero.out.find("\n  tokens that look numeric but are compared as strings: 9\n"), std::string::npos);
    AnswersRun none = run_answers({path});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out.find("integers compared with a tolerance"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("tokens that look numeric"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("SPJ-answers: 1 answer file, 17 tokens: 1 float, 3 integers, 13 other\n"),
              std::string::npos)
        << none.out;
}

// The risks real packages have beyond printing, each on its own line: a zero
// answer under a relative tolerance alone and white space an LF output does
// not have under space_change_sensitive (exit status 1); an answer within
// the absolute tolerance of zero and tolerance flags where no answer has a
// float token (exit status 0). Each only under the flags that make it one.
TEST(AnswerRisks, TheRisksRealPackagesHave)
{
    REQUIRE_ANSWERS();
    struct Case {
        const char *name, *bytes;
        std::vector<std::string> flags;
        int status;
        std::vector<std::string> lines;  // after the file's name; none: no finding of these kinds
    };
    const std::string zero_line = ", token 1 at line 1, column 1: \"0\" is zero under a relative tolerance alone: its "
                                  "bound is 0, so that 1e-300 is rejected; add float_absolute_tolerance";
    const Case cases[] = {
        {"a zero answer, relative alone", "0\n0.123456789012\n", {"float_relative_tolerance", "1e-6"}, 1, {zero_line}},
        {"a zero answer, both bounds", "0\n0.123456789012\n", {"float_tolerance", "1e-6"}, 0, {}},
        {"a zero answer, absolute alone", "-0\n0.123456789012\n", {"float_absolute_tolerance", "1e-6"}, 0, {}},
        {"CR LF, space_change_sensitive", "1\r\n2\r\n", {"space_change_sensitive"}, 1,
         {": 2 bytes of white space that an output with LF line ends does not have, the first CR at line 1, column 2: "
          "under space_change_sensitive every such output is rejected"}},
        {"a tab, space_change_sensitive", "1\t2\n", {"space_change_sensitive", "case_sensitive"}, 1,
         {": 1 byte of white space that an output with LF line ends does not have, the first a tab at line 1, column "
          "2: under space_change_sensitive every such output is rejected"}},
        {"CR LF, white space free", "1\r\n2\r\n", {}, 0, {}},
        {"answers at and below the absolute bound", "0.0000005\n0.000001\n0.0000011\n0\n-0.000001\n",
         {"float_absolute_tolerance", "1e-6"}, 0,
         {", token 1 at line 1, column 1: \"0.0000005\" is within float_absolute_tolerance 1e-6 of 0: an output of 0 is "
          "accepted, so the test cannot tell a solution from nothing",
          ", token 2 at line 2, column 1: \"0.000001\" is within float_absolute_tolerance 1e-6 of 0: an output of 0 is "
          "accepted, so the test cannot tell a solution from nothing",
          ", token 5 at line 5, column 1: \"-0.000001\" is within float_absolute_tolerance 1e-6 of 0: an output of 0 is "
          "accepted, so the test cannot tell a solution from nothing"}},
        {"tolerance flags over words", "yes\nno\n", {"float_tolerance", "1e-6"}, 0,
         {"flags float_tolerance 1e-6 (the command line): a tolerance, but none of the 1 answer file judged with it has "
          "a float token"}},
        {"tolerance flags over an integer", "yes\n3\n", {"float_tolerance", "1e-6"}, 0, {}},
    };
    const std::string path = scratch("risks.ans");
    for (const Case &c : cases) {
        write_file(path, c.bytes);
        std::vector<std::string> args = {path, "--"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        AnswersRun run = run_answers(args);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out << run.err;
        for (const std::string &line : c.lines) {
            std::string expected = "\n  " + (line.rfind("flags ", 0) == 0 ? line : path + line) + "\n";
            EXPECT_NE(run.out.find(expected), std::string::npos) << c.name << ": no line\n" << expected << "in\n" << run.out;
        }
        // No line of these kinds but the expected ones.
        for (int kind : {2, 3, 5, 10}) {
            static const char *const titles[] = {"", "", "zero answers under", "answer files with white space", "",
                                                 "answers within the absolute", "", "", "", "",
                                                 "tolerance flags where"};
            size_t at = run.out.find("\n\n" + std::string(titles[kind]));
            size_t lines = 0;
            if (at != std::string::npos)
                for (size_t end = run.out.find("\n\n", at + 2), i = run.out.find("\n  ", at); i < end;
                     i = run.out.find("\n  ", i + 1))
                    lines += run.out.compare(i, 13, "\n  the worst:") != 0 && run.out.compare(i, 11, "\n  the fix:") != 0;
            size_t expected = 0;
            for (const std::string &line : c.lines)
                expected += (kind == 2 && line == zero_line) || (kind == 3 && line.find("white space") != std::string::npos) ||
                            (kind == 5 && line.find("of 0:") != std::string::npos) ||
                            (kind == 10 && line.rfind("flags ", 0) == 0);
            EXPECT_EQ(lines, expected) << c.name << ", " << titles[kind] << "\n" << run.out;
        }
    }
}

// A risk the setter says is intended is still printed, marked so, and no
// longer sets exit status 1: on the command line, or in a comment of the
// package's problem.yaml, which no judge reads. Others still do.
TEST(AnswerRisks, IntendedRisksAreMarkedNotFatal)
{
    REQUIRE_ANSWERS();
    const std::string cents = scratch("cents.ans");
    write_file(cents, "3.14\n2.50\n10.00\n");
    const std::vector<std::string> flags = {"--", "float_absolute_tolerance", "0.001"};
    std::vector<std::string> plain = {cents}, intended = {"--intended", "coarse", cents};
    plain.insert(plain.end(), flags.begin(), flags.end());
    intended.insert(intended.end(), flags.begin(), flags.end());
    AnswersRun risky = run_answers(plain), accepted = run_answers(intended);
    EXPECT_EQ(risky.status, 1) << risky.out;
    EXPECT_EQ(accepted.status, 0) << accepted.out << accepted.err;
    const std::string title = "tokens printed coarser than their bound, so that a correct output can be rejected";
    EXPECT_NE(risky.out.find("\n  " + title + ": 3\n"), std::string::npos) << risky.out;
    EXPECT_NE(accepted.out.find("\n  " + title + ": 3 (intended)\n"), std::string::npos) << accepted.out;
    EXPECT_NE(accepted.out.find("\n\n" + title + " (3), intended: --intended\n"), std::string::npos) << accepted.out;
    EXPECT_NE(risky.out.find("; or, if it is intended, say so: --intended coarse"), std::string::npos) << risky.out;
    EXPECT_EQ(accepted.out.find("if it is intended"), std::string::npos) << accepted.out;
    // The same findings either way.
    EXPECT_EQ(uncertainty_lines(risky.out).size(), 3u) << risky.out;
    EXPECT_EQ(uncertainty_lines(accepted.out).size(), 3u) << accepted.out;
    // Another risk than the one named still counts.
    write_file(cents, "0.00\n2.50\n");
    AnswersRun other = run_answers({"--intended", "coarse", cents, "--", "float_relative_tolerance", "0.001"});
    EXPECT_EQ(other.status, 1) << other.out;

    const std::string root = scratch("intended-package");
    write_tree(root, {{"problem.yaml", "problem_format_version: 2023-07\n# SPJ-answers: intended coarse, near\n"},
                      {"data/testdata.yaml", "output_validator_args: float_absolute_tolerance 0.001\n"},
                      {"data/secret/1.ans", "3.14\n2.50\n10.00\n"}});
    AnswersRun package = run_answers({root});
    EXPECT_EQ(package.status, 0) << package.out << package.err;
    EXPECT_NE(package.out.find("\n\n" + title + " (3), intended: problem.yaml\n"), std::string::npos) << package.out;
    write_file(root + "/problem.yaml", "problem_format_version: 2023-07\n");
    EXPECT_EQ(run_answers({root}).status, 1);
}

// Bytes that are not text, files without tokens among files with some, a
// file the validator cannot judge against itself (exit status 1), and a
// group of findings cut after ten lines.
TEST(AnswerFiles, WholeFileFindings)
{
    REQUIRE_ANSWERS();
    const std::string text = scratch("text.ans"), control = scratch("control.ans"), bad = scratch("bad.ans"),
                      empty = scratch("empty.ans"), blank = scratch("blank.ans");
    write_file(text, "caf\xc3\xa9 \xe2\x82\xac 1.500000000\t\r\n");  // UTF-8, tab, CR LF: all text
    write_file(control, std::string("1.500000000\n2\0x\n", 16));
    const std::string del = scratch("delete.ans");
    write_file(del, "1.5 a\x7f" "b\n");  // DEL: ASCII, but a control byte
    write_file(bad, "ok\n\xc3( \xff \xed\xa0\x80\n");  // a cut sequence, a stray byte, a surrogate
    write_file(empty, "");
    write_file(blank, " \n\n");
    AnswersRun run = run_answers({text, control, bad, empty, blank, "--", "float_tolerance", "1e-6"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\n  " + control + ": 1 byte that is not text, the first 0x00 at line 2, column 2\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n  " + bad + ": 5 bytes that are not text, the first 0xc3 at line 2, column 1\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n  answer files with bytes that are not text: 2\n"), std::string::npos) << run.out;
    AnswersRun deleted = run_answers({del});
    EXPECT_NE(deleted.out.find("\n  " + del + ": 1 byte that is not text, the first 0x7f at line 1, column 6\n"),
              std::string::npos)
        << deleted.out;
    for (const std::string &file : {empty, blank})
        EXPECT_NE(run.out.find("\n  " + file + ": no tokens, while 3 other answer files have some\n"),
                  std::string::npos)
            << run.out;
    AnswersRun alone = run_answers({empty});
    EXPECT_EQ(alone.out.find("empty answer files"), std::string::npos) << alone.out;
    EXPECT_NE(alone.out.find("\n  no findings\n"), std::string::npos) << alone.out;

    const std::string astronomical = scratch("astronomical.ans");
    write_file(astronomical, "9e" + std::string(601, '1') + "\n");
    AnswersRun self = run_answers({astronomical, "--", "float_tolerance", "1e-6"});
    EXPECT_EQ(self.status, 1);
    EXPECT_NE(self.out.find("\n  " + astronomical + ", token 1 at line 1, column 1: \"9e" + std::string(46, '1') +
                            "...\" (603 characters) has an exponent of more than 600 digits: only a team value whose "
                            "exponent has the same digits can be judged against it\n"),
              std::string::npos)
        << self.out;
    AnswersRun as_strings = run_answers({astronomical});
    EXPECT_EQ(as_strings.status, 0) << "no tolerance: the token is a string";

    const std::string many = scratch("many.ans");
    std::string coarse;
    for (int i = 1; i <= 12; i++)
        coarse += std::to_string(i) + ".5\n";
    write_file(many, coarse);
    AnswersRun capped = run_answers({many, "--", "float_absolute_tolerance", "1e-6"});
    EXPECT_EQ(capped.status, 1);
    EXPECT_NE(capped.out.find("so that a correct output can be rejected (12)\n"), std::string::npos) << capped.out;
    EXPECT_NE(capped.out.find(", token 3 at line 3, column 1: \"3.5\""), std::string::npos) << capped.out;
    EXPECT_EQ(capped.out.find(", token 4 at line 4"), std::string::npos) << capped.out;
    EXPECT_NE(capped.out.find("\n  ... and 9 more (--all shows every one)\n"), std::string::npos) << capped.out;
    // The worst, the one with the largest ratio to its bound, and the fix
    // in decimals: 0.05 against 1e-6 takes 6 more, so that 5e-8 is within
    // a tenth of it.
    EXPECT_NE(capped.out.find("\n  the worst: " + many + ", token 1 at line 1, column 1: \"1.5\" stands for any value "
                              "within 0.05 of it, above the bound 0.000001"),
              std::string::npos)
        << capped.out;
    EXPECT_NE(capped.out.find("\n  the fix: print 6 more decimals (7 in all), so that the rounding stays within a "
                              "tenth of the bound; or, if it is intended, say so: --intended coarse, or "
                              "\"# SPJ-answers: intended coarse\" in problem.yaml\n"),
              std::string::npos)
        << capped.out;
    AnswersRun every = run_answers({"--all", many, "--", "float_absolute_tolerance", "1e-6"});
    EXPECT_NE(every.out.find(", token 12 at line 12, column 1: \"12.5\""), std::string::npos) << every.out;
    EXPECT_EQ(every.out.find(" more (--all"), std::string::npos) << every.out;
}

// Memory that does not grow with the answers: 48 MB of answer file, one
// token of 8 MB among them, judged under a 32 MB address-space limit (not
// where an emulator or a sanitizer reserves its own); and where --all keeps
// more findings than memory holds, exit status 2 saying so, nothing on
// standard output.
TEST(AnswerFiles, MemoryDoesNotGrowWithTheAnswers)
{
    REQUIRE_ANSWERS();
    if (getenv("SPJ_SKIP_ADDRESS_LIMIT"))
        GTEST_SKIP() << getenv("SPJ_SKIP_ADDRESS_LIMIT");
    const std::string path = scratch("large.ans");
    std::string line = "0.1234567890\n", bytes;
    bytes.reserve(48u << 20);
    long long tokens = 1;
    for (; bytes.size() < (40u << 20); tokens++)
        bytes += line;
    bytes += "1." + std::string(8u << 20, '5') + "\n";
    write_file(path, bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    CheckerRun run;
    run.args = {path, "--", "float_absolute_tolerance", "1e-6"};
    run.address_space_limit = 32UL << 20;
    run.timeout_ms = 300000;
    CheckerResult r = run_program(companion_path("SPJ-answers"), run);
    EXPECT_EQ(r.exit_status, 0) << r.out.substr(0, 2000) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string count = std::to_string(tokens);
    EXPECT_EQ(r.out.rfind("SPJ-answers: 1 answer file, " + count + " tokens: " + count + " floats, 0 integers, 0 other\n",
                          0),
              0u)
        << r.out.substr(0, 2000);
    // The long token, fixed to ten decimals as the rest, shown by its length.
    EXPECT_NE(r.out.find(", token " + count + " at line " + count + ", column 1: \"1.5555555555555555555555555555555555555555555555...\" (" +
                         std::to_string((8u << 20) + 2) + " characters) is printed unlike the rest"),
              std::string::npos)
        << r.out.substr(0, 3000);
    // Every token a risk, all of them kept.
    std::string coarse;
    for (int i = 0; i < 400000; i++)
        coarse += "0.5\n";
    write_file(path, coarse);
    run.args = {"--all", path, "--", "float_absolute_tolerance", "1e-6"};
    r = run_program(companion_path("SPJ-answers"), run);
    EXPECT_EQ(r.exit_status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "SPJ-answers: out of memory: too many findings kept (try without --all)\n");
    run.args = {path, "--", "float_absolute_tolerance", "1e-6"};
    r = run_program(companion_path("SPJ-answers"), run);
    EXPECT_EQ(r.exit_status, 1) << r.err;
}

// --json: one document that a tool parses, holding what the text report
// says: each finding's message a line of the text (--all), its place and
// numbers the ones in that line, the counts and the exit status the same;
// for a contest, one document with a report for each package.
TEST(AnswerFiles, JsonSaysWhatTheTextSays)
{
    REQUIRE_ANSWERS();
    const std::string packages = SPJ_ANSWER_PACKAGES;
    for (const std::string &package :
         {packages + "/legacy", packages + "/2023-07", packages + "/2025-09", packages + "/2023-07-python"}) {
        AnswersRun text = run_answers({"--all", package}), json = run_answers({"--json", package});
        EXPECT_EQ(json.status, text.status) << package;
        nlohmann::json doc = nlohmann::json::parse(json.out, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << package << ": not JSON:\n" << json.out;
        EXPECT_EQ(doc["exit_status"], text.status) << package;
        EXPECT_EQ(text.out.rfind("SPJ-answers: " + std::to_string(doc["files"].get<long long>()) + " answer files, " +
                                     std::to_string(doc["tokens"].get<long long>()) + " tokens",
                                 0),
                  0u)
            << package;
        EXPECT_NE(text.out.find("\n  printing: " + doc["printing"].get<std::string>() + "\n"), std::string::npos);
        std::map<std::string, UncertaintyLine> lines = uncertainty_lines(text.out);
        size_t findings = 0;
        for (const auto &kind : doc["kinds"]) {
            EXPECT_NE(text.out.find("\n" + kind["title"].get<std::string>() + " (" +
                                    std::to_string(kind["count"].get<long long>()) + ")"),
                      std::string::npos)
                << package << ": " << kind;
            findings += kind["count"].get<size_t>();
        }
        EXPECT_EQ(doc["findings"].size(), findings) << package;
        for (const auto &f : doc["findings"]) {
            std::string message = f["message"];
            EXPECT_NE(text.out.find("\n  " + message + "\n"), std::string::npos) << package << ": " << message;
            if (f["token"].is_null())
                continue;
            // The fixtures' tokens are short and plain: the message quotes them whole.
            EXPECT_EQ(message.rfind(f["file"].get<std::string>() + ", token " + std::to_string(f["token"].get<int>()) +
                                        " at line " + std::to_string(f["line"].get<int>()) + ", column " +
                                        std::to_string(f["column"].get<int>()) + ": \"" +
                                        f["text"].get<std::string>() + "\"",
                                    0),
                      0u)
                << message;
            EXPECT_EQ(f["length"], f["text"].get<std::string>().size()) << message;
            auto line = lines.find(f["file"].get<std::string>() + "#" + std::to_string(f["token"].get<int>()));
            if (!f["uncertainty"].is_null() && line != lines.end()) {
                EXPECT_EQ(f["uncertainty"], line->second.within) << message;
                EXPECT_EQ(f["bound"], line->second.bound) << message;
                EXPECT_EQ(f["bound_source"], line->second.source) << message;
                EXPECT_EQ(f["ratio"], line->second.ratio) << message;
            }
        }
    }
    AnswersRun contest = run_answers({"--json", packages});
    nlohmann::json doc = nlohmann::json::parse(contest.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << contest.out;
    ASSERT_EQ(doc["packages"].size(), 4u) << contest.out;
    EXPECT_EQ(doc["packages"][0]["name"], "2023-07");
    EXPECT_EQ(doc["packages"][1]["name"], "2023-07-python");
    EXPECT_EQ(doc["packages"][1]["report"]["exit_status"], 0);
    EXPECT_EQ(doc["exit_status"], contest.status);
    EXPECT_EQ(doc["exit_status"], 1);
}

// --help alone: what the program is for, its arguments and exit statuses on
// standard output, exit status 0; every finding's name in it.
TEST(AnswerErrors, Help)
{
    REQUIRE_ANSWERS();
    AnswersRun run = run_answers({"--help"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER\n", 0), 0u) << run.out;
    for (const char *name : {"unjudgeable", "coarse", "zero-relative", "white-space", "misplaced-flags", "near",
                             "below-absolute", "unlike", "integer", "numeric", "not-text", "empty", "unused-flags",
                             "unused-validator",
                             "Exit status: 0", "--all", "# SPJ-answers: intended NAMES"})
        EXPECT_NE(run.out.find(name), std::string::npos) << name;
}

// Whatever is wrong with the arguments, the files or the flags: exit status
// 2, one line naming it on standard error, nothing on standard output.
TEST(AnswerErrors, ClearErrorsAndNothingElse)
{
    REQUIRE_ANSWERS();
    const std::string root = scratch("packages"), answer = scratch("fine.ans"), missing = scratch("missing");
    write_file(answer, "1.5\n");
    const std::string legacy = "validation: default\n", modern = "problem_format_version: 2023-07-draft\n";
    write_tree(root, {
                         {"no-problem-yaml/data/1.ans", "1\n"},
                         {"no-data/problem.yaml", legacy},
                         {"no-answers/problem.yaml", legacy},
                         {"no-answers/data/1.in", "1\n"},
                         {"bad-problem-yaml/problem.yaml", "name: [unclosed\n"},
                         {"bad-testdata/problem.yaml", modern},
                         {"bad-testdata/data/testdata.yaml", "output_validator_args: [float_tolerance\n"},
                         {"bad-testdata/data/1.ans", "1\n"},
                         {"mapping/problem.yaml", modern},
                         {"mapping/data/testdata.yaml", "output_validator_args: {float_tolerance: 1e-6}\n"},
                         {"mapping/data/1.ans", "1\n"},
                         {"refused/problem.yaml", "problem_format_version: 2025-09\n"},
                         {"refused/data/test_group.yaml", "output_validator_args: [float_tolerance, -1]\n"},
                         {"refused/data/secret/1.ans", "1\n"},
                         {"legacy-refused/problem.yaml", "validator_flags: float_tolerance\n"},
                         {"bad-intended/problem.yaml", "name: x\n  # SPJ-answers: intended everything\n"},
                         {"list/problem.yaml", "- name\n- x\n"},
                         {"list/data/1.ans", "1\n"},
                         {"unknown-version/problem.yaml", "problem_format_version: 2024-01\n"},
                         {"unknown-version/data/1.ans", "1\n"},
                         {"broken-link/problem.yaml", "name: x\n"},
                         {"broken-link/data/secret/2.ans", "1\n"},
                         {"looping-link/problem.yaml", "name: x\n"},
                         {"looping-link/data/secret/2.ans", "1\n"},
                         {"bad-intended/data/1.ans", "1\n"},
                         {"bare-mark/problem.yaml", "# SPJ-answers: coarse\nname: x\n"},
                         {"bare-mark/data/1.ans", "1\n"},
                         {"legacy-refused/data/1.ans", "1\n"},
                     });
    ASSERT_EQ(symlink("nowhere.ans", (root + "/broken-link/data/secret/1.ans").c_str()), 0);
    ASSERT_EQ(symlink("1.ans", (root + "/looping-link/data/secret/1.ans").c_str()), 0);
    // Where an answer file or a YAML file of a package should be, what is
    // not a regular file: named, never opened (a FIFO would wait for ever).
    write_tree(root, {{"fifo-answer/problem.yaml", "name: x\n"},
                      {"fifo-answer/data/secret/1.ans", "1\n"},
                      {"folder-answer/problem.yaml", "name: x\n"},
                      {"folder-answer/data/secret/1.ans", "1\n"},
                      {"folder-answer/data/secret/2.ans/1.ans", "1\n"},
                      {"device-answer/problem.yaml", "name: x\n"},
                      {"fifo-testdata/problem.yaml", "problem_format_version: 2023-07\n"},
                      {"fifo-testdata/data/secret/1.ans", "1\n"}});
    ASSERT_EQ(mkfifo((root + "/fifo-answer/data/secret/2.ans").c_str(), 0644), 0);
    mkdir((root + "/device-answer/data").c_str(), 0755);
    ASSERT_EQ(symlink("/dev/zero", (root + "/device-answer/data/1.ans").c_str()), 0);
    ASSERT_EQ(mkfifo((root + "/fifo-testdata/data/testdata.yaml").c_str(), 0644), 0);
    const std::string package = std::string(SPJ_ANSWER_PACKAGES) + "/legacy",
                      package_alone = package + " is a problem package, which takes its flags from its own files "
                                                "(problem.yaml, and testdata.yaml or test_group.yaml under data/): give "
                                                "it alone, without -- FLAGS or answer files",
                      usage = "usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER, or SPJ-answers "
                              "[--all] [--json] [--intended NAMES] ANSWER_FILE... [-- FLAGS...]";
    struct Case {
        std::vector<std::string> args;
        std::string reason;
        bool whole = false;  // the whole line, not its start
    };
    const Case cases[] = {
        {{}, "usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER, or SPJ-answers [--all] [--json] "
             "[--intended NAMES] ANSWER_FILE... [-- FLAGS...]"},
        {{"--intended", "coarse"}, "usage: "},
        {{"--intended"}, "--intended needs the names of findings"},
        {{"--intended", "coarse,rounding", answer},
         "--intended names \"rounding\", which is not a finding (unjudgeable, coarse, zero-relative, white-space, "
         "misplaced-flags, near, below-absolute, unlike, integer, numeric, not-text, empty, unused-flags, "
         "unused-validator)"},
        {{root + "/list"}, "problem.yaml is not a mapping of keys to values"},
        {{root + "/unknown-version"},
         "problem.yaml: problem_format_version \"2024-01\" is not one this tool knows (legacy, 2023-07, 2025-09)"},
        {{root + "/broken-link"}, "data/secret/1.ans is a symbolic link to nothing"},
        {{root + "/looping-link"}, "data/secret/1.ans is a symbolic link to nothing (Too many levels of symbolic links)"},
        {{root + "/bad-intended"}, "problem.yaml names \"everything\", which is not a finding ("},
        {{root + "/bare-mark"}, "problem.yaml has an SPJ-answers comment without \"intended\": # SPJ-answers: coarse"},
        {{missing}, "cannot read " + missing + ": No such file or directory"},
        {{answer, root, "--", "float_tolerance", "1e-6"}, root + " is a folder, not an answer file", true},
        {{root, answer}, root + " is a folder, not an answer file", true},
        // Options anywhere before --: one that is not one is named, with the
        // usage; --help and --version alone.
        {{"--bogus", "x"}, "unknown option \"--bogus\"; " + usage, true},
        {{answer, "--all", "-x", "--", "float_tolerance", "1e-6"}, "unknown option \"-x\"; " + usage, true},
        {{"--help", answer}, "--help is given alone, with no other argument", true},
        {{answer, "--intended"}, "--intended needs the names of findings", true},
        // A package takes its flags from its own files, and is given alone.
        {{package, "--", "float_tolerance", "1e-6"}, package_alone, true},
        {{package, "--"}, package_alone, true},
        {{answer, package}, package_alone, true},
        {{root + "/fifo-answer"}, "data/secret/2.ans is a FIFO, not an answer file", true},
        {{root + "/folder-answer"}, "data/secret/2.ans is a folder, not an answer file", true},
        {{root + "/device-answer"}, "data/1.ans is a character device, not an answer file", true},
        {{root + "/fifo-testdata"}, "data/testdata.yaml is a FIFO, not a YAML file", true},
        {{"--", "float_tolerance", "1e-6"}, "no answer files before --"},
        {{answer, "--", "float_tol", "1e-6"},
         "the flags of " + answer + " (the command line) are refused: unknown argument \"float_tol\""},
        {{answer, "--", "float_relative_tolerance", "0.5" + std::string(999, '0') + "1"},
         "the flags of " + answer +
             " (the command line) are refused: the value of float_relative_tolerance has more than 1000 significant "
             "digits, the most a relative tolerance may have"},
        {{answer, "--", "float_tolerance", "1e-6", "float_absolute_tolerance", "1"},
         "the flags of " + answer +
             " (the command line) are refused: float_tolerance cannot go with float_absolute_tolerance or "
             "float_relative_tolerance"},
        {{root + "/no-problem-yaml"},
         root + "/no-problem-yaml is not a problem package (it has no problem.yaml) nor a folder of them"},
        {{root + "/no-data"}, "the package has no data folder: " + root + "/no-data/data"},
        {{root + "/no-answers"}, "the package has no .ans files under data/"},
        {{root + "/bad-problem-yaml"}, "problem.yaml is not valid YAML: "},
        {{root + "/bad-testdata"}, "data/testdata.yaml is not valid YAML: "},
        {{root + "/mapping"}, "data/testdata.yaml: output_validator_args is neither a string nor a list of strings"},
        {{root + "/refused"}, "the flags of data/secret/1.ans (data/test_group.yaml) are refused: the value \"-1\" of "
                              "float_tolerance is negative"},
        {{root + "/legacy-refused"},
         "the flags of data/1.ans (problem.yaml) are refused: float_tolerance needs a value"},
    };
    for (const Case &c : cases) {
        AnswersRun run = run_answers(c.args);
        std::string name = c.args.empty() ? "no arguments" : c.args[0];
        EXPECT_EQ(run.status, 2) << name << ": " << run.err;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(run.err.rfind("SPJ-answers: " + c.reason, 0), 0u) << name << ": " << run.err;
        if (c.whole) {
            EXPECT_EQ(run.err, "SPJ-answers: " + c.reason + "\n") << name;
        }
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": one line: " << run.err;
    }
}

// A standard output that does not take the report, whatever is written
// there: exit status 2 and one line that says why, never the status of a
// report no one got. /dev/full fails the flush with ENOSPC; a closed
// descriptor fails every write with EBADF.
TEST(AnswerErrors, AStandardOutputThatFailsIsAnError)
{
    REQUIRE_ANSWERS();
    const std::string packages = SPJ_ANSWER_PACKAGES, coarse = scratch("unwritten.ans"),
                      custom = scratch("unwritten-custom");
    write_file(coarse, "0.50\n1.25\n3.14\n");
    write_tree(custom, {{"problem.yaml", "validation: custom\n"}, {"data/secret/1.ans", "0.5\n"}});
    const std::vector<std::string> cases[] = {
        {coarse, "--", "float_tolerance", "1e-7"},           // a report of answer files, exit status 1 if written
        {"--json", coarse, "--", "float_tolerance", "1e-7"},  // the same as JSON
        {packages + "/legacy"},                               // a package
        {custom},                                             // the one line of a package not judged
        {"--json", custom},
        {packages},  // a contest, section by section
    };
    for (const std::vector<std::string> &args : cases) {
        CheckerRun run;
        run.args = args;
        run.stdout_path = "/dev/full";
        CheckerResult full = run_program(companion_path("SPJ-answers"), run);
        EXPECT_TRUE(full.exited) << args[0];
        EXPECT_EQ(full.exit_status, 2) << args[0] << ": " << full.err;
        EXPECT_EQ(full.err, "SPJ-answers: cannot write to standard output: No space left on device\n") << args[0];
        run.stdout_path = "";
        run.close_stdout = true;
        CheckerResult closed = run_program(companion_path("SPJ-answers"), run);
        EXPECT_EQ(closed.exit_status, 2) << args[0] << ": " << closed.err;
        EXPECT_EQ(closed.err, "SPJ-answers: cannot write to standard output: Bad file descriptor\n") << args[0];
    }
}

namespace {

// A report with every mention of `name` made `other`.
std::string renamed(std::string report, const std::string &name, const std::string &other)
{
    for (size_t at = report.find(name); at != std::string::npos; at = report.find(name, at + other.size()))
        report.replace(at, name.size(), other);
    return report;
}

// Runs SPJ-answers on a FIFO that a thread fills with `bytes`. Should it
// never open the FIFO, the writer's open is let through by one made here.
CheckerResult run_on_fifo(const std::string &fifo, const std::string &bytes, const std::vector<std::string> &flags)
{
    unlink(fifo.c_str());
    EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::thread writer([&] {
        int fd = open(fifo.c_str(), O_WRONLY);
        if (fd >= 0 && write(fd, bytes.data(), bytes.size()) != (ssize_t)bytes.size())
            ADD_FAILURE() << "the FIFO took less than all of the answer file";
        if (fd >= 0)
            close(fd);
    });
    CheckerRun run;
    run.args = {fifo};
    run.args.insert(run.args.end(), flags.begin(), flags.end());
    CheckerResult result = run_program(companion_path("SPJ-answers"), run);
    int unblock = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (unblock >= 0)
        close(unblock);
    return result;
}

} // namespace

// An answer file read through a pipe (/dev/stdin, as <(cat FILE) is) or a
// FIFO is read once and judged as the same bytes on disk are: the same
// report, but for the name, and the same exit status.
TEST(AnswerFiles, StreamsAreJudgedAsTheFileOnDisk)
{
    REQUIRE_ANSWERS();
    const std::string path = scratch("coarse.ans"), bytes = "0.50\n1.25\n3.14\n";
    write_file(path, bytes);
    const std::vector<std::string> flags = {"--", "float_tolerance", "1e-7"};
    // Written from the rules: %.2f, shown by all three tokens (a trailing
    // zero among them), each within 0.005; the bounds 1e-7 (absolute, the
    // larger for 0.50) and 1.25e-7 and 3.14e-7 (relative); 0.005 / 1e-7 =
    // 50000 the worst, which 6 more decimals bring to 0.05.
    const std::string expected =
        "SPJ-answers: 1 answer file, 3 tokens: 3 floats, 0 integers, 0 other\n"
        "  tokens printed coarser than their bound, so that a correct output can be rejected: 3\n"
        "\n"
        "printing, and the flags of each folder of answer files\n"
        "  printing: fixed, 2 decimals (like %.2f), shown by all 3 float tokens, e.g. \"0.50\" in FILE at line 1, "
        "column 1\n"
        "  FOLDER (1 file): flags float_tolerance 1e-7 (the command line)\n"
        "\n"
        "tokens printed coarser than their bound, so that a correct output can be rejected (3)\n"
        "  the worst: FILE, token 1 at line 1, column 1: \"0.50\" stands for any value within 0.005 of it, above the "
        "bound 0.0000001 (absolute, float_tolerance 1e-7), ratio 50000\n"
        "  the fix: print 6 more decimals (8 in all), so that the rounding stays within a tenth of the bound; or, if "
        "it is intended, say so: --intended coarse, or \"# SPJ-answers: intended coarse\" in problem.yaml\n"
        "  FILE, token 1 at line 1, column 1: \"0.50\" stands for any value within 0.005 of it, above the bound "
        "0.0000001 (absolute, float_tolerance 1e-7), ratio 50000\n"
        "  FILE, token 2 at line 2, column 1: \"1.25\" stands for any value within 0.005 of it, above the bound "
        "0.000000125 (relative, float_tolerance 1e-7 x |answer|), ratio 40000\n"
        "  FILE, token 3 at line 3, column 1: \"3.14\" stands for any value within 0.005 of it, above the bound "
        "0.000000314 (relative, float_tolerance 1e-7 x |answer|), ratio 15900\n";
    auto report_for = [&expected](const std::string &file) {
        return renamed(renamed(expected, "FOLDER", file.substr(0, file.rfind('/'))), "FILE", file);
    };
    std::vector<std::string> args = {path};
    args.insert(args.end(), flags.begin(), flags.end());
    AnswersRun disk = run_answers(args);
    EXPECT_EQ(disk.status, 1) << disk.err;
    EXPECT_EQ(disk.out, report_for(path));
    EXPECT_EQ(disk.err, "");

    CheckerRun piped;
    piped.args = {"/dev/stdin"};
    piped.args.insert(piped.args.end(), flags.begin(), flags.end());
    piped.input = bytes;
    CheckerResult pipe = run_program(companion_path("SPJ-answers"), piped);
    EXPECT_TRUE(pipe.exited) << pipe.err;
    EXPECT_EQ(pipe.exit_status, 1) << pipe.err;
    EXPECT_EQ(pipe.out, report_for("/dev/stdin"));
    EXPECT_EQ(pipe.err, "");

    // A FIFO: opened once (a second open would wait for a writer that has
    // gone), read once.
    const std::string fifo = scratch("coarse.fifo");
    CheckerResult from_fifo = run_on_fifo(fifo, bytes, flags);
    EXPECT_TRUE(from_fifo.exited) << "a hang: " << from_fifo.err;
    EXPECT_EQ(from_fifo.exit_status, 1) << from_fifo.err;
    EXPECT_EQ(from_fifo.out, report_for(fifo));
    EXPECT_EQ(from_fifo.err, "");

    // A pipe among files on disk, each in its place.
    piped.args = {path, "/dev/stdin", "--", "float_tolerance", "1e-7"};
    CheckerResult both = run_program(companion_path("SPJ-answers"), piped);
    EXPECT_EQ(both.exit_status, 1) << both.err;
    EXPECT_EQ(both.out.rfind("SPJ-answers: 2 answer files, 6 tokens: 6 floats, 0 integers, 0 other\n", 0), 0u)
        << both.out;
}

// At most 64 MiB of an answer file, from disk or a stream, and nothing of
// one past that: exit status 2 and a line that says so, never a report on
// its first part. /dev/zero and an endless pipe end at once with it (the
// timeout guards against a hang only).
TEST(AnswerFiles, AnAnswerFileOfAtMost64MiB)
{
    REQUIRE_ANSWERS();
    const long long limit = 64LL << 20;
    const std::string tail = "0.50\n";  // at line 1, past the blanks: %.2f, coarse under 1e-7
    std::string bytes(limit - tail.size(), ' ');
    bytes += tail;
    CheckerRun run;
    run.args = {"/dev/stdin", "--", "float_tolerance", "1e-7"};
    run.input = bytes;
    CheckerResult at_limit = run_program(companion_path("SPJ-answers"), run);
    EXPECT_EQ(at_limit.exit_status, 1) << at_limit.err;
    EXPECT_EQ(at_limit.err, "");
    EXPECT_EQ(at_limit.out.rfind("SPJ-answers: 1 answer file, 1 token: 1 float, 0 integers, 0 other\n", 0), 0u)
        << at_limit.out.substr(0, 2000);
    EXPECT_NE(at_limit.out.find("\n  /dev/stdin, token 1 at line 1, column " + std::to_string(limit - 4) +
                                ": \"0.50\" stands for any value within 0.005 of it, above the bound 0.0000001"),
              std::string::npos)
        << at_limit.out.substr(0, 2000);

    const std::string past = " holds more than 67108864 bytes (64 MiB), the most SPJ-answers reads of an answer file\n";
    run.input = bytes + " ";
    CheckerResult piped = run_program(companion_path("SPJ-answers"), run);
    EXPECT_EQ(piped.exit_status, 2);
    EXPECT_EQ(piped.out, "");
    EXPECT_EQ(piped.err, "SPJ-answers: /dev/stdin" + past);
    const std::string large = scratch("past-the-limit.ans");
    write_file(large, run.input);
    AnswersRun disk = run_answers({large, "--", "float_tolerance", "1e-7"});
    EXPECT_EQ(disk.status, 2);
    EXPECT_EQ(disk.out, "");
    EXPECT_EQ(disk.err, "SPJ-answers: " + large + past);
    unlink(large.c_str());

    run.input = "0.5 ";
    for (int i = 0; i < 10000; i++)  // written a block at a time
        run.endless_tail += "1.25 ";
    CheckerResult endless = run_program(companion_path("SPJ-answers"), run);
    EXPECT_TRUE(endless.exited) << "a hang";
    EXPECT_EQ(endless.exit_status, 2);
    EXPECT_EQ(endless.out, "");
    EXPECT_EQ(endless.err, "SPJ-answers: /dev/stdin" + past);
    AnswersRun zeros = run_answers({"/dev/zero", "--", "float_tolerance", "1e-7"});
    EXPECT_EQ(zeros.status, 2);
    EXPECT_EQ(zeros.out, "");
    EXPECT_EQ(zeros.err, "SPJ-answers: /dev/zero" + past);
}

// --json's values, as a tool reads them: a token's text itself (no quotes,
// its length beside it), names in UTF-8 as they are, and null for what a
// finding does not have (a whole file's token and place, a count's
// uncertainty, a fix a kind has none of).
TEST(AnswerFiles, JsonValuesAsAToolReadsThem)
{
    REQUIRE_ANSWERS();
    // A name with a quote, a backslash, an é and a byte outside UTF-8,
    // which JSON writes as U+FFFD.
    const std::string name = scratch("values \"q\" \\ caf\xc3\xa9 \xff.ans"), empty = scratch("values-empty.ans");
    write_file(name, "42\n1,5\n0.50\n\x01\n");
    write_file(empty, "");
    AnswersRun run = run_answers({"--json", name, empty, "--", "float_tolerance", "1e-6"});
    EXPECT_EQ(run.status, 1) << run.err;  // 0.50 is coarse
    nlohmann::json doc = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << run.out;
    const std::string shown = name.substr(0, name.size() - 5) + "\xef\xbf\xbd.ans";
    std::map<std::string, nlohmann::json> found;
    for (const auto &f : doc["findings"])
        found[f["kind"].get<std::string>()] = f;
    using nlohmann::json;
    struct Expected {
        const char *kind;
        json file, token, line, column, text, length, uncertainty, bound, source, ratio;
    };
    const Expected expected[] = {
        // 0.5 x 1e-6 is below the absolute 1e-6: the bound is that.
        {"coarse", shown, 3, 3, 1, "0.50", 4, "0.005", "0.000001", "absolute, float_tolerance 1e-6", "5000"},
        {"integer", shown, 1, 1, 1, "42", 2, nullptr, "0.000042", "relative, float_tolerance 1e-6 x |answer|",
         nullptr},
        {"numeric", shown, 2, 2, 1, "1,5", 3, nullptr, nullptr, nullptr, nullptr},
        // About bytes of the file: their place, no token.
        {"not-text", shown, nullptr, 4, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        // About the whole file.
        {"empty", empty, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Expected &e : expected) {
        ASSERT_EQ(found.count(e.kind), 1u) << e.kind << " in\n" << run.out;
        const json &f = found[e.kind];
        EXPECT_EQ(f["file"], e.file) << e.kind;
        EXPECT_EQ(f["token"], e.token) << e.kind;
        EXPECT_EQ(f["line"], e.line) << e.kind;
        EXPECT_EQ(f["column"], e.column) << e.kind;
        EXPECT_EQ(f["text"], e.text) << e.kind;
        EXPECT_EQ(f["length"], e.length) << e.kind;
        EXPECT_EQ(f["uncertainty"], e.uncertainty) << e.kind;
        EXPECT_EQ(f["bound"], e.bound) << e.kind;
        EXPECT_EQ(f["bound_source"], e.source) << e.kind;
        EXPECT_EQ(f["ratio"], e.ratio) << e.kind;
    }
    EXPECT_EQ(doc["findings"].size(), 5u) << run.out;
    for (const auto &k : doc["kinds"])
        if (k["kind"] == "integer" || k["kind"] == "not-text" || k["kind"] == "empty")
            EXPECT_TRUE(k["fix"].is_null()) << k;  // no fix of their own
        else
            EXPECT_TRUE(k["fix"].is_string()) << k;
    // A finding about flags names no file.
    const std::string words = scratch("values-words.ans");
    write_file(words, "yes\n");
    doc = nlohmann::json::parse(run_answers({"--json", words, "--", "float_tolerance", "1e-6"}).out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    ASSERT_EQ(doc["findings"].size(), 1u);
    EXPECT_EQ(doc["findings"][0]["kind"], "unused-flags");
    EXPECT_TRUE(doc["findings"][0]["file"].is_null());
    EXPECT_TRUE(doc["findings"][0]["token"].is_null());
}

// problem.yaml's validation as the formats have it: custom, followed by
// score or interactive or both, is a package that its own validator judges,
// whatever the format version (the 2023-07 drafts kept the key); default is
// judged here; anything else is refused, never guessed at.
TEST(AnswerPackages, ValidationAsTheFormatsSayIt)
{
    REQUIRE_ANSWERS();
    struct Case {
        const char *validation;
        int status;
        std::string said;  // the custom line's reason, or the error, or "" for a report
    };
    const std::string refused = "SPJ-answers: problem.yaml: validation ";
    const Case cases[] = {
        {"custom", 0, "validation: custom in problem.yaml"},
        {"custom score", 0, "validation: custom score in problem.yaml"},
        {"custom interactive", 0, "validation: custom interactive in problem.yaml"},
        {"custom interactive score", 0, "validation: custom interactive score in problem.yaml"},
        {"default", 0, ""},
        {"\"\"", 0, ""},  // empty: the default
        {"Custom score", 2, refused + "\"Custom score\" is neither default nor custom (with score or interactive after it)\n"},
        {"customized", 2, refused + "\"customized\" is neither default nor custom (with score or interactive after it)\n"},
        {"[custom, score]", 2, refused + "(not a string) is neither default nor custom (with score or interactive after it)\n"},
    };
    for (const char *version : {"", "problem_format_version: 2023-07-draft\n", "problem_format_version: 2025-09\n"})
        for (const Case &c : cases) {
            const std::string root = scratch("validation");
            std::filesystem::remove_all(root);
            write_tree(root, {{"problem.yaml", std::string(version) + "validation: " + c.validation + "\n"},
                              {"data/secret/1.ans", "0.5\n"}});
            AnswersRun run = run_answers({root});
            std::string name = std::string(version) + c.validation;
            EXPECT_EQ(run.status, c.status) << name << ": " << run.err;
            if (c.status == 2) {
                EXPECT_EQ(run.out, "") << name;
                EXPECT_EQ(run.err, c.said) << name;
            } else if (!c.said.empty()) {
                EXPECT_EQ(run.out, "SPJ-answers: judged by its own output validator (" + c.said +
                                       "): the default output validator's flags do not apply, so no answer is judged\n")
                    << name;
            } else {
                EXPECT_EQ(run.out.rfind("SPJ-answers: 1 answer file, 1 token", 0), 0u) << name << "\n" << run.out;
            }
        }
}

// A YAML file that does not parse is named with libyaml's reason and the
// place of the problem: its line and its column in bytes, both from 1, as
// the places of tokens are given; where libyaml reads a byte it cannot take
// (outside UTF-8, a control character), that byte's place too.
TEST(AnswerErrors, YamlErrorsAtTheirPlace)
{
    REQUIRE_ANSWERS();
    struct Case {
        const char *name;
        std::string yaml, error;
    };
    const Case cases[] = {
        // The second ':' of "ab: cd: ef", its seventh byte.
        {"a mapping in a plain value", "ab: cd: ef\n", "mapping values are not allowed in this context at line 1, column 7"},
        {"an indented key", "a: b\n  c: d\n", "mapping values are not allowed in this context at line 2, column 4"},
        {"an @ at the start of a value", "a: b\nc: @x\n", "found character that cannot start any token at line 2, column 4"},
        {"a tab as indentation", "a:\n\t- b\n", "found character that cannot start any token at line 2, column 1"},
        {"an unclosed list", "name: [unclosed\n", "did not find expected ',' or ']' at line 2, column 1"},
        // Two two-byte characters before: column 9 in bytes, not 7 in characters.
        {"after UTF-8", "\xc3\xa9\xc3\xa9: cd: ef\n", "mapping values are not allowed in this context at line 1, column 9"},
        // A byte order mark counts its three bytes.
        {"after a byte order mark", "\xef\xbb\xbf" "ab: cd: ef\n",
         "mapping values are not allowed in this context at line 1, column 10"},
        {"after CR LF", "a: b\r\nab: cd: ef\n", "mapping values are not allowed in this context at line 2, column 7"},
        {"after a lone CR, which YAML takes as a line break", "a: b\rab: cd: ef\n",
         "mapping values are not allowed in this context at line 2, column 7"},
        {"a byte outside UTF-8", "a: b\nc: \xff\n", "invalid leading UTF-8 octet at line 2, column 4"},
        {"a control character", "a: b\nc: d\x01\n", "control characters are not allowed at line 2, column 5"},
    };
    for (const Case &c : cases) {
        const std::string root = scratch("yaml-error");
        std::filesystem::remove_all(root);
        write_tree(root, {{"problem.yaml", "problem_format_version: 2023-07\n"},
                          {"data/testdata.yaml", c.yaml},
                          {"data/secret/1.ans", "0.5\n"}});
        AnswersRun run = run_answers({root});
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err, "SPJ-answers: data/testdata.yaml is not valid YAML: " + c.error + "\n") << c.name;
    }
}

// A package as Python 3 prints its answers (print(x), the shortest decimal
// that reads back as each double: 30.25 and 4970.25 beside 1936.0, 1e+16
// and 0.30000000000000004, each checked with python3's repr): no fixed
// printing writes 1936.0 beside 30.25, so the printing is the shortest
// decimals of doubles, each token within a double's precision of its value,
// and 30.25 under float_tolerance 0.00011 is not coarse.
TEST(AnswerPackages, PythonsShortestDecimals)
{
    REQUIRE_ANSWERS();
    AnswersRun run = run_answers({std::string(SPJ_ANSWER_PACKAGES) + "/2023-07-python"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "SPJ-answers: 5 answer files, 9 tokens: 9 floats, 0 integers, 0 other\n"
              "  no findings\n"
              "\n"
              "printing, and the flags of each folder of answer files\n"
              "  printing: each token the shortest decimal that reads back as its binary64 value (like Python's repr "
              "and str, JavaScript, Java or C++17 to_chars), shown by all 9 float tokens, e.g. \"1936.0\" in "
              "data/secret/2.ans at line 2, column 1\n"
              "  data/sample (1 file): flags float_tolerance 0.00011 (data/testdata.yaml)\n"
              "  data/secret (4 files): flags float_tolerance 0.00011 (data/testdata.yaml)\n");

    // What tells the shortest printing from another: every token written as
    // it writes doubles (decided with strtod and printf on its digits), and
    // a mark of it (an integral ".0", 16 or 17 digits) where another
    // printing is contradicted. Else the printing the places show.
    struct Case {
        const char *name;
        std::map<std::string, std::string> files;  // over the fixture's
        int status;
        std::string printing;  // how the printing line starts
    };
    const std::string shortest = "each token the shortest decimal that reads back as its binary64 value",
                      cents = "fixed, 2 decimals (like %.2f)";
    const std::string tight = "output_validator_args: float_tolerance 1e-6\n";
    const Case cases[] = {
        {"the fixture", {}, 0, shortest},
        // 9007199254741000.0 is the double of 9007199254741001.0, whose 16
        // digits no shortest printer writes; %.2f then, 30.25 coarse.
        {"a token of 16 digits that reads back in 15", {{"data/secret/5.ans", "9007199254741001.0\n"}}, 1,
         cents + ", shown by 5 of 10 float tokens"},
        {"a zero after the point", {{"data/secret/2.ans", "12.50\n1936.0\n"}}, 1, cents + ", shown by 5 of 9"},
        {"an exponent with a zero after the point", {{"data/secret/3.ans", "4637789172830540.0\n1.0e+16\n"}}, 0,
         shortest},  // Java's form of 1e16
        {"the largest double", {{"data/secret/3.ans", "4637789172830540.0\n1.7976931348623157e+308\n"}}, 0, shortest},
        {"17 digits of the largest double, not its nearest", {{"data/secret/3.ans", "1.7976931348623158e+308\n"}}, 0,
         shortest},  // as short as any that reads back
        {"signed values and a negative zero", {{"data/secret/5.ans", "-2.25\n-0.0\n"}}, 0, shortest},
        // A folder of short decimals alone shows no printing of its own
        // beside the package's doubles: its %.2f would make 2.25 coarse.
        {"a folder of two decimals", {{"data/secret/cents/1.ans", "2.25\n6.25\n12.75\n"}}, 0, shortest},
        // %.17g's 0.10000000000000001 reads back in one digit: not a
        // shortest printer's, so %.2f stays.
        {"%.17g's digits", {{"data/secret/4.ans", "2.25\n0.10000000000000001\n6.25\n"}}, 1, cents},
    };
    // Short decimals and one of the least doubles: 5e-324 is how a shortest
    // printer writes it, 4.9e-324 is not (it reads back as 5e-324).
    std::map<std::string, std::string> tiny = {{"problem.yaml", "problem_format_version: 2023-07\n"},
                                               {"data/testdata.yaml", "output_validator_args: float_tolerance 0.00011\n"},
                                               {"data/secret/1.ans", "30.25\n4970.25\n12.25\n2.25\n6.25\n1936.0\n"}};
    // %.6g's 4970.25 under 1e-6 would be coarse; 4637789172830540.0 has
    // more digits than %.6g keeps.
    std::map<std::string, std::string> sixes = {{"problem.yaml", "problem_format_version: 2023-07\n"},
                                                {"data/testdata.yaml", tight},
                                                {"data/secret/1.ans", "4970.25\n1936.0\n4637789172830540.0\n"}};
    // Nothing but short decimals against %.2f: a hand-written 0.5, no mark.
    std::map<std::string, std::string> no_mark = {{"problem.yaml", "problem_format_version: 2023-07\n"},
                                                  {"data/testdata.yaml", tight},
                                                  {"data/secret/1.ans", "30.25\n4970.25\n12.25\n0.5\n"}};
    struct Whole {
        const char *name;
        std::map<std::string, std::string> files;
        int status;
        std::string printing;
    };
    std::map<std::string, std::string> tiny_not = tiny, boundary = tiny, boundary_not = tiny, integral = tiny;
    tiny["data/secret/2.ans"] = "5e-324\n";
    tiny_not["data/secret/2.ans"] = "4.9e-324\n";
    // 2^-1017, a power of two, whose shortest decimal is not the nearest of
    // its 16 digits (7.120236347223044e-307 reads back as another double)
    // but the one above it; printf's 17 digits are not the shortest.
    boundary["data/secret/2.ans"] = "7.120236347223045e-307\n";
    boundary_not["data/secret/2.ans"] = "7.1202363472230444e-307\n";
    // Only an integral ".0" against %.2f: 1936.0 is one decimal.
    integral["data/secret/1.ans"] = "30.25\n4970.25\n12.25\n1936.0\n";
    const Whole wholes[] = {
        {"the least double", tiny, 0, shortest},  // below the absolute tolerance: not a risk
        {"not the least double's shortest", tiny_not, 1, cents},
        {"a power of two's shortest", boundary, 0, shortest},
        {"a power of two's 17 digits", boundary_not, 1, cents},
        {"an integral value against %.2f", integral, 0, shortest},
        {"%.6g contradicted", sixes, 0, shortest},
        {"no mark of a shortest printer", no_mark, 1, cents + ", shown by 3 of 4"},
    };
    const std::string fixture = std::string(SPJ_ANSWER_PACKAGES) + "/2023-07-python";
    std::vector<Whole> all(std::begin(wholes), std::end(wholes));
    for (const Case &c : cases) {
        std::map<std::string, std::string> files;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(fixture))
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(fixture).generic_string()] = read_file(entry.path().string());
        for (const auto &[path, bytes] : c.files)
            files[path] = bytes;
        all.push_back({c.name, files, c.status, c.printing});
    }
    for (const Whole &c : all) {
        const std::string root = scratch("shortest");
        std::filesystem::remove_all(root);
        write_tree(root, c.files);
        AnswersRun case_run = run_answers({root});
        EXPECT_EQ(case_run.status, c.status) << c.name << "\n" << case_run.out << case_run.err;
        EXPECT_EQ(report_line(case_run.out, "printing: ").rfind("printing: " + c.printing, 0), 0u)
            << c.name << "\n" << case_run.out;
    }
}
