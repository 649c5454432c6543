/*
 * Draws the node tree with SDL's triangle geometry, either to the window or to an offscreen
 * picture. Each pass calls begin() to set the view and empty the clip stack, then visits the
 * nodes, whose draw calls arrive with a world transform that is multiplied by that view.
 * Rectangles, pictures, glyphs, lines and polygons all end up in triangles(). Clips nest on a
 * stack in target pixels. A text cursor is noted in enterNode() and drawn by the next drawText().
 */
#include "platform/desktop/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Director.h"
#include "platform/FontLibrary.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/TextField.h"
#include "platform/Texture2D.h"

namespace platform {

namespace {

SDL_Vertex vertex(const Point& p, const Color& color, float u = 0, float v = 0) {
  SDL_Vertex out;
  out.position = SDL_FPoint{p.x, p.y};
  out.color = SDL_Color{color.r, color.g, color.b, color.a};
  out.tex_coord = SDL_FPoint{u, v};
  return out;
}

// Pixels drawn onto a transparent target hold colour times alpha (the blend
// mode multiplies the source colour in); a picture wants them back plain.
void unpremultiply(std::vector<uint8_t>& rgba) {
  // A channel of 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0 has no colour to recover
  // and 255 needs no change. The cap catches rounding: 129 at alpha 128 would give 256.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int alpha = rgba[i + 3];
    if (alpha == 0 || alpha == 255) continue;
    for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>(std::min(255, rgba[i + k] * 255 / alpha));
  }
}

}  // namespace

// The glyph cache keeps a reference to the texture store and uploads through it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer), _glyphs(_textures) {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() = default;

// Also called with the identity after a pass, so that neither its view nor its clips carry over.
void SdlRenderer::begin(const Transform2D& view) {
  _view = view;
  _clips.clear();
  SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::clipToFrame(const DesignView& view) {
  const Rect& frame = view.getFrameRect();
  // Rounded outwards so partly covered edge pixels are kept: 10.4 to 20.2 becomes 10 to 21. It has
  // to follow begin(), which empties the stack, and as the first entry it bounds every later clip.
  _clips.push_back(Clip{static_cast<int>(std::floor(frame.getMinX())), static_cast<int>(std::floor(frame.getMinY())),
                        static_cast<int>(std::ceil(frame.getMaxX())), static_cast<int>(std::ceil(frame.getMaxY()))});
  applyClip();
}

void SdlRenderer::renderScene(Node& scene, const DesignView& view, const Color& clear) {
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
  // Clears the whole window, bars included; the clip set afterwards keeps the scene off the bars.
  SDL_RenderClear(_renderer);
  begin(view.designToWindow());
  clipToFrame(view);
  scene.visit(*this);
  begin(Transform2D::identity());
}

void SdlRenderer::renderOverlay(Node& root, const DesignView& view) {
  // No clear here, since the overlay goes on top of the scene already drawn.
  SDL_SetRenderTarget(_renderer, nullptr);
  begin(view.designToWindow());
  clipToFrame(view);
  root.visit(*this);
  begin(Transform2D::identity());
}

bool SdlRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::write("Renderer: cannot read the pixels back: %s", SDL_GetError());
    return false;
  }
  // The window's alpha is not part of the picture, so a screenshot is made fully opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

// Draws the node into a temporary texture and copies the pixels into the image, whose size sets
// the picture's. The previous render target is put back, but view and clips are reset, so call
// this between passes and not during one.
bool SdlRenderer::renderNodeToImage(Node& node, float scale, Image& image) {
  const int width = image.getWidth();
  const int height = image.getHeight();
  if (width <= 0 || height <= 0 || scale <= 0) return false;
  if (!SDL_RenderTargetSupported(_renderer)) {
    Log::write("Renderer: this renderer cannot draw offscreen, no capture");
    return false;
  }
  SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target == nullptr) {
    Log::write("Renderer: cannot make a %dx%d capture target: %s", width, height, SDL_GetError());
    return false;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, target);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  // Node-local units to picture pixels (y down), wherever the node stands.
  Transform2D toPicture = Transform2D::scaling(scale, -scale);
  // With scale 2 and a picture 100 high, local y 0 lands on row 100 and local y 50 on row 0.
  toPicture.ty = static_cast<float>(height);
  // Draw calls multiply this view by their world transform, so the inverse cancels the node's own
  // placement.
  begin(toPicture * node.getNodeToWorldTransform().inverse());
  node.visit(*this);
  begin(Transform2D::identity());

  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  // SDL reads from the current target, so this comes before the switch back. The result is kept in
  // a flag so that the target is restored and the texture destroyed on failure as well.
  const bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  SDL_SetRenderTarget(_renderer, previous);
  SDL_DestroyTexture(target);
  if (!read) {
    Log::write("Renderer: cannot read the capture back: %s", SDL_GetError());
    return false;
  }
  unpremultiply(rgba);
  return image.setPixels(std::move(rgba));
}

// The square root of the area factor, one number even for uneven scaling: 2 by 8 gives 4. The
// absolute value is needed because a view that flips y has a negative determinant.
float SdlRenderer::scaleOf(const Transform2D& t) const { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

void SdlRenderer::triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                            const std::vector<int>& indices) {
  // applyClip() does not pass an empty clip on to SDL, so drawing has to be stopped here.
  if (clippedOut() || vertices.empty()) return;
  SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::quad(SDL_Texture* texture, const Transform2D& toTarget, const Rect& r, float u0, float v0, float u1,
                       float v1, const Color& color) {
  // Local y grows up, texture v grows down: the top edge takes v0.
  const std::vector<SDL_Vertex> vertices = {vertex(toTarget.apply(Point(r.getMinX(), r.getMaxY())), color, u0, v0),
                                            vertex(toTarget.apply(Point(r.getMaxX(), r.getMaxY())), color, u1, v0),
                                            vertex(toTarget.apply(Point(r.getMaxX(), r.getMinY())), color, u1, v1),
                                            vertex(toTarget.apply(Point(r.getMinX(), r.getMinY())), color, u0, v1)};
  // The corners run top left, top right, bottom right, bottom left; the two triangles share the
  // diagonal from 0 to 2.
  triangles(texture, vertices, {0, 1, 2, 0, 2, 3});
}

void SdlRenderer::enterNode(const Node& node, const Transform2D& /*world*/) {
  // Reset at each node, so a field that draws no text cannot leave its cursor to the next node.
  _cursorField = nullptr;
  const auto* field = dynamic_cast<const TextField*>(&node);
  if (field == nullptr || !field->isCursorEnabled() || !field->isAttachedWithIME()) return;
  // Half a second on, half off, on frame time so captures are repeatable.
  if (static_cast<long>(Director::getInstance().getTotalTime() * 2) % 2 != 0) return;
  // Reached in even half seconds: at 1.2 s the doubled time truncates to 2 and the cursor shows,
  // at 1.7 s it gives 3 and it does not.
  _cursorField = field;
  // With an empty string, any glyphs still in the run are not typed text, so the cursor goes in
  // front of them.
  _cursorAtStart = field->getString().empty();
}

void SdlRenderer::drawCursor(const Transform2D& toTarget, const TextRun& run) {
  float x = 0;
  const float baseline = run.glyphs.empty() ? 0 : run.glyphs.back().pen.y;
  if (!run.glyphs.empty()) {
    const TextRun::Glyph& edge = _cursorAtStart ? run.glyphs.front() : run.glyphs.back();
    x = edge.pen.x;
    if (!_cursorAtStart) {
      FontFace& face = FontLibrary::getInstance().face(run.fontFile);
      // The pen marks where the last glyph starts, so its advance is added, converted from font
      // units: 500 of 1000 units per em at size 32 is 16.
      x += static_cast<float>(face.glyph(edge.codepoint).advance) * run.pixelSize /
           static_cast<float>(face.getUnitsPerEm());
    }
  }
  const float width = std::max(run.pixelSize / 16, 1.0f);
  Color color = run.color;
  // The cursor stays visible even when the text colour is fully transparent.
  color.a = 255;
  // The bar reaches from 0.2 of the text size below the baseline to 0.85 above it.
  quad(nullptr, toTarget, Rect(x, baseline - run.pixelSize * 0.2f, width, run.pixelSize * 1.05f), 0, 0, 0, 0, color);
}

void SdlRenderer::drawSolidRect(const Transform2D& world, const Size& size, const Color& color) {
  if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
  quad(nullptr, _view * world, Rect(Point(), size), 0, 0, 0, 0, color);
}

void SdlRenderer::drawTexture(const Transform2D& world, const TextureQuad& q) {
  if (q.texture == nullptr || q.color.a == 0) return;
  SDL_Texture* texture = _textures.get(*q.texture, q.greyed);
  if (texture == nullptr) return;
  const float w = static_cast<float>(q.texture->getPixelsWide());
  const float h = static_cast<float>(q.texture->getPixelsHigh());
  // Source pixels become texture fractions: 32 to 64 in a texture 128 wide is 0.25 to 0.5.
  // Flipping swaps these fractions, so the quad's corners stay where they are.
  float u0 = q.source.getMinX() / w, u1 = q.source.getMaxX() / w;
  float v0 = q.source.getMinY() / h, v1 = q.source.getMaxY() / h;
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  quad(texture, _view * world, q.target, u0, v0, u1, v1, q.color);
}

void SdlRenderer::drawText(const Transform2D& world, const TextRun& run) {
  const Transform2D toTarget = _view * world;
  if (_cursorField != nullptr) {
    // Comes before the early return below because an empty field has no glyphs but still needs its
    // cursor. Clearing the field first gives the cursor to one run only.
    _cursorField = nullptr;
    drawCursor(toTarget, run);
  }
  if (run.color.a == 0 || run.pixelSize <= 0 || run.glyphs.empty()) return;
  // Rasterize at the size the text covers on the target, in whole pixels.
  const int pixels = std::clamp(static_cast<int>(std::lround(run.pixelSize * scaleOf(toTarget))), 1, 512);
  // Turns bitmap pixels back into local units. Size 40 at scale 0.5 is rasterized at 20, so each
  // bitmap pixel covers 2 units. Above the 512 limit the bitmap is stretched instead.
  const float unitsPerPixel = run.pixelSize / static_cast<float>(pixels);
  // Unturned text lands on whole pixels, which keeps small text crisp.
  const bool axisAligned = toTarget.b == 0 && toTarget.c == 0;
  for (const TextRun::Glyph& g : run.glyphs) {
    const GlyphCache::Glyph* glyph = _glyphs.glyph(run.fontFile, run.faceIndex, g.glyphIndex, pixels);
    if (glyph == nullptr || glyph->texture == nullptr) continue;
    Point topLeft(g.pen.x + glyph->left * unitsPerPixel, g.pen.y + glyph->top * unitsPerPixel);
    Transform2D placed = toTarget;
    if (axisAligned) {
      const Point on = toTarget.apply(topLeft);
      // The shift is made in target pixels: a corner at 10.3 moves by -0.3. The glyph's size is
      // not touched.
      placed.tx += std::round(on.x) - on.x;
      placed.ty += std::round(on.y) - on.y;
    }
    // The rectangle starts at its lower edge, so the height is taken off the top.
    const Rect box(topLeft.x, topLeft.y - glyph->height * unitsPerPixel, glyph->width * unitsPerPixel,
                   glyph->height * unitsPerPixel);
    quad(glyph->texture, placed, box, 0, 0, 1, 1, run.color);
  }
}

void SdlRenderer::segment(const Transform2D& toTarget, const Point& from, const Point& to, float halfWidth,
                          const Color& color) {
  // The ends are transformed first and the width is applied on the target, so a line has the same
  // thickness in every direction even under uneven scaling.
  const Point a = toTarget.apply(from);
  const Point b = toTarget.apply(to);
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A segment without length has no direction, and the division below needs one.
  if (length <= 0) return;
  // Half a pixel at least, so hairlines stay visible when scaled down.
  const float half = std::max(halfWidth * scaleOf(toTarget), 0.5f);
  // Perpendicular to the line and half its width long: from (0, 0) to (10, 0) with half 2 it is
  // (0, 2), so the quad spans y -2 to 2.
  const Point n(-dy / length * half, dx / length * half);
  const std::vector<SDL_Vertex> vertices = {vertex(a + n, color), vertex(b + n, color), vertex(b - n, color),
                                            vertex(a - n, color)};
  triangles(nullptr, vertices, {0, 1, 2, 0, 2, 3});
}

void SdlRenderer::drawSegment(const Transform2D& world, const Point& from, const Point& to, float width,
                              const Color& color) {
  if (color.a == 0) return;
  segment(_view * world, from, to, width / 2, color);
}

void SdlRenderer::drawPolygon(const Transform2D& world, const std::vector<Point>& points, const Color& fill,
                              float borderWidth, const Color& border) {
  // Two points cannot be filled but still get their border line.
  if (points.size() < 2) return;
  const Transform2D toTarget = _view * world;
  if (fill.a != 0 && points.size() >= 3) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Point& p : points) vertices.push_back(vertex(toTarget.apply(p), fill));
    // A fan around the first point: four points give triangles 0, 1, 2 and 0, 2, 3. This fills the
    // outline correctly if it is convex, or at least wholly visible from that point.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    triangles(nullptr, vertices, indices);
  }
  if (borderWidth <= 0 || border.a == 0) return;
  for (size_t i = 0; i < points.size(); ++i) {
    // The modulo joins the last point back to the first.
    segment(toTarget, points[i], points[(i + 1) % points.size()], borderWidth / 2, border);
  }
}

void SdlRenderer::drawDot(const Transform2D& world, const Point& center, float radius, const Color& color) {
  if (color.a == 0 || radius <= 0) return;
  const Transform2D toTarget = _view * world;
  // About one side per target pixel of radius, between 12 and 96: radius 20 at scale 2 gets 40.
  const int sides = std::clamp(static_cast<int>(radius * scaleOf(toTarget)), 12, 96);
  std::vector<SDL_Vertex> vertices = {vertex(toTarget.apply(center), color)};
  std::vector<int> indices;
  // Runs one step past the last side to repeat the first rim point, which closes the circle.
  // Vertex 0 is the centre, so rim point i is vertex i + 1.
  for (int i = 0; i <= sides; ++i) {
    const double angle = 2 * M_PI * i / sides;
    const Point p(center.x + radius * static_cast<float>(std::cos(angle)),
                  center.y + radius * static_cast<float>(std::sin(angle)));
    vertices.push_back(vertex(toTarget.apply(p), color));
    if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
  }
  triangles(nullptr, vertices, indices);
}

void SdlRenderer::pushClipRect(const Transform2D& world, const Rect& rect) {
  // A turned rectangle clips by its upright bounding box, as SDL's clip cannot be rotated.
  const Rect bounds = (_view * world).apply(rect);
  Clip clip{static_cast<int>(std::floor(bounds.getMinX())), static_cast<int>(std::floor(bounds.getMinY())),
            static_cast<int>(std::ceil(bounds.getMaxX())), static_cast<int>(std::ceil(bounds.getMaxY()))};
  if (!_clips.empty()) {
    const Clip& outer = _clips.back();
    // Intersecting with the outer clip means a nested clip can only shrink the area. Clips that do
    // not overlap give x1 below x0 or y1 below y0.
    clip = Clip{std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1),
                std::min(clip.y1, outer.y1)};
  }
  // Pushed even when empty, so that every push has its pop.
  _clips.push_back(clip);
  applyClip();
}

void SdlRenderer::popClipRect() {
  if (_clips.empty()) return;
  _clips.pop_back();
  // Brings the enclosing clip back, or removes clipping when the stack is empty.
  applyClip();
}

void SdlRenderer::applyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const Clip& clip = _clips.back();
  if (clip.empty()) return;  // nothing is drawn until the pop
  const SDL_Rect rect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace platform
