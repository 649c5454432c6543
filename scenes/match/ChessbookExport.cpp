/*
 * Turns a board's game into a stored row or a shared PGN file and reports the outcome in a popup
 * on the scene. askAndSave takes the game as JSON, asks for a name and passes the row on to save;
 * share writes a file and gives its path to the platform. Both paths go to fail when storing or
 * writing does not work, and show their indicator only after success.
 */
#include "scenes/match/ChessbookExport.h"

#include "game/table/Board.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "records/XQPgnFile.h"
#include "services/Localization.h"
#include "services/PlatformUtils.h"
#include "ui/PopupMessage.h"
#include "ui/SaveIndicator.h"
#include "ui/ShareFileIndicator.h"
#include "ui/TextFieldBox.h"
#include "ui/UIScene.h"

namespace {

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

void ChessbookExport::askAndSave(UIScene* scene, const Board* board, UserData::SaveElement row) {
  if (scene == nullptr || board == nullptr) return;
  row.content = board->toJson();
  // The row is captured by value in a mutable lambda, so the name is written into the dialog's own
  // copy. The scene is captured as a bare pointer and must still exist when the dialog answers.
  TextFieldBox* box = TextFieldBox::create(text("Please input the name of chessbook"), text("chessbook"), text(""),
                                           text("OK"), text("Cancel"), [scene, row](bool ok, std::string name) mutable {
                                             if (!ok) return;
                                             row.name = name;
                                             save(scene, row);
                                           });
  if (box != nullptr) scene->addPopupChild(box);
}

bool ChessbookExport::save(UIScene* scene, UserData::SaveElement row) {
  // An empty content is refused before the store is touched; a negative result from the insert
  // counts as a failure.
  if (row.content.empty() || UserData::getInstance()->insertSaveElement(row) < 0) {
    platform::Log::write("ChessbookExport: the chessbook \"%s\" was not stored", row.name.c_str());
    fail(scene, SAVE_FAILED);
    return false;
  }
  // The row is already stored here, so a missing indicator does not change the result.
  if (SaveIndicator* indicator = SaveIndicator::create()) scene->addPopupChild(indicator);
  return true;
}

bool ChessbookExport::share(UIScene* scene, const Board* board) {
  if (scene == nullptr || board == nullptr) return false;
  const std::string path = XQPgnFile::sharePath();
  XQPgnFile record;
  board->toXQFile(&record);
  if (!record.saveToFile(path)) {
    platform::Log::write("ChessbookExport: cannot write %s", path.c_str());
    fail(scene, SHARE_FAILED);
    return false;
  }
  PlatformUtils::shareFile("PGN File", path);
  if (ShareFileIndicator* indicator = ShareFileIndicator::create()) scene->addPopupChild(indicator);
  return true;
}

void ChessbookExport::fail(UIScene* scene, const char* key) {
  if (scene == nullptr) return;
  if (PopupMessage* message = PopupMessage::create(text(key), text("OK"))) scene->addPopupChild(message);
}
