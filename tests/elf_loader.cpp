#include "elf_loader.h"

#include <stdint.h>
#include <stdio.h>

#include <vector>

namespace {

// The fixed places of the ELF header and of a program header, by class.
struct Layout {
    size_t header_size;
    size_t phoff, phoff_size, phentsize, phnum;  // in the file header
    size_t offset, offset_size, filesz;          // in a program header, after p_type at 0
};

const Layout layout32 = {52, 28, 4, 42, 44, 4, 4, 16};
const Layout layout64 = {64, 32, 8, 54, 56, 8, 8, 32};

const uint32_t pt_interp = 3;

uint64_t field(const unsigned char *bytes, size_t size, bool big_endian)
{
    uint64_t value = 0;
    for (size_t i = 0; i < size; i++)
        value |= (uint64_t)bytes[big_endian ? size - 1 - i : i] << (8 * i);
    return value;
}

// `size` bytes of the file at `offset`, or fewer where it ends.
std::vector<unsigned char> bytes_at(FILE *file, uint64_t offset, size_t size)
{
    std::vector<unsigned char> bytes(size);
    if (fseek(file, (long)offset, SEEK_SET) != 0)
        return {};
    bytes.resize(fread(bytes.data(), 1, size, file));
    return bytes;
}

// The interpreter named by the PT_INTERP header at `ph`.
std::string interpreter_of(FILE *file, const unsigned char *ph, const Layout &l, bool big)
{
    uint64_t offset = field(ph + l.offset, l.offset_size, big), size = field(ph + l.filesz, l.offset_size, big);
    std::vector<unsigned char> name = bytes_at(file, offset, (size_t)size);
    std::string text(name.begin(), name.end());
    text = text.substr(0, text.find('\0'));
    return text.empty() ? "(a loader without a name)" : text;
}

ElfLoading read_headers(FILE *file)
{
    ElfLoading result;
    std::vector<unsigned char> header = bytes_at(file, 0, 64);
    if (header.size() < 52 || header[0] != 0x7f || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') {
        result.error = "not an ELF file";
        return result;
    }
    if ((header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2)) {
        result.error = "an ELF file of unknown class or byte order";
        return result;
    }
    const Layout &l = header[4] == 1 ? layout32 : layout64;
    bool big = header[5] == 2;
    uint64_t phoff = field(&header[l.phoff], l.phoff_size, big);
    size_t entry = (size_t)field(&header[l.phentsize], 2, big), count = (size_t)field(&header[l.phnum], 2, big);
    std::vector<unsigned char> table = bytes_at(file, phoff, entry * count);
    if (header.size() < l.header_size || entry < l.filesz + l.offset_size || table.size() != entry * count) {
        result.error = "program headers cut short";
        return result;
    }
    for (size_t i = 0; i < count; i++) {
        const unsigned char *ph = &table[i * entry];
        if (field(ph, 4, big) == pt_interp)
            result.interpreter = interpreter_of(file, ph, l, big);
    }
    result.read = true;
    return result;
}

} // namespace

ElfLoading elf_loading(const std::string &path)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (!file) {
        ElfLoading result;
        result.error = "cannot open " + path;
        return result;
    }
    ElfLoading result = read_headers(file);
    fclose(file);
    return result;
}
