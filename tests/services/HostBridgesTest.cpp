/*
 * Checks how PlatformUtils and NetworkInfo behave with different answers from the Android
 * activity. The cases stand in for the host by registering lambdas on HostBridge, and for the
 * network by giving NetworkInfo a lister and a property reader. All of these sit in singletons, so
 * they must be set before the call under test, and ServicesTest resets the services around each
 * case. The Wi-Fi answer is true if the host says so or if a live interface with an IP address has
 * a Wi-Fi-like name.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "services/NetworkInfo.h"
#include "services/PlatformUtils.h"
#include "tests/services/ServicesTest.h"

using platform::HostArguments;
using platform::HostBridge;
using platform::HostValue;

namespace {

using Interface = NetworkInfo::Interface;

// Starts from an interface that passes every filter, so a case needs to spoil just one property to
// show what that property does.
Interface live(const std::string& name, int family = AF_INET) { return Interface{name, family, true, true, false}; }

class HostBridgesTest : public ServicesTest {
 protected:
  // The answer is captured by value because the bridge keeps the lambda after this call returns.
  // Registering again replaces the earlier answer, which the table-driven case relies on.
  void hostSaysWifi(bool answer) {
    HostBridge::getInstance().registerStaticMethod(PlatformUtils::ACTIVITY_CLASS, "isWifiConnected", "()Z",
                                                   [answer](const HostArguments&) { return HostValue(answer); });
  }
  void device(std::vector<Interface> interfaces, std::string wifiProperty = "") {
    NetworkInfo* info = NetworkInfo::getInstance();
    info->setInterfaceLister([interfaces](std::vector<Interface>& out) {
      out = interfaces;
      return true;
    });
    // Any property other than "wifi.interface" reads as empty, so a lookup under another name
    // would fail the case that expects eth1 to match.
    info->setPropertyReader(
        [wifiProperty](const std::string& name) { return name == "wifi.interface" ? wifiProperty : std::string(); });
  }
};

}  // namespace

TEST_F(HostBridgesTest, ShareAndCountryCodeReachTheActivity) {
  std::vector<std::string> shared;
  HostBridge::getInstance().registerStaticMethod(PlatformUtils::ACTIVITY_CLASS, "share",
                                                 "(Ljava/lang/String;Ljava/lang/String;)V",
                                                 [&](const HostArguments& args) {
                                                   // std::get throws if an argument is not a string, so
                                                   // a wrong argument type fails the case too.
                                                   for (const auto& a : args)
                                                     shared.push_back(std::get<std::string>(a));
                                                   return HostValue();
                                                 });
  HostBridge::getInstance().registerStaticMethod(PlatformUtils::ACTIVITY_CLASS, "getCurrentCountryCode",
                                                 "()Ljava/lang/String;",
                                                 [](const HostArguments&) { return HostValue(std::string("TW")); });
  PlatformUtils::shareFile("PGN File", "/data/xiangqi.pgn");
  EXPECT_EQ(shared, (std::vector<std::string>{"PGN File", "/data/xiangqi.pgn"}));
  EXPECT_EQ(PlatformUtils::getCurrentCountryCode(), "TW");
}

TEST_F(HostBridgesTest, AHostWithoutTheMethodsDegradesQuietly) {
  EXPECT_EQ(PlatformUtils::getCurrentCountryCode(), "");
  PlatformUtils::shareFile("PGN File", "/data/xiangqi.pgn");  // no action, no crash
  // An empty list keeps the test machine's own interfaces from deciding the result.
  device({});
  EXPECT_FALSE(NetworkInfo::getInstance()->isWifiConnected());
}

// The property adds a name to the built-in ones and does not replace them: with "eth9" set, wlan1
// still counts. An AF_PACKET entry carries a link-layer address, so wlan0 with that family is
// passed over.
TEST_F(HostBridgesTest, WifiIsTheHostsWordOrALiveWifiLikeInterface) {
  struct Case {
    const char* what;
    bool host;
    std::vector<Interface> interfaces;
    std::string property;
    bool expected;
  };
  Interface down = live("wlan0");
  down.up = false;
  Interface notRunning = live("wlan0");
  notRunning.running = false;
  Interface loopback = live("lo");
  loopback.loopback = true;
  const Case cases[] = {
      {"wlan0 without the property", false, {live("rmnet0"), live("wlan0")}, "", true},
      {"mobile data only", false, {live("rmnet0")}, "", false},
      {"mobile data, host says yes", true, {live("rmnet0")}, "", true},
      {"hotspot overrides the host", false, {live("ap0")}, "", true},
      {"vendor name from the property", false, {live("eth1")}, "eth1", true},
      {"IPv6 address counts", false, {live("wlan1", AF_INET6)}, "eth9", true},
      {"no IP address", false, {live("wlan0", AF_PACKET)}, "", false},
      {"down or not running", false, {down, notRunning}, "", false},
      {"only loopback, host no", false, {loopback}, "", false},
      {"only loopback, host yes", true, {loopback}, "", true},
  };
  for (const Case& c : cases) {
    hostSaysWifi(c.host);
    device(c.interfaces, c.property);
    EXPECT_EQ(NetworkInfo::getInstance()->isWifiConnected(), c.expected) << c.what;
  }
}

TEST_F(HostBridgesTest, WifiLogsEachLiveInterfaceItLooksAt) {
  hostSaysWifi(false);
  Interface loopback = live("lo");
  loopback.loopback = true;
  // Loopback is skipped without a log line, rmnet0 is logged but does not match, and wlan0 is
  // logged and ends the search, so eth0 never appears.
  device({loopback, live("rmnet0"), live("wlan0", AF_INET6), live("eth0")});
  platform::LogCapture log;
  EXPECT_TRUE(NetworkInfo::getInstance()->isWifiConnected());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{std::to_string(AF_INET) + " name: rmnet0",
                                                   std::to_string(AF_INET6) + " name: wlan0"}));
}

TEST_F(HostBridgesTest, AnUnreadableInterfaceListGivesTheHostsAnswer) {
  hostSaysWifi(true);
  NetworkInfo::getInstance()->setInterfaceLister([](std::vector<Interface>&) { return false; });
  EXPECT_TRUE(NetworkInfo::getInstance()->isWifiConnected());
}

TEST_F(HostBridgesTest, InterfaceNameIsCutToTheBuffer) {
  device({}, "");
  char buffer[8];
  // The filler makes untouched bytes visible: with length 4, four 'w' are written and the last
  // four 'x' must survive. That result has no terminator, so it is compared by length and not as a
  // C string.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(NetworkInfo::getInstance()->getLANInterfaceName(buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "wlan0");
  device({}, std::string(200, 'w'));
  std::memset(buffer, 'x', sizeof buffer);
  NetworkInfo::getInstance()->getLANInterfaceName(buffer, 4);
  EXPECT_EQ(std::string(buffer, 8), "wwwwxxxx") << "no terminating zero when the name fills the buffer";
}

TEST_F(HostBridgesTest, TheDevicesOwnListIsReadAndItsLoopbackSkipped) {
  hostSaysWifi(false);
  platform::LogCapture log;
  // No lister is set here, and the result is ignored because it depends on the machine; the log
  // alone is checked.
  NetworkInfo::getInstance()->isWifiConnected();
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(" name: lo"), std::string::npos) << line;
}
