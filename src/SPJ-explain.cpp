// A companion to the checker for people: reads a contestant's output exactly
// as the checker does (same reader, table and rule) and says why the verdict
// is what it is, ending with the checker's verdict word.

#include <stdio.h>
#include <string.h>

#include "explanation.h"

namespace {

const char usage[] =
    "usage: SPJ-explain < contestant-output\n"
    "\n"
    "Reads a contestant's output from standard input exactly as the checker SPJ\n"
    "does and explains its verdict: on WA, which value failed and why (the token\n"
    "read, its value, the reference, the error and the bound that applied); on\n"
    "AC, the value closest to its bound. The last line is the checker's verdict,\n"
    "AC or WA. The exit status is 0 either way.\n";

explanation state;  // large: a block buffer of its own

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(usage, stdout);
        return 0;
    }
    if (!explanation_run(&state, 0, "standard input")) {
        puts("WA: standard input could not be opened for reading\nWA");
        return 0;
    }
    write_report(stdout, &state);
    return 0;
}
