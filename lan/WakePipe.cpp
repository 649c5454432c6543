/*
 * Makes a pipe whose two non-blocking ends carry nothing but wake-ups: wake() puts in a byte, and
 * drain() takes out however many have piled up.
 */
#include "lan/WakePipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

bool makeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  if (::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

}  // namespace

bool WakePipe::open() {
  close();
  int fds[2];
  if (::pipe(fds) != 0) return false;
  _read.reset(fds[0]);
  _write.reset(fds[1]);
  // Both ends already belong to the members here, so close() releases them on failure.
  if (!makeNonBlocking(fds[0]) || !makeNonBlocking(fds[1])) {
    close();
    return false;
  }
  return true;
}

void WakePipe::close() {
  _read.reset();
  _write.reset();
}

void WakePipe::wake() {
  if (!_write.valid()) return;
  const char byte = 'W';
  // A full pipe already holds a wake-up; nothing is lost by not writing.
  (void)!::write(_write.fd(), &byte, 1);
}

void WakePipe::drain() {
  if (!_read.valid()) return;
  char buffer[64];
  // The loop ends because reading an empty non-blocking pipe fails instead of waiting.
  while (::read(_read.fd(), buffer, sizeof buffer) > 0) {}
}
