#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Point.h"
#include "platform/Size.h"
#include "platform/desktop/DesignView.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class Node;
class SdlRenderer;

// The desktop's screen: an SDL window showing the game's frame, resizable to
// any shape, with a hardware-accelerated renderer when there is one and the
// software renderer otherwise. The director's frame is one 9:16 screen for
// the whole run (FRAME_SIZE), letterboxed in the window and scaled with it;
// input maps through the same fit.
class DesktopWindow {
 public:
  struct Options {
    std::string title = "Xiangqi";
    int width = 540;
    int height = 960;
    bool software = false;  // skip the accelerated renderers
  };

  static constexpr Size FRAME_SIZE{1080, 1920};

  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Starts SDL video and opens the window; false (logged) when there is no
  // display or no renderer at all.
  bool open(const Options& options);
  bool isOpen() const { return _renderer != nullptr; }

  SDL_Window* getSdlWindow() const { return _window; }
  uint32_t getWindowId() const;
  SdlRenderer& getRenderer() { return *_painter; }
  const std::string& getRendererName() const { return _rendererName; }

  // Window size in pixels (what is drawn) and in window points (what mouse
  // events report); they differ on high-density screens.
  Size getPixelSize() const;
  Size getPointSize() const;
  // The design area on the window's pixels, as the director lays it out.
  DesignView getView() const;
  // Mouse positions (window points) to design coordinates, and back.
  Point pointToDesign(float x, float y) const;
  Point designToPoint(const Point& design) const;

  // Tells the director the frame size.
  void syncFrameSize();
  void resize(int width, int height);
  // Draws the running scene (or clears when there is none), then the
  // host's overlay when there is one.
  void render(Node* overlay = nullptr);
  void present();
  // The last rendered frame as a PNG file.
  bool saveScreenshot(const std::string& path);

 private:
  float pixelsPerPoint() const;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderer> _painter;
  std::string _rendererName;
  bool _videoStarted = false;
};

}  // namespace platform
