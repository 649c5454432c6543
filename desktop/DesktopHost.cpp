/*
 * Runs the game in an SDL window, from set-up to an exit code. The run method prepares the
 * platform services, opens the window, launches the application and loops over frames. Scripted
 * actions mostly become SDL events, so they pass through the same queue and handlers as a person's
 * input; a showing advertisement card gets first pick of them. In each frame, input is pushed and
 * polled before the director advances, and drawing comes last. A close request does not leave the
 * loop at once: it is worked off frame by frame with back keys until the life cycle or the
 * director reports the end.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include <unistd.h>

#include "desktop/ActivitySettings.h"
#include "desktop/AdCard.h"
#include "desktop/HostEnvironment.h"
#include "desktop/LifeCycle.h"
#include "desktop/QuietLog.h"
#include "desktop/ShareSheet.h"
#include "desktop/UrlOpener.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostApplication.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SdlAudioEngine.h"
#include "platform/desktop/SdlInput.h"

using platform::Director;
using platform::Log;

// The window is declared first and so destroyed last, after the input object built on it. The
// pointers stay null until configurePlatform or run fills them, which is why the destructor tests
// audio: a run that ends before the window opens never creates it.
struct DesktopHost::Parts {
  platform::DesktopWindow window;
  std::unique_ptr<platform::SdlInput> input;
  std::unique_ptr<platform::SdlAudioEngine> audio;
  std::unique_ptr<ActivitySettings> settings;
  std::unique_ptr<ShareSheet> share;
  std::unique_ptr<UrlOpener> urls;
  std::unique_ptr<LifeCycle> lifeCycle;
  std::unique_ptr<AdCard> ads;
};

DesktopHost::DesktopHost(HostOptions options, std::string executablePath)
    : _options(std::move(options)), _executablePath(std::move(executablePath)), _parts(std::make_unique<Parts>()) {
  // Reads the member, since the parameter has been moved from. Held for the host's whole life, so
  // it is in place before run writes its first line.
  if (!_options.verbose) _quiet = std::make_unique<QuietLog>();
}

DesktopHost::~DesktopHost() {
  if (_parts->audio) {
    // Only this host's own engine is taken out of the global slot, and before it is destroyed, so
    // nobody can fetch a dangling pointer from there.
    if (platform::AudioEngine::getInstance() == _parts->audio.get()) platform::AudioEngine::setInstance(nullptr);
    _parts->audio->end();
  }
  // Everything built on SDL must go before SDL_Quit ends the library underneath it. The temporary
  // store is removed last, once the parts given its path are gone.
  _parts.reset();
  SDL_Quit();
  std::error_code ignored;
  if (!_temporaryData.empty()) std::filesystem::remove_all(_temporaryData, ignored);
}

// Must come before the application launches, since it sets the language, the asset root and the
// writable path.
void DesktopHost::configurePlatform() {
  const HostEnvironment environment;
  platform::HostDevice::getInstance().setLanguage(environment.language());
  platform::FileUtils* files = platform::FileUtils::getInstance();
  files->setAssetRoot(_options.assetRoot.empty() ? environment.assetRoot(_executablePath) : _options.assetRoot);
  // An explicit data directory wins over a script's temporary one, and that over the user's usual
  // one. The temporary directory is created only when this choice falls on it.
  files->setWritablePath(!_options.dataDir.empty()  ? _options.dataDir
                         : !_options.script.empty() ? temporaryDataDirectory()
                                                    : environment.dataDirectory());
  const std::string writable = files->getWritablePath();
  Log::write("Desktop: language %s, data directory %s",
             environment.language() == platform::HostDevice::Language::Chinese ? "Chinese" : "English",
             writable.c_str());
  Log::write("Host: assets %s", files->getAssetRoot().c_str());
  // Any wifi option other than 0 counts as being on Wi-Fi.
  _parts->settings = std::make_unique<ActivitySettings>(
      ActivitySettings::defaultCountryCode(_options.countryCode, environment.territory()), _options.wifi != 0);
  _parts->share = std::make_unique<ShareSheet>(writable);
  _parts->urls = std::make_unique<UrlOpener>();
  _parts->ads = std::make_unique<AdCard>();
}

// A script plays on a store of its own unless told otherwise, so the
// player's saved games and settings stay as they are.
std::string DesktopHost::temporaryDataDirectory() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "xiangqi-script-XXXXXX").string();
  // mkdtemp replaces the six X's inside the string itself, so the pattern then holds the real
  // name. Only a directory made here is stored in _temporaryData, and the destructor deletes
  // nothing else; on failure the member stays empty and the usual data directory is returned.
  if (!error && ::mkdtemp(pattern.data()) != nullptr) _temporaryData = pattern + "/";
  return _temporaryData.empty() ? HostEnvironment().dataDirectory() : _temporaryData;
}

bool DesktopHost::loadScript() {
  if (_options.script.empty()) return true;
  std::string error;
  // The frame interval is read after the launch, so one set by the application there is the one
  // the script is loaded with.
  if (!_script.load(_options.script, Director::getInstance().getFrameInterval(), error)) {
    Log::write("Desktop: script %s: %s", _options.script.c_str(), error.c_str());
    return false;
  }
  return true;
}

std::string DesktopHost::outputPath(const std::string& path) const {
  // With output directory "out", "a.png" becomes "out/a.png", while "/tmp/a.png" is left as it is.
  if (_options.outputDir.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (std::filesystem::path(_options.outputDir) / path).string();
}

namespace {

SDL_Keycode keyNamed(const std::string& name) {
  if (name == "back") return SDLK_ESCAPE;
  if (name == "enter") return SDLK_RETURN;
  // Any name other than "back" and "enter" ends up as the menu key.
  return SDLK_MENU;
}

void pushMouse(Uint32 type, Uint32 window, const platform::Point& at) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window;
    // Marks the left button as held, so the motion reads as a drag and not as a hovering pointer.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(std::lround(at.x));
    event.motion.y = static_cast<Sint32>(std::lround(at.y));
  } else {
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(at.x));
    event.button.y = static_cast<Sint32>(std::lround(at.y));
  }
  SDL_PushEvent(&event);
}

void pushKey(Uint32 type, Uint32 window, SDL_Keycode code) {
  SDL_Event event{};
  event.type = type;
  event.key.windowID = window;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = code;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  SDL_PushEvent(&event);
}

// One event a character, as a keyboard delivers them.
void pushText(Uint32 window, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte of a UTF-8 sequence gives its length: 0x41 is one byte, 0xC3 starts two, 0xE5
    // three and 0xF0 four.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    // A sequence cut off at the end of the string is sent with the bytes that are left. The length
    // stays at least 1, so the loop always moves on.
    length = std::min(length, text.size() - i);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window;
    text.copy(event.text.text, length, i);
    SDL_PushEvent(&event);
    i += length;
  }
}

// Only the notice is queued; the real window is neither minimised, restored nor closed by it.
void pushWindowEvent(Uint32 window, Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window;
  event.window.event = what;
  SDL_PushEvent(&event);
}

// SDL's accelerated renderers make their GL context with these; the
// software renderer has none and ignores them. They only hold with video
// started, which the window then finds started (SDL counts the starts).
void applyGLContextAttrs(HostApplication& application) {
  HostApplication::GLContextAttrs attrs;
  application.initGLContextAttrs(attrs);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;  // the window reports it
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
  // A count of 4 asks for one multisample buffer with 4 samples; 0 turns both off.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
  Log::write("Host: GL context r%d g%d b%d a%d depth %d stencil %d samples %d", attrs.redBits, attrs.greenBits,
             attrs.blueBits, attrs.alphaBits, attrs.depthBits, attrs.stencilBits, attrs.multisamplingCount);
}

std::string sceneName(const platform::Scene& scene) {
  if (!scene.getName().empty()) return scene.getName();
  int status = 0;
  // typeid looks through the reference at the object's real class, so an unnamed DemoScene is
  // reported as "DemoScene". The demangler allocates the text with malloc, hence the free below,
  // which also accepts null. When demangling fails, the raw type name is used.
  char* demangled = abi::__cxa_demangle(typeid(scene).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : typeid(scene).name();
  std::free(demangled);
  return name;
}

}  // namespace

// Runs before the frame's poll loop, so what it queues is handled in the same frame. Script
// positions are in design coordinates and are converted to window points here.
void DesktopHost::playInput(const AutomationScript::Frame& frame) {
  platform::DesktopWindow& window = _parts->window;
  const Uint32 id = window.getWindowId();
  using Kind = AutomationScript::Action::Kind;
  for (const AutomationScript::Action& action : frame.input) {
    switch (action.kind) {
      case Kind::TouchDown: pushMouse(SDL_MOUSEBUTTONDOWN, id, window.designToPoint(action.point)); break;
      case Kind::TouchMove: pushMouse(SDL_MOUSEMOTION, id, window.designToPoint(action.point)); break;
      case Kind::TouchUp: pushMouse(SDL_MOUSEBUTTONUP, id, window.designToPoint(action.point)); break;
      case Kind::KeyDown: pushKey(SDL_KEYDOWN, id, keyNamed(action.text)); break;
      case Kind::KeyUp: pushKey(SDL_KEYUP, id, keyNamed(action.text)); break;
      case Kind::Text: pushText(id, action.text); break;
      case Kind::Backspace:
        pushKey(SDL_KEYDOWN, id, SDLK_BACKSPACE);
        pushKey(SDL_KEYUP, id, SDLK_BACKSPACE);
        break;
      // Takes effect at once instead of through the queue. Touches earlier in the same frame were
      // already converted to points before the resize, later ones are converted after it.
      case Kind::Resize: window.resize(static_cast<int>(action.point.x), static_cast<int>(action.point.y)); break;
      case Kind::Minimize: pushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED); break;
      case Kind::Restore: pushWindowEvent(id, SDL_WINDOWEVENT_RESTORED); break;
      case Kind::Close: pushWindowEvent(id, SDL_WINDOWEVENT_CLOSE); break;
      case Kind::Ad: _parts->ads->showTestCard(action.text); break;
    }
  }
}

// Expects a frame that is drawn but not yet presented. The scene's name is looked up once, for all
// the shots of the frame.
int DesktopHost::takeScreenshots(const AutomationScript::Frame& frame) {
  int code = 0;
  const platform::Scene* running = Director::getInstance().getRunningScene();
  const std::string shown = running != nullptr ? sceneName(*running) : "no scene";
  for (const AutomationScript::Screenshot& shot : frame.screenshots) {
    // The picture is written before the scene is compared, so a mismatch still leaves an image to
    // look at.
    if (!_parts->window.saveScreenshot(outputPath(shot.file))) code = 3;
    if (shown == shot.scene) continue;
    Log::write("Desktop: %s shows %s, not %s as the script expects", shot.file.c_str(), shown.c_str(),
               shot.scene.c_str());
    code = 4;
  }
  return code;
}

// While the card is up it takes all mouse, key and text events, so none of them reach the game.
// Other events, such as window events, return false and go on to the normal input, which keeps
// minimising and closing at work.
bool DesktopHost::routeToAdCard(const SDL_Event& event) {
  AdCard& ads = *_parts->ads;
  if (!ads.isUp()) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A press that began on the game ends there as cancelled.
      _parts->input->cancelTouch();
      return true;
    case SDL_MOUSEMOTION: return true;
    case SDL_MOUSEBUTTONUP:
      // The card reacts to the release, not the press, and wants design coordinates, the reverse
      // of the conversion in playInput.
      if (event.button.button == SDL_BUTTON_LEFT) {
        ads.tap(_parts->window.pointToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      return true;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE) ads.close();
      return true;
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return true;
    default: return false;
  }
}

void DesktopHost::logSceneChange() {
  const platform::Scene* scene = Director::getInstance().getRunningScene();
  // The stored pointer is only compared, never followed, so it does not matter if the old scene
  // has been destroyed. A null scene is remembered without a log line.
  if (scene == _loggedScene) return;
  _loggedScene = scene;
  if (scene != nullptr) Log::write("Host: scene %s", sceneName(*scene).c_str());
}

// Called once a frame, before the poll loop, so a back key pushed here is handled in that frame.
// If an advertisement card is up, routeToAdCard gives the key to the card first.
void DesktopHost::stepTowardsClose() {
  Director& director = Director::getInstance();
  const Uint32 id = _parts->window.getWindowId();
  // The root of the scene stack is the main menu for the whole run (the
  // welcome scene before it has nothing to keep).
  switch (_close.next(director.getSceneCount() <= 1, director.hasPendingSceneChange())) {
    case CloseRequest::Step::BackDown: pushKey(SDL_KEYDOWN, id, SDLK_ESCAPE); break;
    case CloseRequest::Step::BackUp: pushKey(SDL_KEYUP, id, SDLK_ESCAPE); break;
    case CloseRequest::Step::End: _parts->lifeCycle->close(); break;
    case CloseRequest::Step::Nothing: break;
  }
}

void DesktopHost::requestClose() {
  // The run loop repeats the request on each frame past the end of an automated run, so repeats
  // must do nothing.
  if (_close.isRequested()) return;
  Log::write("Host: closing: back to the main menu first");
  // Minimised, the game takes no keys: it comes back to leave the way a
  // player would.
  _parts->lifeCycle->enterForeground();
  _close.request();
}

void DesktopHost::pace(double frameStart) {
  const double interval = Director::getInstance().getFrameInterval();
  const double spent = SDL_GetTicks64() / 1000.0 - frameStart;
  // With an interval of 1/60 s and 5 ms spent, this waits 11 ms: the remaining 11.67 is cut to
  // whole milliseconds. A frame that took longer than the interval is not delayed at all.
  if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
}

int DesktopHost::run(HostApplication& application) {
  configurePlatform();
  // The attributes must be set before the window opens, because a GL context takes them when it is
  // created.
  applyGLContextAttrs(application);
  platform::DesktopWindow::Options windowOptions;
  windowOptions.width = _options.width;
  windowOptions.height = _options.height;
  windowOptions.software = _options.software || std::getenv("XQ_SOFTWARE_RENDERER") != nullptr;
  if (!_parts->window.open(windowOptions)) return 1;
  _parts->audio = std::make_unique<platform::SdlAudioEngine>();
  platform::AudioEngine::setInstance(_parts->audio.get());

  // Created before the input object, whose callbacks keep a reference to it.
  _parts->lifeCycle = std::make_unique<LifeCycle>(application);
  LifeCycle& lifeCycle = *_parts->lifeCycle;
  platform::SdlInput::LifeCycle calls;
  calls.minimized = [&lifeCycle] { lifeCycle.enterBackground(); };
  calls.restored = [&lifeCycle] { lifeCycle.enterForeground(); };
  calls.closeRequested = [this] { requestClose(); };
  _parts->input = std::make_unique<platform::SdlInput>(_parts->window, calls);

  if (!application.applicationDidFinishLaunching()) {
    Log::write("Desktop: the application did not launch");
    return 1;
  }
  // A phone hands a file over by its full path; a shell's is relative to
  // where the player stands.
  if (!_options.chessbook.empty()) {
    std::error_code ignored;
    // On failure this returns an empty path, and the option is then passed on as it was given.
    const std::filesystem::path full = std::filesystem::absolute(_options.chessbook, ignored);
    application.applicationOpenFile(full.empty() ? _options.chessbook : full.string());
  }
  if (!loadScript()) return 2;
  if (!_options.outputDir.empty()) {
    std::error_code ignored;  // a directory that cannot be made fails at its first screenshot
    std::filesystem::create_directories(_options.outputDir, ignored);
    Log::write("Desktop: screenshots go to %s", _options.outputDir.c_str());
  }

  Director& director = Director::getInstance();
  const bool automated = _options.isAutomated();
  // The longer of the two decides: 100 frames with a script of 240 runs 240, while 300 lets the
  // last 60 run without scripted input.
  const size_t totalFrames = std::max(static_cast<size_t>(_options.frames), _script.frames().size());
  int code = 0;
  // The end of a script or of --frames leaves as a closed window does.
  for (size_t frame = 0;; ++frame) {
    // This does not end the loop itself. Extra frames follow while the close works its way out.
    if (automated && frame >= totalFrames) requestClose();
    const double frameStart = SDL_GetTicks64() / 1000.0;
    // Once a close is requested, the rest of the script is dropped, so its input cannot interfere
    // with the back keys.
    const AutomationScript::Frame* scripted =
        frame < _script.frames().size() && !_close.isRequested() ? &_script.frames()[frame] : nullptr;
    if (scripted != nullptr) playInput(*scripted);
    stepTowardsClose();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (!routeToAdCard(event)) _parts->input->handle(event);
    }
    _parts->input->syncTextInput();
    if (lifeCycle.isClosing()) break;

    const double before = director.getTotalTime();
    if (automated) {
      // A fixed step makes a scripted run advance by the same amount each frame, however fast the
      // machine is.
      director.runFrame(director.getFrameInterval());
    } else {
      director.tick();
    }
    // Host time runs on while the game is in the background, as a phone's
    // advertisement keeps playing.
    const double passed = director.getTotalTime() - before;
    _parts->ads->update(static_cast<float>(passed > 0 ? passed : director.getFrameInterval()));
    _parts->urls->pump();
    logSceneChange();
    if (director.hasEnded()) break;

    if (lifeCycle.isInBackground() && !automated) {
      // With a null event SDL leaves what arrives in the queue for the next poll. A quiet
      // background loop thus turns about ten times a second, and wakes early for a restore.
      // Automated runs skip this and keep drawing, as their screenshots are tied to frame numbers.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    _parts->window.render(_parts->ads->overlay());
    // Taken between render and present, since SDL does not promise the back buffer's contents
    // after presenting.
    const int shots = scripted != nullptr ? takeScreenshots(*scripted) : 0;
    if (shots != 0) code = std::max(code, shots);
    // A script that has lost its way stops at the first wrong scene.
    if (shots == 4) requestClose();
    // The last counted frame only: with 60 frames in total, that is frame 59.
    if (automated && frame + 1 == totalFrames && !_options.screenshot.empty() &&
        !_parts->window.saveScreenshot(outputPath(_options.screenshot))) {
      code = 3;
    }
    _parts->window.present();
    // Automation skips the wait and runs as fast as it can.
    if (!automated) pace(frameStart);
  }
  Log::write("Host: exit");
  return code;
}
