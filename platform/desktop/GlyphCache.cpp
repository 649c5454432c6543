/*
 * Rasterizes glyphs with FreeType and keeps each one as an SDL texture, keyed by face, glyph index
 * and pixel size. glyph() gets the opened font from face(), looks in its map, and renders and
 * uploads only on a miss. Failures are stored in both maps too, so a bad font or glyph is tried
 * once. Entries stay until the cache is destroyed.
 */
#include "platform/desktop/GlyphCache.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "platform/Log.h"
#include "platform/desktop/SdlTextureStore.h"

namespace platform {

GlyphCache::GlyphCache(const SdlTextureStore& uploader) : _uploader(uploader) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::write("Renderer: FreeType cannot start, text is not drawn");
    return;
  }
  _library = library;
}

GlyphCache::~GlyphCache() {
  for (auto& entry : _glyphs) {
    if (entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
  }
  // Faces belong to the library, so they are closed before it.
  for (auto& entry : _faces) {
    if (entry.second != nullptr) FT_Done_Face(static_cast<FT_Face>(entry.second));
  }
  if (_library != nullptr) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

void* GlyphCache::face(const std::string& fontFile, long faceIndex) {
  const auto key = std::make_pair(fontFile, faceIndex);
  auto it = _faces.find(key);
  if (it != _faces.end()) return it->second;
  FT_Face face = nullptr;
  if (_library == nullptr || FT_New_Face(static_cast<FT_Library>(_library), fontFile.c_str(), faceIndex, &face) != 0) {
    Log::write("Renderer: cannot open the font %s", fontFile.c_str());
    face = nullptr;
  }
  _faces.emplace(key, face);
  return face;
}

const GlyphCache::Glyph* GlyphCache::glyph(const std::string& fontFile, long faceIndex, uint32_t glyphIndex,
                                           int pixelSize) {
  void* handle = face(fontFile, faceIndex);
  if (handle == nullptr || pixelSize <= 0) return nullptr;
  const auto key = std::make_tuple(handle, glyphIndex, pixelSize);
  auto it = _glyphs.find(key);
  // A std::map does not move its elements on insertion, so pointers handed out earlier stay valid.
  if (it != _glyphs.end()) return &it->second;

  FT_Face ftFace = static_cast<FT_Face>(handle);
  Glyph glyph;
  // Light hinting sharpens stems without moving advances, which the layout
  // measured unhinted.
  if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
      FT_Load_Glyph(ftFace, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0 ||
      FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    // A glyph that fails is cached blank: the caller gets an entry with a null texture, not a null
    // pointer.
    return &_glyphs.emplace(key, glyph).first->second;
  }
  const FT_Bitmap& bitmap = ftFace->glyph->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = ftFace->glyph->bitmap_left;
  glyph.top = ftFace->glyph->bitmap_top;
  if (glyph.width > 0 && glyph.height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    // Every byte starts at 255, so only alpha is written: in a glyph 10 wide, pixel (2, 1) has its
    // alpha at (1 * 10 + 2) * 4 + 3 = 51.
    std::vector<unsigned char> rgba(static_cast<size_t>(glyph.width) * glyph.height * 4, 255);
    for (int y = 0; y < glyph.height; ++y) {
      // Rows lie pitch bytes apart, which can be more than the width.
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < glyph.width; ++x) rgba[(static_cast<size_t>(y) * glyph.width + x) * 4 + 3] = row[x];
    }
    glyph.texture = _uploader.upload(rgba.data(), glyph.width, glyph.height);
  }
  return &_glyphs.emplace(key, glyph).first->second;
}

}  // namespace platform
