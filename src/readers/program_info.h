#ifndef PROGRAM_INFO_H
#define PROGRAM_INFO_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

// --help and --version, given as a program's only argument: what it is for,
// and what an administrator needs to trust a deployed binary. The judges
// never call a program so (their protocols pass three file names or more).

// The version is CMake's project version, and the commit where the build
// came from a git checkout; the one-source files for judges carry it too.
#ifndef SPJ_VERSION
#define SPJ_VERSION "(unknown: built without the project's CMake)"
#endif

// The C library the build linked: CMake names it, else the headers tell.
inline const char *c_library_name()
{
#if defined(SPJ_C_LIBRARY)
    return SPJ_C_LIBRARY;
#elif defined(__GLIBC__)
    return "glibc";
#elif defined(_UCRT)
    return "ucrt";
#elif defined(_WIN32)
    return "the Windows C runtime";
#else
    return "the system's C library";
#endif
}

// 0 where standard output took everything written to it; else 2, with a
// line on standard error that says why (a full disk, a closed descriptor,
// a pipe whose reader is gone where SIGPIPE is ignored).
inline int standard_output_written(const char *name)
{
    // The reason is errno as the failed write left it: the write may have
    // been one made on the way, with nothing left for this flush to write.
    if (fflush(stdout) == 0 && !ferror(stdout))
        return 0;
    int code = errno ? errno : EIO;
    fprintf(stderr, "%s: cannot write to standard output: %s\n", name, strerror(code));
    return 2;
}

// 0 after printing the help or the version, 2 where standard output cannot
// be written, -1 where the arguments are not one of those.
inline int program_info(int argc, char **argv, const char *name, const char *help, const char *arithmetic,
                        const char *more = nullptr)
{
    if (argc != 2 || (strcmp(argv[1], "--help") != 0 && strcmp(argv[1], "--version") != 0))
        return -1;
    if (strcmp(argv[1], "--help") == 0) {
        fputs(help, stdout);
    } else {
        printf("%s %s\n", name, SPJ_VERSION);
        printf("C library: %s\n", c_library_name());
        printf("arithmetic: %s\n", arithmetic);
        if (more)
            fputs(more, stdout);
    }
    return standard_output_written(name);
}

#endif
