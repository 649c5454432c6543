#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "game/table/Piece.h"
#include "platform/Color.h"
#include "platform/ImageView.h"
#include "platform/Margin.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/Text.h"

namespace platform {
class Node;
class RelativeBox;
class Widget;
}  // namespace platform

// What the header views share: their look, their pictures, the placement
// of a child in the relative box, the side icon's blink and the way they
// listen to the game's named events.
class HeaderViewKit {
 public:
  static constexpr platform::Color TEXT_COLOR{88, 49, 14, 255};
  static constexpr float LEVEL_FONT_SIZE = 60;
  static constexpr float SMALL_FONT_SIZE = 40;
  static constexpr const char* DEFAULT_AVATAR = "common/head_level1.png";

  // The localized text of a key (the key itself when there is none).
  static std::string localized(const std::string& key);

  // The opponent's picture for a computer level; a level outside 0 to 7 is
  // taken as the nearest end.
  static std::string avatarForLevel(int level);
  // "common/pieces/normal/RK.png" for red, ".../BK.png" for black.
  static std::string sideIconPath(Piece::Side side);

  static platform::ImageView* makeAvatar(const std::string& path, bool mirrored);
  static platform::Text* makeText(const std::string& text, float fontSize);
  // The side icon, hidden until its side is to move.
  static platform::ImageView* makeSideIcon(Piece::Side side);

  // Gives the widget a relative placement; `name` is its layout name ("" for
  // none), `relativeTo` the sibling a Location* alignment refers to.
  static void place(platform::Widget* widget, const std::string& name, platform::RelativeLayoutParameter::Align align,
                    const std::string& relativeTo = "", const platform::Margin& margin = platform::Margin());

  // Shows the icon and (re)starts its endless blink, or hides it and stops
  // the blink. Re-activating leaves exactly one blink running.
  static void setBlinking(platform::Node* icon, bool active);
  static bool isBlinking(const platform::Node* icon);

  // Adds the three children of an opponent's header to the box: the avatar
  // "head" at the left edge, the text "level" right of it (tops aligned, 60
  // below), the icon below the text; sizes the box (avatar plus the wider
  // of text and icon, by the avatar's height) and anchors it at its centre.
  static void arrangeOpponent(platform::RelativeBox* box, platform::ImageView* avatar, platform::Text* level,
                              platform::ImageView* icon);
  // The box's size: the avatar's width plus the wider of the two widgets,
  // by the avatar's height; anchored at its centre.
  static void sizeBox(platform::RelativeBox* box, const platform::Widget* avatar, const platform::Widget* text,
                      const platform::Widget* icon);

  // The move counting of the player's headers. The counter counts the turn
  // events heard less one (the half-moves played when red began); a view
  // shows the moves of its own side: (counter + 1) / 2 for red, counter / 2
  // for black.
  static int stepCounterFor(int moves) { return moves < 0 ? -1 : moves - 1; }
  static int movesShown(int counter, Piece::Side side) { return (counter + (side == Piece::WHITE ? 1 : 0)) / 2; }
  // A take-back of two half-moves; the turn event that follows adds one back.
  static int stepCounterAfterRegret(int counter) { return counter - 2 < 0 ? -1 : counter - 3; }
  // The localized "step:" and the count.
  static std::string stepText(int count) { return localized("step:") + std::to_string(count); }

  // Adds a listener of `event` owned by `owner`; the payload is not read.
  static void listen(platform::Node* owner, const std::string& event, std::function<void()> handler);
  // Removes every listener of these events, whoever added it: a view that
  // leaves the stage takes the names it listens to with it.
  static void forget(std::initializer_list<const char*> events);
};
