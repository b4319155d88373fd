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

// A place in a file: its line and its column in bytes, both from 1, as
// SPJ-answers gives the places of tokens.
struct text_place {
    long long line, column;
};

// The length of the line break at p (`left` bytes there), or 0: YAML 1.1's,
// as libyaml counts lines: LF, CR LF, CR, NEL, LS and PS.
inline int yaml_break_length(const unsigned char *p, size_t left)
{
    if (p[0] == '\r')
        return left > 1 && p[1] == '\n' ? 2 : 1;
    if (p[0] == '\n')
        return 1;
    if (left > 1 && p[0] == 0xC2 && p[1] == 0x85)
        return 2;
    if (left > 2 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9))
        return 3;
    return 0;
}

// The place of the byte at `offset`.
inline text_place place_of_offset(const std::string &bytes, size_t offset)
{
    const unsigned char *p = (const unsigned char *)bytes.data();
    text_place place = {1, 1};
    for (size_t at = 0; at < offset && at < bytes.size();) {
        int length = yaml_break_length(p + at, bytes.size() - at);
        if (length > 0) {
            place.line++;
            place.column = 1;
        } else {
            place.column++;
            length = 1;
        }
        at += (size_t)length;
    }
    return place;
}

// The offset of the character at libyaml's mark: its line, and its column
// in characters, from 0, past a byte order mark.
inline size_t offset_of_mark(const std::string &bytes, size_t line, size_t column)
{
    const unsigned char *p = (const unsigned char *)bytes.data();
    size_t size = bytes.size(), at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t lines = 0; lines < line && at < size;) {
        int length = yaml_break_length(p + at, size - at);
        lines += length > 0;
        at += length > 0 ? (size_t)length : 1;
    }
    // A character of UTF-8 is its lead byte and the continuation bytes after it.
    for (size_t characters = 0; characters < column && at < size; characters++)
        for (at++; at < size && (p[at] & 0xC0) == 0x80; at++) {
        }
    return at;
}

// Where libyaml found the problem, in bytes: a reader's error (a byte
// outside UTF-8, a control character) names the offset of the byte, the
// others the line and the column in characters.
inline text_place yaml_error_place(const yaml_parser_t &parser, const std::string &bytes)
{
    // Text in UTF-16, which libyaml takes too: its own count of characters.
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)
        return {(long long)parser.problem_mark.line + 1, (long long)parser.problem_mark.column + 1};
    if (parser.error == YAML_READER_ERROR)
        return place_of_offset(bytes, parser.problem_offset);
    return place_of_offset(bytes, offset_of_mark(bytes, parser.problem_mark.line, parser.problem_mark.column));
}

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
        text_place at = yaml_error_place(parser, bytes);
        *error = shown + " is not valid YAML: " + (parser.problem ? parser.problem : "it does not parse") +
                 " at line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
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
