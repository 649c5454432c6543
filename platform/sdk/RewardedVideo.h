#pragma once

#include <string>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Future.h"

namespace platform {
namespace sdk {

// The advertisement SDK's rewarded video: one object for the process,
// initialised before use and loaded per unit id. Its listener hears the
// reward and the presentation changes on an SDK thread.
class RewardedVideo {
 public:
  enum PresentationState {
    kPresentationStateHidden = 0,
    kPresentationStateCoveringUI = 1,
    kPresentationStateVideoHasStarted = 2,
    kPresentationStateVideoHasCompleted = 3,
  };

  class Listener {
   public:
    virtual void OnRewarded(RewardItem reward) = 0;
    virtual void OnPresentationStateChanged(PresentationState state) = 0;
    virtual ~Listener() = default;
  };

  RewardedVideo() = delete;

  static Future initialize();
  static Future initializeLastResult();
  static Future loadAd(const std::string& unitId, const AdRequest& request);
  static Future loadAdLastResult();
  // Shows over the activity; fails without one.
  static Future show(const void* activity);
  static Future pause();
  static Future resume();
  static void destroy();
  static PresentationState presentationState();
  static void setListener(Listener* listener);
};

}  // namespace sdk
}  // namespace platform
