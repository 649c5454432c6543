#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

// One font face's metrics in font units, read with FreeType. Sizes scale
// linearly (pixel size / units per em), without hinting, so text measures
// the same on every machine that has the same font file.
//
// A face whose file cannot be opened still answers, with rough metrics
// (half an em for ASCII, an em for the rest), so a missing font is logged
// but never stops a label from being laid out.
class FontFace {
 public:
  struct Glyph {
    uint32_t index = 0;   // 0: the font has no glyph for the character
    int32_t advance = 0;  // font units
  };

  FontFace(void* library, const std::string& file, long faceIndex);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool isLoaded() const { return _face != nullptr; }
  const std::string& getFile() const { return _file; }
  long getFaceIndex() const { return _faceIndex; }
  int getUnitsPerEm() const { return _unitsPerEm; }
  int getAscender() const { return _ascender; }
  int getDescender() const { return _descender; }   // negative below the baseline
  int getLineGapHeight() const { return _height; }  // baseline to baseline
  const Glyph& glyph(char32_t codepoint);
  int32_t kerning(uint32_t leftGlyph, uint32_t rightGlyph) const;

 private:
  void* _face = nullptr;  // FT_Face, kept out of the header
  std::string _file;
  long _faceIndex;
  int _unitsPerEm = 2048;
  int _ascender = 1638;
  int _descender = -410;
  int _height = 2048;
  bool _hasKerning = false;
  std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace platform
