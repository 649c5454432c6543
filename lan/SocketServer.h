#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lan/KeepAlive.h"
#include "lan/Socket.h"
#include "lan/WakePipe.h"

// A listening TCP socket with many connections. The event thread waits,
// accepts, receives and sends; every connect, message and disconnect
// becomes an event of one queue, and the message thread hands them, in
// order, to onConnect, onMessage and onDisconnect. So every handler runs on
// that one thread, and events queued before a stop are still handled.
//
// Nothing ever blocks under the server's mutex: sendTo appends to the
// connection's own send queue and writes what the socket takes at once
// without waiting; the event thread writes the rest when the socket can
// take more. A connection whose queue would grow past the send-queue limit
// (a member that stopped reading) is dropped, as is one whose send fails,
// so one stuck peer never holds up the others.
//
// Limits, so a hostile network cannot grow the server without bound: at
// most MAX_CONNECTIONS connections; at most MAX_QUEUED_PER_CONNECTION
// received blocks of one connection wait for the message thread (the
// event thread reads no more from it until they are handled, so a member
// that floods is slowed down by its own connection, and nobody else's
// packets are lost); at most MAX_QUEUED_MESSAGES messages waiting in all
// (a last bound: more are dropped, logged); and a connection that is not marked
// joined (markJoined) within the join time-out is dropped. When the table
// is full the oldest connection that has not joined makes room for the
// newcomer; only a table of joined connections refuses one ("too much").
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
  static constexpr size_t MAX_QUEUED_PER_CONNECTION = 4;
  static constexpr int WAIT_MS = 10000;
  static constexpr size_t SEND_QUEUE_LIMIT = 512 * 1024;
  static constexpr int JOIN_TIMEOUT_MS = 5000;

  // `host` is a numeric address to bind, or "" for every local address
  // (IPv6 and IPv4 together where the system allows it). Port 0 lets the
  // system choose; getPort() tells which after start.
  SocketServer(std::string host, int port);
  virtual ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  // Before start: the options of every accepted connection, and the limits.
  void setKeepAlive(const KeepAlive& keepAlive) { _keepAlive = keepAlive; }
  void setSendQueueLimit(size_t bytes) { _sendQueueLimit = bytes; }
  void setJoinTimeoutMs(int ms) { _joinTimeoutMs = ms; }

  // 0 when listening (both threads run), -1 when not.
  int start();
  void stop();
  // The bytes taken (sent or queued); 0 when `socket` is not one of the
  // connections (nothing is sent); -1 when the connection failed or its
  // queue overflowed: it is dropped, and onDisconnect follows.
  int sendTo(int socket, const std::string& text);
  // The connection has identified itself: the join time-out no longer
  // applies to it.
  void markJoined(int socket);

  int getPort() const { return _port; }
  size_t connectionCount() const;
  // Received blocks waiting for the message thread.
  size_t queuedMessages() const;

  virtual void onConnect(int socket);
  virtual void onDisconnect(int socket);
  virtual void onMessage(int socket, const std::string& data);
  virtual void onError(int socket, const std::string& text);

 private:
  using Clock = std::chrono::steady_clock;
  enum class Kind { Connect, Message, Disconnect };
  struct Event {
    Kind kind;
    int socket;
    std::string data;
  };
  struct Connection {
    Socket socket;
    std::string out;  // bytes the socket has not taken yet
    Clock::time_point accepted;
    bool joined = false;
    size_t queued = 0;  // its blocks waiting for the message thread
  };

  bool bindTo(const struct addrinfo* address);
  void eventLoop();
  void messageLoop();
  void acceptOne();
  // Reads what the connection holds; at its end sets `closed`, and `why`
  // when it ended in an error.
  void receiveFrom(int fd, bool& closed, std::string& why);
  // `what` and the system's text of errno.
  static std::string failure(const char* what);
  void queue(Event event);
  void queueLocked(Event event);
  Connection* findLocked(int fd);
  // Writes what the socket takes now; false when the send failed.
  static bool flushLocked(Connection& connection);
  void dropLocked(int fd, const char* why);
  void dropIdleLocked(Clock::time_point now);
  // A block of `fd` was taken by the message thread (under the mutex).
  void release(int fd);
  int pollTimeoutLocked(Clock::time_point now) const;

  std::thread _eventThread;
  std::thread _messageThread;
  std::deque<Event> _events;
  mutable std::mutex _mutex;
  std::condition_variable _condition;
  Socket _listen;
  std::vector<Connection> _connections;
  // Connections dropped or seen closed, open until the message thread has
  // told onDisconnect, so their numbers are not reused before that.
  std::map<int, Socket> _closing;
  std::vector<int> _handled;  // of _closing: onDisconnect has run; the event thread closes them
  bool _stop = false;
  bool _started = false;
  bool _overflowing = false;
  std::string _host;
  int _port;
  KeepAlive _keepAlive;
  size_t _sendQueueLimit = SEND_QUEUE_LIMIT;
  int _joinTimeoutMs = JOIN_TIMEOUT_MS;
  WakePipe _wake;
};
