#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "lan/KeepAlive.h"
#include "lan/Socket.h"
#include "lan/WakePipe.h"

// One TCP connection to a room. `connect` runs on the caller's thread and
// calls onConnect there; from then on a receive thread delivers every block
// it reads to onMessage (exactly the bytes of one receive, at most
// RECEIVE_BLOCK), and when the peer closes or a receive fails it calls
// onClose and then onError("select") and ends.
//
// `disconnect` wakes and joins the receive thread and closes the socket;
// call it from any thread but the receive thread (a handler must post its
// wish to leave instead). A derived class calls it in its own destructor,
// so the receive thread never calls into a half-destroyed object.
//
// The socket stays open until `disconnect` even after the peer closed it:
// sends from other threads then fail cleanly instead of reaching whatever
// descriptor the number would be given to next.
//
// A send that fails, or takes only part of the frame (a peer that stopped
// reading), ends the connection: the stream is no longer whole, so the
// receive thread reports it as closed, and whoever listens for the end of
// the connection learns of it the same way as of a peer that went away.
// Keep-alive (KeepAlive) notices a peer that went silent.
class SocketClient {
 public:
  static constexpr size_t RECEIVE_BLOCK = 4096;
  // An unreachable peer fails after this long instead of the system's
  // minutes-long retry, so a scene that goes never waits long for its join.
  static constexpr int CONNECT_TIMEOUT_MS = 5000;
  // A peer that stops reading makes a send fail after this long, so no
  // sender (nor disconnect, which waits for it) is held for good.
  static constexpr int SEND_TIMEOUT_S = 2;

  // `host` is a numeric IPv4 or IPv6 address; names are not resolved.
  SocketClient(std::string host, int port);
  virtual ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // Before connect.
  void setKeepAlive(const KeepAlive& keepAlive) { _keepAlive = keepAlive; }

  // 0 when connected (the receive thread runs), -1 when not.
  int connect();
  // Ends the connection as if the peer had closed it: the receive thread
  // reports onClose and onError("select"). Any thread.
  void dropConnection();
  void disconnect();
  bool isConnected() const { return _thread.joinable(); }

  const std::string& getHost() const { return _host; }
  int getPort() const { return _port; }

  virtual void onConnect();
  virtual void onClose();
  virtual void onError(const std::string& text);
  virtual void onMessage(const std::string& data);

 protected:
  // Sends `text` in one call without raising SIGPIPE; the send's result
  // (-1 also when not connected).
  int sendText(const std::string& text);

 private:
  bool connectTo(const struct addrinfo* address);
  void receiveLoop();

  std::thread _thread;
  std::string _host;
  int _port;
  Socket _socket;
  KeepAlive _keepAlive;
  std::atomic<bool> _stop{false};
  WakePipe _wake;
  std::mutex _sendMutex;  // sends against the close in disconnect
};
