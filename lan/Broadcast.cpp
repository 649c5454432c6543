/*
 * Opens a UDP socket for reading and one for sending, then runs a thread on each as the mode asks.
 * Setup has a fixed order: setupPrepare picks the address family and the destinations, and both
 * socket steps build on that family. The threads share the stop flag, which ends the sender
 * through a condition variable and the reader through a pipe polled beside its socket. tearDown
 * joins both before it closes what they use. The destination list is filled before the threads
 * start and only read while they run, so it needs no lock.
 */
#include "lan/Broadcast.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "platform/Log.h"
#include "services/NetworkInfo.h"

using platform::Log;

namespace {

using AddrInfoList = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

// Looks up the wildcard address to bind to, with the port given as digits. On failure the list is
// null and `error` holds the getaddrinfo code for the caller to log.
AddrInfoList lookupPassive(int family, const std::string& port, int extraFlags, int* error) {
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV | extraFlags;
  addrinfo* raw = nullptr;
  *error = ::getaddrinfo(nullptr, port.c_str(), &hints, &raw);
  return AddrInfoList(*error == 0 ? raw : nullptr, ::freeaddrinfo);
}

// Gives the address as digits without a name lookup, or an empty string on failure. A link-local
// IPv6 address carries its interface, as in "fe80::1%wlan0".
std::string numericHost(const sockaddr* address, socklen_t length) {
  char host[NI_MAXHOST];
  const int named = ::getnameinfo(address, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
  if (named != 0) {
    Log::write("getnameinfo: %s", ::gai_strerror(named));
    return std::string();
  }
  return host;
}

// Destinations are kept in sockaddr_storage, which is larger than either address type; sendto is
// given the length of the family actually stored.
socklen_t lengthOf(const sockaddr_storage& address) {
  return address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

// An empty prefix matches every text, so callers must not pass one by accident.
bool startsWith(const char* text, const std::string& prefix) {
  return std::strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

}  // namespace

Broadcast::Broadcast(Callback callback) : Broadcast(std::move(callback), Config()) {}

Broadcast::Broadcast(Callback callback, RoomPacket packet)
    : Broadcast(std::move(callback), std::move(packet), Config()) {}

// Without a packet there is nothing to repeat, so the mode leaves out SEND and start creates no
// send thread.
Broadcast::Broadcast(Callback callback, Config config)
    : _callback(std::move(callback)), _mode(READ), _config(std::move(config)) {}

Broadcast::Broadcast(Callback callback, RoomPacket packet, Config config)
    : _callback(std::move(callback)), _packet(std::move(packet)), _mode(READ | SEND), _config(std::move(config)) {}

// Must not run on the read thread, that is, from inside the callback: tearDown would then join the
// thread it runs on.
Broadcast::~Broadcast() { tearDown(); }

// A second call while running returns false and leaves the running endpoint alone. The send socket
// is set up in read mode too, so a callback can reply through send.
bool Broadcast::start() {
  if (_started) return false;
  Log::write("# Starting...");
  if (!setupPrepare() || !setupForRead() || !setupForSend()) {
    // tearDown does nothing until `_started` is set, so a failed setup has to release its sockets
    // and pipe here.
    _readSocket.reset();
    _sendSocket.reset();
    _wake.close();
    return false;
  }
  // An earlier tearDown leaves the flag true; it is reset before the threads exist, or they would
  // end at once. The callback may run before start returns.
  _stop = false;
  _started = true;
  if (_mode & READ) _readThread = std::thread(&Broadcast::readLoop, this);
  if (_mode & SEND) _sendThread = std::thread(&Broadcast::sendLoop, this);
  return true;
}

bool Broadcast::addDestination(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  // Both host and port must be numeric, so a host name is refused instead of waiting for a name
  // server.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* raw = nullptr;
  const std::string port = std::to_string(_config.sendPort);
  const int looked = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &raw);
  if (looked != 0) {
    Log::write("getaddrinfo error for %s: %s", host.c_str(), ::gai_strerror(looked));
    return false;
  }
  AddrInfoList list(raw, ::freeaddrinfo);
  if (!_destinations.empty() && raw->ai_family != _family) return false;
  _family = raw->ai_family;
  sockaddr_storage destination{};
  std::memcpy(&destination, raw->ai_addr, raw->ai_addrlen);
  _destinations.push_back(destination);
  return true;
}

bool Broadcast::setupPrepare() {
  // A restart would otherwise add the same destinations again.
  _destinations.clear();
  // Configured destinations replace interface discovery altogether, and one bad entry fails the
  // whole setup.
  if (!_config.destinations.empty()) {
    for (const std::string& host : _config.destinations) {
      if (!addDestination(host)) return false;
    }
    return true;
  }
  int error = 0;
  // Only families the device has an address of; a device with none at
  // all (loopback only) still gets a lookup.
  AddrInfoList list = lookupPassive(AF_UNSPEC, std::to_string(_config.port), AI_ADDRCONFIG, &error);
  if (!list) list = lookupPassive(AF_UNSPEC, std::to_string(_config.port), 0, &error);
  if (!list) {
    Log::write("getaddrinfo error for %s: %s", std::to_string(_config.port).c_str(), ::gai_strerror(error));
    return false;
  }
  // IPv6 is used only when the lookup gives no IPv4 entry; a single IPv4 entry anywhere in the
  // list decides for IPv4.
  _family = AF_INET6;
  for (const addrinfo* a = list.get(); a; a = a->ai_next)
    if (a->ai_family == AF_INET) _family = AF_INET;

  Interface lan;
  if (getLANInterfaceAddr(AF_INET, lan))
    Log::write("IPV4 INTERFACE(%u): %s %d", lan.index, lan.address.c_str(), _config.port);
  if (getLANInterfaceAddr(AF_INET6, lan)) {
    Log::write("IPV6 INTERFACE(%u): %s %d", lan.index, lan.address.c_str(), _config.port);
    // Stays -1 when no LAN interface has an IPv6 address; later steps test for a value above 0
    // before using it.
    _ipv6Index = static_cast<int>(lan.index);
  }
  if (_family == AF_INET6) {
    sockaddr_in6 group{};
    group.sin6_family = AF_INET6;
    group.sin6_port = htons(static_cast<uint16_t>(_config.sendPort));
    ::inet_pton(AF_INET6, MULTICAST_GROUP, &group.sin6_addr);
    // A link-local multicast address does not say which link it means, so the scope names the
    // interface; 0 leaves the choice to the system.
    group.sin6_scope_id = _ipv6Index > 0 ? static_cast<uint32_t>(_ipv6Index) : 0;
    if (_ipv6Index > 0) Log::write("IPV6 MULTICAST: %s %d", MULTICAST_GROUP, _config.sendPort);
    sockaddr_storage destination{};
    std::memcpy(&destination, &group, sizeof group);
    _destinations.push_back(destination);
  } else {
    getBroadcastAddr();
  }
  return true;
}

// Compares text with text, so the address must be in the form getnameinfo writes. If the
// interfaces cannot be listed the result is false, the same as for a foreign address.
bool Broadcast::isLocalAddress(const std::string& address) {
  // The interface suffix is cut on both sides of the comparison: "fe80::1%wlan0" becomes
  // "fe80::1".
  std::string wanted = address.substr(0, address.find('%'));
  if (wanted.compare(0, 7, "::ffff:") == 0 && wanted.find('.') != std::string::npos) wanted = wanted.substr(7);
  if (wanted.empty()) return false;
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) {
    Log::write("getifaddrs: %s", std::strerror(errno));
    return false;
  }
  std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(raw, ::freeifaddrs);
  for (const ifaddrs* entry = raw; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    char host[NI_MAXHOST];
    const socklen_t length = family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (::getnameinfo(entry->ifa_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) continue;
    const std::string own(host);
    if (own.substr(0, own.find('%')) == wanted) return true;
  }
  return false;
}

// Takes the first running, non-loopback interface of the family whose name starts with a
// candidate. The system's order of interfaces decides, not the order of the candidates. `found` is
// unchanged when the result is false.
bool Broadcast::getLANInterfaceAddr(int family, Interface& found) {
  char property[96] = {0};
  NetworkInfo* network = NetworkInfo::getInstance();
  // One byte less than the buffer is offered, so the last zero stays as terminator.
  if (network) network->getLANInterfaceName(property, sizeof property - 1);
  // An empty name is replaced by "wlan0", since as a prefix it would match every interface.
  const std::string candidates[] = {property[0] ? std::string(property) : std::string("wlan0"), "ap0", "wlan"};
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) {
    Log::write("getifaddrs: %s", std::strerror(errno));
    return false;
  }
  std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(raw, ::freeifaddrs);
  for (const ifaddrs* entry = raw; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != family || !entry->ifa_name) continue;
    const unsigned int flags = entry->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    bool named = false;
    for (const std::string& candidate : candidates) named = named || startsWith(entry->ifa_name, candidate);
    if (!named) continue;
    Log::write("LAN Interface: %s", entry->ifa_name);
    found.name = entry->ifa_name;
    found.address = numericHost(entry->ifa_addr, family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in));
    found.index = ::if_nametoindex(entry->ifa_name);
    return true;
  }
  return false;
}

// Entries are listed per address, so an interface with two IPv4 addresses can take two of the five
// places. If nothing is found the list stays empty: start can still succeed, but send then has
// nowhere to send.
void Broadcast::getBroadcastAddr() {
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) {
    Log::write("getifaddrs: %s", std::strerror(errno));
    return;
  }
  std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(raw, ::freeifaddrs);
  for (const ifaddrs* entry = raw; entry && _destinations.size() < MAX_BROADCAST_ADDRESSES; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    const unsigned int flags = entry->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK) || !entry->ifa_broadaddr) continue;
    sockaddr_in address{};
    std::memcpy(&address, entry->ifa_broadaddr, sizeof address);
    address.sin_family = AF_INET;
    // The interface list gives an address without a useful port, so the destination port is filled
    // in here, in network byte order.
    address.sin_port = htons(static_cast<uint16_t>(_config.sendPort));
    sockaddr_storage destination{};
    std::memcpy(&destination, &address, sizeof address);
    _destinations.push_back(destination);
    Log::write("IPV4 BROADCAST: %s %d", numericHost(reinterpret_cast<sockaddr*>(&address), sizeof address).c_str(),
               _config.sendPort);
  }
}

bool Broadcast::setupForRead() {
  int error = 0;
  const std::string port = std::to_string(_config.port);
  AddrInfoList list = lookupPassive(_family, port, 0, &error);
  if (!list) {
    Log::write("getaddrinfo error for %s: %s", port.c_str(), ::gai_strerror(error));
    return false;
  }
  for (const addrinfo* a = list.get(); a; a = a->ai_next) {
    Socket socket(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
    // A candidate that cannot be opened or bound is skipped for the next one; the Socket left
    // behind closes itself.
    if (!socket.valid()) continue;
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Address reuse has to be set before this call to have an effect on it.
    if (::bind(socket.fd(), a->ai_addr, a->ai_addrlen) != 0) continue;
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    ::getnameinfo(a->ai_addr, a->ai_addrlen, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV);
    Log::write("Binding on address(%s) port(%s)", host, service);
    if (_family == AF_INET6) {
      ::inet_pton(AF_INET6, MULTICAST_GROUP, &_group.ipv6mr_multiaddr);
      // `_group` is kept as a member because leaving the group in tearDown needs the same address
      // and interface.
      _group.ipv6mr_interface = _ipv6Index > 0 ? static_cast<unsigned int>(_ipv6Index) : 0;
      // A failed join is only logged, and the socket still receives datagrams sent to it directly.
      // `_joinedGroup` records whether there is a group to leave.
      if (::setsockopt(socket.fd(), IPPROTO_IPV6, IPV6_JOIN_GROUP, &_group, sizeof _group) != 0) {
        Log::write("setsockopt: %s", std::strerror(errno));
      } else {
        _joinedGroup = true;
      }
      Log::write("setupForRead: ipv6 multicast");
    } else {
      if (::setsockopt(socket.fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        Log::write("setsockopt: %s", std::strerror(errno));
        return false;
      }
      Log::write("setupForRead: ipv4 broadcast");
    }
    // The pipe must exist before the read thread starts, as its poll has no timeout and nothing
    // else would wake it on a quiet network.
    if (!_wake.open()) {
      Log::write("pipe: %s", std::strerror(errno));
      return false;
    }
    _readSocket = std::move(socket);
    return true;
  }
  Log::write("Could not bind");
  return false;
}

bool Broadcast::setupForSend() {
  Socket socket(::socket(_family, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) {
    Log::write("socket: %s", std::strerror(errno));
    Log::write("Could not bind");
    return false;
  }
  if (_family == AF_INET6) {
    if (_ipv6Index > 0) {
      const unsigned int index = static_cast<unsigned int>(_ipv6Index);
      // Selects the interface that group datagrams leave by. A failure is only logged, and the
      // system's default is used.
      if (::setsockopt(socket.fd(), IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index) != 0)
        Log::write("setsockopt: %s", std::strerror(errno));
    }
    Log::write("setupForSend: ipv6 multicast");
  } else {
    const int on = 1;
    // Without this option the system refuses to send to a broadcast address, so a failure here
    // ends the setup.
    if (::setsockopt(socket.fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
      Log::write("setsockopt: %s", std::strerror(errno));
      return false;
    }
    Log::write("setupForSend: ipv4 broadcast");
  }
  _sendSocket = std::move(socket);
  return true;
}

void Broadcast::tearDown() {
  if (!_started) return;
  {
    std::lock_guard<std::mutex> lock(_sleepMutex);
    // Set under the lock so that it cannot fall between the sender's test of the flag and its
    // wait; the notification would then be lost and the join would last until the interval ran
    // out.
    _stop = true;
  }
  _sleep.notify_all();
  // Comes after the flag is set, so the woken reader finds it true and leaves its loop.
  _wake.wake();
  // Both joins come before any close: a thread still running could otherwise use a closed
  // descriptor, or one the system has since given to something else.
  if (_sendThread.joinable()) _sendThread.join();
  if (_readThread.joinable()) _readThread.join();
  if (_joinedGroup) {
    ::setsockopt(_readSocket.fd(), IPPROTO_IPV6, IPV6_LEAVE_GROUP, &_group, sizeof _group);
    _joinedGroup = false;
  } else if (_family == AF_INET) {
    const int off = 0;
    ::setsockopt(_readSocket.fd(), SOL_SOCKET, SO_BROADCAST, &off, sizeof off);
    ::setsockopt(_sendSocket.fd(), SOL_SOCKET, SO_BROADCAST, &off, sizeof off);
  }
  _wake.close();
  _readSocket.reset();
  _sendSocket.reset();
  _started = false;
}

void Broadcast::send(const RoomPacket& packet) {
  const std::string text = packet.toString();
  // The send thread and a callback replying on the read thread may both be here; the lock keeps
  // their rounds apart.
  std::lock_guard<std::mutex> lock(_sendMutex);
  for (const sockaddr_storage& destination : _destinations) {
    const ssize_t sent = ::sendto(_sendSocket.fd(), text.data(), text.size(), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&destination), lengthOf(destination));
    if (sent < 0) {
      Log::write("sendto: %s", std::strerror(errno));
      return;
    }
  }
}

bool Broadcast::read(RoomPacket& packet) {
  pollfd wait[2] = {{_readSocket.fd(), POLLIN, 0}, {_wake.readFd(), POLLIN, 0}};
  // Waits without limit for the socket or the pipe. An interrupted wait returns false, and
  // readLoop simply calls again.
  if (::poll(wait, 2, -1) < 0) return false;
  if (wait[0].revents & POLLERR) {
    // A pending socket error would wake every wait at once: take it.
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(_readSocket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
  }
  // Reached with no data when only the pipe or a socket error ended the wait.
  if ((wait[0].revents & POLLIN) == 0) return false;
  char buffer[MAX_DATAGRAM];
  sockaddr_storage sender{};
  socklen_t senderLength = sizeof sender;
  ssize_t received;
  {
    std::lock_guard<std::mutex> lock(_readMutex);
    // Does not block, because a datagram reported by poll may be gone by now, and a blocking call
    // would not notice the pipe. One longer than the buffer is cut to 4096 bytes.
    received = ::recvfrom(_readSocket.fd(), buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender),
                          &senderLength);
  }
  if (received < 0) {
    // These codes mean only that nothing was read this time, so they are not logged.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      _datagramLog.write("recvfrom: %s", std::strerror(errno));
    return false;
  }
  // An empty datagram is legal in UDP and does not mean the peer has closed.
  if (received == 0) return false;
  const void* zero = std::memchr(buffer, 0, static_cast<size_t>(received));
  // The text ends at the first zero byte, or at the received length if there is none: seven bytes
  // "abc", zero, "xyz" give length 3. The buffer is not terminated, so the length is passed along.
  const size_t length = zero ? static_cast<const char*>(zero) - buffer : static_cast<size_t>(received);
  const std::string address = numericHost(reinterpret_cast<sockaddr*>(&sender), senderLength);
  packet = RoomPacket(std::string(buffer, length));
  if (packet.empty()) {
    _datagramLog.write("Broadcast: datagram from %s without a valid packet dropped", address.c_str());
    return false;
  }
  // Set after parsing, so the address comes from the socket and not from the datagram's text.
  packet["ADDR"] = address;
  _datagramLog.write("%s", address.c_str());
  return true;
}

void Broadcast::readLoop() {
  Log::write("readThread start");
  while (!_stop) {
    RoomPacket packet;
    const bool got = read(packet);
    // Tested again because the wait may have lasted until tearDown; a datagram read at that moment
    // is not passed on.
    if (_stop) break;
    // Runs on the read thread, so no further datagram is read until the callback returns.
    if (got && _callback) _callback(*this, packet);
  }
  Log::write("readThread exit");
}

void Broadcast::sendLoop() {
  Log::write("sendThread start");
  // Sends before the first wait, so at least one packet goes out even if tearDown follows start at
  // once.
  while (true) {
    send(_packet);
    std::unique_lock<std::mutex> lock(_sleepMutex);
    // The wait returns true only when stopping; a timeout gives false and leads to the next send,
    // at about 0, 500 and 1000 ms. The predicate also keeps a spurious wake-up from sending early.
    if (_sleep.wait_for(lock, std::chrono::milliseconds(SEND_INTERVAL_MS), [this] { return _stop.load(); })) break;
  }
  Log::write("sendThread exit");
}
