#ifndef VALIDATOR_RUNS_H
#define VALIDATOR_RUNS_H

#include <string>
#include <vector>

#include "checker_process.h"

// The kit's input validators run as the judges run them, for the suites of
// validator_test.

// A validator for one protocol ("icpc", "testlib"): in $SPJ_KIT_VALIDATORS
// (a build from the one-file kit, maybe for Windows) or this build's
// validators/.
std::string validator(const std::string &protocol, const std::string &name = "circle");

// Runs `name` in both protocols on `file` with `arguments`: valid where
// `reason` is "", else invalid with exactly that reason.
void expect_validation(const std::string &name, const std::vector<std::string> &arguments, const std::string &file,
                       const std::string &reason);

// The same where only the place of the fault is known: valid where `place`
// is "", else invalid with a reason that begins with `place` and ": ".
void expect_fault_place(const std::string &name, const std::vector<std::string> &arguments, const std::string &file,
                        const std::string &place);

// A file's bytes ("" where it cannot be read), and whether it exists.
std::string file_text(const std::string &path);
bool file_exists(const std::string &path);

// How many random files a suite makes where it would make `native`: an
// eighth of them where a launcher ($SPJ_LAUNCHER: wine, an emulator) makes
// every run slow, at least one.
int random_files(int native);

// A new empty folder under the system's temporary folder.
std::string temporary_folder();

#endif
