#ifndef ANSWER_RUN_H
#define ANSWER_RUN_H

#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "answers/answer_checks.h"
#include "answers/answer_json.h"
#include "answers/answer_text.h"
#include "answers/intended_risks.h"
#include "answers/package_walk.h"

// What SPJ-answers is asked to judge, judged and reported: answer files with
// the flags given, one package, or a folder of packages.

inline int fail(const std::string &reason)
{
    fprintf(stderr, "SPJ-answers: %s\n", reason.c_str());
    return exit_error;
}

// Judges the answers and writes the report; the exit status, or exit_error
// with the reason. Whether standard output took the report is checked once,
// at the end of the run.
inline int judge(std::vector<answer_job> &jobs, answer_summary *summary, std::string *error)
{
    // Each file made ready in the order given: a stream is read to its end
    // here, before the passes.
    bool ready = true;
    for (size_t i = 0; ready && i < jobs.size(); i++)
        ready = open_answer_source(&jobs[i], error);
    bool checked = ready && check_answers(jobs, summary, error);
    for (answer_job &job : jobs)
        close_answer_source(&job);
    if (!checked)
        return exit_error;
    int status = status_of(*summary);
    if (summary->json)
        write_answer_json(stdout, *summary, status);
    else
        write_answer_summary(stdout, *summary);
    return status;
}

// One package folder: its answers judged, or a line saying why not.
inline int judge_package(const std::string &folder, answer_summary summary, std::string *error)
{
    std::vector<answer_job> jobs;
    package_info info;
    if (!read_package(folder, &jobs, &info, error) || !read_package_intended(folder, &summary, error))
        return exit_error;
    if (!info.custom_validator.empty()) {
        std::string line = "judged by its own output validator (" + info.custom_validator +
                           "): the default output validator's flags do not apply, so no answer is judged";
        if (summary.json)
            write_unjudged_json(stdout, line);
        else
            write_unjudged_text(stdout, line);
        return 0;
    }
    for (const std::string &line : info.misplaced_flags)
        add_finding(&summary, finding_misplaced_flags,
                    [&] { return file_finding(line.substr(0, line.find(' ')), line.substr(line.find(' '))); });
    for (const std::string &line : info.unused_validators)
        add_finding(&summary, finding_unused_validator,
                    [&] { return file_finding(line.substr(0, line.find(' ')), line.substr(line.find(' '))); });
    return judge(jobs, &summary, error);
}

// A folder of package folders (a contest): each judged in a section of its
// own; the worst exit status of them.
inline int judge_contest(const std::string &folder, const answer_summary &summary)
{
    namespace fs = std::filesystem;
    std::error_code code;
    std::vector<fs::path> packages;
    for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code))
        if (entry->is_directory(code) && has_problem_yaml(entry->path()))
            packages.push_back(entry->path());
    std::sort(packages.begin(), packages.end());
    if (code || packages.empty())
        return fail(folder + " is not a problem package (it has no problem.yaml) nor a folder of them" +
                    (code ? ": " + code.message() : std::string()));
    int worst = 0;
    for (size_t i = 0; i < packages.size(); i++) {
        std::string name = packages[i].filename().string();
        if (summary.json)
            write_package_start_json(stdout, name, i == 0);
        else
            write_package_start_text(stdout, name, i == 0);
        std::string error;
        int status = judge_package(packages[i].string(), summary, &error);
        if (status == exit_error) {
            fflush(stdout);  // the error in its place among the sections, where both go to one terminal
            fprintf(stderr, "SPJ-answers: %s: %s\n", name.c_str(), error.c_str());
            if (summary.json)
                write_package_error_json(stdout, error);
            else
                write_package_error_text(stdout, error);
        }
        if (summary.json)
            write_package_end_json(stdout);
        worst = status > worst ? status : worst;
    }
    if (summary.json)
        write_contest_end_json(stdout, worst);
    return worst;
}

#endif
