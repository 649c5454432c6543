#pragma once

#include <string>

class UIScene;

// The take-backs and hints of a game against the computer: a few free ones,
// and each further one earned by watching a rewarded advertisement ("REWARD"
// first, else "VIDEO"), which is then used at once. A take-back is spent by
// dispatching "EV_REGRET"; a hint is spent by the scene's own hint handler,
// which "EV_TIP" reaches.
//
// A part of its scene: the scene owns it, and the delayed grants run as
// actions of the scene, so both go together. Main thread only.
class RewardedHelps {
 public:
  static constexpr int HELP_COUNT = 3;
  static constexpr float GRANT_DELAY = 0.8f;  // after the advertisement closed

  // `logTakeBackResults`: every take-back advertisement result is logged
  // (the tables that keep a running game).
  explicit RewardedHelps(UIScene* scene, bool logTakeBackResults = true);

  int getTipCount() const { return _tipCount; }
  int getRegretCount() const { return _regretCount; }
  void setCounts(int tips, int regrets);

  // On stage: both placements are set up and cached.
  void onEnter();
  // Off stage: a result that arrives after the scene left does nothing.
  void onExit();

  // One take-back ("EV_REGRET"), or with none left the advertisement offer.
  void takeBack();
  // Whether a hint is left; with none left the advertisement offer is made.
  bool hasHint();
  void spendHint() { --_tipCount; }

 private:
  void offerAdvertisement(bool forRegret);
  void showRewardedAds(bool forRegret);
  void onRegretAdsResult(int code, const std::string& message);
  void onTipAdsResult(int code, const std::string& message);
  void grantLater(bool forRegret);

  UIScene* _scene;
  bool _logTakeBackResults;
  int _tipCount = HELP_COUNT;
  int _regretCount = HELP_COUNT;
};
