/*
 * Accepts TCP connections on an event thread and reports what happens on them to onConnect,
 * onMessage and onDisconnect, one call at a time, on a message thread. eventLoop turns accepts,
 * received blocks and ends into events, which messageLoop takes from _events in order. Both
 * threads and the callers of sendTo share this state under _mutex, which methods ending in Locked
 * expect to be held. A dropped descriptor moves from _connections to _closing, and the event
 * thread closes it only after onDisconnect has run, so its number is not reused while events still
 * name it.
 */
#include "lan/SocketServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/Log.h"

using platform::Log;

SocketServer::SocketServer(std::string host, int port) : _host(std::move(host)), _port(port) {}

// The threads call virtual handlers, so a derived class must call stop in its own destructor: here
// its part of the object is already gone.
SocketServer::~SocketServer() { stop(); }

bool SocketServer::bindTo(const addrinfo* address) {
  Socket socket(::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol));
  if (!socket.valid()) return false;
  // Lets a room bind its port again while connections of an earlier one linger in TIME_WAIT.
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
  // Reads the port back from the socket: when 0 was asked for, the system picked one, and _port
  // must hold the real number.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  char service[NI_MAXSERV];
  if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
    const int named =
        ::getnameinfo(reinterpret_cast<sockaddr*>(&bound), length, nullptr, 0, service, sizeof service, NI_NUMERICSERV);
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
  // stop does not clear _started, so a stopped server does not start again.
  if (_started) return -1;
  const std::string portText = std::to_string(_port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* raw = nullptr;
  // A null host together with AI_PASSIVE yields the wildcard addresses.
  const int looked = ::getaddrinfo(_host.empty() ? nullptr : _host.c_str(), portText.c_str(), &hints, &raw);
  if (looked != 0) {
    Log::write("getaddrinfo error for %s: %s", portText.c_str(), ::gai_strerror(looked));
    return -1;
  }
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> results(raw, ::freeaddrinfo);
  // The pointers lead into the list owned by results and are good only as long as it lives.
  std::vector<const addrinfo*> order;
  for (const addrinfo* a = raw; a; a = a->ai_next) order.push_back(a);
  // Every local address: the dual-stack IPv6 socket first.
  std::stable_sort(order.begin(), order.end(), [](const addrinfo* a, const addrinfo* b) {
    return a->ai_family == AF_INET6 && b->ai_family != AF_INET6;
  });
  bool bound = false;
  // The first address that binds is the only one listened on.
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

size_t SocketServer::connectionCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _connections.size();
}

size_t SocketServer::queuedMessages() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return static_cast<size_t>(
      std::count_if(_events.begin(), _events.end(), [](const Event& e) { return e.kind == Kind::Message; }));
}

// The pointer holds only under the lock and until _connections changes. A dropped connection is
// not found, though its descriptor may still be open.
SocketServer::Connection* SocketServer::findLocked(int fd) {
  for (Connection& c : _connections)
    if (c.socket.fd() == fd) return &c;
  return nullptr;
}

// For callers that do not hold the mutex; it is not recursive, so code that has it must use
// queueLocked.
void SocketServer::queue(Event event) {
  std::lock_guard<std::mutex> lock(_mutex);
  queueLocked(std::move(event));
}

// The limit is for messages alone: Connect and Disconnect always go in, so the handlers see both
// ends of a connection.
void SocketServer::queueLocked(Event event) {
  if (event.kind == Kind::Message) {
    // What a dropped connection still delivered is not handed on.
    Connection* from = findLocked(event.socket);
    if (from == nullptr) return;
    const size_t waiting = static_cast<size_t>(
        std::count_if(_events.begin(), _events.end(), [](const Event& e) { return e.kind == Kind::Message; }));
    if (waiting >= MAX_QUEUED_MESSAGES) {
      // Logged once per overflow; the flag clears when a message fits again.
      if (!_overflowing) Log::write("SocketServer: message queue full, dropping messages from %d", event.socket);
      _overflowing = true;
      return;
    }
    _overflowing = false;
    // Counts the blocks of this connection that wait; release takes each one off again.
    ++from->queued;
  }
  _events.push_back(std::move(event));
  _condition.notify_one();
}

// Dropping the same connection twice is harmless: the second call no longer finds it and queues no
// second Disconnect. A null reason means an orderly end and is not logged.
void SocketServer::dropLocked(int fd, const char* why) {
  auto found =
      std::find_if(_connections.begin(), _connections.end(), [fd](const Connection& c) { return c.socket.fd() == fd; });
  if (found == _connections.end()) return;
  if (why != nullptr) Log::write("SocketServer: connection %d dropped: %s", fd, why);
  // The peer sees the end at once; the number stays ours until onDisconnect.
  ::shutdown(fd, SHUT_RDWR);
  // Moved out before the erase, which would otherwise close the descriptor.
  _closing[fd] = std::move(found->socket);
  _connections.erase(found);
  // Goes behind the messages already queued, so those are still handled first.
  queueLocked({Kind::Disconnect, fd, std::string()});
}

// True means the connection is still usable, not that all was sent: a full socket buffer leaves
// the rest in out for the next POLLOUT.
bool SocketServer::flushLocked(Connection& connection) {
  while (!connection.out.empty()) {
    const ssize_t sent =
        ::send(connection.socket.fd(), connection.out.data(), connection.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    // Only what was taken goes: if 4 of 10 bytes were sent, the other 6 stay at the front in
    // order.
    connection.out.erase(0, static_cast<size_t>(sent));
  }
  return true;
}

void SocketServer::dropIdleLocked(Clock::time_point now) {
  const auto limit = std::chrono::milliseconds(_joinTimeoutMs);
  // Collected first, because dropLocked erases from the vector being walked.
  std::vector<int> idle;
  for (const Connection& c : _connections)
    if (!c.joined && now - c.accepted >= limit) idle.push_back(c.socket.fd());
  for (int fd : idle) dropLocked(fd, "not joined in time");
}

int SocketServer::pollTimeoutLocked(Clock::time_point now) const {
  auto wait = std::chrono::milliseconds(WAIT_MS);
  const auto limit = std::chrono::milliseconds(_joinTimeoutMs);
  for (const Connection& c : _connections) {
    if (c.joined) continue;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c.accepted + limit - now);
    // The cast cuts off fractions, so 0.4 ms left would become 0 and poll would spin until the
    // limit passed. One more millisecond makes it wake just after: 250.7 ms left gives 251.
    wait = std::min(wait, std::max(left, std::chrono::milliseconds(0)) + std::chrono::milliseconds(1));
  }
  return static_cast<int>(wait.count());
}

void SocketServer::acceptOne() {
  Socket accepted(::accept4(_listen.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (!accepted.valid()) {
    Log::write("accept: %s", std::strerror(errno));
    return;
  }
  _keepAlive.applyTo(accepted.fd());
  // Taken before the move below, after which accepted holds no descriptor.
  const int fd = accepted.fd();
  std::lock_guard<std::mutex> lock(_mutex);
  if (_connections.size() >= MAX_CONNECTIONS) {
    // Idle strangers must not lock friends out: the oldest one that has
    // not joined goes. A table full of members refuses the newcomer.
    auto oldest = std::find_if(_connections.begin(), _connections.end(), [](const Connection& c) { return !c.joined; });
    // Connections are appended as they arrive, so the first one found that has not joined is the
    // oldest.
    if (oldest == _connections.end()) {
      Log::write("too much");
      return;  // closed as it goes
    }
    dropLocked(oldest->socket.fd(), "room for a newcomer");
  }
  Connection connection;
  connection.socket = std::move(accepted);
  connection.accepted = Clock::now();
  _connections.push_back(std::move(connection));
  // Queued under the same lock as the insertion, so a drop from another thread cannot put its
  // Disconnect ahead of this.
  queueLocked({Kind::Connect, fd, std::string()});
}

// Reads one block at most and runs without the mutex, which queue takes itself. It only reports an
// end through closed and why; the caller does the drop.
void SocketServer::receiveFrom(int fd, bool& closed, std::string& why) {
  char buffer[RECEIVE_BLOCK];
  const ssize_t received = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (received > 0) {
    queue({Kind::Message, fd, std::string(buffer, static_cast<size_t>(received))});
    return;
  }
  // Nothing to read just now is no end; the next poll looks again.
  if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  closed = true;
  // An orderly end is the member leaving; an error (the kernel gave up on a
  // link that went silent, a reset) is a drop, and says why.
  if (received < 0) why = failure("receive failed");
}

// Reads errno, so it must be called before another call can change it.
std::string SocketServer::failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void SocketServer::eventLoop() {
  while (true) {
    std::vector<pollfd> wait;
    std::vector<int> fds;  // of wait[2...]; a connection not looked at has a negative entry in wait
    int timeout;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      // Erasing destroys the Socket and so closes the descriptor, here where no poll is using its
      // number.
      for (int fd : _handled) _closing.erase(fd);
      _handled.clear();
      wait.reserve(_connections.size() + 2);
      // Entries 0 and 1 are fixed, so connection i - 2 of fds belongs to entry i of wait.
      wait.push_back({_listen.fd(), POLLIN, 0});
      wait.push_back({_wake.readFd(), POLLIN, 0});
      for (const Connection& c : _connections) {
        // A connection whose blocks wait is not read until they are handled.
        const bool readable = c.queued < MAX_QUEUED_PER_CONNECTION;
        // POLLOUT is asked for only while output waits: an idle socket is nearly always writable
        // and would make poll return at once.
        const short events = static_cast<short>((readable ? POLLIN : 0) | (c.out.empty() ? 0 : POLLOUT));
        fds.push_back(c.socket.fd());
        // poll skips negative descriptors. With the real number and no events it would still
        // report a hang-up, round after round, for a connection that is not to be read.
        wait.push_back({events != 0 ? c.socket.fd() : -1, events, 0});
      }
      timeout = pollTimeoutLocked(Clock::now());
    }
    const int ready = ::poll(wait.data(), wait.size(), timeout);
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_stop) return;
      dropIdleLocked(Clock::now());
    }
    if (ready < 0) {
      if (errno != EINTR) Log::write("select: %s", std::strerror(errno));
      continue;
    }
    if (ready == 0) continue;
    if (wait[1].revents != 0) _wake.drain();
    if (wait[0].revents & POLLIN) acceptOne();
    for (size_t i = 2; i < wait.size(); ++i) {
      const int fd = fds[i - 2];
      const short events = wait[i].revents;
      if (events == 0) continue;
      bool closed = false;
      if (events & POLLOUT) {
        std::lock_guard<std::mutex> lock(_mutex);
        // Looked up again, since a sendTo on another thread may have dropped it since the poll.
        Connection* c = findLocked(fd);
        if (c != nullptr && !flushLocked(*c)) dropLocked(fd, failure("send failed").c_str());
      }
      // A descriptor dropped meanwhile stays open until the next round of
      // this loop closes it, so reading it here is safe.
      std::string why;
      // Only read if reading was asked for, so a connection at its queue limit stays unread even
      // when it hangs up.
      if ((wait[i].events & POLLIN) && (events & (POLLIN | POLLHUP | POLLERR))) receiveFrom(fd, closed, why);
      if (closed) {
        std::lock_guard<std::mutex> lock(_mutex);
        dropLocked(fd, why.empty() ? nullptr : why.c_str());
      }
    }
  }
}

void SocketServer::messageLoop() {
  while (true) {
    Event event;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _condition.wait(lock, [this] { return _stop || !_events.empty(); });
      // Empty here means stopping: events still queued at a stop are handled before the thread
      // ends.
      if (_events.empty()) return;
      event = std::move(_events.front());
      _events.pop_front();
      // Given back before the handler runs, so the block being handled no longer counts against
      // its connection.
      if (event.kind == Kind::Message) release(event.socket);
    }
    // The mutex is free here, so handlers can call sendTo and markJoined, which take it.
    switch (event.kind) {
      case Kind::Connect: onConnect(event.socket); break;
      case Kind::Message: onMessage(event.socket, event.data); break;
      case Kind::Disconnect: {
        onDisconnect(event.socket);
        // The event thread may still be reading this number from its last
        // poll: it closes the descriptor itself, between two polls.
        std::lock_guard<std::mutex> lock(_mutex);
        // Only after onDisconnect has returned, so a new connection cannot get this number while
        // the handler still works with it.
        _handled.push_back(event.socket);
        _wake.wake();
        break;
      }
    }
  }
}

// Needs the mutex held. The old count is compared, so the wake comes only on leaving the limit:
// with a limit of 4, going from 4 to 3 wakes the event thread, going from 3 to 2 does not.
void SocketServer::release(int fd) {
  Connection* connection = findLocked(fd);
  if (connection == nullptr || connection->queued == 0) return;
  // The event thread may read this connection again.
  if (connection->queued-- == MAX_QUEUED_PER_CONNECTION) _wake.wake();
}

void SocketServer::stop() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_started || _stop) return;
    const std::thread::id self = std::this_thread::get_id();
    // A thread cannot join itself, and a handler runs on one of the two joined below.
    if (self == _messageThread.get_id() || self == _eventThread.get_id()) {
      Log::write("SocketServer: stop from a handler refused");
      return;
    }
    // Set under the mutex, so messageLoop cannot miss the notice between testing its condition and
    // going to sleep.
    _stop = true;
    _wake.wake();
    _condition.notify_all();
  }
  // Joined without the mutex, since both threads need it to finish.
  _eventThread.join();
  _messageThread.join();
  std::lock_guard<std::mutex> lock(_mutex);
  // Connections still open close here without an onDisconnect, as no thread is left to call it.
  _connections.clear();
  _closing.clear();
  _handled.clear();
  _events.clear();
  _listen.reset();
  _wake.close();
}

// Returns 0 for an unknown connection, -1 when it was dropped, and otherwise the full size, even
// if part of the text still waits in out.
int SocketServer::sendTo(int socket, const std::string& text) {
  std::lock_guard<std::mutex> lock(_mutex);
  Connection* connection = findLocked(socket);
  if (connection == nullptr) return 0;
  // Counts what waits plus the new text: with a limit of 100 and 80 waiting, 20 more bytes fit and
  // 21 drop the connection.
  if (connection->out.size() + text.size() > _sendQueueLimit) {
    dropLocked(socket, "it does not read (send queue full)");
    return -1;
  }
  // If output was already waiting, the event thread is watching for POLLOUT and needs no wake.
  const bool idle = connection->out.empty();
  connection->out += text;
  if (!flushLocked(*connection)) {
    dropLocked(socket, failure("send failed").c_str());
    return -1;
  }
  // The rest goes when the socket can take it: the event thread must look.
  if (idle && !connection->out.empty()) _wake.wake();
  return static_cast<int>(text.size());
}

// A joined connection is spared by dropIdleLocked and by acceptOne when the table is full. One
// already dropped is ignored.
void SocketServer::markJoined(int socket) {
  std::lock_guard<std::mutex> lock(_mutex);
  Connection* connection = findLocked(socket);
  if (connection != nullptr) connection->joined = true;
}

// The defaults only log; a derived class overrides them to act on the events.
void SocketServer::onConnect(int socket) { Log::write("onConnect: %d", socket); }
void SocketServer::onDisconnect(int socket) { Log::write("onDisconnect: %d", socket); }
void SocketServer::onMessage(int socket, const std::string& data) {
  Log::write("onMessage: %d %s", socket, data.c_str());
}
void SocketServer::onError(int, const std::string&) {}
