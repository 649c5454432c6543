#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lan/LogLimiter.h"
#include "lan/RoomPacket.h"
#include "lan/Socket.h"
#include "lan/WakePipe.h"

// The UDP endpoint of room discovery. A read thread reads datagrams on the
// discovery port and hands each packet, with ADDR set to the sender's
// numeric address, to the callback; a send thread (scans only) sends the
// endpoint's packet at once and then every SEND_INTERVAL_MS.
//
// Where datagrams go: by default, over IPv4, to the broadcast address of
// every broadcast-capable interface (at most five), and without IPv4 to the
// IPv6 multicast group ff12::99 on the LAN interface. A Config may name
// numeric destinations instead (a test sends unicast to loopback, where
// broadcast may not be available) and separate ports for reading and for
// sending, so a responder and a scanner can share one host.
//
// A datagram that holds no valid packet is logged and dropped (the lines
// of each datagram are rate-limited, so a flood cannot fill the log); the read
// buffer is one fixed block, so nothing a peer sends grows memory.
// tearDown (also run by the destructor) wakes and joins both threads.
class Broadcast {
 public:
  static constexpr int PORT = 6001;
  static constexpr size_t MAX_DATAGRAM = 4096;
  static constexpr size_t MAX_BROADCAST_ADDRESSES = 5;
  static constexpr int SEND_INTERVAL_MS = 500;
  static constexpr const char* MULTICAST_GROUP = "ff12::99";

  enum Mode { READ = 1, SEND = 2 };

  struct Config {
    int port = PORT;      // bound for reading
    int sendPort = PORT;  // the destinations' port
    // Numeric destinations; empty: the broadcast addresses, or the group.
    std::vector<std::string> destinations;
  };

  using Callback = std::function<void(Broadcast&, const RoomPacket&)>;

  // Read mode.
  explicit Broadcast(Callback callback);
  Broadcast(Callback callback, Config config);
  // Read and send mode, sending `packet`.
  Broadcast(Callback callback, RoomPacket packet);
  Broadcast(Callback callback, RoomPacket packet, Config config);
  ~Broadcast();
  Broadcast(const Broadcast&) = delete;
  Broadcast& operator=(const Broadcast&) = delete;

  // Sets the endpoint up and starts its threads; false (nothing started,
  // the endpoint stays silent) when a step fails.
  bool start();
  void tearDown();

  // Sends `packet` to every destination.
  void send(const RoomPacket& packet);
  // Waits for one datagram (or a wake-up); true with `packet` filled when
  // one holding a packet was read.
  bool read(RoomPacket& packet);

  int getFamily() const { return _family; }
  // Whether a numeric address (as ADDR holds it) is one of this device's
  // own, on any interface, loopback included.
  static bool isLocalAddress(const std::string& address);
  size_t destinationCount() const { return _destinations.size(); }

 private:
  struct Interface {
    std::string name;
    std::string address;
    unsigned int index = 0;
  };

  bool setupPrepare();
  bool setupForRead();
  bool setupForSend();
  bool getLANInterfaceAddr(int family, Interface& found);
  void getBroadcastAddr();
  bool addDestination(const std::string& host);
  void readLoop();
  void sendLoop();

  int _family = AF_INET;
  std::atomic<bool> _stop{false};
  std::thread _sendThread;
  std::thread _readThread;
  Callback _callback;
  RoomPacket _packet;
  int _mode;
  Config _config;
  std::mutex _sendMutex;
  std::mutex _readMutex;
  std::mutex _sleepMutex;
  std::condition_variable _sleep;
  WakePipe _wake;
  ipv6_mreq _group{};
  bool _joinedGroup = false;
  Socket _readSocket;
  Socket _sendSocket;
  std::vector<sockaddr_storage> _destinations;
  int _ipv6Index = -1;
  bool _started = false;
  // Every datagram is logged, but a flood must not fill the log.
  LogLimiter _datagramLog;
};
