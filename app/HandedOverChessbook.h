#pragma once

#include <string>

#include "records/XQFile.h"
#include "services/UserData.h"

// A chessbook file that the system hands to the application (PGN or XQF),
// shown in the research mode's analysis scene over the main menu.
//
// The opening step runs on the main thread, posted by PlatformUtils once
// per handed-over path. It reads the file, converts it to the chessbook
// JSON the analysis scene reads, pops the scene stack to the main menu and
// posts the showing step: the pop takes effect at the end of the frame, so
// the popped scenes and their computer players are gone before the
// analysis scene makes its own on a later frame. The element is not stored;
// the analysis scene stores it under SAVE_EXTERNAL when it is first saved.
//
// Quietly dropped: an empty path, a path to no file, a file whose extension
// (in any case) is neither ".pgn" nor ".xqf". A file that cannot be read as
// a chessbook (damaged, cut inside its header, not a Xiangqi game, too
// large) is refused with a message over the running scene, which stays
// where it is: nothing is popped. The message says why, in the player's
// language. A file read only in part (a move that
// cannot be played, an XQF file cut inside its steps) opens with the moves
// read before that point and a notice over the analysis scene that it was
// read up to move N; the rest of the file is not shown as if it were there.
class HandedOverChessbook {
 public:
  static constexpr const char* UNREADABLE_KEY = "This chessbook file cannot be opened.";
  // The refusal with its reason, one of the reason keys below.
  static constexpr const char* REFUSED_KEY = "This chessbook file cannot be opened. %s";
  static constexpr const char* PARTLY_READ_KEY = "This chessbook file was read up to move %d.";
  static constexpr int ANALYSIS_LEVEL = 3;

  enum class Outcome { Ignored, Unreadable, Read };

  HandedOverChessbook() = delete;

  // Makes open() the opener of PlatformUtils.
  static void install();

  // The opening step (main thread).
  static void open(const std::string& path);
  // Steps of open(), for tests: the file as chessbook JSON. `why` says why
  // a file was ignored or refused, or where a file read in part stopped
  // (for the log, not for the player).
  static Outcome read(const std::string& path, std::string& json, std::string& why);
  // The same, with the move the file was read up to (0 when read whole).
  static Outcome read(const std::string& path, std::string& json, std::string& why, int& readUpTo);
  // The same, with the localization key of the reason a refused file is
  // refused for, the words the player is shown.
  static Outcome read(const std::string& path, std::string& json, std::string& why, int& readUpTo,
                      std::string& reasonKey);
  // The reason key for a reader's failure.
  static const char* reasonKey(XQFile::LoadError error);
  // Shown when what was read cannot be kept as the analysis scene's book.
  static constexpr const char* NOT_KEPT_KEY = "What was read from the file cannot be kept as a chessbook.";
  // The unsaved element: row id -1, kind SAVE_EXTERNAL, level 3, the JSON
  // as content, every other number 0 and every other text empty.
  static UserData::SaveElement elementFor(const std::string& json);
  // The showing step (main thread, on a frame after the pop); a file read
  // up to a move shows the notice over the analysis scene.
  static void show(const UserData::SaveElement& element, int readUpTo = 0);

 private:
  // Logs the line and shows the message over the running scene: the
  // refusal with its reason, or without one when reasonKey is empty.
  static void refuse(const std::string& logLine, const std::string& reasonKey = std::string());
};
