#pragma once

#include <ctime>
#include <functional>

#include "platform/RelativeBox.h"
#include "platform/Text.h"
#include "scenes/beginner/TimerText.h"
#include "ui/UIScene.h"

class AIPlayer;
class BeginnerMap;

// The beginner course's screen: the ten lessons on a scrolling path, and
// the "red hearts" that opening a lesson costs. At most three are held; one
// comes back every 900 s after the hearts fell below three, counted down on
// the heart board while this scene runs and settled from the stored start
// of the refill period whenever it is entered (so time spent away counts,
// across runs too). With no heart left, or from the heart board, a rewarded
// advertisement offers one.
//
// Keys: "BeginnerMapScene.stars" (hearts held, default 3) and
// "BeginnerMapScene.time" (start of the running refill period in seconds
// since the epoch, 0 for none).
class BeginnerMapScene : public UIScene {
 public:
  using Clock = std::function<long long()>;  // seconds since the epoch

  static constexpr int MAX_HEARTS = 3;
  static constexpr int REFILL_SECONDS = 900;
  static constexpr int LESSONS = 10;
  static constexpr float HEART_FLIGHT = 0.3f;
  static constexpr float GRANT_DELAY = 0.1f;
  static constexpr const char* STARS_KEY = "BeginnerMapScene.stars";
  static constexpr const char* TIME_KEY = "BeginnerMapScene.time";

  // Pictures of the running preload that have finished loading.
  static int preload_counter;

  // Loads the map's 13 pictures asynchronously; `done` runs on the main
  // thread once all are in.
  static void preload(std::function<void()> done);
  static BeginnerMapScene* create();
  bool init() override;

  // The lesson scene for a path index (0 is lesson 1), or null when it
  // cannot be made.
  static platform::Scene* makeLesson(int index);
  // The lessons against the computer (6 to 10) make their computer player
  // with `computer` (empty for the built-in engine).
  using ComputerMaker = std::function<AIPlayer*()>;
  static platform::Scene* makeLesson(int index, const ComputerMaker& computer);
  void setComputerMaker(ComputerMaker computer) { _computerMaker = std::move(computer); }

  // ---- for the tests and tools that drive the scene ----
  // The clock of the refill periods; the system clock unless replaced.
  void setClock(Clock clock) { _clock = std::move(clock); }
  int getHearts() const { return _hearts; }
  platform::Text* getHeartLabel() const { return _heartLabel; }
  TimerText* getCountdown() const { return _countdown; }
  BeginnerMap* getMap() const { return _map; }
  platform::RelativeBox* getHeartBoard() const { return _heartBoard; }

 private:
  void buildHeartBoard();
  void addExitButton();
  void onEnterScene();
  void onExitScene();
  void settleRefill();

  void updateHearts();
  void spendHeart();
  void addHeart();
  void startRefill(unsigned seconds);
  void onRefillFinished();
  void storeTime(long long seconds);
  long long now() const;

  void onLessonClicked(int index);
  void openLesson(int index);
  void onHeartBoardClicked();
  void offerAdvertisement(const std::string& key, bool withConfirm);
  void showRewardedAds();
  void heartAdsCallback(int code, const std::string& message);

  platform::Text* _heartLabel = nullptr;
  TimerText* _countdown = nullptr;
  int _maximum = MAX_HEARTS;
  int _hearts = MAX_HEARTS;
  int _refillPeriod = REFILL_SECONDS;

  BeginnerMap* _map = nullptr;  // a child
  platform::RelativeBox* _heartBoard = nullptr;
  Clock _clock;
  bool _opening = false;         // a heart is on its way to a lesson
  ComputerMaker _computerMaker;  // empty: the built-in engine
};
