#pragma once

#include <cstdint>
#include <vector>

#include "platform/DrawVisitor.h"
#include "platform/Renderer.h"
#include "platform/desktop/DesignView.h"
#include "platform/desktop/GlyphCache.h"
#include "platform/desktop/SdlTextureStore.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class Image;
class Node;

// Draws the node tree with an SDL renderer (any of its back ends, the
// software one included): every primitive becomes triangles through
// SDL_RenderGeometry, so anchor, scale, rotation and skew of the node's
// world transform are drawn as they are; opacity is the vertex colour's
// alpha; clipping is the renderer's clip rectangle (the screen-aligned
// bounds of the clipped area, intersected when nested).
class SdlRenderer : public DrawVisitor, public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  SDL_Renderer* getSdlRenderer() const { return _renderer; }

  // Clears the output and draws the scene's tree through the view.
  void renderScene(Node& scene, const DesignView& view, const Color& clear);
  // Draws a tree over what is there (the host's overlays), through the view.
  void renderOverlay(Node& root, const DesignView& view);
  // The output as drawn so far, RGBA rows top first, opaque.
  bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba);
  // The node's subtree drawn into the image (sized by the caller): the
  // node's local rectangle, scaled, fills the picture, its surroundings are
  // left out, uncovered pixels are transparent. False (logged, the image
  // untouched) when the back end has no offscreen targets.
  bool renderNodeToImage(Node& node, float scale, Image& image) override;

  // Notes an attached text field, whose text run gets the blinking cursor.
  void enterNode(const Node& node, const Transform2D& world) override;
  void drawSolidRect(const Transform2D& world, const Size& size, const Color& color) override;
  void drawTexture(const Transform2D& world, const TextureQuad& quad) override;
  void drawText(const Transform2D& world, const TextRun& run) override;
  void drawSegment(const Transform2D& world, const Point& from, const Point& to, float width,
                   const Color& color) override;
  void drawPolygon(const Transform2D& world, const std::vector<Point>& points, const Color& fill, float borderWidth,
                   const Color& border) override;
  void drawDot(const Transform2D& world, const Point& center, float radius, const Color& color) override;
  void pushClipRect(const Transform2D& world, const Rect& rect) override;
  void popClipRect() override;

  size_t getGlyphCount() const { return _glyphs.size(); }

 private:
  struct Clip {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };

  void begin(const Transform2D& view);
  // The game draws inside its frame only; the window's bars stay clear.
  void clipToFrame(const DesignView& view);
  void applyClip();
  bool clippedOut() const { return !_clips.empty() && _clips.back().empty(); }
  void quad(SDL_Texture* texture, const Transform2D& toTarget, const Rect& target, float u0, float v0, float u1,
            float v1, const Color& color);
  void triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  void segment(const Transform2D& toTarget, const Point& from, const Point& to, float halfWidth, const Color& color);
  float scaleOf(const Transform2D& toTarget) const;
  void drawCursor(const Transform2D& toTarget, const TextRun& run);

  SDL_Renderer* _renderer;
  bool _software = false;
  SdlTextureStore _textures;
  GlyphCache _glyphs;
  Transform2D _view;
  std::vector<Clip> _clips;
  // The attached field being drawn: its cursor follows its text, or stands
  // before its placeholder.
  const Node* _cursorField = nullptr;
  bool _cursorAtStart = false;
};

}  // namespace platform
