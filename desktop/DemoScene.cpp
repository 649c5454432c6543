/*
 * Shows a board on which a piece can be moved to any point not held by its own side, with no turns
 * or rules of movement. A touch on the board goes to onBoardTouch, which finds the square and then
 * selects, deselects or moves. _pieces maps each occupied square to its sprite and has to change
 * together with the board's children, as it does in move and resetPieces. fit places the built
 * nodes in the visible area, so it runs after both build methods.
 */
#include "desktop/DemoScene.h"

#include "desktop/HostApplication.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioEngine.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/KeyboardListener.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/MoveTo.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "platform/TouchListener.h"

using namespace platform;

namespace {
const Color kInk(88, 49, 14, 255);
const Color kButtonText(240, 213, 172, 255);
// The grid is measured in the board picture's own coordinates: file 8 lies at x = 60 + 8 * 120 =
// 1020 and rank 9 at y = 68 + 9 * 120 = 1148.
constexpr float kCell = 120;
constexpr float kGridLeft = 60;
constexpr float kGridBottom = 68;
constexpr float kPieceScale = 1.0f;

// Expects a letter; its case gives the side and the picture's prefix. 'K' leads to "RK.png" and
// 'k' to "BK.png".
std::string pieceFile(char letter) {
  const bool red = letter >= 'A' && letter <= 'Z';
  const char role = static_cast<char>(red ? letter : letter - 'a' + 'A');
  return std::string("common/pieces/shadow/") + (red ? 'R' : 'B') + role + ".png";
}

// File 4, rank 0 gives "e0". The rank must be 0 to 9, as it becomes a single digit.
std::string squareName(int file, int rank) {
  return std::string(1, static_cast<char>('a' + file)) + static_cast<char>('0' + rank);
}
}  // namespace

DemoScene* DemoScene::create() { return createAndInit<DemoScene>(); }

std::string DemoScene::text(const char* english, const char* chinese) const { return _chinese ? chinese : english; }

Point DemoScene::pointOnBoard(int file, int rank) {
  return Point(kGridLeft + kCell * static_cast<float>(file), kGridBottom + kCell * static_cast<float>(rank));
}

// Rounds to the nearest point, so a touch up to half a cell outside the grid still counts: x = 5
// gives -55 / 120, which rounds to file 0. The outputs are written even when the result is false.
bool DemoScene::boardPointAt(const Point& local, int& file, int& rank) {
  file = static_cast<int>(std::lround((local.x - kGridLeft) / kCell));
  rank = static_cast<int>(std::lround((local.y - kGridBottom) / kCell));
  return file >= 0 && file <= 8 && rank >= 0 && rank <= 9;
}

bool DemoScene::init() {
  if (!Scene::init()) return false;
  setName("DemoScene");
  _chinese = HostDevice::getInstance().getLanguage() == HostDevice::Language::Chinese;
  buildBackground();
  buildInterface();
  resetPieces();
  fit();
  Director::getInstance().getEventDispatcher().addCustomListener(
      HostApplication::FRAME_SIZE_CHANGED, [this](CustomEvent&) { fit(); }, this);
  // The board is the one picture the scene cannot do without; the other pictures may be missing.
  return _board != nullptr;
}

void DemoScene::onEnter() {
  Scene::onEnter();
  // The window may have changed shape while another scene was shown.
  fit();
}

void DemoScene::buildBackground() {
  _background = Sprite::create("common/background.jpg");
  if (_background != nullptr) addChild(_background, -1);
}

void DemoScene::buildInterface() {
  _interface = Layer::create();
  // The layer has the design's size and a central anchor, so its children use design coordinates
  // and fit can scale them all about the middle.
  _interface->setContentSize(Director::getInstance().getWinSize());
  _interface->setAnchorPoint(Point(0.5f, 0.5f));
  addChild(_interface, 0);

  Label* title = Label::createWithSystemFont(text("Xiangqi", "中国象棋"), "", 84);
  title->setTextColor(kInk);
  title->setPosition(540, 1790);
  title->setAnchorPoint(Point(0.5f, 0.5f));
  _interface->addChild(title);
  Label* note = Label::createWithSystemFont(
      text("Desktop preview: the game's own screens come here", "桌面预览：游戏画面即将到来"), "", 38);
  note->setTextColor(Color(120, 80, 40, 255));
  note->setPosition(540, 1700);
  note->setAnchorPoint(Point(0.5f, 0.5f));
  _interface->addChild(note);

  _board = Sprite::create("common/chessboard.png");
  if (_board == nullptr) return;
  _board->setPosition(540, 1030);
  _interface->addChild(_board);
  _markFrom = Sprite::create("common/pieces/shadow/mark.png");
  _markTo = Sprite::create("common/pieces/shadow/mark.png");
  _ring = Sprite::create("common/pieces/shadow/OOS.png");
  // Drawing order on the board: marks at 1, pieces at 2, the selection ring at 3, and a moving
  // piece at 4 until it lands.
  for (Sprite* s : {_markFrom, _markTo, _ring}) {
    if (s == nullptr) continue;
    s->setVisible(false);
    _board->addChild(s, s == _ring ? 3 : 1);
  }

  auto listener = TouchListener::create();
  listener->setSwallowTouches(true);
  // Only a touch that begins on the board is claimed. The square is taken from where the touch
  // ends, so a finger may slide to another point before it lifts.
  listener->onBegan = [this](const Touch& t) { return _board->hitTest(t.location); };
  listener->onEnded = [this](const Touch& t) { onBoardTouch(t); };
  Director::getInstance().getEventDispatcher().addTouchListenerForNode(listener, _board);

  _status = Label::createWithSystemFont("", "", 44);
  _status->setTextColor(kInk);
  _status->setAnchorPoint(Point(0.5f, 0.5f));
  _status->setPosition(540, 345);
  _interface->addChild(_status);
  setStatus(text("Tap a piece, then a point to move it", "点一个棋子，再点一个位置"));

  Button* reset = Button::create("common/button2.png");
  if (reset != nullptr) {
    reset->setTitleText(text("Reset", "重新摆棋"));
    reset->setTitleFontSize(56);
    reset->setTitleColor(kButtonText);
    reset->setPressedActionEnabled(true);
    reset->setPosition(300, 215);
    reset->addClickEventListener([this](Widget*) {
      AudioEngine::getInstance()->playEffect("sound/Click.mp3");
      resetPieces();
      setStatus(text("The pieces are back in place", "棋子已复位"));
      Log::write("Demo: reset");
    });
    _interface->addChild(reset);
  }
  _musicButton = Button::create("common/button1.png");
  if (_musicButton != nullptr) {
    _musicButton->setTitleText(text("Music", "音乐"));
    _musicButton->setTitleFontSize(56);
    _musicButton->setTitleColor(kButtonText);
    _musicButton->setPressedActionEnabled(true);
    _musicButton->setPosition(780, 215);
    _musicButton->addClickEventListener([this](Widget*) {
      AudioEngine& audio = *AudioEngine::getInstance();
      audio.playEffect("sound/Click.mp3");
      _music = !_music;
      if (_music) {
        // The volume is set before the music starts, so it does not begin at another level.
        audio.setBackgroundMusicVolume(0.5f);
        audio.playBackgroundMusic("sound/Background.mp3", true);
      } else {
        audio.stopBackgroundMusic(false);
      }
      setStatus(_music ? text("Music on", "音乐开") : text("Music off", "音乐关"));
      Log::write("Demo: music %s", _music ? "on" : "off");
    });
    _interface->addChild(_musicButton);
  }

  // Frame picture for the name field; it shares the field's position and is added first, so the
  // text is drawn over it.
  Sprite* field = Sprite::create("common/A7btn@3x.png");
  if (field != nullptr) {
    field->setPosition(540, 80);
    field->setScale(0.9f);
    _interface->addChild(field);
  }
  _name = TextField::create(text("Click here and type your name", "点这里输入你的名字"), "", 44);
  _name->setPlaceHolderColor(Color(150, 120, 90, 255));
  _name->setTextColor(kInk);
  _name->setMaxLengthEnabled(true);
  _name->setMaxLength(16);
  _name->setCursorEnabled(true);
  _name->setPosition(540, 80);
  _name->addEventListener([this](TextField* field, TextField::EventType type) {
    if (type == TextField::EventType::InsertText || type == TextField::EventType::DeleteBackward) {
      Log::write("Demo: name \"%s\"", field->getString().c_str());
    }
    // The greeting waits until the keyboard is detached, so it does not change with each letter,
    // and an empty name gets none.
    if (type == TextField::EventType::DetachWithIme && !field->getString().empty()) {
      setStatus(text("Hello, ", "你好，") + field->getString());
    }
  });
  _interface->addChild(_name);

  auto keys = KeyboardListener::create();
  keys->onKeyReleased = [this](KeyCode key) {
    if (key == KeyCode::Back) onBack();
  };
  Director::getInstance().getEventDispatcher().addKeyboardListenerForNode(keys, this);
}

// The background takes the larger ratio and covers the area; the interface takes the smaller and
// fits inside. With a design of 1080 x 1920 and a visible area of 1440 x 1920, the interface keeps
// scale 1, while a background of 1080 x 1920 grows to 1.33 and runs over at top and bottom.
void DemoScene::fit() {
  Director& director = Director::getInstance();
  const Size design = director.getWinSize();
  const Rect visible = director.getVisibleRect();
  if (_background != nullptr) {
    const Size picture = _background->getContentSize();
    _background->setPosition(visible.getMidX(), visible.getMidY());
    _background->setScale(std::max(visible.size.width / picture.width, visible.size.height / picture.height));
  }
  _interface->setPosition(visible.getMidX(), visible.getMidY());
  _interface->setScale(std::min(visible.size.width / design.width, visible.size.height / design.height));
}

void DemoScene::resetPieces() {
  if (_board == nullptr) return;
  // The sprites leave the board before the map is cleared, because the map is the list of which
  // children are pieces.
  for (auto& entry : _pieces) _board->removeChild(entry.second);
  _pieces.clear();
  // A selection kept across the reset could name a square that no longer holds a piece, which move
  // relies on.
  _selected = false;
  for (Sprite* s : {_ring, _markFrom, _markTo}) {
    if (s != nullptr) s->setVisible(false);
  }
  int rank = 9, file = 0;
  // Reads the placement field only, up to the first space, from rank 9 downwards. A digit skips
  // that many files: in "1c5c1" the two pieces stand on files 1 and 7.
  for (const char* c = START_FEN; *c != '\0' && *c != ' '; ++c) {
    if (*c == '/') {
      --rank;
      file = 0;
    } else if (*c >= '1' && *c <= '9') {
      file += *c - '0';
    } else {
      Sprite* piece = Sprite::create(pieceFile(*c));
      if (piece == nullptr) continue;
      piece->setScale(kPieceScale);
      piece->setPosition(pointOnBoard(file, rank));
      // The name keeps the FEN letter, whose case onBoardTouch reads to tell the sides apart.
      piece->setName(std::string(1, *c));
      // The shadow is a child of the piece, placed at its middle and drawn behind it, so it
      // follows each move by itself.
      if (Sprite* shadow = Sprite::create("common/pieces/shadow/shadow.png")) {
        const Size size = piece->getContentSize();
        shadow->setPosition(size.width / 2, size.height / 2);
        piece->addChild(shadow, -1);
      }
      _board->addChild(piece, 2);
      _pieces[{file, rank}] = piece;
      ++file;
    }
  }
}

void DemoScene::onBoardTouch(const Touch& touch) {
  int file = 0, rank = 0;
  if (!boardPointAt(_board->convertToNodeSpace(touch.location), file, rank)) return;
  const Square square{file, rank};
  const bool occupied = _pieces.count(square) != 0;
  // With nothing selected, a touch on an empty point does nothing. So _selection names an occupied
  // square whenever _selected is true.
  if (!_selected) {
    if (occupied) select(square);
    return;
  }
  if (square == _selection) {
    _selected = false;
    _ring->setVisible(false);
    return;
  }
  // `occupied` is tested first because indexing the map with an empty square would insert a null
  // sprite.
  const bool sameSide = occupied && (std::isupper(static_cast<unsigned char>(_pieces[square]->getName()[0])) ==
                                     std::isupper(static_cast<unsigned char>(_pieces[_selection]->getName()[0])));
  if (sameSide) {
    select(square);
    return;
  }
  move(_selection, square);
}

// Also serves to change the selection, since the one ring is simply moved to the new square.
void DemoScene::select(const Square& square) {
  _selected = true;
  _selection = square;
  _ring->setPosition(pointOnBoard(square.first, square.second));
  _ring->setVisible(true);
  setStatus(text("Selected ", "选中 ") + squareName(square.first, square.second));
}

// `from` must hold a piece and differ from `to`; onBoardTouch sees to both. It passes _selection
// by reference, so that member must not change here before the last use of `from`.
void DemoScene::move(const Square& from, const Square& to) {
  Sprite* piece = _pieces[from];
  _pieces.erase(from);
  auto taken = _pieces.find(to);
  const bool capture = taken != _pieces.end();
  if (capture) {
    _board->removeChild(taken->second);
    _pieces.erase(taken);
  }
  // The map is brought up to date at once, while the sprite still glides for 0.3 s, so a touch
  // during the glide already finds the piece on its new square.
  _pieces[to] = piece;
  _selected = false;
  _ring->setVisible(false);
  piece->setLocalZOrder(4);
  // The callback may use the bare pointer because the piece itself runs the action.
  piece->runAction(Sequence::create({MoveTo::create(0.3f, pointOnBoard(to.first, to.second)),
                                     CallFunction::create([piece] { piece->setLocalZOrder(2); })}));
  _markFrom->setPosition(pointOnBoard(from.first, from.second));
  _markTo->setPosition(pointOnBoard(to.first, to.second));
  _markFrom->setVisible(true);
  _markTo->setVisible(true);
  AudioEngine::getInstance()->playEffect(capture ? "sound/Capture.mp3" : "sound/Move.mp3");
  // Start and target are joined without a separator: file 1, rank 0 to file 2, rank 2 reads
  // "b0c2".
  const std::string moveText = squareName(from.first, from.second) + squareName(to.first, to.second);
  setStatus((capture ? text("Captured: ", "吃子：") : text("Moved: ", "走棋：")) + moveText);
  Log::write("Demo: move %s%s", moveText.c_str(), capture ? " (capture)" : "");
}

void DemoScene::setStatus(const std::string& status) {
  if (_status != nullptr) _status->setString(status);
}

// The static empty string gives the returned reference something lasting to refer to when there is
// no status label.
const std::string& DemoScene::getStatus() const {
  static const std::string none;
  return _status ? _status->getString() : none;
}

// Two presses less than 2 seconds apart leave. A press at 10.0 s followed by one at 11.5 s ends
// the application; one at 12.0 s only starts a new wait.
void DemoScene::onBack() {
  const double now = Director::getInstance().getTotalTime();
  if (now - _backPressedAt < 2.0) {
    Log::write("Demo: back key twice, leaving");
    Director::getInstance().end();
    return;
  }
  _backPressedAt = now;
  setStatus(text("Press Escape again to leave", "再按一次 Esc 退出"));
  Log::write("Demo: back key");
}
