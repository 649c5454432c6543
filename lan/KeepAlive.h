#pragma once

// How a room connection notices a peer that went silent: a wireless link
// that dropped, or a device that lost power, sends no end of the
// connection. The system's TCP keep-alive probes an idle link (no packet of
// ours goes on the wire, so a peer speaking the plain protocol is not
// affected), and the user time-out ends a connection whose sent data stays
// unacknowledged. Either way the connection fails like a closed one, within
// about idle + probes x interval seconds (12 s by default).
//
// applyTo also turns Nagle's delay off: every packet of ours is small and
// waits for an answer, so holding it back only adds latency.
struct KeepAlive {
  int idleSeconds = 4;
  int intervalSeconds = 2;
  int probes = 4;
  int userTimeoutMs = 12000;

  // False when the system refused one of the options (logged).
  bool applyTo(int fd) const;
};
