/*
 * Counts the hints and take-backs left and offers an advertisement once a kind has run out.
 * takeBack and hasHint are the ways in; at zero they lead to the offer dialog and from there to
 * the advertisement, whose result codes come back to onRegretAdsResult or onTipAdsResult. The
 * reward code raises the count, and the hidden code schedules the delayed use of what was earned.
 * The result callbacks capture this object, so onExit has to clear them.
 */
#include "scenes/match/RewardedHelps.h"

#include "game/table/GameEvents.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "scenes/match/MatchEvents.h"
#include "services/Ads.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"
#include "ui/UIScene.h"

namespace {

const char* const kReward = "REWARD";
const char* const kVideo = "VIDEO";
const char* const kOutOfChances = "You are running out of opportunities, watch the advertisement to continue?";

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

void dispatch(const char* event) { platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(event); }

void cacheIfNeeded(const char* placement) {
  Ads* ads = Ads::getInstance();
  if (!ads->isAdsLoaded(placement)) ads->cacheAds(placement);
}

void cacheBoth() {
  cacheIfNeeded(kReward);
  cacheIfNeeded(kVideo);
}

}  // namespace

RewardedHelps::RewardedHelps(UIScene* scene, bool logTakeBackResults)
    : _scene(scene), _logTakeBackResults(logTakeBackResults) {}

void RewardedHelps::setCounts(int tips, int regrets) {
  _tipCount = tips;
  _regretCount = regrets;
}

void RewardedHelps::onEnter() {
  Ads* ads = Ads::getInstance();
  for (const char* placement : {kReward, kVideo}) {
    // An empty callback for now: showRewardedAds sets the real one just before showing, when it is
    // known which help is being earned.
    ads->initAds(placement, Ads::AdsCallback());
    cacheIfNeeded(placement);
  }
}

void RewardedHelps::onExit() {
  Ads* ads = Ads::getInstance();
  ads->setAdsCallback(kReward, Ads::AdsCallback());
  ads->setAdsCallback(kVideo, Ads::AdsCallback());
}

void RewardedHelps::takeBack() {
  cacheBoth();
  if (_regretCount < 1) {
    offerAdvertisement(true);
    return;
  }
  // Spent before the event goes out, so a listener that reads the count finds it lowered.
  --_regretCount;
  dispatch(GameEvents::REGRET);
}

bool RewardedHelps::hasHint() {
  cacheBoth();
  // This only checks; the count stays as it is until spendHint is called.
  if (_tipCount >= 1) return true;
  offerAdvertisement(false);
  return false;
}

void RewardedHelps::offerAdvertisement(bool forRegret) {
  DialogBox* offer = DialogBox::create(text(kOutOfChances), text("OK"), text("Cancel"), [this, forRegret](bool ok) {
    if (ok) showRewardedAds(forRegret);
  });
  if (offer != nullptr) _scene->addPopupChild(offer);
}

void RewardedHelps::showRewardedAds(bool forRegret) {
  Ads* ads = Ads::getInstance();
  Ads::AdsCallback grant;
  if (forRegret) {
    grant = [this](int code, const std::string& message) { onRegretAdsResult(code, message); };
  } else {
    grant = [this](int code, const std::string& message) { onTipAdsResult(code, message); };
  }
  // The first loaded placement is shown and ends the method, so one offer shows at most one
  // advertisement. Getting past the loop means that neither was loaded.
  for (const char* placement : {kReward, kVideo}) {
    if (!ads->isAdsLoaded(placement)) continue;
    ads->setAdsCallback(placement, grant);
    ads->showAds(placement);
    Firebase::getInstance()->LogEventSelectContent("ADS", placement);
    return;
  }
  if (PopupMessage* message =
          PopupMessage::create(text("Network instability, please check your network and try again."), text("OK")))
    _scene->addPopupChild(message);
  Firebase::getInstance()->LogEventSelectContent("ADS", "NONE");
}

void RewardedHelps::onRegretAdsResult(int code, const std::string& message) {
  if (_logTakeBackResults) platform::Log::write("regretAdsCallback %d %s", code, message.c_str());
  // Reward and closing come as separate codes. From a count of 0, the reward makes it 1, and
  // closing spends it after the delay, back to 0. Closing without a reward finds 0 and grants
  // nothing.
  if (code == ADS_REWARDED) {
    platform::Log::write("regret rewarded");
    ++_regretCount;
  } else if (code == ADS_HIDDEN) {
    grantLater(true);
  }
}

void RewardedHelps::onTipAdsResult(int code, const std::string&) {
  if (code == ADS_REWARDED) {
    platform::Log::write("tip rewarded");
    ++_tipCount;
  } else if (code == ADS_HIDDEN) {
    grantLater(false);
  }
}

void RewardedHelps::grantLater(bool forRegret) {
  // A take-back is spent here; a hint is spent by the hint handler.
  auto use = [this, forRegret]() {
    if (forRegret) {
      // The count is read after the delay, so a reward code that comes shortly after the hidden
      // one is still used.
      if (_regretCount <= 0) return;
      --_regretCount;
      dispatch(GameEvents::REGRET);
    } else if (_tipCount > 0) {
      dispatch(MatchEvents::TIP);
    }
  };
  _scene->runAction(
      platform::Sequence::create({platform::Delay::create(GRANT_DELAY), platform::CallFunction::create(use)}));
  // The advertisement just shown is used up: the next one loads now.
  Ads::getInstance()->cacheAds(kReward);
  Ads::getInstance()->cacheAds(kVideo);
}
