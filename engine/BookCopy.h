#pragma once

#include <string>

// Keeps the engine's opening book in the writable directory in step with
// the one the application ships: the shipped book is read through the
// platform's file utilities (so an enciphered asset is deciphered) and, when
// the copy is missing or differs, written through a temporary file and
// renamed into place, so a crash mid-copy never leaves a torn book.
class BookCopy {
 public:
  static constexpr const char* FILE_NAME = "BOOK.DAT";

  // The path of the up-to-date copy, or "" when the application ships no
  // book or the copy cannot be written (the engine then plays without one).
  static std::string install(const std::string& assetName = FILE_NAME);
};
