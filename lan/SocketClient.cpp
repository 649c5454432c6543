/*
 * Opens one TCP connection, reads it on a thread of its own and lets other threads send on it.
 * connect tries the addresses through connectTo, opens the wake pipe, calls onConnect and only
 * then starts receiveLoop. A failed send or dropConnection merely shuts the socket down, and the
 * receive thread notices and reports the end. disconnect stops and joins that thread first, then
 * closes the descriptor under the mutex that senders hold.
 */
#include "lan/SocketClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/Log.h"

using platform::Log;

SocketClient::SocketClient(std::string host, int port) : _host(std::move(host)), _port(port) {}

SocketClient::~SocketClient() { disconnect(); }

bool SocketClient::connectTo(const addrinfo* address) {
  Socket socket(::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol));
  if (!socket.valid()) return false;
  const int on = 1;
  ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Non-blocking only while connecting, so that poll can limit the wait; the old flags come back
  // afterwards.
  const int flags = ::fcntl(socket.fd(), F_GETFL, 0);
  ::fcntl(socket.fd(), F_SETFL, flags | O_NONBLOCK);
  int result = ::connect(socket.fd(), address->ai_addr, address->ai_addrlen);
  if (result != 0 && errno == EINPROGRESS) {
    pollfd wait{socket.fd(), POLLOUT, 0};
    int ready;
    do { ready = ::poll(&wait, 1, CONNECT_TIMEOUT_MS); } while (ready < 0 && errno == EINTR);
    // A failed connect also makes the socket writable, so SO_ERROR has to tell success from
    // failure.
    int error = 0;
    socklen_t length = sizeof error;
    if (ready == 0) {
      // A poll that times out sets no errno, so the reason is supplied here for the log.
      error = ETIMEDOUT;
    } else if (ready < 0 || ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
      error = errno;
    }
    result = error == 0 ? 0 : -1;
    errno = error;
  }
  if (result != 0) {
    Log::write("connect: %s", std::strerror(errno));
    return false;
  }
  ::fcntl(socket.fd(), F_SETFL, flags);
  // The limit acts on blocking sends, which the restored flags bring back.
  const timeval sendLimit{SEND_TIMEOUT_S, 0};
  ::setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
  _keepAlive.applyTo(socket.fd());
  // Only a finished connection reaches the member; on the earlier returns the local Socket closes
  // the descriptor.
  _socket = std::move(socket);
  return true;
}

int SocketClient::connect() {
  // The thread stays joinable after the peer has gone, so connecting again needs a disconnect
  // first.
  if (isConnected()) return -1;
  const std::string portText = std::to_string(_port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* raw = nullptr;
  const int looked = ::getaddrinfo(_host.c_str(), portText.c_str(), &hints, &raw);
  if (looked != 0) {
    Log::write("getaddrinfo error for %s: %s", portText.c_str(), ::gai_strerror(looked));
    return -1;
  }
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> results(raw, ::freeaddrinfo);
  // IPv4 wins when the list has it, and addresses of the other family are then not tried.
  int family = AF_INET6;
  for (const addrinfo* a = raw; a; a = a->ai_next)
    if (a->ai_family == AF_INET) family = AF_INET;
  bool connected = false;
  for (const addrinfo* a = raw; a && !connected; a = a->ai_next) {
    if (a->ai_family == family) connected = connectTo(a);
  }
  if (!connected) {
    Log::write("Could not connect");
    return -1;
  }
  if (!_wake.open()) {
    Log::write("pipe: %s", std::strerror(errno));
    _socket.reset();
    return -1;
  }
  // Called before the thread exists, so onMessage cannot come ahead of it.
  onConnect();
  _stop = false;
  _thread = std::thread(&SocketClient::receiveLoop, this);
  return 0;
}

void SocketClient::receiveLoop() {
  char buffer[RECEIVE_BLOCK];
  while (true) {
    pollfd wait[2] = {{_socket.fd(), POLLIN, 0}, {_wake.readFd(), POLLIN, 0}};
    const int ready = ::poll(wait, 2, -1);
    // Checked before the results, so a disconnect ends the loop without onClose or onError.
    if (_stop) return;
    if (ready < 0) {
      if (errno == EINTR) continue;
      onError("select");
      return;
    }
    if (wait[1].revents != 0) _wake.drain();
    // Hang-ups and errors also go on to recv: it first delivers bytes still waiting, then returns
    // the 0 or -1 that ends the loop.
    if ((wait[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
    const ssize_t received = ::recv(_socket.fd(), buffer, sizeof buffer, 0);
    if (received < 0 && errno == EINTR) continue;
    if (received > 0) {
      onMessage(std::string(buffer, static_cast<size_t>(received)));
      continue;
    }
    // The peer is gone: the wait on the dead connection is the end.
    onClose();
    onError("select");
    return;
  }
}

void SocketClient::disconnect() {
  if (!_thread.joinable()) return;
  if (_thread.get_id() == std::this_thread::get_id()) {
    Log::write("SocketClient: disconnect from the receive thread refused");
    return;
  }
  // Set before the wake; otherwise the loop could drain the pipe, see no stop and sleep again.
  _stop = true;
  _wake.wake();
  _thread.join();
  // Waits for a send in progress, so the descriptor is not closed under it.
  std::lock_guard<std::mutex> lock(_sendMutex);
  _socket.reset();
  _wake.close();
}

int SocketClient::sendText(const std::string& text) {
  std::lock_guard<std::mutex> lock(_sendMutex);
  if (!_socket.valid()) return -1;
  ssize_t sent;
  do { sent = ::send(_socket.fd(), text.data(), text.size(), MSG_NOSIGNAL); } while (sent < 0 && errno == EINTR);
  if (sent == static_cast<ssize_t>(text.size())) return static_cast<int>(sent);
  Log::write("SocketClient: send failed (%s), the connection is lost",
             sent < 0 ? std::strerror(errno) : "only part of the frame was taken");
  ::shutdown(_socket.fd(), SHUT_RDWR);
  return -1;
}

// Leaves the descriptor open for disconnect to close; the shutdown alone wakes the poll in
// receiveLoop.
void SocketClient::dropConnection() {
  std::lock_guard<std::mutex> lock(_sendMutex);
  if (_socket.valid()) ::shutdown(_socket.fd(), SHUT_RDWR);
}

void SocketClient::onConnect() { Log::write("onConnect"); }
void SocketClient::onClose() { Log::write("onClose"); }
void SocketClient::onError(const std::string& text) { Log::write("onError: %s", text.c_str()); }
void SocketClient::onMessage(const std::string& data) { Log::write("onMessage: %s", data.c_str()); }
