/*
 * Computes where the headers, the game layer and the notices go, from the scene's design origin
 * and size. Nothing is kept between calls, so each function reads the scene afresh. Placing all
 * three parts adds the headers first and the game layer last, and the two smaller placing
 * functions do their share of that and can also be called alone.
 */
#include "scenes/match/TableLayout.h"

#include "platform/CustomEvent.h"
#include "platform/Node.h"
#include "scenes/match/MatchNotice.h"
#include "ui/UIScene.h"

using platform::Point;

void TableLayout::place(UIScene* scene, platform::Node* enemyHeader, platform::Node* selfHeader,
                        platform::Node* gameLayer) {
  const platform::Size size = scene->getDesignSize();
  const Point origin = scene->getDesignOrigin();
  // Anchor (0, 1) is the header's own top left corner, so it hangs 20 points below the top edge
  // whatever its height.
  enemyHeader->setAnchorPoint(Point(0, 1));
  enemyHeader->setPosition(origin.x, origin.y + size.height - 20);
  scene->addUIChild(enemyHeader);
  placeSelfHeader(scene, selfHeader);
  placeGameLayer(scene, gameLayer);
}

void TableLayout::placeSelfHeader(UIScene* scene, platform::Node* selfHeader) {
  const platform::Size size = scene->getDesignSize();
  const Point origin = scene->getDesignOrigin();
  selfHeader->setAnchorPoint(Point(1, 0));
  selfHeader->setPosition(origin.x + size.width, origin.y + 20);
  scene->addUIChild(selfHeader);
}

void TableLayout::placeGameLayer(UIScene* scene, platform::Node* gameLayer) {
  gameLayer->setAnchorPoint(Point(0.5f, 0.5f));
  gameLayer->setPosition(centre(scene));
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
  // An event without text counts as not given by the player.
  const bool byPlayer = mover != nullptr && mover->find(playerBlack ? "BLACK" : "WHITE") != std::string::npos;
  // With origin 0 and a height of 1200, the player's notice stands at y 800 and the other at 400.
  const float y = byPlayer ? origin.y + 2 * size.height / 3 : origin.y + size.height / 3;
  MatchNotice::show(scene, key, 0.5f, Point(origin.x + size.width / 2, y));
}
