#ifndef SPJ_PROTOCOL_ICPC_H
#define SPJ_PROTOCOL_ICPC_H

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "spj/protocol/judge_error.h"

// The feedback folder of an output validator in the ICPC package format's
// protocol (DOMjudge, Kattis): exit status 42 accepts and 43 rejects; the
// jury's message, the team's, the picture for the jury, a score multiplier
// and a judge error's reason go in files of the folder, the reason once or,
// where the folder cannot be used, on standard error.

#ifndef PATH_MAX
#define PATH_MAX 260
#endif

namespace spj {

const int icpc_accepted = 42, icpc_rejected = 43;
const int exit_judge_error = 1;

enum feedback_file { judge_message, team_message, judge_error_file, judge_image, feedback_file_count };
const char *const feedback_names[feedback_file_count] = {"judgemessage.txt", "teammessage.txt", "judgeerror.txt",
                                                         "judgeimage.svg"};
// An accepting validator's score: its share of the test case's score, from
// 0 to 1, in the 2023-07 and later formats, or the score itself.
const char score_multiplier_name[] = "score_multiplier.txt", score_name[] = "score.txt";

// The special files, the two score files, the team's picture, and those a
// check keeps between passes.
const int feedback_names_most = 16;

struct feedback_folder {
    const char *program;  // for the judge error's line
    const char *folder;
    size_t length;        // of the folder's name
    size_t separator;     // 1 where a '/' goes between it and a file's name
    bool usable;          // every file's path fits and the folder can be written
    char path[PATH_MAX];  // the last path made
    // The files of the folder that this run made, the only ones it may
    // remove: what was there before is the judge's (a folder, a link).
    const char *created[feedback_names_most];
    int created_count;
};

// folder/name, made when a file is written: a validator that accepts never
// writes one, nor needs printf's code. Null where it does not fit.
inline const char *feedback_path_named(feedback_folder *f, const char *file)
{
    size_t name = strlen(file);
    if (f->length + f->separator + name >= PATH_MAX)
        return nullptr;
    memcpy(f->path, f->folder, f->length);
    f->path[f->length] = '/';
    memcpy(f->path + f->length + f->separator, file, name + 1);
    return f->path;
}

inline const char *feedback_path(feedback_folder *f, feedback_file file)
{
    return feedback_path_named(f, feedback_names[file]);
}

// Whether anything stands at the path: a file, a folder, a link (itself,
// even where it leads nowhere).
inline bool feedback_path_taken(const char *path)
{
    struct stat status;
#ifdef _WIN32
    return stat(path, &status) == 0;
#else
    return lstat(path, &status) == 0;
#endif
}

// Opens folder/file for writing ("wb") or appending ("ab"), noting whether
// this run made it.
inline FILE *open_feedback_file(feedback_folder *f, const char *file, const char *path, const char *mode = "wb")
{
    bool taken = feedback_path_taken(path);
    FILE *out = fopen(path, mode);
    if (out && !taken && f->created_count < feedback_names_most)
        f->created[f->created_count++] = file;
    return out;
}

// The folder need not end with a separator; with the longest file's name
// the path must fit.
inline bool make_feedback_paths(feedback_folder *f, const char *folder, judge_error *error)
{
    f->folder = folder;
    f->length = strlen(folder);
    f->separator = f->length && folder[f->length - 1] == '/' ? 0 : 1;
    for (int file = 0; file < feedback_file_count; file++)
        if (f->length + f->separator + strlen(feedback_names[file]) >= PATH_MAX) {
            snprintf(error->reason, sizeof error->reason, "the feedback folder's name is too long");
            return false;
        }
    return true;
}

inline bool open_feedback_folder(feedback_folder *f, const char *folder, judge_error *error)
{
    struct stat status;
    if (stat(folder, &status) != 0)
        return fail_on_file(error, "cannot use the feedback folder", folder, errno);
    if (!S_ISDIR(status.st_mode))
        return fail_on_file(error, "cannot use the feedback folder", folder, ENOTDIR);
#ifdef _WIN32
    if (_access(folder, 2) != 0)
#else
    if (access(folder, W_OK | X_OK) != 0)
#endif
        return fail_on_file(error, "cannot write to the feedback folder", folder, errno);
    if (!make_feedback_paths(f, folder, error))
        return false;
    f->usable = true;
    return true;
}

// The whole reason in one place: judgeerror.txt, which the judges that read
// the feedback folder show their admins (DOMjudge appends it to the jury's
// message), and standard error only where that file cannot be written.
inline int report_judge_error(feedback_folder *f, const judge_error &error)
{
    if (f->usable) {
        const char *path = feedback_path(f, judge_error_file);
        bool taken = feedback_path_taken(path);
        FILE *file = fopen(path, "wb");
        if (file) {
            fprintf(file, "%s: judge error: %s\n", f->program, error.reason);
            bool written = !ferror(file);
            if (fclose(file) == 0 && written)
                return exit_judge_error;
            // An empty or cut reason must not stand for the whole one, which
            // goes to standard error; a file that was there stays.
            if (!taken)
                remove(path);
        }
    }
    fprintf(stderr, "%s: judge error: %s\n", f->program, error.reason);
    return exit_judge_error;
}

// Writes one file of the folder with write(FILE *), after what it holds
// with mode "ab"; false, with the reason, when it cannot be written whole.
template <typename Writer>
inline bool write_feedback_named(feedback_folder *f, const char *file, Writer write, judge_error *error,
                                 const char *mode = "wb")
{
    const char *path = feedback_path_named(f, file);
    if (!path) {
        snprintf(error->reason, sizeof error->reason, "the feedback folder's name is too long");
        return false;
    }
    FILE *out = open_feedback_file(f, file, path, mode);
    if (!out)
        return fail_on_file(error, "cannot write", path, errno);
    write(out);
    // A write that failed on the way (a full disk) leaves the error flag set
    // even where the last flush succeeds.
    bool written = !ferror(out);
    int code = errno;
    if (fclose(out) != 0 || !written)
        return fail_on_file(error, "cannot write", path, written ? errno : code);
    return true;
}

template <typename Writer>
inline bool write_feedback(feedback_folder *f, feedback_file file, Writer write, judge_error *error)
{
    return write_feedback_named(f, feedback_names[file], write, error);
}

// Half-written feedback must not stand beside a judge error: the files this
// run made go, and nothing else (a folder or a link in a file's place, a
// file that was there before, is the judge's).
inline void remove_feedback(feedback_folder *f)
{
    for (int i = 0; i < f->created_count; i++)
        if (const char *path = feedback_path_named(f, f->created[i]))
            remove(path);
    f->created_count = 0;
}

} // namespace spj

#endif
