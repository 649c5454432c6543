/*
 * Sets the TCP options of a socket through one helper that logs a refusal, and reports whether all
 * were taken.
 */
#include "lan/KeepAlive.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace {

bool set(int fd, int level, int name, int value, const char* what) {
  if (::setsockopt(fd, level, name, &value, sizeof value) == 0) return true;
  platform::Log::write("setsockopt %s: %s", what, std::strerror(errno));
  return false;
}

}  // namespace

bool KeepAlive::applyTo(int fd) const {
  bool ok = set(fd, IPPROTO_TCP, TCP_NODELAY, 1, "TCP_NODELAY");
  // The call stands left of && ok, so it runs even after an earlier refusal; with ok first, one
  // failure would skip the options that follow.
  ok = set(fd, SOL_SOCKET, SO_KEEPALIVE, 1, "SO_KEEPALIVE") && ok;
  ok = set(fd, IPPROTO_TCP, TCP_KEEPIDLE, idleSeconds, "TCP_KEEPIDLE") && ok;
  ok = set(fd, IPPROTO_TCP, TCP_KEEPINTVL, intervalSeconds, "TCP_KEEPINTVL") && ok;
  ok = set(fd, IPPROTO_TCP, TCP_KEEPCNT, probes, "TCP_KEEPCNT") && ok;
  ok = set(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, userTimeoutMs, "TCP_USER_TIMEOUT") && ok;
  return ok;
}
