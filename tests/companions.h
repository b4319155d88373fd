#ifndef COMPANIONS_H
#define COMPANIONS_H

#include "checker_process.h"

#include <string>

// Runs each companion of the checker that suits `run` on the same input, as
// the programs that call it would, and fails the calling test unless each
// gives `verdict` ("AC" or "WA"), the checker's, in its own protocol:
// SPJ-explain's last line; SPJ-icpc's exit status 42 or 43 and, on WA, a
// judgemessage.txt that is SPJ-explain's report; SPJ-testlib's exit status 0,
// or 1 or 2, and its message; SPJ-cms's outcome and message.
void check_companions(const CheckerRun &run, const std::string &verdict);

// Scratch files for runs of the adapters, made once per test program and
// removed at its exit.
struct ScratchFiles {
    std::string input;         // an empty input file
    std::string empty_answer;  // an empty answer file
    std::string output;        // the contestant's output, written per run
    std::string feedback;      // a feedback folder, without a trailing separator
    std::string report;        // a report file's name in the folder
};
const ScratchFiles &scratch_files();

// The folder that holds them, for a test's own scratch files (removed with
// it at the test program's exit).
std::string scratch_folder();

// SPJ-explain's report without its verdict line, each line marked as CMS's
// admins see it.
std::string admin_messages(const std::string &report);

// Whether a program is on the PATH.
bool have_program(const char *name);

// A shell command's standard output and exit status.
std::string capture(const std::string &command, int *status);

// What a folder holds, one entry a line in name order: "name: file",
// "name: folder" or "name: link to TARGET"; "" for an empty folder.
std::string folder_listing(const std::string &folder);

// Writes `bytes` to `path`, replacing what was there.
void write_file(const std::string &path, const std::string &bytes);

#endif
