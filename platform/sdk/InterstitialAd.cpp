/*
 * Registers each advertisement with FakeSdk under its own address and leaves unit id, futures,
 * state and handlers to that record. A show needs a successful initialize and then a successful
 * loadAd, and uses that load up.
 */
#include "platform/sdk/InterstitialAd.h"

#include "platform/sdk/FakeSdk.h"

namespace platform {
namespace sdk {

namespace {
FakeSdk& sdk() { return FakeSdk::getInstance(); }
}  // namespace

InterstitialAd::InterstitialAd() { sdk().attach(this, FakeSdk::Kind::Interstitial); }

InterstitialAd::~InterstitialAd() { sdk().detach(this); }

Future InterstitialAd::initialize(const void* activity, const std::string& unitId) {
  (void)activity;
  return sdk().initialize(this, unitId, "InterstitialAd.initialize " + unitId);
}

Future InterstitialAd::initializeLastResult() const { return sdk().initializeLastResult(this); }

Future InterstitialAd::loadAd(const AdRequest& request) {
  // The empty unit id keeps the one given to initialize.
  return sdk().loadAd(this, std::string(), request, "InterstitialAd.loadAd");
}

Future InterstitialAd::loadAdLastResult() const { return sdk().loadAdLastResult(this); }

// The ad was placed in its activity when it was initialised.
Future InterstitialAd::show() { return sdk().show(this, true); }

Future InterstitialAd::destroy() {
  sdk().recordCall("InterstitialAd.destroy");
  // From here on calls find no record, so another show reports an error. Detaching again in the
  // destructor has no effect.
  sdk().detach(this);
  Promise done;
  done.complete(0);
  return done.future();
}

InterstitialAd::PresentationState InterstitialAd::presentationState() const {
  return static_cast<PresentationState>(sdk().stateOf(this));
}

void InterstitialAd::setListener(Listener* listener) {
  if (listener == nullptr) {
    sdk().setHandlers(this, nullptr, nullptr, nullptr);
    return;
  }
  // The handler keeps plain pointers, so the listener must outlive its registration and any
  // delivery in progress. Box and reward handlers stay null because this listener takes state
  // changes only.
  sdk().setHandlers(
      this, [listener, ad = this](int state) { listener->OnPresentationStateChanged(ad, PresentationState(state)); },
      nullptr, nullptr);
}

}  // namespace sdk
}  // namespace platform
