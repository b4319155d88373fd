#include "small_file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

SmallFileSystem::SmallFileSystem(const std::string &folder, unsigned kib) : folder_(folder)
{
    mkdir(folder.c_str(), 0700);
    std::string options = "size=" + std::to_string(kib) + "k";
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_not_ = std::string("cannot mount a tmpfs: ") + strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted_)
        umount2(folder_.c_str(), MNT_DETACH);
    rmdir(folder_.c_str());
}

void SmallFileSystem::fill()
{
    int fd = open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot make the filler in " + folder_);
    const std::vector<char> block(512, 'f');
    while (write(fd, block.data(), block.size()) > 0)
        ;
    int code = errno;
    close(fd);
    if (code != ENOSPC)
        throw std::runtime_error(std::string("the filler stopped short of a full file system: ") + strerror(code));
}
