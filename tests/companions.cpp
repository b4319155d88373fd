#include "companions.h"

#include "reference_values.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

void write_file(const std::string &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), (std::streamsize)bytes.size());
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

bool have_program(const char *name)
{
    std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return system(command.c_str()) == 0;
}

std::string capture(const std::string &command, int *status)
{
    std::string text;
    FILE *pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    *status = pipe ? pclose(pipe) : -1;
    return text;
}

std::string folder_listing(const std::string &folder)
{
    std::vector<std::string> lines;
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *entry = readdir(dir)) {
            std::string name = entry->d_name, path = folder + "/" + name;
            struct stat status;
            if (name == "." || name == ".." || lstat(path.c_str(), &status) != 0)
                continue;
            if (S_ISLNK(status.st_mode)) {
                char target[4096];
                ssize_t n = readlink(path.c_str(), target, sizeof target);
                lines.push_back(name + ": link to " + std::string(target, n > 0 ? (size_t)n : 0));
            } else {
                lines.push_back(name + (S_ISDIR(status.st_mode) ? ": folder" : ": file"));
            }
        }
        closedir(dir);
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

static void remove_folder(const std::string &folder)
{
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "/" + name;
            struct stat status;
            if (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
                remove_folder(path);
            else
                unlink(path.c_str());
        }
        closedir(dir);
    }
    rmdir(folder.c_str());
}

std::string admin_messages(const std::string &report)
{
    std::string messages;
    size_t at = 0, end;
    while ((end = report.find('\n', at)) != std::string::npos && end + 1 < report.size()) {
        messages += "ADMIN_MESSAGE: " + report.substr(at, end + 1 - at);
        at = end + 1;
    }
    return messages;
}

static std::string scratch_root;

const ScratchFiles &scratch_files()
{
    static const ScratchFiles files = [] {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/spj-test-XXXXXX";
        if (!mkdtemp(&pattern[0]))
            throw std::runtime_error("cannot make a scratch folder");
        scratch_root = pattern;
        atexit([] { remove_folder(scratch_root); });
        ScratchFiles f{pattern + "/input.in", pattern + "/empty.ans", pattern + "/team.out", pattern + "/feedback",
                       pattern + "/report.txt"};
        write_file(f.input, "");
        write_file(f.empty_answer, "");
        if (mkdir(f.feedback.c_str(), 0700) != 0)
            throw std::runtime_error("cannot make " + f.feedback);
        return f;
    }();
    return files;
}

std::string scratch_folder()
{
    const std::string &feedback = scratch_files().feedback;
    return feedback.substr(0, feedback.rfind('/'));
}

namespace {

bool file_exists(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

bool is_folder(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}


// What a run did, for a failure message.
std::string outcome(const CheckerResult &result)
{
    return "exit status " + std::to_string(result.exit_status) + (result.exited ? "" : " (did not exit)") +
           ", stdout \"" + result.out + "\", stderr \"" + result.err + "\"";
}

// SPJ-explain's report, plain or with --all (which reads on to value 200, so
// not on a pipe held open); "" where it does not run as the checker does (it
// takes options, prints, and runs without limits of its own), or with --all.
std::string check_explain(const CheckerRun &run, const std::string &verdict, bool all)
{
    std::string path = companion_path("SPJ-explain");
    if (path.empty() || !run.args.empty() || !run.stdout_path.empty() || run.address_space_limit ||
        (all && run.hold_stdin_open))
        return "";
    CheckerRun explain = run;
    if (all)
        explain.args = {"--all"};
    CheckerResult report = run_program(path, explain);
    if (!report.exited || report.exit_status != 0 || !report.err.empty() || last_line(report.out) != verdict)
        ADD_FAILURE() << "SPJ-explain" << (all ? " --all" : "") << " disagrees with the checker's " << verdict << ": "
                      << outcome(report);
    return all ? "" : report.out;
}

// What SPJ-icpc may tell a team of a rejection, by the kind of fault in the
// first line of SPJ-explain's report: never a value, an error or a position.
std::string expected_team_message(const std::string &report)
{
    std::string first = report.substr(0, report.find('\n'));
    auto ends_with = [&first](const std::string &end) {
        return first.size() >= end.size() && first.compare(first.size() - end.size(), end.size(), end) == 0;
    };
    if (first.rfind("WA: ", 0) == 0)
        return "Wrong answer: the output ends before all values were given.\n";
    if (ends_with(" is not a number"))
        return "Wrong answer: the output holds a token that is not a number.\n";
    if (ends_with("which is never accepted"))
        return "Wrong answer: a value is not a finite number.\n";
    return "Wrong answer: a value is out of tolerance.\n";
}

void check_icpc(const CheckerRun &run, const std::string &verdict, const std::string &answer,
                const std::string &report)
{
    std::string path = companion_path("SPJ-icpc");
    if (path.empty() || !run.stdout_path.empty())
        return;
    const ScratchFiles &files = scratch_files();
    std::string message = files.feedback + "/judgemessage.txt", team = files.feedback + "/teammessage.txt";
    unlink(message.c_str());
    unlink(team.c_str());
    CheckerRun icpc = run;
    icpc.args = {files.input, answer, files.feedback + "/"};
    CheckerResult result = run_program(path, icpc);
    int expected_status = verdict == "AC" ? 42 : 43;
    if (!result.exited || result.exit_status != expected_status || !result.out.empty() || !result.err.empty())
        ADD_FAILURE() << "SPJ-icpc disagrees with the checker's " << verdict << " (exit status " << expected_status
                      << "): " << outcome(result);
    else if (verdict == "AC" && (file_exists(message) || file_exists(team)))
        ADD_FAILURE() << "SPJ-icpc wrote judgemessage.txt or teammessage.txt on AC";
    else if (verdict == "WA" && !report.empty() && read_file(message) != report)
        ADD_FAILURE() << "SPJ-icpc's judgemessage.txt is not SPJ-explain's report:\n"
                      << read_file(message) << "\nSPJ-explain's:\n" << report;
    else if (verdict == "WA" && !report.empty() && read_file(team) != expected_team_message(report))
        ADD_FAILURE() << "SPJ-icpc's teammessage.txt is not the team's message for:\n"
                      << report << "\nit reads:\n" << read_file(team);
}

// The run of an adapter that reads the contestant's output from a file.
CheckerRun file_run(const CheckerRun &run, const std::vector<std::string> &args)
{
    CheckerRun file = run;
    file.input.clear();
    file.endless_tail.clear();
    file.hold_stdin_open = false;
    file.close_stdin = false;
    file.stdin_path = "/dev/null";
    file.args = args;
    return file;
}

void check_testlib(const CheckerRun &run, const std::string &verdict, const std::string &answer)
{
    std::string path = companion_path("SPJ-testlib");
    const ScratchFiles &files = scratch_files();
    CheckerResult result = run_program(path, file_run(run, {files.input, files.output, answer}));
    bool agrees = result.exited && result.out.empty() && result.err.find('\n') + 1 == result.err.size();
    if (verdict == "AC")
        agrees = agrees && result.exit_status == 0 && result.err.rfind("ok ", 0) == 0;
    else if (result.exit_status == 1)
        agrees = agrees && result.err.rfind("wrong answer ", 0) == 0;
    else
        agrees = agrees && result.exit_status == 2 && result.err.rfind("wrong output format ", 0) == 0;
    if (!agrees)
        ADD_FAILURE() << "SPJ-testlib disagrees with the checker's " << verdict << ": " << outcome(result);
}

void check_cms(const CheckerRun &run, const std::string &verdict, const std::string &answer,
               const std::string &report)
{
    std::string path = companion_path("SPJ-cms");
    const ScratchFiles &files = scratch_files();
    CheckerResult result = run_program(path, file_run(run, {files.input, answer, files.output}));
    bool accepted = verdict == "AC";
    std::string first_line = result.err.substr(0, result.err.find('\n') + 1);
    if (!result.exited || result.exit_status != 0 || result.out != (accepted ? "1.0\n" : "0.0\n") ||
        first_line != (accepted ? "translate:success\n" : "translate:wrong\n") ||
        (accepted && result.err != first_line))
        ADD_FAILURE() << "SPJ-cms disagrees with the checker's " << verdict << ": " << outcome(result);
    else if (!accepted && !report.empty() && result.err != first_line + admin_messages(report))
        ADD_FAILURE() << "SPJ-cms's admin messages are not SPJ-explain's report:\n"
                      << result.err << "\nSPJ-explain's:\n" << report;
}

} // namespace

void check_companions(const CheckerRun &run, const std::string &verdict)
{
    // A closed or unreadable standard input holds no bytes to judge: the
    // adapters call that a judge error, not a verdict.
    if (run.close_stdin || (!run.stdin_path.empty() && is_folder(run.stdin_path)) || run.receive_timeout_ms > 0)
        return;
    // Under an emulator every process is slow: $SPJ_COMPANIONS_EVERY=N runs
    // the companions on every Nth run of the checker only.
    static unsigned long runs = 0, checked = 0;
    if (runs++ % environment_number("SPJ_COMPANIONS_EVERY", 1) != 0)
        return;
    // Plain and --all in turn, and the two answer files in turn, so that each
    // suite meets all four.
    std::string report = check_explain(run, verdict, checked % 2 == 1);
    static const std::string references = SPJ_EXAMPLES_DIR "/accepted.txt";
    const std::string &answer = (checked / 2) % 2 ? references : scratch_files().empty_answer;
    checked++;
    check_icpc(run, verdict, answer, report);
    // The file adapters take the bytes as a file: all of them, so not an
    // endless input, and not a run that writes to a file of its own.
    if (!run.endless_tail.empty() || !run.stdout_path.empty() ||
        (companion_path("SPJ-testlib").empty() && companion_path("SPJ-cms").empty()))
        return;
    write_file(scratch_files().output, run.stdin_path.empty() ? run.input : read_file(run.stdin_path));
    if (!companion_path("SPJ-testlib").empty())
        check_testlib(run, verdict, answer);
    if (!companion_path("SPJ-cms").empty())
        check_cms(run, verdict, answer, report);
}
