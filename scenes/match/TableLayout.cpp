#include "scenes/match/TableLayout.h"

#include "game/table/GameEvents.h"
#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/Node.h"
#include "scenes/match/MatchNotice.h"
#include "ui/UIScene.h"

using platform::Point;

void TableLayout::place(UIScene* scene, platform::Node* enemyHeader, platform::Node* selfHeader,
                        platform::Node* gameLayer) {
  const platform::Size size = scene->getDesignSize();
  const Point origin = scene->getDesignOrigin();
  enemyHeader->setAnchorPoint(Point(0, 1));
  enemyHeader->setPosition(origin.x, origin.y + size.height - 20);
  scene->addUIChild(enemyHeader);
  selfHeader->setAnchorPoint(Point(1, 0));
  selfHeader->setPosition(origin.x + size.width, origin.y + 20);
  scene->addUIChild(selfHeader);
  gameLayer->setAnchorPoint(Point(0.5f, 0.5f));
  gameLayer->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
  scene->addUIChild(gameLayer);
}

Point TableLayout::centre(UIScene* scene) {
  const platform::Size size = scene->getDesignSize();
  const Point origin = scene->getDesignOrigin();
  return Point(origin.x + size.width / 2, origin.y + size.height / 2);
}

void TableLayout::noticeForMover(UIScene* scene, const std::string& key, const platform::CustomEvent& event,
                                 bool playerBlack) {
  const platform::Size size = scene->getDesignSize();
  const Point origin = scene->getDesignOrigin();
  const std::string* mover = event.text();
  const bool byPlayer = mover != nullptr && mover->find(playerBlack ? "BLACK" : "WHITE") != std::string::npos;
  const float y = byPlayer ? origin.y + 2 * size.height / 3 : origin.y + size.height / 3;
  MatchNotice::show(scene, key, 0.5f, Point(origin.x + size.width / 2, y));
}

void TableLayout::listenForNotices(UIScene* scene, bool playerBlack) {
  using platform::CustomEvent;
  platform::EventDispatcher& events = platform::Director::getInstance().getEventDispatcher();
  events.addCustomListener(GameEvents::ILLEGAL_CHECKING,
                           [scene](CustomEvent&) { MatchNotice::show(scene, "Will be checked", 1, centre(scene)); });
  events.addCustomListener(GameEvents::ILLEGAL,
                           [scene](CustomEvent&) { MatchNotice::show(scene, "Illegal move", 1, centre(scene)); });
  events.addCustomListener(GameEvents::CHECKED,
                           [scene, playerBlack](CustomEvent& e) { noticeForMover(scene, "checked", e, playerBlack); });
  events.addCustomListener(GameEvents::MATED,
                           [scene, playerBlack](CustomEvent& e) { noticeForMover(scene, "mated", e, playerBlack); });
}
