/*
 * Finds a font file for a name and hands out one shared face per file, logging each problem once.
 * face looks in _byName first, then resolves the name and opens the file unless _byFile already
 * has it. _byFile owns the faces; _byName only points at them.
 */
#include "platform/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {

FontLibrary& FontLibrary::getInstance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) _library = library;
  else Log::write("Font: FreeType did not start");
}

FontLibrary::~FontLibrary() {
  // The pointers go first, then the faces, and FreeType last, because FT_Done_Face still needs the
  // library.
  _byName.clear();
  _byFile.clear();
  if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

std::string FontLibrary::resolve(const std::string& fontName) {
  if (fontName.empty()) return kDefaultFontFile;
  std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
  if (!path.empty()) return path;
  if (_reported.insert("font:" + fontName).second)
    Log::write("Font: no font file %s, using the system font", fontName.c_str());
  return kDefaultFontFile;
}

FontFace& FontLibrary::face(const std::string& fontName) {
  auto named = _byName.find(fontName);
  if (named != _byName.end()) return *named->second;
  // Faces are shared by file, so an unknown name's fallback is the system
  // face itself.
  const std::string file = resolve(fontName);
  auto& owned = _byFile[file];
  // A face whose file fails to open is stored too, so it is tried and logged once.
  if (!owned) owned = std::make_unique<FontFace>(_library, file, 0);
  _byName.emplace(fontName, owned.get());
  return *owned;
}

void FontLibrary::noteMissingGlyph(const FontFace& face, char32_t codepoint) {
  char key[64];
  // The face's address keeps the same character in two fonts apart.
  std::snprintf(key, sizeof key, "glyph:%p:%X", static_cast<const void*>(&face), static_cast<unsigned>(codepoint));
  if (!_reported.insert(key).second) return;
  Log::write("Font: %s has no glyph for U+%04X", face.getFile().c_str(), static_cast<unsigned>(codepoint));
}

}  // namespace platform
