#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "lan/Socket.h"

namespace lantest {

// A room member written against the wire format alone, on a plain
// blocking socket of its own: "^^" KEY ":" value ";" ... "$$". It reads
// only when asked to, so it can also play a member that never reads, or a
// connection that never says who it is.
class WireClient {
 public:
  using Frame = std::map<std::string, std::string>;

  bool connect(int port, const char* host = "127.0.0.1") {
    _socket.reset(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host, &to.sin_addr);
    return _socket.valid() && ::connect(_socket.fd(), reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  int fd() const { return _socket.fd(); }

  bool sendRaw(const std::string& bytes) {
    return ::send(_socket.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  bool send(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string frame = "^^";
    for (const auto& e : entries) frame += e.first + ":" + e.second + ";";
    return sendRaw(frame + "$$");
  }
  // Answers the room's "ask" without waiting for it.
  bool join(const std::string& name) {
    _name = name;
    return send({{"TYPE", "ack"}, {"FROM", name}, {"TO", "admin"}});
  }
  bool say(const std::string& type, const std::string& content, const std::string& to = "all") {
    return send({{"TYPE", type}, {"FROM", _name}, {"TO", to}, {"CONTENT", content}});
  }

  // Reads for up to `seconds` until a frame of `type` arrives (any frame
  // when empty); false at the time-out or the end of the connection.
  bool waitFor(const std::string& type, double seconds, Frame* found = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
      for (size_t i = _seen; i < _frames.size(); ++i) {
        if (!type.empty() && _frames[i].count("TYPE") && _frames[i].at("TYPE") != type) continue;
        _seen = i + 1;
        if (found != nullptr) *found = _frames[i];
        return true;
      }
      _seen = _frames.size();
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return false;
    }
  }
  // True when the room closed the connection within `seconds`.
  bool waitForEnd(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!_ended) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      readSome(static_cast<int>(left.count()));
    }
    return true;
  }

 private:
  bool readSome(int ms) {
    pollfd wait{_socket.fd(), POLLIN, 0};
    if (::poll(&wait, 1, ms) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::recv(_socket.fd(), buffer, sizeof buffer, 0);
    if (got <= 0) {
      _ended = true;
      return false;
    }
    _pending.append(buffer, static_cast<size_t>(got));
    size_t begin;
    while ((begin = _pending.find("^^")) != std::string::npos) {
      const size_t end = _pending.find("$$", begin + 2);
      if (end == std::string::npos) break;
      Frame frame;
      const std::string body = _pending.substr(begin + 2, end - begin - 2);
      size_t at = 0;
      while (at < body.size()) {
        size_t semi = body.find(';', at);
        if (semi == std::string::npos) semi = body.size();
        const std::string piece = body.substr(at, semi - at);
        const size_t colon = piece.find(':');
        if (colon != std::string::npos) frame[piece.substr(0, colon)] = piece.substr(colon + 1);
        at = semi + 1;
      }
      _frames.push_back(frame);
      _pending.erase(0, end + 2);
    }
    return true;
  }

  Socket _socket;
  std::string _name;
  std::string _pending;
  std::vector<Frame> _frames;
  size_t _seen = 0;
  bool _ended = false;
};

}  // namespace lantest
