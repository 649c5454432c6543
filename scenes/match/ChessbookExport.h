#pragma once

#include <string>

#include "services/UserData.h"

class Board;
class UIScene;

// Saving and sharing a finished game from a result popup, shared by the
// game tables. The player hears "saved" or "shared" only when it happened;
// otherwise a message says it failed.
class ChessbookExport {
 public:
  static constexpr const char* SAVE_FAILED = "The chessbook could not be saved.";
  static constexpr const char* SHARE_FAILED = "The chessbook could not be shared.";

  // Asks for a name (default "chessbook"); on OK stores `row` with that name
  // and the board's game as chessbook JSON. The game is read now, so the
  // dialog holds no pointer to the board.
  static void askAndSave(UIScene* scene, const Board* board, UserData::SaveElement row);
  // Stores the row; true when it is in the store.
  static bool save(UIScene* scene, UserData::SaveElement row);
  // Writes the game as "xiangqi.pgn" in the writable directory and hands it
  // to the host's share sheet; false (and nothing handed over) when the file
  // cannot be written.
  static bool share(UIScene* scene, const Board* board);

 private:
  static void fail(UIScene* scene, const char* key);
};
