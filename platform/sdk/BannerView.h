#pragma once

#include <string>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Future.h"

namespace platform {
namespace sdk {

// A banner advertisement view of the advertisement SDK. Calls return at
// once; their outcome is read later from the futures or the last results,
// and presentation changes reach the listener on an SDK thread.
class BannerView {
 public:
  enum PresentationState {
    kPresentationStateHidden = 0,
    kPresentationStateVisibleWithoutAd = 1,
    kPresentationStateVisibleWithAd = 2,
    kPresentationStateOpenedPartialOverlay = 3,
    kPresentationStateCoveringUI = 4,
  };
  enum Position {
    kPositionTop = 0,
    kPositionBottom = 1,
    kPositionTopLeft = 2,
    kPositionTopRight = 3,
    kPositionBottomLeft = 4,
    kPositionBottomRight = 5,
  };

  class Listener {
   public:
    virtual void OnPresentationStateChanged(BannerView* view, PresentationState state) = 0;
    virtual void OnBoundingBoxChanged(BannerView* view, BoundingBox box) = 0;
    virtual ~Listener() = default;
  };

  BannerView();
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  Future initialize(const void* activity, const std::string& unitId, AdSize size);
  Future initializeLastResult() const;
  Future loadAd(const AdRequest& request);
  Future loadAdLastResult() const;
  Future show();
  Future hide();
  Future moveTo(Position position);
  Future pause();
  Future resume();
  Future destroy();
  PresentationState presentationState() const;
  void setListener(Listener* listener);
};

}  // namespace sdk
}  // namespace platform
