/*
 * Reads one face's metrics with FreeType and caches each character's glyph on first use. The
 * constructor opens the file; if that fails, _face stays null, the default metrics stand and glyph
 * answers with estimates.
 */
#include "platform/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/Log.h"

namespace platform {

FontFace::FontFace(void* library, const std::string& file, long faceIndex) : _file(file), _faceIndex(faceIndex) {
  FT_Face face = nullptr;
  if (library == nullptr || FT_New_Face(static_cast<FT_Library>(library), file.c_str(), faceIndex, &face) != 0) {
    Log::write("Font: cannot open %s, text is measured roughly", file.c_str());
    return;
  }
  _face = face;
  _unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  _ascender = face->ascender;
  _descender = face->descender;
  // The descender is normally negative, so subtracting it adds: 1638 and -410 give 2048.
  _height = face->height > 0 ? face->height : face->ascender - face->descender;
  _hasKerning = FT_HAS_KERNING(face);
}

FontFace::~FontFace() {
  if (_face) FT_Done_Face(static_cast<FT_Face>(_face));
}

const FontFace::Glyph& FontFace::glyph(char32_t codepoint) {
  auto it = _glyphs.find(codepoint);
  if (it != _glyphs.end()) return it->second;
  Glyph g;
  if (_face == nullptr) {
    // With 2048 units per em, 'A' gets 1024 and U+4E2D gets 2048.
    g.advance = codepoint < 0x80 ? _unitsPerEm / 2 : _unitsPerEm;
  } else {
    FT_Face face = static_cast<FT_Face>(_face);
    g.index = FT_Get_Char_Index(face, codepoint);
    // FT_LOAD_NO_SCALE yields font units here, not 16.16 pixels. A failed call leaves the glyph's
    // advance at 0.
    FT_Fixed advance = 0;
    // Index 0 is the font's "missing glyph" box, measured like any other.
    if (FT_Get_Advance(face, g.index, FT_LOAD_NO_SCALE, &advance) == 0) g.advance = static_cast<int32_t>(advance);
  }
  // References into an unordered_map survive later insertions, so the result stays valid while
  // other glyphs are added.
  return _glyphs.emplace(codepoint, g).first->second;
}

int32_t FontFace::kerning(uint32_t leftGlyph, uint32_t rightGlyph) const {
  if (!_hasKerning || leftGlyph == 0 || rightGlyph == 0) return 0;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(static_cast<FT_Face>(_face), leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  return static_cast<int32_t>(delta.x);
}

}  // namespace platform
