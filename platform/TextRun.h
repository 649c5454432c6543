#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Point.h"

namespace platform {

// Laid-out text for the renderer: glyphs of one font face at one pixel
// size, each at its pen position on the baseline in the label's local space
// (y up). The renderer rasterizes the glyph indices with the same face.
struct TextRun {
  struct Glyph {
    uint32_t codepoint = 0;
    uint32_t glyphIndex = 0;
    Point pen;
  };
  std::string fontFile;
  long faceIndex = 0;
  float pixelSize = 0;
  Color color;
  std::vector<Glyph> glyphs;
};

}  // namespace platform
