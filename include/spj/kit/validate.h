#ifndef SPJ_KIT_VALIDATE_H
#define SPJ_KIT_VALIDATE_H

#include <errno.h>
#include <stdio.h>
#include <string.h>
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
// passes on (the package's input_validator_args, testlib's --group ...),
// without the run's own --constraints_file PATH.
struct validator {
    strict_reader in;
    std::vector<std::string> arguments;
};

typedef void (*validate_function)(validator &);

// The arguments of a run: the validator's, and where BAPCtools asks for the
// bounds the file reaches (--constraints_file PATH, the last one where it is
// given twice).
struct validation_arguments {
    std::vector<std::string> passed;
    bool bounds_asked = false, bounds_path_missing = false;
    std::string constraints_file;
};

inline validation_arguments split_arguments(int argc, char **argv)
{
    validation_arguments split;
    for (int i = 1; i < argc; i++) {
        if (std::string(argv[i]) != "--constraints_file") {
            split.passed.push_back(argv[i]);
        } else if (i + 1 < argc) {
            split.constraints_file = argv[++i];
            split.bounds_asked = true;
        } else {
            split.bounds_path_missing = true;
        }
    }
    return split;
}

// Writes the bounds report; the reason it cannot be written, or "".
inline std::string write_constraints_file(const std::string &path, const strict_reader &in)
{
    std::string text = in.bounds().report();
    FILE *file = fopen(path.c_str(), "wb");
    bool written = file && fwrite(text.data(), 1, text.size(), file) == text.size();
    int error = errno;
    if (file && fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written)
        return "";
    return "the constraints file " + path + " cannot be written: " + strerror(error);
}

// The reason the file is invalid, or "" where it is valid; where the
// protocol's writer is set, a fault found in the file ends the run there.
// Where BAPCtools asks for it, a valid file's bounds are written to the
// constraints file; an invalid file writes none, so that its values never
// count as reached.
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
    validation_arguments split = split_arguments(argc, argv);
    if (split.bounds_path_missing)
        return "--constraints_file should be followed by the path of the file to write";
    try {
        validator v{strict_reader(stdin), split.passed};
        if (split.bounds_asked)
            v.in.keep_bounds();
        validate(v);
        v.in.read_end();
        return split.bounds_asked ? write_constraints_file(split.constraints_file, v.in) : "";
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
