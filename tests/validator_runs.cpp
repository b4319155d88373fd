#include "validator_runs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

std::string validator(const std::string &protocol, const std::string &name)
{
    const char *folder = getenv("SPJ_KIT_VALIDATORS");
    std::string path = std::string(folder ? folder : SPJ_KIT_VALIDATORS_DIR) + "/" + name + "-" + protocol;
    struct stat s;
    return stat((path + ".exe").c_str(), &s) == 0 ? path + ".exe" : path;
}

void expect_validation(const std::string &name, const std::vector<std::string> &arguments, const std::string &file,
                       const std::string &reason)
{
    CheckerRun run;
    run.input = file;
    run.args = arguments;
    CheckerResult icpc = run_program(validator("icpc", name), run);
    EXPECT_EQ(icpc.exit_status, reason.empty() ? 42 : 43) << file;
    EXPECT_EQ(icpc.out, reason.empty() ? "" : reason + "\n") << file;
    EXPECT_EQ(icpc.err, "") << file;
    CheckerResult testlib = run_program(validator("testlib", name), run);
    EXPECT_EQ(testlib.exit_status, reason.empty() ? 0 : 3) << file;
    EXPECT_EQ(testlib.err, reason.empty() ? "" : "FAIL " + reason + "\n") << file;
    EXPECT_EQ(testlib.out, "") << file;
}

// Whether `text` is `place` and ": " then one line of reason.
static bool placed_reason(const std::string &text, const std::string &place)
{
    std::string head = place + ": ";
    return text.compare(0, head.size(), head) == 0 && text.size() > head.size() + 1 && text.back() == '\n' &&
           text.find('\n') == text.size() - 1;
}

void expect_fault_place(const std::string &name, const std::vector<std::string> &arguments, const std::string &file,
                        const std::string &place)
{
    CheckerRun run;
    run.input = file;
    run.args = arguments;
    CheckerResult icpc = run_program(validator("icpc", name), run);
    CheckerResult testlib = run_program(validator("testlib", name), run);
    if (place.empty()) {
        EXPECT_EQ(icpc.exit_status, 42) << icpc.out << "on the file " << testing::PrintToString(file);
        EXPECT_EQ(icpc.out, "");
        EXPECT_EQ(testlib.exit_status, 0) << testlib.err << "on the file " << testing::PrintToString(file);
        EXPECT_EQ(testlib.err, "");
        return;
    }
    EXPECT_EQ(icpc.exit_status, 43) << "on the file " << testing::PrintToString(file);
    EXPECT_TRUE(placed_reason(icpc.out, place))
        << icpc.out << "where " << place << " should be, on the file " << testing::PrintToString(file);
    EXPECT_EQ(testlib.exit_status, 3) << "on the file " << testing::PrintToString(file);
    EXPECT_TRUE(testlib.err.compare(0, 5, "FAIL ") == 0 && placed_reason(testlib.err.substr(5), place))
        << testlib.err << "where " << place << " should be, on the file " << testing::PrintToString(file);
}

std::string file_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool file_exists(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

std::string temporary_folder()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/spj-validator-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    return pattern;
}

int random_files(int native)
{
    const char *launcher = getenv("SPJ_LAUNCHER");
    int files = launcher && *launcher ? native / 8 : native;
    return files > 0 ? files : 1;
}
