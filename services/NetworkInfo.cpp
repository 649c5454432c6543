/*
 * Decides whether the device counts as on Wi-Fi by joining two sources: the host activity's own
 * answer and a walk over the interface list. Both the lister and the property reader are stored
 * functions in one lazily made instance, with getifaddrs and an always empty property as defaults.
 * The Wi-Fi interface name is worked out anew on each call, so a replaced reader takes effect at
 * once.
 */
#include "services/NetworkInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "services/PlatformUtils.h"

LazySingleton<NetworkInfo> NetworkInfo::s_networkInfo;

namespace {

// The longest property value Android hands out, less its terminating zero.
constexpr size_t kPropertyValueMax = 91;

bool listSystemInterfaces(std::vector<NetworkInfo::Interface>& out) {
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) return false;
  // The list is owned from here on, so freeifaddrs runs on every way out, even when push_back
  // throws.
  std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(raw, ::freeifaddrs);
  for (const ifaddrs* entry = raw; entry != nullptr; entry = entry->ifa_next) {
    NetworkInfo::Interface item;
    item.name = entry->ifa_name ? entry->ifa_name : "";
    // getifaddrs may leave the address null; AF_UNSPEC then lets isWifiConnected skip the entry.
    // An interface with an IPv4 and an IPv6 address gives one entry for each.
    item.family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    item.up = (entry->ifa_flags & IFF_UP) != 0;
    item.running = (entry->ifa_flags & IFF_RUNNING) != 0;
    item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    out.push_back(std::move(item));
  }
  return true;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  // compare() cuts the range to the text's length, so a text shorter than the prefix is simply
  // unequal: "wl" does not start with "wlan".
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

NetworkInfo::NetworkInfo()
    : _lister(listSystemInterfaces), _properties([](const std::string&) { return std::string(); }) {}

NetworkInfo* NetworkInfo::getInstance() {
  return s_networkInfo.get([] {
    NetworkInfo* made = new (std::nothrow) NetworkInfo();
    return made;
  });
}

void NetworkInfo::resetForTesting() { s_networkInfo.reset(); }

void NetworkInfo::setInterfaceLister(InterfaceLister lister) {
  // An empty function is ignored and the current one kept, so _lister can be called without a
  // check.
  if (lister) _lister = std::move(lister);
}

void NetworkInfo::setPropertyReader(PropertyReader reader) {
  if (reader) _properties = std::move(reader);
}

std::string NetworkInfo::wifiInterfaceName() const {
  std::string name = _properties("wifi.interface");
  if (name.size() > kPropertyValueMax) name.resize(kPropertyValueMax);
  // The name is never empty, which matters to isWifiConnected: an empty prefix would match every
  // interface.
  return name.empty() ? "wlan0" : name;
}

bool NetworkInfo::isWifiConnected() {
  const bool hostSays =
      platform::HostBridge::getInstance().callStaticBoolean(PlatformUtils::ACTIVITY_CLASS, "isWifiConnected", "()Z");
  const std::string wifi = wifiInterfaceName();
  std::vector<Interface> interfaces;
  // The list can only turn the host's no into a yes. A host yes stands whatever the list holds,
  // and an unreadable list leaves the host's answer as it is.
  if (!_lister(interfaces)) return hostSays;
  for (const Interface& entry : interfaces) {
    if (!entry.up || !entry.running || entry.loopback) continue;
    if (entry.family != AF_INET && entry.family != AF_INET6) continue;
    platform::Log::write("%d name: %s", entry.family, entry.name.c_str());
    if (startsWith(entry.name, wifi) || startsWith(entry.name, "ap0") || startsWith(entry.name, "wlan")) return true;
    if (hostSays) return true;
  }
  return hostSays;
}

int NetworkInfo::getLANInterfaceName(char* buffer, size_t length) {
  if (buffer == nullptr) return 0;
  const std::string name = wifiInterfaceName();
  // Copy the terminating zero too when it fits, as strncpy would.
  const size_t count = std::min(length, name.size() + 1);
  // For "wlan0" a length of 16 copies six bytes, zero included; a length of 5 copies the letters
  // alone, and 0 copies nothing.
  std::memcpy(buffer, name.c_str(), count);
  return 0;
}
