#ifndef PACKAGE_WALK_H
#define PACKAGE_WALK_H

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "answers/answer_job.h"
#include "answers/yaml_file.h"

// A problem package's answer files (the .ans files under data/) and the
// flags the default output validator judges each with, where each format
// keeps them: the legacy problem.yaml's validator_flags; from 2023-07 on,
// output_validator_args in the testdata.yaml (2023-07) or test_group.yaml
// (2025-09) nearest to the file, in its folder or above it up to data/.

// Whether a folder is a package: it has a problem.yaml.
inline bool has_problem_yaml(const std::filesystem::path &folder)
{
    std::error_code code;
    return std::filesystem::is_regular_file(folder / "problem.yaml", code);
}

enum package_format { format_legacy, format_2023_07, format_2025_09 };

// Reads `key` from a YAML file of the package into `words`: false, with the
// reason, on a file that does not parse or a value of the wrong kind;
// *found says whether the key is there.
inline bool read_flags_key(const std::string &path, const std::string &shown, const char *key,
                           std::vector<std::string> *words, bool *found, std::string *error)
{
    yaml_file file;
    *found = false;
    if (!load_yaml(path, shown, &file, error))
        return false;
    bool ok = true;
    if (yaml_node_t *value = yaml_value(&file, key)) {
        *found = true;
        if (!yaml_words(&file, value, words)) {
            *error = shown + ": " + key + " is neither a string nor a list of strings";
            ok = false;
        }
    }
    unload_yaml(&file);
    return ok;
}

inline std::string first_word(const std::string &words)
{
    size_t start = words.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return "";
    return words.substr(start, words.find_first_of(" \t\r\n", start) - start);
}

// problem.yaml's `validation`, "" where it has none: words that begin with
// `default` or `custom`, the latter followed by `score` or `interactive` or
// both (`custom interactive score`), as the legacy format has it and the
// 2023-07 drafts kept it. False, with the reason, for anything else, which
// would leave unknown how the package is judged.
inline bool read_validation(yaml_file *problem, std::string *validation, std::string *error)
{
    yaml_node_t *node = yaml_value(problem, "validation");
    if (!node)
        return true;
    std::string first = node->type == YAML_SCALAR_NODE ? first_word(scalar_text(node)) : "-";
    if (node->type == YAML_SCALAR_NODE)
        *validation = scalar_text(node);
    if (first.empty() || first == "default" || first == "custom")
        return true;
    *error = "problem.yaml: validation " +
             (node->type == YAML_SCALAR_NODE ? "\"" + *validation + "\"" : std::string("(not a string)")) +
             " is neither default nor custom (with score or interactive after it)";
    return false;
}

// The format a problem_format_version names; false for one this tool does
// not know.
inline bool format_of(const std::string &version, package_format *format)
{
    if (version.empty() || version == "legacy" || version == "legacy-icpc")
        *format = format_legacy;
    else if (version == "2023-07" || version == "2023-07-draft")
        *format = format_2023_07;
    else if (version == "2025-09" || version == "2025-09-draft")
        *format = format_2025_09;
    else
        return false;
    return true;
}

// What a package says of itself beyond its answers' flags.
struct package_info {
    std::string custom_validator;               // why its own output validator judges it, or ""
    std::vector<std::string> misplaced_flags;  // flags where its format does not read them
    std::vector<std::string> unused_validators;  // validator folders its format does not use
};

inline bool is_invalid_cases(const std::string &relative)
{
    // 2025-09's folders of cases that must be rejected: no answers in them.
    return relative.rfind("data/invalid_", 0) == 0;
}

// Flags in a YAML file that the package's format does not read, named with
// where it wants them.
inline bool note_misplaced(const std::filesystem::path &root, const std::string &shown, const char *key,
                           const std::string &wanted, package_info *info, std::string *error)
{
    std::vector<std::string> words;
    bool found = false;
    if (!read_flags_key((root / shown).string(), shown, key, &words, &found, error))
        return false;
    if (found)
        info->misplaced_flags.push_back(shown + " has " + key + ", which this package's format does not read there: " +
                                        wanted);
    return true;
}

// The package's answer files in order of their paths, each with its flags.
inline bool read_package(const std::string &folder, std::vector<answer_job> *jobs, package_info *info,
                         std::string *error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path root(folder), data = root / "data";
    if (!fs::is_directory(root, code)) {
        *error = "cannot use the package folder " + folder + ": " + (code ? code.message() : "not a folder");
        return false;
    }
    yaml_file problem;
    if (!load_yaml((root / "problem.yaml").string(), "problem.yaml", &problem, error))
        return false;
    yaml_node_t *top = yaml_document_get_root_node(&problem.document);
    if (top && top->type != YAML_MAPPING_NODE) {
        unload_yaml(&problem);
        *error = "problem.yaml is not a mapping of keys to values";
        return false;
    }
    std::string version, validation;
    yaml_node_t *node = yaml_value(&problem, "problem_format_version");
    if (node && node->type == YAML_SCALAR_NODE)
        version = scalar_text(node);
    bool read = read_validation(&problem, &validation, error);
    unload_yaml(&problem);
    if (!read)
        return false;
    package_format format;
    if (!format_of(version, &format)) {
        *error = "problem.yaml: problem_format_version \"" + version +
                 "\" is not one this tool knows (legacy, 2023-07, 2025-09)";
        return false;
    }
    // A legacy package with output_validators/ is judged by it unless its
    // problem.yaml says `validation: default`; the later formats read
    // output_validator/ alone.
    bool legacy_folder =
        fs::is_directory(root / "output_validators", code) && !fs::is_empty(root / "output_validators", code);
    if (first_word(validation) == "custom")
        info->custom_validator = "validation: " + validation + " in problem.yaml";
    else if (format != format_legacy && fs::is_directory(root / "output_validator", code))
        info->custom_validator = "its folder output_validator/";
    else if (format == format_legacy && legacy_folder && first_word(validation) != "default")
        info->custom_validator = "its folder output_validators/";
    else if (legacy_folder)
        info->unused_validators.push_back(
            format == format_legacy
                ? "output_validators/ is not used: validation: default in problem.yaml judges with the default "
                  "output validator"
                : "output_validators/ is not used: this package's format reads output_validator/ alone, so the "
                  "default output validator judges it");
    std::vector<std::string> legacy_flags;
    bool found = false;
    if (format == format_legacy &&
        !read_flags_key((root / "problem.yaml").string(), "problem.yaml", "validator_flags", &legacy_flags, &found,
                        error))
        return false;
    const char *group_file = format == format_2023_07 ? "testdata.yaml" : "test_group.yaml";
    const char *other_file = format == format_2023_07 ? "test_group.yaml" : "testdata.yaml";
    // Each format's flags keys where another reads them.
    const std::string wanted = format == format_legacy ? std::string("it wants validator_flags in problem.yaml")
                                                       : std::string("output_validator_args in ") + group_file;
    const char *const legacy_keys[] = {"output_validator_flags", "output_validator_args"};
    const char *const later_keys[] = {"validator_flags", "output_validator_flags", "output_validator_args"};
    for (const char *key : format == format_legacy ? std::vector<const char *>(legacy_keys, legacy_keys + 2)
                                                   : std::vector<const char *>(later_keys, later_keys + 3))
        if (!note_misplaced(root, "problem.yaml", key, wanted, info, error))
            return false;
    if (!fs::is_directory(data, code)) {
        *error = "the package has no data folder: " + data.string();
        return false;
    }
    std::vector<std::string> answers;
    fs::recursive_directory_iterator walk(data, code), end;
    for (; !code && walk != end; walk.increment(code)) {
        // Lexically: a link that leads nowhere cannot be followed to make it.
        std::string relative = walk->path().lexically_relative(root).generic_string();
        std::error_code status;
        if (walk->is_symlink(status) && !fs::exists(walk->path(), status)) {
            *error = relative + " is a symbolic link to nothing" +
                     (status ? " (" + status.message() + ")" : std::string(" (broken)"));
            return false;
        }
        if (status) {
            *error = "cannot use " + relative + ": " + status.message();
            return false;
        }
        if (is_invalid_cases(relative)) {
            walk.disable_recursion_pending();
            continue;
        }
        if (format != format_legacy && walk->path().filename() == other_file &&
            !note_misplaced(root, relative, "output_validator_args", std::string("it wants ") + group_file, info,
                            error))
            return false;
        std::string name = walk->path().filename().string();
        if ((name == "testdata.yaml" || name == "test_group.yaml") &&
            !note_misplaced(root, relative, "validator_flags", wanted, info, error))
            return false;
        // Whatever the name leads to: what is not a regular file is named
        // when the answers are opened, never waited on.
        if (walk->path().extension() == ".ans")
            answers.push_back(relative);
    }
    if (code) {
        *error = "cannot read the data folder: " + code.message();
        return false;
    }
    if (answers.empty()) {
        *error = "the package has no .ans files under data/";
        return false;
    }
    std::sort(answers.begin(), answers.end());
    for (const std::string &answer : answers) {
        answer_job job;
        job.path = (root / answer).string();
        job.shown = answer;
        if (format == format_legacy) {
            job.flags = legacy_flags;
            job.flags_from = found ? "problem.yaml" : "no validator_flags in problem.yaml";
            jobs->push_back(job);
            continue;
        }
        job.flags_from = std::string("no ") + group_file + " with output_validator_args";
        for (fs::path at = fs::path(answer).parent_path(); !at.empty(); at = at.parent_path()) {
            std::string shown = (at / group_file).generic_string();
            if (!fs::exists(root / shown, code))
                continue;
            bool has = false;
            if (!read_flags_key((root / shown).string(), shown, "output_validator_args", &job.flags, &has, error))
                return false;
            if (has) {
                job.flags_from = shown;
                break;
            }
        }
        jobs->push_back(job);
    }
    return true;
}

#endif
