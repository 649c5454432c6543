#pragma once

#include <string>
#include <vector>

// Plain values of the advertisement SDK's interface.
namespace platform {
namespace sdk {

// The SDK's advertisement error codes, as futures report them.
enum AdMobError {
  kAdMobErrorNone = 0,
  kAdMobErrorUninitialized = 1,
  kAdMobErrorAlreadyInitialized = 2,
  kAdMobErrorLoadInProgress = 3,
  kAdMobErrorInternalError = 4,
  kAdMobErrorInvalidRequest = 5,
  kAdMobErrorNetworkError = 6,
  kAdMobErrorNoFill = 7,
  kAdMobErrorNoWindowToken = 8,
};

enum class AdSizeType { Standard };

struct AdSize {
  AdSizeType type = AdSizeType::Standard;
  int width = 0;
  int height = 0;
};

struct AdRequest {
  std::vector<std::string> testDeviceIds;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> extras;
  int birthdayDay = 0;
  int birthdayMonth = 0;
  int birthdayYear = 0;
  int gender = 0;
  int taggedForChildDirectedTreatment = 0;
};

struct BoundingBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct RewardItem {
  float amount = 0;
  std::string rewardType;
};

}  // namespace sdk
}  // namespace platform
