#ifndef YAML_FILE_H
#define YAML_FILE_H

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <yaml.h>

#include <string>
#include <vector>

#include "answers/regular_file.h"

// A package's YAML file read with libyaml: loaded whole as a document, or
// refused with libyaml's reason and place; and the values SPJ-answers reads
// from it.

struct yaml_file {
    yaml_document_t document;
    bool loaded;
};

// The most bytes a package's YAML file may have: its settings take a few
// hundred.
const long long yaml_size_limit = 1LL << 20;

// Loads a YAML file; false, with the reason, when it cannot be read or
// does not parse.
inline bool load_yaml(const std::string &path, const std::string &shown, yaml_file *file, std::string *error)
{
    file->loaded = false;
    std::string bytes;
    if (!read_regular_file(path, shown, yaml_size_limit, "a YAML file", &bytes, error))
        return false;
    yaml_parser_t parser;
    yaml_parser_initialize(&parser);
    yaml_parser_set_input_string(&parser, (const unsigned char *)bytes.data(), bytes.size());
    bool parsed = yaml_parser_load(&parser, &file->document) != 0;
    if (!parsed) {
        char where[160];
        snprintf(where, sizeof where, " at line %lu, column %lu", (unsigned long)parser.problem_mark.line + 1,
                 (unsigned long)parser.problem_mark.column + 1);
        *error = shown + " is not valid YAML: " + (parser.problem ? parser.problem : "it does not parse") + where;
    }
    yaml_parser_delete(&parser);
    file->loaded = parsed;
    return parsed;
}

inline void unload_yaml(yaml_file *file)
{
    if (file->loaded)
        yaml_document_delete(&file->document);
    file->loaded = false;
}

// The value of `key` in the top-level mapping, or null.
inline yaml_node_t *yaml_value(yaml_file *file, const char *key)
{
    yaml_node_t *root = yaml_document_get_root_node(&file->document);
    if (!root || root->type != YAML_MAPPING_NODE)
        return nullptr;
    for (yaml_node_pair_t *pair = root->data.mapping.pairs.start; pair < root->data.mapping.pairs.top; pair++) {
        yaml_node_t *name = yaml_document_get_node(&file->document, pair->key);
        if (name && name->type == YAML_SCALAR_NODE && name->data.scalar.length == strlen(key) &&
            memcmp(name->data.scalar.value, key, name->data.scalar.length) == 0)
            return yaml_document_get_node(&file->document, pair->value);
    }
    return nullptr;
}

inline std::string scalar_text(const yaml_node_t *node)
{
    return std::string((const char *)node->data.scalar.value, node->data.scalar.length);
}

// A string of words apart at white space, or a list of scalars; false for
// anything else.
inline bool yaml_words(yaml_file *file, yaml_node_t *node, std::vector<std::string> *words)
{
    words->clear();
    if (node->type == YAML_SCALAR_NODE) {
        std::string text = scalar_text(node), word;
        for (char c : text + " ") {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                word += c;
            } else if (!word.empty()) {
                words->push_back(word);
                word.clear();
            }
        }
        return true;
    }
    if (node->type != YAML_SEQUENCE_NODE)
        return false;
    for (yaml_node_item_t *item = node->data.sequence.items.start; item < node->data.sequence.items.top; item++) {
        yaml_node_t *element = yaml_document_get_node(&file->document, *item);
        if (!element || element->type != YAML_SCALAR_NODE)
            return false;
        words->push_back(scalar_text(element));
    }
    return true;
}

#endif
