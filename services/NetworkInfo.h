#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "services/LazySingleton.h"

// Whether the device is on a Wi-Fi network or serves as a Wi-Fi hotspot
// (the LAN mode's friend menu shows it). Main thread.
//
// The device is reached through two replaceable sources, so the desktop
// host and tests can describe any device: the system property reader
// (Android's "wifi.interface"; the desktop has no properties) and the
// interface lister (getifaddrs by default).
class NetworkInfo {
 public:
  // One (interface, address) entry of the device's interface list.
  struct Interface {
    std::string name;
    int family = 0;  // AF_INET, AF_INET6, or another family (no IP address)
    bool up = false;
    bool running = false;
    bool loopback = false;
  };
  // Fills the list; false when the list cannot be read.
  using InterfaceLister = std::function<bool(std::vector<Interface>&)>;
  // The value of a system property, "" when missing.
  using PropertyReader = std::function<std::string(const std::string& name)>;

  static NetworkInfo* getInstance();
  // Test-only: forgets the instance (and any replaced sources).
  static void resetForTesting();

  bool isWifiConnected();
  // Copies the Wi-Fi interface name into `buffer`, at most `length` bytes
  // (no terminating zero when the name fills them); returns 0.
  int getLANInterfaceName(char* buffer, size_t length);

  void setInterfaceLister(InterfaceLister lister);
  void setPropertyReader(PropertyReader reader);

  static LazySingleton<NetworkInfo> s_networkInfo;

 private:
  NetworkInfo();
  std::string wifiInterfaceName() const;

  InterfaceLister _lister;
  PropertyReader _properties;
};
