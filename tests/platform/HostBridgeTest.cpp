#include "platform/HostBridge.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

namespace {

const char* kActivity = "org/example/xiangqi/AppActivity";
const char* kAds = "org/example/xiangqi/AdsBridge";

class HostBridgeTest : public PlatformTest {
 protected:
  HostBridge& bridge = HostBridge::getInstance();
};

}  // namespace

TEST_F(HostBridgeTest, RegisteredMethodsGetTheirArgumentsAndAnswer) {
  std::vector<std::string> shared;
  bridge.registerStaticMethod(
      kActivity, "share", "(Ljava/lang/String;Ljava/lang/String;)V", [&](const HostArguments& args) {
        shared.push_back(std::get<std::string>(args.at(0)) + " | " + std::get<std::string>(args.at(1)));
        return HostValue();
      });
  bridge.registerStaticMethod(kActivity, "getCurrentCountryCode", "()Ljava/lang/String;",
                              [](const HostArguments&) { return HostValue(std::string("CN")); });
  bridge.registerStaticMethod(kActivity, "isWifiConnected", "()Z",
                              [](const HostArguments&) { return HostValue(true); });

  EXPECT_TRUE(bridge.callStaticVoid(kActivity, "share", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    {std::string("PGN File"), std::string("/data/xiangqi.pgn")}));
  EXPECT_EQ(shared, std::vector<std::string>{"PGN File | /data/xiangqi.pgn"});
  EXPECT_EQ(bridge.callStaticString(kActivity, "getCurrentCountryCode", "()Ljava/lang/String;"), "CN");
  EXPECT_TRUE(bridge.callStaticBoolean(kActivity, "isWifiConnected", "()Z"));
}

TEST_F(HostBridgeTest, AMissingMethodLogsItsLineAndGivesTheEmptyAnswer) {
  bridge.registerStaticMethod(kActivity, "isWifiConnected", "()Z", [](const HostArguments&) { return true; });
  LogCapture log;
  EXPECT_EQ(bridge.callStaticString(kActivity, "getCurrentCountryCode", "()Ljava/lang/String;"), "");
  EXPECT_FALSE(bridge.callStaticBoolean(kActivity, "isWifiConnected", "()I")) << "the signature is part of the key";
  EXPECT_FALSE(bridge.callStaticVoid(kActivity, "share", "(Ljava/lang/String;Ljava/lang/String;)V"));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "Failed to find static java method. Class name: org/example/xiangqi/AppActivity, method name: "
                "getCurrentCountryCode",
                "Failed to find static java method. Class name: org/example/xiangqi/AppActivity, method name: "
                "isWifiConnected",
                "Failed to find static java method. Class name: org/example/xiangqi/AppActivity, method name: "
                "share"}));
}

TEST_F(HostBridgeTest, HashtableCallsCarryTheTableAndOnlyTrueIsTrue) {
  HostTable seen;
  bridge.registerStaticMethod(kAds, "showAds", HostBridge::VOID_WITH_HASHTABLE, [&](const HostArguments& args) {
    seen = std::get<HostTable>(args.at(0));
    return HostValue();
  });
  HostValue answer = std::string("true");  // a text is not a boolean answer
  bridge.registerStaticMethod(kAds, "isAdsLoaded", HostBridge::BOOLEAN_WITH_HASHTABLE,
                              [&](const HostArguments&) { return answer; });
  const HostTable table{{"vendor", "AdsAdmob"}, {"placementId", "unit-1"}, {"adsType", "1"}};

  EXPECT_TRUE(bridge.callStaticVoidWithHashtable(kAds, "showAds", table));
  EXPECT_EQ(seen, table);
  EXPECT_FALSE(bridge.callStaticBooleanWithHashtable(kAds, "isAdsLoaded", table));
  answer = false;
  EXPECT_FALSE(bridge.callStaticBooleanWithHashtable(kAds, "isAdsLoaded", table));
  answer = true;
  EXPECT_TRUE(bridge.callStaticBooleanWithHashtable(kAds, "isAdsLoaded", table));

  LogCapture log;
  EXPECT_FALSE(bridge.callStaticBooleanWithHashtable(kAds, "hideAds", table));
  EXPECT_TRUE(log.contains(
      "Failed to find static java method. Class name: org/example/xiangqi/AdsBridge, method name: hideAds"));
}
