#ifndef SPJ_KIT_VALIDATE_H
#define SPJ_KIT_VALIDATE_H

#include <stdio.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "spj/kit/strict_reader.h"

// An input validator's run in each judge's protocol: the file on standard
// input read strictly, the validating function called, and its outcome as
// that judge reads it.

namespace spj {

// What a validating function is given: the file and the arguments a judge
// passes on (the package's input_validator_args, testlib's --group ...).
struct validator {
    strict_reader in;
    std::vector<std::string> arguments;
};

typedef void (*validate_function)(validator &);

// The reason the file is invalid, or "" where it is valid; where the
// protocol's writer is set, a fault found in the file ends the run there.
// A validator that fails on its own (an exception, no memory) rejects the
// file with the reason, so that the fault is seen rather than a file passed
// unchecked.
inline std::string run_validation(validate_function validate, int argc, char **argv)
{
#ifdef _WIN32
    // The file's bytes as they are, and messages that end in \n alone.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    try {
        validator v{strict_reader(stdin), std::vector<std::string>(argv + 1, argv + argc)};
        validate(v);
        v.in.read_end();
        return "";
    } catch (const invalid_file &e) {
        return e.reason;
    } catch (const std::bad_alloc &) {
        return "the validator ran out of memory";
    } catch (const std::exception &e) {
        return std::string("the validator failed: ") + e.what();
    } catch (...) {
        return "the validator threw something that is not a std::exception";
    }
}

// ICPC package format: validator [arguments] < file; 42 valid, 43 invalid,
// the reason on standard output.
inline int write_icpc_invalid(const std::string &reason)
{
    printf("%s\n", reason.c_str());
    fflush(stdout);
    return 43;
}

inline int run_icpc_validator(int argc, char **argv, validate_function validate)
{
    invalid_file_ending = write_icpc_invalid;
    std::string reason = run_validation(validate, argc, argv);
    return reason.empty() ? 42 : write_icpc_invalid(reason);
}

// testlib: validator [arguments] < file; 0 valid, 3 with "FAIL reason" on
// standard error where it is not.
inline int write_testlib_invalid(const std::string &reason)
{
    fprintf(stderr, "FAIL %s\n", reason.c_str());
    return 3;
}

inline int run_testlib_validator(int argc, char **argv, validate_function validate)
{
    invalid_file_ending = write_testlib_invalid;
    std::string reason = run_validation(validate, argc, argv);
    return reason.empty() ? 0 : write_testlib_invalid(reason);
}

} // namespace spj

#endif
