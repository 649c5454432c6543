/*
 * Forwards the static calls to the single FakeSdk instance, with the rewarded video's object
 * pointer as the key that ties state, futures and handlers together.
 */
#include "platform/sdk/RewardedVideo.h"

#include "platform/sdk/FakeSdk.h"

namespace platform {
namespace sdk {

namespace {
FakeSdk& sdk() { return FakeSdk::getInstance(); }
const void* object() { return FakeSdk::rewardedVideoObject(); }
}  // namespace

Future RewardedVideo::initialize() {
  // The object is attached with its kind before the initialize call that names it.
  sdk().attach(object(), FakeSdk::Kind::Rewarded);
  return sdk().initialize(object(), std::string(), "RewardedVideo.initialize");
}

Future RewardedVideo::initializeLastResult() { return sdk().initializeLastResult(object()); }

Future RewardedVideo::loadAd(const std::string& unitId, const AdRequest& request) {
  return sdk().loadAd(object(), unitId, request, "RewardedVideo.loadAd");
}

Future RewardedVideo::loadAdLastResult() { return sdk().loadAdLastResult(object()); }

// Only the presence of an activity is passed on, not the pointer.
Future RewardedVideo::show(const void* activity) { return sdk().show(object(), activity != nullptr); }

Future RewardedVideo::pause() { return sdk().note(object(), "RewardedVideo.pause"); }

Future RewardedVideo::resume() { return sdk().note(object(), "RewardedVideo.resume"); }

void RewardedVideo::destroy() { sdk().destroyRewardedVideo(); }

RewardedVideo::PresentationState RewardedVideo::presentationState() {
  // The cast relies on the numbers of PresentationState matching the SDK's states.
  return static_cast<PresentationState>(sdk().stateOf(object()));
}

void RewardedVideo::setListener(Listener* listener) {
  // The handlers below capture the raw pointer, so a listener must stay alive until it is replaced
  // or cleared with null.
  if (listener == nullptr) {
    sdk().setHandlers(object(), nullptr, nullptr, nullptr);
    return;
  }
  sdk().setHandlers(
      object(), [listener](int state) { listener->OnPresentationStateChanged(PresentationState(state)); }, nullptr,
      [listener](const RewardItem& reward) { listener->OnRewarded(reward); });
}

}  // namespace sdk
}  // namespace platform
