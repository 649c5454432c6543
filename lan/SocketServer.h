#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lan/Socket.h"
#include "lan/WakePipe.h"

// A listening TCP socket with many connections. The event thread waits,
// accepts and receives; every connect, message and disconnect becomes an
// event of one queue, and the message thread hands them, in order, to
// onConnect, onMessage and onDisconnect. So every handler runs on that one
// thread, and events queued before a stop are still handled.
//
// Limits, so a hostile network cannot grow the server without bound: at
// most MAX_CONNECTIONS connections (more are refused with "too much"), and
// at most MAX_QUEUED_MESSAGES messages waiting (more are dropped, logged).
//
// `stop` (also run by the destructor; a derived class calls it in its own
// destructor) wakes and joins both threads and closes the listening socket
// and every connection, so each peer sees its connection end. Never call it
// from a handler.
class SocketServer {
 public:
  static constexpr size_t RECEIVE_BLOCK = 4096;
  static constexpr size_t MAX_CONNECTIONS = 64;
  static constexpr size_t MAX_QUEUED_MESSAGES = 256;
  static constexpr int WAIT_MS = 10000;
  static constexpr int SEND_TIMEOUT_S = 2;

  // `host` is a numeric address to bind, or "" for every local address
  // (IPv6 and IPv4 together where the system allows it). Port 0 lets the
  // system choose; getPort() tells which after start.
  SocketServer(std::string host, int port);
  virtual ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  // 0 when listening (both threads run), -1 when not.
  int start();
  void stop();
  // Bytes sent; 0 when `socket` is not one of the connections (nothing is
  // sent); -1 when the send failed.
  int sendTo(int socket, const std::string& text);

  int getPort() const { return _port; }
  size_t connectionCount() const;

  virtual void onConnect(int socket);
  virtual void onDisconnect(int socket);
  virtual void onMessage(int socket, const std::string& data);
  virtual void onError(int socket, const std::string& text);

 private:
  enum class Kind { Connect, Message, Disconnect };
  struct Event {
    Kind kind;
    int socket;
    std::string data;
  };

  bool bindTo(const struct addrinfo* address);
  void eventLoop();
  void messageLoop();
  void acceptOne();
  void queue(Event event);
  std::vector<int> connectionFds() const;

  std::thread _eventThread;
  std::thread _messageThread;
  std::deque<Event> _events;
  mutable std::mutex _mutex;
  std::condition_variable _condition;
  Socket _listen;
  std::vector<Socket> _connections;
  // Connections the event thread saw close, open until the message thread
  // has told onDisconnect, so their numbers are not reused before that.
  std::map<int, Socket> _closing;
  bool _stop = false;
  bool _started = false;
  bool _overflowing = false;
  std::string _host;
  int _port;
  WakePipe _wake;
};
