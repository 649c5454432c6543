#pragma once

// Owns one descriptor (a socket, or one end of a pipe) and closes it when it
// goes, so no path of the LAN code can leak one or close one twice.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : _fd(fd) {}
  ~Socket() { reset(); }
  Socket(Socket&& other) noexcept : _fd(other.release()) {}
  Socket& operator=(Socket&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int fd() const { return _fd; }
  bool valid() const { return _fd >= 0; }
  // Gives the descriptor up without closing it.
  int release() {
    const int fd = _fd;
    _fd = -1;
    return fd;
  }
  // Closes the current descriptor (if any) and takes `fd`.
  void reset(int fd = -1);

 private:
  int _fd = -1;
};
