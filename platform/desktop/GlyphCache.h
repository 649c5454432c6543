#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Texture;

namespace platform {

class SdlTextureStore;

// Glyph pictures for the renderer, rasterized with FreeType from the same
// font file and face the label was laid out with, at the pixel size the
// glyph covers on the target (so scaled text stays sharp). Each glyph is a
// white coverage mask the renderer tints with the text colour.
class GlyphCache {
 public:
  struct Glyph {
    SDL_Texture* texture = nullptr;  // null for blank glyphs (spaces)
    int width = 0;
    int height = 0;
    int left = 0;  // bitmap offset from the pen, pixels, x right
    int top = 0;   // y up from the baseline to the bitmap's top row
  };

  explicit GlyphCache(const SdlTextureStore& uploader);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Null when the font cannot be opened or the glyph not rendered.
  const Glyph* glyph(const std::string& fontFile, long faceIndex, uint32_t glyphIndex, int pixelSize);
  size_t size() const { return _glyphs.size(); }

 private:
  void* face(const std::string& fontFile, long faceIndex);

  const SdlTextureStore& _uploader;
  void* _library = nullptr;                              // FT_Library
  std::map<std::pair<std::string, long>, void*> _faces;  // FT_Face, null when it failed
  std::map<std::tuple<void*, uint32_t, int>, Glyph> _glyphs;
};

}  // namespace platform
