/*
 * Closes the held descriptor before taking a different one.
 */
#include "lan/Socket.h"

#include <unistd.h>

void Socket::reset(int fd) {
  if (_fd >= 0 && _fd != fd) ::close(_fd);
  _fd = fd;
}
