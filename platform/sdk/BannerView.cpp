/*
 * Registers each view with FakeSdk under its own address and passes that address with the calls
 * that concern the view. The view has no fields: unit id, futures, state and handlers live in the
 * FakeSdk record, from construction until destroy or the destructor removes it.
 */
#include "platform/sdk/BannerView.h"

#include "platform/sdk/FakeSdk.h"

namespace platform {
namespace sdk {

namespace {
FakeSdk& sdk() { return FakeSdk::getInstance(); }
}  // namespace

BannerView::BannerView() { sdk().attach(this, FakeSdk::Kind::Banner); }

BannerView::~BannerView() { sdk().detach(this); }

Future BannerView::initialize(const void* activity, const std::string& unitId, AdSize size) {
  (void)activity;
  return sdk().initialize(
      this, unitId,
      "BannerView.initialize " + unitId + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
}

Future BannerView::initializeLastResult() const { return sdk().initializeLastResult(this); }

Future BannerView::loadAd(const AdRequest& request) {
  // The empty unit id makes FakeSdk keep the id given to initialize.
  return sdk().loadAd(this, std::string(), request, "BannerView.loadAd");
}

Future BannerView::loadAdLastResult() const { return sdk().loadAdLastResult(this); }

// The banner was placed in its activity when it was initialised.
Future BannerView::show() { return sdk().show(this, true); }

Future BannerView::hide() { return sdk().hide(this); }

Future BannerView::moveTo(Position position) { return sdk().moveTo(this, position); }

Future BannerView::pause() { return sdk().note(this, "BannerView.pause"); }

Future BannerView::resume() { return sdk().note(this, "BannerView.resume"); }

Future BannerView::destroy() {
  sdk().recordCall("BannerView.destroy");
  // Later calls on this view find no record and report an error. The destructor detaches again,
  // which does nothing for a missing key.
  sdk().detach(this);
  Promise done;
  done.complete(0);
  return done.future();
}

BannerView::PresentationState BannerView::presentationState() const {
  return static_cast<PresentationState>(sdk().stateOf(this));
}

void BannerView::setListener(Listener* listener) {
  if (listener == nullptr) {
    sdk().setHandlers(this, nullptr, nullptr, nullptr);
    return;
  }
  // The handlers hold plain pointers, so the listener must stay alive until it is replaced or
  // cleared and a delivery already under way has ended. The reward handler is null because only
  // the rewarded video receives rewards.
  sdk().setHandlers(
      this,
      [listener, view = this](int state) { listener->OnPresentationStateChanged(view, PresentationState(state)); },
      [listener, view = this](BoundingBox box) { listener->OnBoundingBoxChanged(view, box); }, nullptr);
}

}  // namespace sdk
}  // namespace platform
