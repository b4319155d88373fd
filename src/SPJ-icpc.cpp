// The checker as an output validator of the ICPC problem package format
// (DOMjudge, Kattis):
//   SPJ-icpc input_file answer_file feedback_dir [arguments...] < team_output
// Exit status 42 accepts the output and 43 rejects it; on a rejection the
// report that SPJ-explain gives goes to feedback_dir/judgemessage.txt. Any
// other status is a judge error, with its reason in judgemessage.txt (where
// the folder can be written) and on standard error.

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "judge_files.h"
#include "explanation.h"

namespace {

const int exit_accepted = 42, exit_rejected = 43, exit_judge_error = 1;

explanation state;  // large: a block buffer of its own
char message_path[PATH_MAX];  // set once the feedback folder is known to be usable

// feedback_dir/judgemessage.txt; the folder need not end with a separator.
bool make_message_path(const char *folder, judge_error *error)
{
    size_t length = strlen(folder);
    const char *separator = length && folder[length - 1] == '/' ? "" : "/";
    if ((size_t)snprintf(message_path, sizeof message_path, "%s%sjudgemessage.txt", folder, separator) <
        sizeof message_path)
        return true;
    message_path[0] = '\0';
    snprintf(error->reason, sizeof error->reason, "the feedback folder's name is too long");
    return false;
}

bool check_feedback_folder(const char *folder, judge_error *error)
{
    struct stat status;
    if (stat(folder, &status) != 0)
        return fail_on_file(error, "cannot use the feedback folder", folder, errno);
    if (!S_ISDIR(status.st_mode))
        return fail_on_file(error, "cannot use the feedback folder", folder, ENOTDIR);
    if (access(folder, W_OK | X_OK) != 0)
        return fail_on_file(error, "cannot write to the feedback folder", folder, errno);
    return make_message_path(folder, error);
}

int report_judge_error(const judge_error &error)
{
    fprintf(stderr, "SPJ-icpc: judge error: %s\n", error.reason);
    FILE *message = message_path[0] ? fopen(message_path, "w") : nullptr;
    if (message) {
        fprintf(message, "judge error: %s\n", error.reason);
        fclose(message);
    }
    return exit_judge_error;
}

bool write_message(judge_error *error)
{
    FILE *message = fopen(message_path, "w");
    if (!message)
        return fail_on_file(error, "cannot write", message_path, errno);
    write_report(message, &state);
    if (fclose(message) != 0)
        return fail_on_file(error, "cannot write", message_path, errno);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    judge_error error;
    if (argc < 4) {
        snprintf(error.reason, sizeof error.reason,
                 "usage: SPJ-icpc input_file answer_file feedback_dir [arguments...] < team_output");
        return report_judge_error(error);
    }
    if (!check_feedback_folder(argv[3], &error))
        return report_judge_error(error);
    if (!check_input_file(argv[1], &error) || !check_answer_file(argv[2], &error))
        return report_judge_error(error);
    if (!explanation_run(&state, 0, "standard input") || state.reader.read_failed) {
        snprintf(error.reason, sizeof error.reason, "the team output on standard input cannot be read");
        return report_judge_error(error);
    }
    if (explanation_accepted(&state))
        return exit_accepted;
    if (!write_message(&error))
        return report_judge_error(error);
    return exit_rejected;
}
