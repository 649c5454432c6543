/*
 * Declares one advertisement as an object that cannot be copied, with calls that answer through
 * futures. The LastResult calls are const and take no request, so a caller can ask again without
 * keeping the first future. Listeners receive the ad's pointer, which lets one listener serve
 * several ads.
 */
#pragma once

#include <string>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Future.h"

namespace platform {
namespace sdk {

// A full-screen advertisement of the advertisement SDK, shown once per load.
class InterstitialAd {
 public:
  enum PresentationState {
    kPresentationStateHidden = 0,
    kPresentationStateCoveringUI = 1,
  };

  class Listener {
   public:
    virtual void OnPresentationStateChanged(InterstitialAd* ad, PresentationState state) = 0;
    virtual ~Listener() = default;
  };

  InterstitialAd();
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  Future initialize(const void* activity, const std::string& unitId);
  Future initializeLastResult() const;
  Future loadAd(const AdRequest& request);
  Future loadAdLastResult() const;
  Future show();
  Future destroy();
  PresentationState presentationState() const;
  void setListener(Listener* listener);
};

}  // namespace sdk
}  // namespace platform
