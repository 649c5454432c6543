#pragma once

#include "lan/Socket.h"

// A self-pipe that makes a thread blocked in poll() return at once: the
// thread polls the read end beside its sockets, and whoever wants it to look
// at its stop flag writes one byte. Both ends are non-blocking, so waking
// never blocks and repeated wakes cannot fill the pipe into a stall.
class WakePipe {
 public:
  bool open();
  void close();
  bool isOpen() const { return _read.valid(); }
  int readFd() const { return _read.fd(); }
  // Writes the one byte "W".
  void wake();
  // Empties the pipe after a wake-up.
  void drain();

 private:
  Socket _read;
  Socket _write;
};
