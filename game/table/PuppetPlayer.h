#pragma once

#include <string>
#include <vector>

#include "game/table/Board.h"
#include "game/table/Player.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "platform/TouchListener.h"

// The scripted side of a lesson's practice mission. With autoPlay it plays
// its script by itself (one move per turn, on the frame after start), then
// random legal moves; without it, it guides the person through the script
// with an arrow and accepts only the scripted move. It never answers a
// request.
class PuppetPlayer : public Player {
 public:
  static constexpr float ARROW_DELAY = 0.2f;
  static constexpr float ARROW_BOUNCE = 40;

  static PuppetPlayer* create() { return platform::createAndInit<PuppetPlayer>(); }
  using Player::init;
  bool init() override;

  void start(const std::string& fenWithMoves) override;
  void stop() override;
  void onRequest(const std::string&, const std::string&, Answer) override {}
  void onReply(const std::string&, const std::string&) override {}

  void move(const std::string& move);
  void addArrow(const platform::Point& world);
  void removeArrow();
  platform::Sprite* getArrow() const { return _arrow.get(); }
  bool isTouchEnabled() const { return _touchListener && _touchListener->isEnabled(); }

  bool autoPlay = false;
  Board* board = nullptr;  // set by the scene; not owned
  std::vector<std::string> script;

 private:
  // Where the arrow stands beside its point: turned by `rotation` degrees
  // (clockwise) from above, `direction` pointing from the point to it.
  struct ArrowSide {
    float rotation;
    platform::Point direction;
  };
  ArrowSide freeSideOf(const platform::Point& world) const;
  bool onTouchBegan(const platform::Touch& touch);
  platform::Point worldOfPoint(const platform::Point& point) const;

  platform::RefPtr<Piece> _selected;
  platform::RefPtr<platform::TouchListener> _touchListener;
  platform::RefPtr<platform::Sprite> _arrow;
};
