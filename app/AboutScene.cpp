/*
 * Builds a still screen: init() asks ScreenFrame::build() for a column and hands it a title, two
 * pictures and two lines of text in the order they are to appear. Without the column the scene
 * fails to start, but a row that cannot be made is merely left out.
 */
#include "app/AboutScene.h"

#include "app/ScreenFrame.h"
#include "platform/Button.h"
#include "platform/HostDevice.h"
#include "platform/ImageView.h"
#include "platform/Text.h"
#include "platform/VBox.h"

namespace {

constexpr float TITLE_TOP = 200;
constexpr float EMBLEM_TOP = 120;
constexpr float VERSION_TOP = 20;
constexpr platform::Color TEXT_COLOR(0, 0, 0, 255);
constexpr const char* NO_VERSION = "1.0.0";

// Takes the result of a create() call unchecked: null is skipped here, so the callers need no test
// of their own.
void addCentred(platform::VBox* column, platform::Widget* widget, float top) {
  if (widget == nullptr) return;
  widget->setLayoutParameter(ScreenFrame::centred(top, 0));
  column->addChild(widget);
}

platform::Text* makeLine(const std::string& text, const char* name) {
  platform::Text* line = platform::Text::create(text, "", AboutScene::TEXT_SIZE);
  if (line == nullptr) return nullptr;
  line->setTextColor(TEXT_COLOR);
  line->setName(name);
  return line;
}

}  // namespace

AboutScene* AboutScene::create() { return platform::createAndInit<AboutScene>(); }

bool AboutScene::init() {
  if (!UIScene::init()) return false;
  platform::VBox* column = ScreenFrame::build(this);
  if (column == nullptr) return false;
  addCentred(column, ScreenFrame::makeTitle("About"), TITLE_TOP);
  addCentred(column, platform::ImageView::create("common/A0pic@3x.png"), EMBLEM_TOP);
  addCentred(column, platform::ImageView::create("common/A0text@3x.png"), 0);
  addCentred(column, makeLine(ScreenFrame::localized("Email:") + ScreenFrame::localized("email_address"), CONTACT_NAME),
             0);
  addCentred(column, makeLine(versionLine(platform::HostDevice::getInstance().getVersion()), VERSION_NAME),
             VERSION_TOP);
  return true;
}

// Only an empty version falls back to NO_VERSION: "2.3" gives "v2.3".
std::string AboutScene::versionLine(const std::string& version) {
  return "v" + (version.empty() ? std::string(NO_VERSION) : version);
}
