/*
 * Shows four board slots in a two by two grid, fills them from the saved-games table, and writes
 * one slot's game and picture on request. init lays out the grid and registers onEnterBox, which
 * fills in dates and pictures from the rows that load caches. A touched slot goes through
 * touchSlot, which passes the slot number and its row to the click function. save works on the
 * table itself, not on the cached rows, so load keeps answering from the rows as they were first
 * read.
 */
#include "lan/SaveBoardBox.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "game/table/Board.h"
#include "lan/LanLook.h"
#include "platform/Button.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/NodeCapture.h"
#include "platform/Rect.h"
#include "platform/RefPtr.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "platform/Touch.h"
#include "platform/VBox.h"
#include "services/Transaction.h"

using platform::Point;
using platform::Size;

namespace {

const platform::Color kText(243, 204, 144);
constexpr float kBoardScale = 0.351852f;

}  // namespace

// The string is both the file's path and its key in the texture cache, so save and onEnterBox must
// both take it from here.
std::string SaveBoardBox::picturePath(int slot) {
  return platform::FileUtils::getInstance()->getWritablePath() + "/LANBoard" + std::to_string(slot) + ".png";
}

bool SaveBoardBox::init() {
  if (!PopupBox::init()) return false;
  innerBox->setBackGroundImage("common/D9popupbox9_66x66_294x194@3x.png");
  innerBox->setBackGroundImageCapInsets(platform::Rect(66, 66, 228, 128));

  _title = LanLook::makeText(LanLook::text("Click the board to save"), 60, kText);
  if (_title == nullptr) return false;
  // Needed only for the layout; later code touches just the pictures and the dates.
  platform::Button* frames[SLOTS] = {};
  for (int slot = 0; slot < SLOTS; ++slot) {
    frames[slot] = platform::Button::create("common/D9blank@3x.png");
    _boards[slot] = platform::Button::create("common/chessboard.png");
    _dates[slot] = LanLook::makeText(LanLook::text("empty"), 40, kText);
    if (frames[slot] == nullptr || _boards[slot] == nullptr || _dates[slot] == nullptr) return false;
    _boards[slot]->setScale(kBoardScale);
    _boards[slot]->setSwallowTouches(false);
    _boards[slot]->setTag(slot);
    // The slot is captured by value, since the loop variable is gone when the touch comes.
    _boards[slot]->addClickEventListener([this, slot](platform::Widget*) { touchSlot(slot); });
    _dates[slot]->setTextAreaSize(Size(307, 84));
  }

  // Two columns 90 apart, the top row 88 under the title, each label under
  // its frame and the top labels 40 above the bottom frames.
  const Size frame = frames[0]->getContentSize();
  const Size title = _title->getContentSize();
  // The same 84 as the height of the date's text area above; the two must change together.
  const float label = 84;
  const float gap = 90, left = 80, top = 120, right = 80, bottom = 120;
  // The wider of the columns and the title decides. With a frame 300 wide and a title 500 wide the
  // columns need 80 + 600 + 90 + 80 = 850 and the title 660, so the width is 850.
  const float width = std::max(left + 2 * frame.width + gap + right, left + title.width + right);
  const float height = top + title.height + 88 + 2 * (frame.height + label) + 40 + bottom;
  _grid = platform::Layout::create();
  if (_grid == nullptr) return false;
  _grid->setContentSize(Size(width, height));
  _title->setPosition(width / 2, height - top - title.height / 2);
  _grid->addChild(_title);
  // Centres the columns under a wider title; when the columns set the width, this comes to exactly
  // the left margin of 80.
  const float contentLeft = (width - (2 * frame.width + gap)) / 2;
  for (int slot = 0; slot < SLOTS; ++slot) {
    // Slots 0 and 1 form the top row, 2 and 3 the bottom one: slot 3 gives column 1, row 1.
    const int column = slot % 2, row = slot / 2;
    const float x = contentLeft + column * (frame.width + gap) + frame.width / 2;
    // Heights count from the bottom, so a lower row subtracts more: with frames 300 high, row 1
    // starts 300 + 84 + 40 = 424 under row 0.
    const float frameTop = height - top - title.height - 88 - row * (frame.height + label + 40);
    const float y = frameTop - frame.height / 2;
    frames[slot]->setPosition(x, y);
    _boards[slot]->setPosition(x, y);
    _dates[slot]->setPosition(x, frameTop - frame.height - label / 2);
    _grid->addChild(frames[slot]);
    _grid->addChild(_boards[slot]);
    _grid->addChild(_dates[slot]);
  }
  addElement(_grid);
  setOnEnterCallback([this]() { onEnterBox(); });
  return true;
}

bool SaveBoardBox::onTouchBegan(const platform::Touch& touch) {
  if (!isClosing() && !getInnerBoundingBox().containsPoint(convertToNodeSpace(touch.location))) closeBySelfRemoval();
  return true;
}

void SaveBoardBox::touchSlot(int slot) {
  if (!_click) return;
  // Once per box: the function is taken out before it runs.
  ClickFunction click = std::move(_click);
  // A moved-from std::function may still hold something, so it is emptied explicitly for the check
  // above.
  _click = nullptr;
  // The click function may let go of the box; this reference keeps it alive until the call
  // returns.
  platform::RefPtr<SaveBoardBox> keep(this);
  click(slot, load(slot));
}

UserData::SaveElement SaveBoardBox::load(int slot) {
  // A flag rather than a test for empty rows, so an empty table is not queried again.
  if (!_rowsRead) {
    UserData::getInstance()->querySaveTbl(_rows);
    _rowsRead = true;
  }
  for (const UserData::SaveElement& row : _rows)
    if (row.type == UserData::SAVE_LAN_SLOT && row.level == slot) return row;
  UserData::SaveElement empty;
  // onEnterBox tells an empty slot by its type, so 0 must stay different from SAVE_LAN_SLOT.
  empty.type = 0;
  return empty;
}

bool SaveBoardBox::save(int slot, Board* board) {
  if (board == nullptr || slot < 0 || slot >= SLOTS) return false;
  // Only a turn of exactly 180 swaps the roles: turned stores white 0 and black 1, otherwise white
  // 1 and black 0.
  const bool turned = board->getRotation() == 180;
  platform::Log::write(turned ? "SaveBoardBox rotation true" : "SaveBoardBox rotation false");
  UserData::SaveElement row;
  row.type = UserData::SAVE_LAN_SLOT;
  row.roleWhite = turned ? 0 : 1;
  row.roleBlack = turned ? 1 : 0;
  row.level = slot;
  row.content = board->getFenWithMove();
  row.tip = 0;
  row.regret = 0;
  if (!replaceSlotRow(row)) {
    platform::Log::write("SaveBoardBox: slot %d not stored, its older game stays", slot);
    return false;
  }
  // The picture follows the row only once the row is stored, so a failed
  // save leaves the slot's picture and game together as they were.
  const std::string path = picturePath(slot);
  platform::TextureCache& cache = platform::TextureCache::getInstance();
  cache.removeTextureForKey(path);
  // The capture comes with a reference of its own.
  platform::Image* image = platform::NodeCapture::captureNode(board, 1.0f);
  // The result speaks for the row alone: without a capture, or when the file is not written, save
  // still returns true.
  if (image != nullptr) {
    cache.addImage(image, path);
    _boards[slot]->loadTextureNormal(path);
    if (!image->saveToFile(path)) platform::Log::write("SaveBoardBox: %s not written", path.c_str());
    image->release();
  }
  return true;
}

// The slot's older rows go and the new one comes in one transaction: a
// failure on the way leaves the older game in the slot.
bool SaveBoardBox::replaceSlotRow(const UserData::SaveElement& row) {
  UserData* data = UserData::getInstance();
  Transaction transaction(data->getDatabase());
  if (!transaction.active()) return false;
  // Read afresh inside the transaction, so the ids to delete are those in the table now.
  std::vector<UserData::SaveElement> rows;
  data->querySaveTbl(rows);
  for (const UserData::SaveElement& old : rows) {
    if (old.type != UserData::SAVE_LAN_SLOT || old.level != row.level) continue;
    if (!data->deleteSaveElement(old.id)) return false;
  }
  if (data->insertSaveElement(row) < 0) return false;
  return transaction.commit();
}

std::string SaveBoardBox::shortDate(const std::string& date, int year) {
  std::tm when{};
  std::istringstream in(date);
  in >> std::get_time(&when, "%Y-%m-%d %H:%M:%S");
  if (in.fail()) return "";
  char text[64];
  // tm_year counts from 1900, so 100 compares as 2000 and the caller must pass the full year.
  const bool thisYear = when.tm_year + 1900 == year;
  std::strftime(text, sizeof text, thisYear ? "%m-%d %R" : "%Y-%m-%d %R", &when);
  return text;
}

void SaveBoardBox::onEnterBox() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int slot = 0; slot < SLOTS; ++slot) {
    platform::Log::write("loading box%d", slot);
    const UserData::SaveElement row = load(slot);
    // An empty slot keeps the label and the plain board that init gave it.
    if (row.type != UserData::SAVE_LAN_SLOT) continue;
    platform::Log::write("found box%d", slot);
    _dates[slot]->setString(shortDate(row.date, local.tm_year + 1900));
    const std::string path = picturePath(slot);
    // A row without its picture file still shows its date, over the plain board.
    if (!platform::FileUtils::getInstance()->isFileExist(path)) continue;
    if (_boards[slot]->loadTextureNormal(path)) platform::Log::write("load %s to box%d", path.c_str(), slot);
  }
}
