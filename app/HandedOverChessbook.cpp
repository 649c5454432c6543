/*
 * Turns a file path into an analysis scene in two steps. open() calls read(), which picks a reader
 * by extension, loads the file, rewrites it as JSON and proves that the JSON loads again. An
 * ignored path ends in the log and an unreadable one in refuse(). Otherwise open() wraps the JSON
 * in an element, pops the stack and posts show(), which pushes the scene.
 */
#include "app/HandedOverChessbook.h"

#include <memory>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "records/XQFFile.h"
#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"
#include "scenes/match/LocalizedFormat.h"
#include "scenes/research/ResearchFightScene.h"
#include "services/Localization.h"
#include "services/PlatformUtils.h"
#include "ui/PopupMessage.h"
#include "ui/UIScene.h"

using platform::Director;

namespace {

// Used only when the running scene is not a UIScene and the message is added as a plain child; the
// high order puts it over the scene's own children.
constexpr int MESSAGE_DEPTH = 100;

// Without the localization service the key itself is shown, which works because the keys are
// readable English sentences.
std::string localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  return texts != nullptr ? texts->getLocalizationString(key) : key;
}

// The reader for the extension, with the largest file it reads.
std::unique_ptr<XQFile> readerFor(const std::string& extension, long long& limit) {
  // The comparison is exact, so it counts on getFileExtension() giving lower case. The limit is
  // written only when a reader is returned.
  if (extension == ".pgn") {
    limit = static_cast<long long>(XQPgnFile::MAX_FILE_BYTES);
    return std::make_unique<XQPgnFile>();
  }
  if (extension == ".xqf") {
    limit = static_cast<long long>(XQFFile::MAX_FILE_BYTES);
    return std::make_unique<XQFFile>();
  }
  return nullptr;
}

}  // namespace

void HandedOverChessbook::install() { PlatformUtils::setChessbookOpener(open); }

HandedOverChessbook::Outcome HandedOverChessbook::read(const std::string& path, std::string& json, std::string& why) {
  // The fullest read() writes through its references, so the shorter forms pass scratch variables
  // and drop the values.
  int readUpTo = 0;
  return read(path, json, why, readUpTo);
}

HandedOverChessbook::Outcome HandedOverChessbook::read(const std::string& path, std::string& json, std::string& why,
                                                       int& readUpTo) {
  std::string reason;
  return read(path, json, why, readUpTo, reason);
}

const char* HandedOverChessbook::reasonKey(XQFile::LoadError error) {
  using LoadError = XQFile::LoadError;
  // There is no default case, so a compiler that checks switches over enums can point out a new
  // LoadError that has no text yet. NONE and UNREADABLE share the general sentence at the end.
  switch (error) {
    case LoadError::EMPTY: return "The file is empty.";
    case LoadError::TOO_LARGE: return "The file is larger than a chessbook can be.";
    case LoadError::NOT_TEXT: return "The file is not text in an encoding chessbooks use.";
    case LoadError::NOT_CHINESE_CHESS:
      return "The file holds no game of Chinese chess: its Game tag does not say \"Chinese Chess\".";
    case LoadError::BAD_POSITION: return "The starting position in the file cannot be read.";
    case LoadError::NOT_XQF: return "The file is not an XQF chessbook.";
    case LoadError::HEADER_CUT: return "The file ends inside its header.";
    case LoadError::MALFORMED: return "The file is not a chessbook of its kind.";
    case LoadError::NONE:
    case LoadError::UNREADABLE: break;
  }
  return "The file cannot be read.";
}

HandedOverChessbook::Outcome HandedOverChessbook::read(const std::string& path, std::string& json, std::string& why,
                                                       int& readUpTo, std::string& reason) {
  // Cleared before the first return, so a caller that reuses its strings never sees values of an
  // earlier file, and json stays empty unless the outcome is Read.
  readUpTo = 0;
  reason.clear();
  json.clear();
  why.clear();
  if (path.empty()) {
    why = "no path";
    return Outcome::Ignored;
  }
  platform::FileUtils* files = platform::FileUtils::getInstance();
  if (!files->isFileExist(path)) {
    why = "no such file";
    return Outcome::Ignored;
  }
  long long limit = 0;
  std::unique_ptr<XQFile> reader = readerFor(files->getFileExtension(path), limit);
  if (!reader) {
    why = "not a chessbook extension";
    return Outcome::Ignored;
  }
  // Checked before reading: the readers hold the whole file in memory.
  if (files->getFileSize(path) > limit) {
    why = "the file is too large for a chessbook";
    reason = reasonKey(XQFile::LoadError::TOO_LARGE);
    return Outcome::Unreadable;
  }
  // The reader gives two accounts of a failure: its own text goes to the log through why, and its
  // error kind becomes the key of the sentence the player sees.
  if (!reader->load(path)) {
    why = reader->getError();
    reason = reasonKey(reader->getErrorKind());
    return Outcome::Unreadable;
  }
  // Taken here because the reader is released further down. A file cut at move 12 still ends as
  // Outcome::Read, with readUpTo 12 and why filled in.
  readUpTo = reader->cutAtMove();
  if (readUpTo != 0) why = reader->cutReason();
  // Written from the reader's own tree, so a large file is held once.
  std::string text = XQJsonFile::textOf(*reader);
  // Frees the reader's tree before the check builds another one from the text; otherwise both
  // would be in memory together.
  reader.reset();
  // What the analysis scene gets must read back whole, or it would show an
  // empty board as if that were the file.
  XQJsonFile check;
  if (text.empty() || !check.load(text)) {
    why = "the record cannot be written as a chessbook";
    reason = NOT_KEPT_KEY;
    return Outcome::Unreadable;
  }
  json = std::move(text);
  return Outcome::Read;
}

UserData::SaveElement HandedOverChessbook::elementFor(const std::string& json) {
  UserData::SaveElement element;
  element.id = -1;
  element.type = UserData::SAVE_EXTERNAL;
  element.rotation = 0;
  element.roleWhite = 0;
  element.roleBlack = 0;
  element.level = ANALYSIS_LEVEL;
  element.content = json;
  element.time = 0;
  element.step = 0;
  element.tip = 0;
  element.regret = 0;
  return element;
}

void HandedOverChessbook::open(const std::string& path) {
  std::string json, why, reason;
  int readUpTo = 0;
  switch (read(path, json, why, readUpTo, reason)) {
    case Outcome::Ignored: platform::Log::write("PlatformUtils: %s not opened: %s", path.c_str(), why.c_str()); return;
    case Outcome::Unreadable: refuse("PlatformUtils: " + path + " not opened: " + why, reason); return;
    case Outcome::Read: break;
  }
  platform::Log::write("PlatformUtils: opening %s", path.c_str());
  if (readUpTo != 0)
    platform::Log::write("PlatformUtils: %s read up to move %d: %s", path.c_str(), readUpTo, why.c_str());
  const UserData::SaveElement element = elementFor(json);
  // No event reaches the popped scenes: a game that keeps itself on
  // "EV_HOMEPAGE" is not kept.
  Director& director = Director::getInstance();
  // Popping comes only after the read has succeeded, so a refused file leaves the player's current
  // scene alone.
  director.popToRootScene();
  // The element and the number are captured by value, since the locals of this function are gone
  // when the posted step runs.
  director.getScheduler().postToMainThread([element, readUpTo] { show(element, readUpTo); });
}

void HandedOverChessbook::show(const UserData::SaveElement& element, int readUpTo) {
  ResearchFightScene* analysis = ResearchFightScene::create(element);
  if (analysis == nullptr) {
    // The stack is already popped by now, so the message lies over the scene that runs at this
    // point. No reason key is passed, which selects the plain refusal.
    refuse("PlatformUtils: the analysis scene cannot be made");
    return;
  }
  Director::getInstance().pushScene(analysis);
  if (readUpTo == 0) return;
  // The player sees the moves that were read, and is told the rest is not there.
  PopupMessage* notice = PopupMessage::create(LocalizedFormat::withNumber(PARTLY_READ_KEY, readUpTo), localized("OK"));
  if (notice != nullptr) analysis->addPopupChild(notice);
}

// Inside this body the parameter hides the static function reasonKey().
void HandedOverChessbook::refuse(const std::string& logLine, const std::string& reasonKey) {
  // Logged before the scene is looked up, so a refusal leaves a trace even when there is no scene
  // to show it on.
  platform::Log::writeLine(logLine);
  platform::Scene* running = Director::getInstance().getRunningScene();
  if (running == nullptr) return;
  const std::string text =
      reasonKey.empty() ? localized(UNREADABLE_KEY) : LocalizedFormat::withText(REFUSED_KEY, localized(reasonKey));
  PopupMessage* message = PopupMessage::create(text, localized("OK"));
  if (message == nullptr) return;
  if (auto* scene = dynamic_cast<UIScene*>(running)) {
    scene->addPopupChild(message);
  } else {
    running->addChild(message, MESSAGE_DEPTH);
  }
}
