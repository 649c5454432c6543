/*
 * Shows six check boxes in a fixed grid and reports which of them are marked. The index of a box
 * ties everything together: it selects the position, the piece picture and the place of the flag
 * in the answer. makeGrid creates and fills the grid during init, and the start button reads the
 * marks and closes the popup through the base.
 */
#include "ui/HandicapBox.h"

#include "platform/CheckBox.h"
#include "platform/Layout.h"
#include "platform/Sprite.h"
#include "services/Localization.h"
#include "ui/PopupLook.h"

using platform::CheckBox;
using platform::Margin;
using platform::Point;
using platform::Size;

namespace {

const char* const BOX_PICTURE = "common/D12btn@3x.png";
const char* const MARK_PICTURE = "common/D12btn_pressed@3x.png";
const char* const SHADOW_PICTURE = "common/pieces/shadow/shadow.png";
const char* const PIECE_DIRECTORY = "common/pieces/shadow/";
constexpr float TITLE_WRAP = 800;
constexpr int BOX_COUNT = 6;

// Where each box's centre lies in the grid, from the first box's size and
// the grid's height: gaps of 40, 96 and 40 in the top row, the cannons 96
// below it.
Point boxCentre(int index, float w, float h, float gridHeight) {
  // Y grows upwards, so the top row is measured down from the grid's height. With boxes of 100 by
  // 100 the grid is 576 by 296: the top centres lie at x 50, 190, 386 and 526 with y 246, the
  // bottom ones at x 190 and 386 with y 50.
  const float top = gridHeight - h / 2;
  switch (index) {
    case 0: return Point(w / 2, top);
    case 1: return Point(3 * w / 2 + 40, top);
    case 2: return Point(5 * w / 2 + 136, top);
    case 3: return Point(7 * w / 2 + 176, top);
    case 4: return Point(3 * w / 2 + 40, h / 2);
    default: return Point(5 * w / 2 + 136, h / 2);
  }
}

// The index must be below BOX_COUNT. Any side but WHITE gives the prefix "B", so index 2 is "RN"
// for white and "BN" for black.
std::string pieceName(PieceType::Side side, int index) {
  static const char* const roles[BOX_COUNT] = {"R", "R", "N", "N", "C", "C"};
  return std::string(side == PieceType::WHITE ? "R" : "B") + roles[index];
}

void addCentredPicture(platform::Node* box, const std::string& path) {
  platform::Sprite* picture = platform::Sprite::create(path);
  // A missing picture leaves the box usable without it instead of failing the popup.
  if (picture == nullptr) return;
  const Size size = box->getContentSize();
  picture->setAnchorPoint(Point(0.5f, 0.5f));
  picture->setPosition(size.width / 2, size.height / 2);
  box->addChild(picture);
}

}  // namespace

HandicapBox* HandicapBox::create(PieceType::Side side, Callback callback) {
  return platform::createAndInit<HandicapBox>(side, std::move(callback));
}

bool HandicapBox::init(PieceType::Side side, Callback callback) {
  if (!PopupBox::init()) return false;
  _callback = std::move(callback);
  const std::string title = Localization::getInstance()->getLocalizationString("Please select the pieces to handicap");
  platform::Text* heading = PopupLook::makeMessage(title, TITLE_WRAP);
  platform::Widget* grid = makeGrid(side);
  platform::Button* start =
      PopupLook::makeButton("common/button1.png", Localization::getInstance()->getLocalizationString("Start"));
  if (heading == nullptr || grid == nullptr || start == nullptr) return false;

  heading->setLayoutParameter(PopupLook::centred(Margin(0, 120, 0, 130)));
  addElement(heading, Margin(40, 120, 40, 130));
  grid->setLayoutParameter(PopupLook::centred());
  addElement(grid, Margin(60, 0, 60, 0));
  start->setLayoutParameter(PopupLook::centred(Margin(0, 150, 0, 0)));
  addElement(start);

  start->addClickEventListener([this](platform::Widget*) {
    std::vector<bool> marked;
    // The cast relies on makeGrid putting nothing but CheckBox objects into the list. No mark at
    // all is a valid answer of six false flags.
    for (platform::Widget* box : checkBoxes) marked.push_back(static_cast<CheckBox*>(box)->isSelected());
    answerAndClose([this, marked] {
      if (_callback) _callback(marked);
    });
  });
  return true;
}

// Works in two passes, because the grid's size comes from the first box and boxCentre needs the
// grid's height before any box can be placed. All six boxes are taken to be as large as the first.
platform::Widget* HandicapBox::makeGrid(PieceType::Side side) {
  platform::Layout* grid = platform::Layout::create();
  if (grid == nullptr) return nullptr;
  for (int i = 0; i < BOX_COUNT; ++i) {
    CheckBox* box = CheckBox::create(BOX_PICTURE, MARK_PICTURE);
    if (box == nullptr) return nullptr;
    checkBoxes.push_back(box);
  }
  const Size first = checkBoxes[0]->getContentSize();
  const float w = first.width;
  const float h = first.height;
  // Four boxes plus the gaps 40 + 96 + 40 = 176 across, two boxes plus one gap of 96 down.
  grid->setContentSize(Size(4 * w + 176, 2 * h + 96));
  for (int i = 0; i < BOX_COUNT; ++i) {
    platform::Widget* box = checkBoxes[i];
    box->setPosition(boxCentre(i, w, h, grid->getContentSize().height));
    // Added before the piece so that the piece is drawn over its shadow.
    addCentredPicture(box, SHADOW_PICTURE);
    addCentredPicture(box, PIECE_DIRECTORY + pieceName(side, i) + ".png");
    grid->addChild(box);
  }
  return grid;
}
