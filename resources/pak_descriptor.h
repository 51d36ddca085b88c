#pragma once
// An open file descriptor that is closed when it goes out of scope.

#include <unistd.h>

class PakDescriptor {
  public:
    explicit PakDescriptor(int fd = -1) : fd_(fd) {}
    ~PakDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    PakDescriptor(const PakDescriptor&) = delete;
    PakDescriptor& operator=(const PakDescriptor&) = delete;
    PakDescriptor(PakDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    PakDescriptor& operator=(PakDescriptor&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now. A write error of the file system may only show here, so it is reported:
    // false with errno set.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};
