#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "answers/answer_findings.h"
#include "answers/intended_risks.h"
#include "answers/package_walk.h"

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
    "                   files under data/ with the flags in its own files; or a\n"
    "                   folder of packages. Given alone, without -- FLAGS\n"
    "  ANSWER_FILE...   answer files, with the validator's flags after --; a pipe\n"
    "                   or a FIFO is read once, as the same file on disk; at most\n"
    "                   64 MiB each\n"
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
    "arguments (an unknown option, a package with -- FLAGS), refused flags, YAML\n"
    "that does not parse, a file that cannot be read or is past 64 MiB, or a\n"
    "standard output that fails, with the reason on standard error.\n";

const char usage_line[] = "usage: SPJ-answers [--all] [--json] [--intended NAMES] PACKAGE_FOLDER, or SPJ-answers [--all] "
                          "[--json] [--intended NAMES] ANSWER_FILE... [-- FLAGS...]";

// What the command line asks for.
struct answers_command {
    std::string folder;              // a package, or a folder of them; "" for answer files
    std::vector<std::string> files;  // answer files
    std::vector<std::string> flags;  // after --
    bool dashes;                     // -- was given
};

inline bool is_folder(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// One option, at argv[*i]: into the summary; false, with the reason, for an
// option that is not one, or --intended without its names.
inline bool read_option(int argc, char **argv, int *i, answer_summary *summary, std::string *error)
{
    const std::string option = argv[*i];
    if (option == "--all") {
        summary->show_all = true;
    } else if (option == "--json") {
        summary->json = true;
    } else if (option == "--intended") {
        if (*i + 1 >= argc) {
            *error = "--intended needs the names of findings";
            return false;
        }
        if (!read_intended(argv[++*i], "--intended", summary, error))
            return false;
    } else if (option == "--help" || option == "--version") {
        *error = option + " is given alone, with no other argument";
        return false;
    } else {
        *error = "unknown option \"" + option + "\"; " + usage_line;
        return false;
    }
    return true;
}

// Reads the arguments after --help and --version were ruled out: the
// options (anywhere before --) into the summary, the rest into *command;
// false, with the reason. An answer file whose name starts with - is given
// as ./-NAME.
inline bool read_command_line(int argc, char **argv, answer_summary *summary, answers_command *command,
                              std::string *error)
{
    command->dashes = false;
    for (int i = 1; i < argc; i++) {
        bool option = argv[i][0] == '-' && argv[i][1] != '\0';
        if (command->dashes)
            command->flags.push_back(argv[i]);
        else if (strcmp(argv[i], "--") == 0)
            command->dashes = true;
        else if (!option)
            command->files.push_back(argv[i]);
        else if (!read_option(argc, argv, &i, summary, error))
            return false;
    }
    if (command->files.empty()) {
        *error = command->dashes ? "no answer files before --" : usage_line;
        return false;
    }
    if (command->files.size() == 1 && !command->dashes && is_folder(command->files[0])) {
        command->folder = command->files[0];
        command->files.clear();
        return true;
    }
    for (const std::string &file : command->files)
        if (is_folder(file) && has_problem_yaml(file)) {
            *error = file + " is a problem package, which takes its flags from its own files (problem.yaml, and "
                            "testdata.yaml or test_group.yaml under data/): give it alone, without -- FLAGS or "
                            "answer files";
            return false;
        }
    return true;
}

#endif
