#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/FontFace.h"

namespace platform {

// The fonts labels are measured and drawn with, main thread only.
//
// The system font (the empty name) is one pinned CJK face, WenQuanYi Micro
// Hei, so sizes are the same in headless tests and on the desktop. Another
// name is taken as a font file (found through the file utilities or as a
// path); a name that is no file falls back to the system font, logged once.
class FontLibrary {
 public:
  static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  static FontLibrary& getInstance();

  FontFace& face(const std::string& fontName);
  FontFace& defaultFace() { return face(""); }
  // Logs a character the face cannot show, once per face and character.
  void noteMissingGlyph(const FontFace& face, char32_t codepoint);

 private:
  FontLibrary();
  ~FontLibrary();
  std::string resolve(const std::string& fontName);

  void* _library = nullptr;  // FT_Library
  std::map<std::string, std::unique_ptr<FontFace>> _byFile;
  std::map<std::string, FontFace*> _byName;
  std::set<std::string> _reported;
};

}  // namespace platform
