#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HostBridge.h"

typedef int AdsType;  // 1 banner, 2 full-screen video, 3 rewarded video
typedef int AdsPos;   // handed to the host unchanged

// The code of an advertisement result; 7 is not used.
enum AdsResult {
  ADS_SHOWN = 1,
  ADS_SHOWN_WITHOUT_AD = 2,
  ADS_HIDDEN = 3,
  ADS_OPENED = 4,
  ADS_REWARDED = 5,
  ADS_STARTED = 6,
  ADS_UNKNOWN = 8,
};

// One vendor entry of a placement. For a host entry placementId is the unit
// id; for an "AdsFirebase" entry it names the wrapper's placement.
struct AdsSubConfig {
  std::string vendor;
  std::string appId;
  std::string placementId;
};

struct AdsConfig {
  std::string name;
  AdsType adsType = 0;
  AdsPos adsPos = 0;
  std::vector<AdsSubConfig> vendors;
};

// The one entry point through which screens ask for advertisements by
// placement ("BANNER", "VIDEO", "REWARD"). Each operation goes to the
// placement's vendor entries in order: "AdsFirebase" entries to the
// `Firebase` wrapper, every other entry to the host's advertisement bridge.
//
// Results come from host and SDK threads and are delivered on the main
// thread to the callback stored for the placement, and only while it is
// still the one stored when the result arrived: a screen that stores an
// empty callback when it leaves hears nothing more, even of results already
// on their way. Empty callbacks are never called.
class Ads {
 public:
  using AdsCallback = std::function<void(int code, const std::string& message)>;

  static constexpr const char* VENDOR_FIREBASE = "AdsFirebase";
  static constexpr const char* VENDOR_ADMOB = "AdsAdmob";

  // The shipped placement table, built from AdsSettings on first use.
  static const std::vector<AdsConfig>& AdsConfigs();

  // The first call may come from any thread: however many threads ask at
  // once, one instance is made and its placements are prepared once.
  static Ads* getInstance();
  // The singleton with another table (tests; before any getInstance).
  static Ads* createInstance(std::vector<AdsConfig> configs);
  // Test-only: takes the singleton down; the application never does.
  static void resetForTesting();
  // The running singleton or null; never creates one (safe off the main thread).
  static Ads* existingInstance();

  const AdsConfig* findAdsConfig(const std::string& name) const;
  void initAds(const std::string& name, const AdsCallback& callback);
  void cacheAds(const std::string& name);
  void cacheAllAds();
  bool isAdsLoaded(const std::string& name);
  void showAds(const std::string& name);
  void hideAds(const std::string& name);
  void destroyAds(const std::string& name);
  void setAdsCallback(const std::string& name, const AdsCallback& callback);

  // Host and SDK threads.
  void onAdsCallback(const std::string& placementId, int code, const std::string& message);
  void dispatchAdsResult(const std::string& name, int code, const std::string& message);

 private:
  struct StoredCallback {
    AdsCallback callback;
    uint64_t mark = 0;
  };

  explicit Ads(std::vector<AdsConfig> configs);
  void init();
  platform::HostTable hostTable(const AdsConfig& config, const AdsSubConfig& entry) const;
  std::string extraFor(const std::string& vendor) const;
  // The host's static methods: a missing one is logged and answers false.
  static void callJavaStaticVoidWithHashtable(const std::string& classPath, const std::string& method,
                                              const platform::HostTable& table);
  static bool callJavaStaticBooleanWithHashtable(const std::string& classPath, const std::string& method,
                                                 const platform::HostTable& table);
  void storeCallback(const std::string& name, const AdsCallback& callback);
  bool isCurrent(const std::string& name, uint64_t mark);

  static std::atomic<Ads*> s_Ads;    // published before the placements are prepared
  static std::atomic<Ads*> s_ready;  // set once they are

  const std::vector<AdsConfig> _configs;
  const std::string _bridgeClass;
  std::mutex _mutex;
  std::map<std::string, StoredCallback> callbacks;
};

// The host bridge's native method: a result of the host's advertisements,
// on a thread of the host.
void nativeOnAdsCallback(const std::string& placementId, int code, const std::string& message);
