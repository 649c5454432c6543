/*
 * Builds the board editor's screen and turns touches into edits of the position. onTouchBegan
 * hands a touch to touchBoard or touchPannel by where it lands, and these two move pieces between
 * the board and the panels. A piece picked on the board is held in _selectedPiece together with
 * _selectedPoint, while a piece picked in a panel is asked of that panel. The buttons replace the
 * board, turn it, or pass its FEN on in a new element. Replacing or turning the board starts with
 * clearSelection, because the selection refers to the board as it stood.
 */
#include "scenes/research/ResearchScene.h"

#include <string>

#include "platform/Director.h"
#include "platform/Log.h"
#include "records/XQJsonFile.h"
#include "scenes/research/NumberLabel.h"
#include "scenes/research/ResearchFightScene.h"
#include "scenes/research/ResearchLook.h"
#include "ui/BGLayer.h"

namespace {

// How far each number label reaches into the board's box: with the board's top edge at y 1460, the
// black label's lower edge lies at 1434.
constexpr float LABEL_OVERLAP = 26;
// The two gaps go with the place, not the colour: on a turned board the red panel is the upper one
// and gets 20, and the black one below gets 48.
constexpr float BLACK_PANNEL_GAP = 20;
constexpr float RED_PANNEL_GAP = 48;
constexpr uint8_t CORNER_OPACITY = 76;
constexpr int BOARD_Z = 1;
constexpr int PANNEL_Z = 2;
constexpr int LISTENER_PRIORITY = -1;

}  // namespace

ResearchScene* ResearchScene::create() { return platform::createAndInit<ResearchScene>(); }

bool ResearchScene::init() {
  if (!UIScene::init()) return false;
  addChild(BGLayer::create(), -1);

  _board = makeBoard(false);
  if (_board == nullptr) return false;
  const platform::Size design = getDesignSize();
  const Point centre(getDesignOrigin().x + design.width / 2, getDesignOrigin().y + design.height / 2);
  const float boardHeight = _board->getContentSize().height * _board->getScale();
  NumberLabel* blackLabel = NumberLabel::create(PieceType::BLACK);
  NumberLabel* redLabel = NumberLabel::create(PieceType::WHITE);
  _blackPannel = PiecePannel::create(PieceType::BLACK);
  _redPannel = PiecePannel::create(PieceType::WHITE);
  if (blackLabel == nullptr || redLabel == nullptr || _blackPannel == nullptr || _redPannel == nullptr) return false;
  blackLabel->setAnchorPoint(Point(0.5f, 0));
  blackLabel->setPosition(centre.x, centre.y + boardHeight / 2 - LABEL_OVERLAP);
  redLabel->setAnchorPoint(Point(0.5f, 1));
  redLabel->setPosition(centre.x, centre.y - boardHeight / 2 + LABEL_OVERLAP);
  addUIChild(blackLabel, 0);
  addUIChild(redLabel, 0);
  _blackPannel->setScale(_board->getScale());
  _redPannel->setScale(_board->getScale());
  addUIChild(_blackPannel, PANNEL_Z);
  addUIChild(_redPannel, PANNEL_Z);
  // Needs the board and both panels in place, since it reads the board's box and moves the panels
  // around it.
  placePannels();
  if (!addButtons()) return false;

  _listener = platform::TouchListener::create();
  _listener->setSwallowTouches(true);
  _listener->onBegan = [this](const platform::Touch& touch) { return onTouchBegan(touch); };
  _listener->onEnded = [this](const platform::Touch& touch) { onTouchEnded(touch); };
  // The listener is registered only between entering and leaving the screen, so its callbacks,
  // which hold a plain pointer to the scene, get no touches meant for another scene.
  setOnEnterCallback([this] {
    platform::Director::getInstance().getEventDispatcher().addTouchListenerAtPriority(_listener.get(),
                                                                                      LISTENER_PRIORITY);
  });
  setOnExitCallback([this] { platform::Director::getInstance().getEventDispatcher().removeListener(_listener.get()); });
  return true;
}

Board* ResearchScene::makeBoard(bool full) {
  Board* board = full ? Board::create() : Board::createWithFen(EMPTY_FEN, PieceType::SHADOW);
  if (board == nullptr) return nullptr;
  const platform::Size design = getDesignSize();
  // The board fills the design width: a board 900 wide in a design of 1080 gets the scale 1.2. The
  // panels copy this scale.
  board->setScale(design.width / board->getContentSize().width);
  board->setPosition(getDesignOrigin().x + design.width / 2, getDesignOrigin().y + design.height / 2);
  // A board made by onFullPieces takes over the turned view of the one it replaces, so _rotated
  // and the panels' places stay right.
  if (_rotated) board->setRotation(180);
  addUIChild(board, BOARD_Z);
  return board;
}

// Each side's panel lies next to that side of the board: black above and
// red below, exchanged while the board is turned.
void ResearchScene::placePannels() {
  // The box is in the interface layer's coordinates with the scale applied, the same space the
  // panels are positioned in.
  const platform::Rect box = _board->getBoundingBox();
  const float centreX = box.getMidX();
  PiecePannel* upper = _rotated ? _redPannel : _blackPannel;
  PiecePannel* lower = _rotated ? _blackPannel : _redPannel;
  const float scale = _board->getScale();
  upper->setAnchorPoint(Point(0.5f, 0));
  upper->setPosition(centreX, box.getMaxY() + BLACK_PANNEL_GAP);
  lower->setAnchorPoint(Point(0.5f, 1));
  lower->setPosition(centreX, box.getMinY() - RED_PANNEL_GAP);
  upper->setScale(scale);
  lower->setScale(scale);
}

platform::Button* ResearchScene::addCorner(bool right, float top) {
  platform::Button* corner = platform::Button::create("common/menu.png", "", "common/menu.png");
  if (corner == nullptr) return nullptr;
  // A corner is only a picture, so it is disabled and takes no press. One image serves both ends
  // of the top row, mirrored for the right one.
  corner->setEnabled(false);
  corner->setOpacity(CORNER_OPACITY);
  corner->setFlippedX(right);
  corner->setAnchorPoint(Point(right ? 1.0f : 0.0f, 1));
  corner->setPosition(right ? getDesignOrigin().x + getDesignSize().width : getDesignOrigin().x, top);
  addUIChild(corner, PANNEL_Z);
  return corner;
}

bool ResearchScene::addButtons() {
  platform::Button* exit = ResearchLook::addExitButton(this);
  if (exit == nullptr) return false;
  const float bottom = ResearchLook::bottomRowY(this, exit);
  const platform::Size design = getDesignSize();
  const float top = getDesignOrigin().y + design.height - ResearchLook::EDGE;
  const float right = getDesignOrigin().x + design.width;

  _doneButton = ResearchLook::makeButton("common/A7btn_w64@3x.png", "Done");
  _rotateButton = ResearchLook::makeButton("common/D2btn_w64@3x.png", "Rotate");
  _fullButton = ResearchLook::makeButton("common/D2btn_w64@3x.png", "Full Pieces");
  platform::Button* left = addCorner(false, top);
  platform::Button* rightCorner = addCorner(true, top);
  if (_doneButton == nullptr || _rotateButton == nullptr || _fullButton == nullptr || left == nullptr ||
      rightCorner == nullptr) {
    return false;
  }
  _doneButton->setAnchorPoint(Point(1, 0.5f));
  _doneButton->setPosition(right - ResearchLook::EDGE, bottom);
  _rotateButton->setAnchorPoint(Point(0, 1));
  // Starts where the left corner picture ends, so the corner's real width decides the place; the
  // button at the right mirrors this.
  _rotateButton->setPosition(getDesignOrigin().x + left->getContentSize().width, top);
  _fullButton->setAnchorPoint(Point(1, 1));
  _fullButton->setPosition(right - rightCorner->getContentSize().width, top);
  _doneButton->addClickEventListener([this](platform::Widget*) { onDone(); });
  _rotateButton->addClickEventListener([this](platform::Widget*) { onRotate(); });
  _fullButton->addClickEventListener([this](platform::Widget*) { onFullPieces(); });
  addUIChild(_doneButton, PANNEL_Z);
  addUIChild(_rotateButton, PANNEL_Z);
  addUIChild(_fullButton, PANNEL_Z);
  return true;
}

// ---- touches ----

bool ResearchScene::onTouchBegan(const platform::Touch& touch) {
  // The board and the panels are children of the interface layer, so their boxes are compared in
  // its space. touchBoard still gets the world point, because the board does its own conversion.
  const Point local = uiLayer->convertToNodeSpace(touch.location);
  if (_board->getBoundingBox().containsPoint(local)) return touchBoard(touch.location);
  if (_blackPannel->getBoundingBox().containsPoint(local)) return touchPannel(_blackPannel, _redPannel);
  if (_redPannel->getBoundingBox().containsPoint(local)) return touchPannel(_redPannel, _blackPannel);
  // A touch on neither board nor panel drops the selection, and the false returned leaves the
  // touch to whatever lies there, such as a button.
  clearSelection();
  _blackPannel->unselect();
  _redPannel->unselect();
  return false;
}

bool ResearchScene::touchBoard(const Point& world) {
  platform::Log::write("Researchscene: touch board");
  const Point point = _board->convertWorldCoordToIndex(world);
  // Noted before the range check, so that onTouchEnded knows which point's ring to take away.
  _touchStart = point;
  if (!Board::isOnBoard(point)) {
    // Between the grid and the board's edge: nothing to pick or place.
    clearSelection();
    return true;
  }
  // The reference keeps the piece alive after removePiece below, until its panel has been given
  // it.
  platform::RefPtr<Piece> target(_board->pick(point));
  if (target && target == _selectedPiece) return true;

  // Finds the piece to place: one picked in a panel comes first, then the one selected on the
  // board. from stays null for a board piece, which tells the removal below where to take it from.
  platform::RefPtr<Piece> placed(_blackPannel->getSelectedPiece());
  PiecePannel* from = placed ? _blackPannel : nullptr;
  if (!placed) {
    placed = _redPannel->getSelectedPiece();
    if (placed) from = _redPannel;
  }
  if (!placed) placed = _selectedPiece;

  // With nothing to place, the tap selects. On an empty point target is null, so no piece is
  // remembered and only the ring shows.
  if (!placed) {
    clearSelection();
    _board->select(point);
    _selectedPiece = target;
    _selectedPoint = target ? point : Board::NO_POINT;
    return true;
  }
  // A general on the target point blocks the move: nothing is changed and only the selection is
  // dropped. An empty point passes, since isGeneral is false for null.
  if (!isGeneral(target.get())) {
    _board->unselectAll();  // while the selected piece still stands where its ring is
    if (from == nullptr) {
      _board->removePiece(_selectedPoint);
    } else {
      from->removePiece(placed.get());
    }
    // The replaced piece goes back to the panel of its own side, whichever side replaced it, so
    // the count there rises again. It leaves the point before the new piece takes it.
    if (target) {
      _board->removePiece(point);
      pannelOf(target->getSide())->addPiece(target.get());
    }
    // A piece from a panel may carry another scale or rotation. On a board turned by 180 the piece
    // gets -180, so the two cancel and it stands upright.
    placed->setScale(1);
    placed->setRotation(-_board->getRotation());
    _board->addPiece(point, placed.get());
  }
  clearSelection();
  _blackPannel->unselect();
  _redPannel->unselect();
  return true;
}

bool ResearchScene::touchPannel(PiecePannel* pannel, PiecePannel* other) {
  // At most one panel keeps a picked piece, so touchBoard finds no second candidate.
  other->unselect();
  if (!_selectedPiece) return false;  // the panel's own button takes it
  // Only a piece of the panel's own side goes back into it. A black piece tapped onto the red
  // panel, or a general, stays on the board and merely loses its selection.
  if (_selectedPiece->getSide() == pannel->getSide() && !isGeneral(_selectedPiece.get())) {
    _board->unselectAll();
    pannel->addPiece(_selectedPiece.get());
    _board->removePiece(_selectedPoint);
  }
  // Comes after the removal, which still needs _selectedPoint. Returning true keeps the tap from
  // also picking a piece in the panel.
  clearSelection();
  return true;
}

void ResearchScene::onTouchEnded(const platform::Touch&) {
  // A tap on an empty point shows its ring only while the finger is down.
  if (!_selectedPiece && Board::isOnBoard(_touchStart)) _board->unselect(_touchStart);
  _touchStart = Board::NO_POINT;
}

void ResearchScene::clearSelection() {
  _board->unselectAll();
  _selectedPiece = nullptr;
  _selectedPoint = Board::NO_POINT;
}

// ---- buttons ----

void ResearchScene::onFullPieces() {
  // The button's title is the state: while it offers "Full Pieces" the press fills the board,
  // otherwise it empties it. Both texts go through the same localization, so the comparison holds
  // in each language.
  const bool full = _fullButton->getTitleText() == ResearchLook::localized("Full Pieces");
  clearSelection();
  _blackPannel->unselect();
  _redPannel->unselect();
  _board->removeFromParent();
  _board = makeBoard(full);
  if (_board == nullptr) return;
  // The panels must match the new board: a full one has used up the pieces, while the one with
  // just the generals leaves the others to be placed.
  if (full) {
    _blackPannel->clear();
    _redPannel->clear();
  } else {
    _blackPannel->reinit();
    _redPannel->reinit();
  }
  _fullButton->setTitleText(ResearchLook::localized(full ? "Clear Pieces" : "Full Pieces"));
}

void ResearchScene::onRotate() {
  clearSelection();
  // Steps between two values: 0 gives 180, and 180 gives 360 % 360 = 0. The panels are then placed
  // again because their sides have changed ends.
  const int rotation = (static_cast<int>(_board->getRotation()) + 180) % 360;
  _board->setRotation(static_cast<float>(rotation));
  _rotated = rotation == 180;
  placePannels();
}

UserData::SaveElement ResearchScene::makeElement() const {
  XQJsonFile record;
  record.getHeader().texts[XQHeader::TITLE] = "";
  // The position travels as FEN in the record's header; no moves are added, so the analysis starts
  // from the edited board.
  record.getHeader().texts[XQHeader::FEN] = _board->getFen();
  UserData::SaveElement element;
  element.id = -1;
  element.type = UserData::SAVE_RESEARCH;
  element.rotation = _rotated ? 1 : 0;
  element.level = EDITOR_LEVEL;
  element.content = record.save();
  element.tip = 0;
  element.regret = 0;
  return element;
}

void ResearchScene::onDone() {
  ResearchFightScene* analysis = ResearchFightScene::create(makeElement());
  if (analysis == nullptr) return;  // no computer player now: stay in the editor
  platform::Director::getInstance().replaceScene(analysis);
}
