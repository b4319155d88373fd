#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "answers/answer_findings.h"
#include "answers/intended_risks.h"

// The command line: the options, then a package folder alone, or answer
// files with the validator's flags after --.

const char help_text[] =
    "usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER\n"
    "       SPJ-answers [--all] [--json] [--intended NAMES] ANSWER_FILE... [-- FLAGS...]\n"
    "\n"
    "Checks a problem's answer files against the flags that the default output\n"
    "validator (SPJ-compare) judges them with, exactly on the numerals as written:\n"
    "answers printed so coarsely that a correct output can be rejected, a zero\n"
    "under a relative tolerance alone, white space an LF output lacks under\n"
    "space_change_sensitive, flags the package's format does not read, and lesser\n"
    "findings. The printing is inferred from all the answer files together.\n"
    "\n"
    "  PACKAGE_FOLDER   a problem package (legacy, 2023-07 or 2025-09), its .ans\n"
    "                   files under data/ with their flags; or a folder of them\n"
    "  ANSWER_FILE...   answer files, with the validator's flags after --\n"
    "  --all            every finding, not the first three of each kind\n"
    "  --json           the report as one JSON document, every finding with its\n"
    "                   file, token, line, column, numbers and kind\n"
    "  --intended NAMES risks that are intended (rounding to cents as the task),\n"
    "                   apart at commas; in a package also a line of problem.yaml:\n"
    "                   # SPJ-answers: intended NAMES\n"
    "  --help           this text; --version: the version, C library and arithmetic\n"
    "\n"
    "NAMES: unjudgeable, coarse, zero-relative, white-space, misplaced-flags (the\n"
    "risks), near, below-absolute, unlike, integer, numeric, not-text, empty,\n"
    "unused-flags, unused-validator.\n"
    "\n"
    "Exit status: 0 when no risk is found but intended ones; 1 when a contestant's\n"
    "exact answer can be rejected and that is not said to be intended; 2 on bad\n"
    "arguments, refused flags, YAML that does not parse or a file that cannot be\n"
    "read, with the reason on standard error.\n";

const char usage_line[] = "usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER, or SPJ-answers [--all] "
                          "[--json] [--intended NAMES] ANSWER_FILE... [-- FLAGS...]";

// What the command line asks for.
struct answers_command {
    std::string folder;              // a package, or a folder of them; "" for answer files
    std::vector<std::string> files;  // answer files
    std::vector<std::string> flags;  // after --
};

inline bool is_folder(const char *path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads the arguments after --help and --version were ruled out: the
// options into the summary, the rest into *command; false, with the reason.
inline bool read_command_line(int argc, char **argv, answer_summary *summary, answers_command *command,
                              std::string *error)
{
    int first = 1;
    for (;;) {
        if (first < argc && strcmp(argv[first], "--all") == 0) {
            summary->show_all = true;
            first++;
        } else if (first < argc && strcmp(argv[first], "--json") == 0) {
            summary->json = true;
            first++;
        } else if (first + 1 < argc && strcmp(argv[first], "--intended") == 0) {
            if (!read_intended(argv[first + 1], "--intended", summary, error))
                return false;
            first += 2;
        } else {
            break;
        }
    }
    if (first < argc && strcmp(argv[first], "--intended") == 0) {
        *error = "--intended needs the names of findings";
        return false;
    }
    if (argc - first < 1) {
        *error = usage_line;
        return false;
    }
    if (argc - first == 1 && is_folder(argv[first])) {
        command->folder = argv[first];
        return true;
    }
    int i = first;
    for (; i < argc && strcmp(argv[i], "--") != 0; i++)
        command->files.push_back(argv[i]);
    if (command->files.empty()) {
        *error = "no answer files before --";
        return false;
    }
    command->flags.assign(argv + (i < argc ? i + 1 : argc), argv + argc);
    return true;
}

#endif
