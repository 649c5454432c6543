/*
 * Opens an SDL window with its renderer, draws the director's running scene into it and converts
 * positions between window points, pixels and design coordinates. open() has to succeed before
 * anything is drawn; until then render(), present() and saveScreenshot() do nothing. A frame is
 * render() followed by present(). Drawing and pointer mapping both build their view afresh from
 * the director's visible rectangle and the renderer's current output size, so a resize leaves no
 * stale mapping behind.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <vector>

#include "platform/Director.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/desktop/SdlRenderer.h"

namespace platform {

namespace {
const Color kClearColor(24, 18, 12, 255);
}

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() {
  // Another renderer may have been installed since, so only this window's own is withdrawn. The
  // painter goes next because its textures belong to the SDL renderer, then renderer, window and
  // video, each only if open() got that far.
  if (Renderer::installed() == _painter.get()) Renderer::install(nullptr);
  _painter.reset();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::open(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::write("Desktop: no display: %s", SDL_GetError());
    return false;
  }
  _videoStarted = true;
  // SDL reads this hint when a texture is created, so it is set before any exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_window == nullptr) {
    Log::write("Desktop: cannot open a window: %s", SDL_GetError());
    return false;
  }
  if (!options.software) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  // Reached both when software was asked for and when the accelerated renderer failed; only the
  // second case is logged.
  if (_renderer == nullptr) {
    if (!options.software) Log::write("Host: no accelerated renderer (%s), drawing in software", SDL_GetError());
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (_renderer == nullptr) {
    Log::write("Desktop: no renderer: %s", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  _rendererName = SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "unknown";
  Log::write("Desktop: %dx%d window, renderer %s", options.width, options.height, _rendererName.c_str());
  _painter = std::make_unique<SdlRenderer>(_renderer);
  Renderer::install(_painter.get());
  syncFrameSize();
  return true;
}

uint32_t DesktopWindow::getWindowId() const { return _window ? SDL_GetWindowID(_window) : 0; }

Size DesktopWindow::getPixelSize() const {
  int w = 0, h = 0;
  if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

Size DesktopWindow::getPointSize() const {
  int w = 0, h = 0;
  if (_window != nullptr) SDL_GetWindowSize(_window, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

// A window 540 points wide with 1080 output pixels gives 2, so a mouse x of 100 is pixel 200.
// Without a window the ratio is 1.
float DesktopWindow::pixelsPerPoint() const {
  const Size points = getPointSize();
  return points.width > 0 ? getPixelSize().width / points.width : 1.0f;
}

DesignView DesktopWindow::getView() const {
  return DesignView(Director::getInstance().getVisibleRect(), getPixelSize());
}

Point DesktopWindow::pointToDesign(float x, float y) const {
  const float k = pixelsPerPoint();
  return getView().toDesign(Point(x * k, y * k));
}

Point DesktopWindow::designToPoint(const Point& design) const {
  const float k = pixelsPerPoint();
  const Point pixel = getView().toWindow(design);
  return Point(pixel.x / k, pixel.y / k);
}

// The game lays its scenes out once, when each is built: it gets one phone-
// shaped screen for the whole run, whatever the window does.
void DesktopWindow::syncFrameSize() { Director::getInstance().setFrameSize(FRAME_SIZE); }

void DesktopWindow::resize(int width, int height) {
  if (_window == nullptr) return;
  SDL_SetWindowSize(_window, width, height);
  syncFrameSize();
}

void DesktopWindow::render(Node* overlay) {
  if (_painter == nullptr) return;
  Scene* scene = Director::getInstance().getRunningScene();
  if (scene != nullptr) {
    _painter->renderScene(*scene, getView(), kClearColor);
  } else {
    // renderScene() does the clearing when there is a scene; the overlay pass only draws over what
    // is there, so the empty case clears here.
    SDL_SetRenderDrawColor(_renderer, kClearColor.r, kClearColor.g, kClearColor.b, 255);
    SDL_RenderClear(_renderer);
  }
  if (overlay != nullptr) _painter->renderOverlay(*overlay, getView());
}

void DesktopWindow::present() {
  if (_renderer != nullptr) SDL_RenderPresent(_renderer);
}

// Reads the back buffer, so it belongs after render() and before present(), which leaves that
// buffer's contents undefined.
bool DesktopWindow::saveScreenshot(const std::string& path) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (_painter == nullptr || !_painter->readPixels(width, height, rgba)) return false;
  Image* image = Image::createBlank(width, height);
  if (image == nullptr) return false;
  // The file is written only if the image accepted the pixels; release() follows on either
  // outcome.
  const bool saved = image->setPixels(std::move(rgba)) && image->saveToFile(path);
  image->release();
  Log::write(saved ? "Host: screenshot %s" : "Desktop: cannot write the screenshot %s", path.c_str());
  return saved;
}

}  // namespace platform
