#ifndef ELF_LOADER_H
#define ELF_LOADER_H

#include <string>

// What an ELF executable's program headers say of how it is loaded: a
// PT_INTERP header names the dynamic loader that a dynamically linked
// program needs, and a static program has none. Read from the file's bytes
// for either class and byte order, so that a cross build is read too.
struct ElfLoading {
    bool read = false;        // an ELF file whose program headers were read
    std::string error;        // why they could not be, where not
    std::string interpreter;  // the dynamic loader named, "" for none
};

ElfLoading elf_loading(const std::string &path);

#endif
