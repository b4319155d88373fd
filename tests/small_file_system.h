#ifndef SMALL_FILE_SYSTEM_H
#define SMALL_FILE_SYSTEM_H

#include <string>

// A tmpfs of a few KiB mounted at a folder (made where missing), for runs on
// a file system that fills up. Where the system does not allow the mount
// (no root, no CAP_SYS_ADMIN) mounted() is false and why_not() says why.
// Unmounted, and its folder removed, when destroyed.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string &folder, unsigned kib);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    const std::string &why_not() const { return why_not_; }
    // Takes every byte left with a file of its own; folders can still be
    // made, files created, and every write fails.
    void fill();

private:
    std::string folder_, why_not_;
    bool mounted_ = false;
};

#endif
