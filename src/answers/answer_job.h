#ifndef ANSWER_JOB_H
#define ANSWER_JOB_H

#include <string>
#include <vector>

// One answer file to judge: where it is, how the report names it, and the
// flags the default output validator judges it with.
struct answer_job {
    std::string path;                // to open
    std::string shown;               // in reports: relative to the package
    std::vector<std::string> flags;  // as SPJ-compare takes them
    std::string flags_from;          // where they were found
    bool may_stream = false;         // given on the command line: a pipe or a FIFO is read, once
    int spool = -1, spool_again = -1;  // such a stream's copy, and a second reading of it
};

#endif
