#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/UserData.h"
#include "ui/PopupBox.h"

namespace platform {
class Button;
class Layout;
class Text;
}  // namespace platform
class Board;

// The four board slots: a LAN game kept when the opponent left, as a
// saved-games row of kind SAVE_LAN_SLOT whose level is the slot number and
// a picture "LANBoard<slot>.png" in the writable directory. Touching a slot
// reports it once to the click function; the box does not close itself. A
// touch outside the frame closes it.
class SaveBoardBox : public PopupBox {
 public:
  static constexpr int SLOTS = 4;
  using ClickFunction = std::function<void(int slot, const UserData::SaveElement& row)>;

  static SaveBoardBox* create() { return platform::createAndInit<SaveBoardBox>(); }
  bool init() override;
  bool onTouchBegan(const platform::Touch& touch) override;

  void addClickEventListener(ClickFunction fn) { _click = std::move(fn); }
  // Replaces the slot's row and picture by the game on the board; false
  // (the slot keeps its older game and picture) when it could not be stored.
  bool save(int slot, Board* board);
  // The slot's row, or an empty row of kind 0; the table is read once.
  UserData::SaveElement load(int slot);
  void touchSlot(int slot);

  static std::string picturePath(int slot);
  // "%m-%d %R" for a date of `year`, else "%Y-%m-%d %R"; "" for a date
  // that does not read.
  static std::string shortDate(const std::string& date, int year);

  platform::Text* getTitle() const { return _title; }
  platform::Button* getSlotBoard(int slot) const { return _boards[slot]; }
  platform::Text* getDateLabel(int slot) const { return _dates[slot]; }

 private:
  void onEnterBox();
  static bool replaceSlotRow(const UserData::SaveElement& row);

  platform::Layout* _grid = nullptr;
  platform::Text* _title = nullptr;
  platform::Button* _boards[SLOTS] = {};
  platform::Text* _dates[SLOTS] = {};
  std::vector<UserData::SaveElement> _rows;
  bool _rowsRead = false;
  ClickFunction _click;
};
