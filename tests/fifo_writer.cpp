#include "fifo_writer.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

FifoWriter::FifoWriter(const std::string &path, const std::string &bytes) : path_(path), bytes_(bytes)
{
    unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the FIFO " + path);
    thread_ = std::thread([this] { feed(); });
}

FifoWriter::~FifoWriter()
{
    stop_ = true;
    thread_.join();
    unlink(path_.c_str());
}

// Opening for writing without waiting fails until a reader has the FIFO
// open (a reader that waits in open() counts), so it is tried again until
// one has, or the run is over.
void FifoWriter::feed()
{
    int fd = -1;
    while (!stop_ && (fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO)
        usleep(1000);
    if (fd < 0)
        return;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A reader that stops early makes the write fail (EPIPE; the harness
    // ignores SIGPIPE): what it took is what it read.
    for (size_t at = 0; at < bytes_.size();) {
        ssize_t n = write(fd, bytes_.data() + at, bytes_.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        at += (size_t)n;
    }
    close(fd);
}
