#include "lan/SocketServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/Log.h"

using platform::Log;

SocketServer::SocketServer(std::string host, int port) : _host(std::move(host)), _port(port) {}

SocketServer::~SocketServer() { stop(); }

bool SocketServer::bindTo(const addrinfo* address) {
  Socket socket(::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol));
  if (!socket.valid()) return false;
  const int on = 1;
  ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (address->ai_family == AF_INET6 && _host.empty()) {
    // One socket for both families, so a room is reachable however it
    // was found.
    const int off = 0;
    ::setsockopt(socket.fd(), IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
  }
  if (::bind(socket.fd(), address->ai_addr, address->ai_addrlen) != 0) return false;
  if (::listen(socket.fd(), 64) != 0) {
    Log::write("listen: %s", std::strerror(errno));
    return false;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  char service[NI_MAXSERV];
  if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
    const int named = ::getnameinfo(reinterpret_cast<sockaddr*>(&bound), length, nullptr, 0, service, sizeof service,
                                    NI_NUMERICSERV);
    if (named == 0) {
      _port = std::atoi(service);
    } else {
      Log::write("getnameinfo: %s", ::gai_strerror(named));
    }
  }
  _listen = std::move(socket);
  return true;
}

int SocketServer::start() {
  if (_started) return -1;
  const std::string portText = std::to_string(_port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* raw = nullptr;
  const int looked = ::getaddrinfo(_host.empty() ? nullptr : _host.c_str(), portText.c_str(), &hints, &raw);
  if (looked != 0) {
    Log::write("getaddrinfo error for %s: %s", portText.c_str(), ::gai_strerror(looked));
    return -1;
  }
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> results(raw, ::freeaddrinfo);
  std::vector<const addrinfo*> order;
  for (const addrinfo* a = raw; a; a = a->ai_next) order.push_back(a);
  // Every local address: the dual-stack IPv6 socket first.
  std::stable_sort(order.begin(), order.end(),
                   [](const addrinfo* a, const addrinfo* b) { return a->ai_family == AF_INET6 && b->ai_family != AF_INET6; });
  bool bound = false;
  for (const addrinfo* a : order) {
    if ((bound = bindTo(a))) break;
  }
  if (!bound) {
    Log::write("Could not bind");
    return -1;
  }
  if (!_wake.open()) {
    Log::write("pipe: %s", std::strerror(errno));
    _listen.reset();
    return -1;
  }
  _stop = false;
  _started = true;
  _eventThread = std::thread(&SocketServer::eventLoop, this);
  _messageThread = std::thread(&SocketServer::messageLoop, this);
  return 0;
}

std::vector<int> SocketServer::connectionFds() const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<int> fds;
  fds.reserve(_connections.size());
  for (const Socket& s : _connections) fds.push_back(s.fd());
  return fds;
}

size_t SocketServer::connectionCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _connections.size();
}

void SocketServer::queue(Event event) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (event.kind == Kind::Message) {
    const size_t waiting = static_cast<size_t>(
        std::count_if(_events.begin(), _events.end(), [](const Event& e) { return e.kind == Kind::Message; }));
    if (waiting >= MAX_QUEUED_MESSAGES) {
      if (!_overflowing) Log::write("SocketServer: message queue full, dropping messages from %d", event.socket);
      _overflowing = true;
      return;
    }
    _overflowing = false;
  }
  _events.push_back(std::move(event));
  _condition.notify_one();
}

void SocketServer::acceptOne() {
  Socket accepted(::accept4(_listen.fd(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!accepted.valid()) {
    Log::write("accept: %s", std::strerror(errno));
    return;
  }
  const timeval sendLimit{SEND_TIMEOUT_S, 0};
  ::setsockopt(accepted.fd(), SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
  const int fd = accepted.fd();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_connections.size() >= MAX_CONNECTIONS) {
      Log::write("too much");
      return;  // closed as it goes
    }
    _connections.push_back(std::move(accepted));
  }
  queue({Kind::Connect, fd, std::string()});
}

void SocketServer::eventLoop() {
  char buffer[RECEIVE_BLOCK];
  while (true) {
    const std::vector<int> fds = connectionFds();
    std::vector<pollfd> wait;
    wait.reserve(fds.size() + 2);
    wait.push_back({_listen.fd(), POLLIN, 0});
    wait.push_back({_wake.readFd(), POLLIN, 0});
    for (int fd : fds) wait.push_back({fd, POLLIN, 0});
    const int ready = ::poll(wait.data(), wait.size(), WAIT_MS);
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_stop) return;
    }
    if (ready < 0) {
      if (errno != EINTR) Log::write("select: %s", std::strerror(errno));
      continue;
    }
    if (ready == 0) continue;
    if (wait[1].revents != 0) _wake.drain();
    if (wait[0].revents & POLLIN) acceptOne();
    std::vector<int> closed;
    for (size_t i = 2; i < wait.size(); ++i) {
      if ((wait[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t received = ::recv(wait[i].fd, buffer, sizeof buffer, 0);
      if (received > 0) {
        queue({Kind::Message, wait[i].fd, std::string(buffer, static_cast<size_t>(received))});
      } else if (received == 0 || errno != EINTR) {
        closed.push_back(wait[i].fd);
      }
    }
    for (int fd : closed) {
      {
        std::lock_guard<std::mutex> lock(_mutex);
        auto found = std::find_if(_connections.begin(), _connections.end(), [fd](const Socket& s) { return s.fd() == fd; });
        if (found == _connections.end()) continue;
        _closing[fd] = std::move(*found);
        _connections.erase(found);
      }
      queue({Kind::Disconnect, fd, std::string()});
    }
  }
}

void SocketServer::messageLoop() {
  while (true) {
    Event event;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _condition.wait(lock, [this] { return _stop || !_events.empty(); });
      if (_events.empty()) return;
      event = std::move(_events.front());
      _events.pop_front();
    }
    switch (event.kind) {
      case Kind::Connect:
        onConnect(event.socket);
        break;
      case Kind::Message:
        onMessage(event.socket, event.data);
        break;
      case Kind::Disconnect: {
        onDisconnect(event.socket);
        std::lock_guard<std::mutex> lock(_mutex);
        _closing.erase(event.socket);
        break;
      }
    }
  }
}

void SocketServer::stop() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_started || _stop) return;
    const std::thread::id self = std::this_thread::get_id();
    if (self == _messageThread.get_id() || self == _eventThread.get_id()) {
      Log::write("SocketServer: stop from a handler refused");
      return;
    }
    _stop = true;
    _wake.wake();
    _condition.notify_all();
  }
  _eventThread.join();
  _messageThread.join();
  std::lock_guard<std::mutex> lock(_mutex);
  _connections.clear();
  _closing.clear();
  _events.clear();
  _listen.reset();
  _wake.close();
}

int SocketServer::sendTo(int socket, const std::string& text) {
  std::lock_guard<std::mutex> lock(_mutex);
  const bool known =
      std::any_of(_connections.begin(), _connections.end(), [socket](const Socket& s) { return s.fd() == socket; });
  if (!known) return 0;
  return static_cast<int>(::send(socket, text.data(), text.size(), MSG_NOSIGNAL));
}

void SocketServer::onConnect(int socket) { Log::write("onConnect: %d", socket); }
void SocketServer::onDisconnect(int socket) { Log::write("onDisconnect: %d", socket); }
void SocketServer::onMessage(int socket, const std::string& data) {
  Log::write("onMessage: %d %s", socket, data.c_str());
}
void SocketServer::onError(int, const std::string&) {}
