#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lan/RoomClient.h"
#include "lan/RoomManager.h"
#include "lan/RoomPacket.h"
#include "lan/Socket.h"
#include "platform/Log.h"

namespace lantest {

// A port nobody listens on right now, so parallel test processes do not
// collide: the system picks it for a throw-away socket.
inline int freePort(int type, int family = AF_INET) {
  Socket probe(::socket(family, type, 0));
  sockaddr_storage address{};
  socklen_t length;
  if (family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&address);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_loopback;
    length = sizeof *a;
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&address);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof *a;
  }
  if (::bind(probe.fd(), reinterpret_cast<sockaddr*>(&address), length) != 0) return -1;
  ::getsockname(probe.fd(), reinterpret_cast<sockaddr*>(&address), &length);
  return family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                            : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

// Rooms and discovery on loopback: broadcast may not exist in a sandbox, so
// rooms and scans send unicast to 127.0.0.1 (or ::1), each on a port the
// system picks, and parallel test processes never meet. The product sends
// to the broadcast addresses on 6001 (ff12::99 without IPv4).
inline RoomManager::Network loopbackNetwork(const std::string& host = "127.0.0.1") {
  const int family = host == "::1" ? AF_INET6 : AF_INET;
  RoomManager::Network network;
  network.roomPort = freePort(SOCK_STREAM, family);
  network.responderPort = freePort(SOCK_DGRAM, family);
  network.scannerPort = freePort(SOCK_DGRAM, family);
  network.destinations = {host};
  return network;
}

inline bool ipv6LoopbackWorks() {
  Socket probe(::socket(AF_INET6, SOCK_STREAM, 0));
  sockaddr_in6 a{};
  a.sin6_family = AF_INET6;
  a.sin6_addr = in6addr_loopback;
  return probe.valid() && ::bind(probe.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
}

// Polls `done` until it holds or `seconds` of real time pass.
inline bool waitFor(const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// How many captured log lines hold `part`.
inline size_t countLinesWith(const platform::LogCapture& log, const std::string& part) {
  size_t n = 0;
  for (const std::string& line : log.lines()) n += line.find(part) != std::string::npos;
  return n;
}

// Thread-safe record of lines written by handlers on other threads.
class Record {
 public:
  void add(const std::string& line) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.push_back(line);
  }
  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
  }
  size_t size() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines.size();
  }
  size_t count(const std::string& line) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const std::string& l : _lines) n += l == line;
    return n;
  }
  bool has(const std::string& line) const { return count(line) > 0; }
  bool waitFor(const std::string& line, double seconds = 10) const {
    return lantest::waitFor([&] { return has(line); }, seconds);
  }
  bool waitForSize(size_t n, double seconds = 10) const {
    return lantest::waitFor([&] { return size() >= n; }, seconds);
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
};

// "TYPE FROM->TO CONTENT" of a packet, as a record line.
inline std::string describe(const RoomPacket& p) {
  return p["TYPE"] + " " + p["FROM"] + "->" + p["TO"] + " " + p["CONTENT"];
}

// Records every packet of the listed types that the client receives.
inline void recordPackets(RoomClient& client, Record& record, const std::vector<std::string>& types) {
  for (const std::string& type : types)
    client.setHandler(type, [&record](RoomClient&, const RoomPacket& p) { record.add(describe(p)); });
}

// A raw TCP connection for sending arbitrary bytes.
class RawConnection : public SocketClient {
 public:
  using SocketClient::SocketClient;
  ~RawConnection() override { disconnect(); }
  int send(const std::string& bytes) { return sendText(bytes); }
  void onMessage(const std::string& data) override { received.add(data); }
  void onClose() override { received.add("<close>"); }
  void onError(const std::string& text) override { received.add("<error " + text + ">"); }
  void onConnect() override {}
  Record received;
};

// A device on the network that answers every scan with forged rooms, the
// scanning room's own name among them, a thousand times a second, from an
// address of its own (127.0.0.2: loopback, but not one of the device's
// interface addresses).
class Forger {
 public:
  Forger(int scannerPort, std::string name) : _socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
    _bound = ::bind(_socket.fd(), reinterpret_cast<sockaddr*>(&from), sizeof from) == 0;
    _to.sin_family = AF_INET;
    _to.sin_port = htons(static_cast<uint16_t>(scannerPort));
    _to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    _thread = std::thread([this, name] {
      for (int i = 0; !_stop; ++i) {
        const std::string forged =
            "^^TYPE:scan;FROM:manager;CONTENT:I am here.;NAME:" + (i % 2 == 0 ? name : "fake" + std::to_string(i)) +
            ";DESC:;$$";
        ::sendto(_socket.fd(), forged.data(), forged.size(), 0, reinterpret_cast<sockaddr*>(&_to), sizeof _to);
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~Forger() {
    _stop = true;
    _thread.join();
  }
  bool bound() const { return _bound; }
  std::atomic<int> sent{0};

 private:
  Socket _socket;
  sockaddr_in _to{};
  bool _bound = false;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

}  // namespace lantest
