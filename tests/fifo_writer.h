#ifndef FIFO_WRITER_H
#define FIFO_WRITER_H

#include <atomic>
#include <string>
#include <thread>

// A FIFO made at `path` that a thread fills with `bytes` once a program has
// opened it for reading, in one write, and then closes: the team output as
// a judge pipes it. Destroying it ends the thread (also where no program
// opened the FIFO) and removes the FIFO.
class FifoWriter {
public:
    FifoWriter(const std::string &path, const std::string &bytes);
    ~FifoWriter();
    FifoWriter(const FifoWriter &) = delete;
    FifoWriter &operator=(const FifoWriter &) = delete;

private:
    void feed();

    std::string path_, bytes_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

#endif
