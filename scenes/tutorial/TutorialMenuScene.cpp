/*
 * Shows one level of the tutorial tree as a list and opens what is tapped. init builds the widgets
 * and posts the query; a background task reads the nodes and categories, and onListBuilt turns
 * them into rows. A node row leads through openNode and onNodeOpened to the analysis scene, a
 * category row pushes another scene of this same class. loadingOn and loadingOff bracket both
 * waits and lock the list in between, so each path that starts a wait has to end in loadingOff.
 * Queued work holds a reference to the scene, which keeps it alive until the result arrives.
 */
#include "scenes/tutorial/TutorialMenuScene.h"

#include <memory>
#include <utility>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/Layout.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/RepeatForever.h"
#include "platform/RotateBy.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/TaskPool.h"
#include "scenes/research/ResearchFightScene.h"
#include "services/Ads.h"
#include "services/Localization.h"
#include "ui/BGLayer.h"

using platform::Button;
using platform::Director;
using platform::Point;
using platform::Size;

namespace {

constexpr const char* BANNER = "BANNER";
constexpr const char* NODE_PICTURE = "common/B3btn@3x.png";
constexpr const char* CATEGORY_PICTURE = "common/D3btn@3x.png";
constexpr const char* TITLE_PICTURE = "common/button3.png";
constexpr const char* EXIT_PICTURE = "common/menu.png";
constexpr const char* LOADING_PICTURE = "common/A0loading@3x.png";
// The names of the buttons inside the rows. They tell onRowSelected and nodeButton which kind a
// row is, because the tag holds only an id.
constexpr const char* NODE_NAME = "Node";
constexpr const char* CATEGORY_NAME = "Category";
constexpr float ROW_TITLE_SIZE = 60;
constexpr float ROW_ZOOM = 0.1f;
constexpr float ROW_TITLE_INSET = 48;
constexpr float EXIT_TITLE_SIZE = 48;
constexpr float EXIT_BOTTOM = 20;
// What the list leaves of the design height: the title bar's room above
// and below it, the bar itself and the bottom row with the banner.
constexpr float TITLE_ROOM = 227;
constexpr float BOTTOM_ROOM = 200;

std::string localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  // Without a Localization the key itself is shown, so a text is never missing.
  return texts != nullptr ? texts->getLocalizationString(key) : key;
}

platform::LinearLayoutParameter* centred(const platform::Margin& margin) {
  platform::LinearLayoutParameter* parameter = platform::LinearLayoutParameter::create();
  parameter->setGravity(platform::LinearLayoutParameter::Gravity::CenterHorizontal);
  parameter->setMargin(margin);
  return parameter;
}

}  // namespace

TutorialMenuScene* TutorialMenuScene::create(int category) {
  return platform::createAndInit<TutorialMenuScene>(category);
}

TutorialMenuScene::~TutorialMenuScene() { platform::Log::write("### Delete TutorialMenuScene %d", _category); }

UserData::SaveElement TutorialMenuScene::elementFor(const TutorialData::TutorialNode& node) {
  UserData::SaveElement element;
  // The game is not a stored one: it carries the same id of -1 that the board editor gives its
  // unsaved chessbook.
  element.id = -1;
  element.type = UserData::SAVE_TUTORIAL;
  element.rotation = 0;
  element.level = TUTORIAL_LEVEL;
  element.content = node.content;
  element.roleWhite = 0;
  element.roleBlack = 0;
  element.time = 0;
  element.step = 0;
  element.tip = 0;
  element.regret = 0;
  return element;
}

bool TutorialMenuScene::init(int category) {
  if (!UIScene::init()) return false;
  // The background is optional, unlike the parts below: the scene works without it.
  if (BGLayer* background = BGLayer::create()) addChild(background, -1);
  // The order matters: buildBox adds the list view that buildList has made.
  if (!buildList() || !buildBox() || !buildExit()) return false;
  _title = localized("Tutorial");
  // Must be set before the posted query runs, since queueListQuery reads it to choose the rows.
  _category = category;
  Ads::getInstance()->initAds(BANNER, nullptr);
  // The title is written to its button on entering, not here, so a caller can still replace it
  // after create.
  setOnEnterCallback([this] { onEnterScene(); });

  // Last, once nothing can fail any more: a failed initializer deletes the
  // scene outright, which a queued reference would outlive.
  _listView->removeAllItems();
  loadingOn();
  // Holds the scene until the posted function has run, even if nobody else keeps it.
  platform::RefPtr<TutorialMenuScene> self(this);
  Director::getInstance().getScheduler().postToMainThread([self] { self->queueListQuery(); });
  return true;
}

bool TutorialMenuScene::buildList() {
  const Size design = getDesignSize();
  _listView = platform::ListView::create();
  if (_listView == nullptr) return false;
  _listView->setDirection(platform::ScrollView::Direction::Vertical);
  _listView->setBounceEnabled(true);
  _listView->setScrollBarEnabled(false);
  _listView->setGravity(platform::ListView::Gravity::CenterHorizontal);
  _listView->setItemsMargin(0);
  // The list takes what the fixed parts leave: a design height of 1920 gives 1920 - 227 - 200 =
  // 1493, less the title's top and bottom margins.
  _listView->setContentSize(Size(design.width, design.height - TITLE_TOP - TITLE_ROOM - TITLE_BOTTOM - BOTTOM_ROOM));
  _listView->addEventListener([this](platform::ListView*, platform::ListView::EventType type) {
    // Only the end of a touch on an item counts; its start is ignored.
    if (type == platform::ListView::EventType::OnSelectedItemEnd) onRowSelected();
  });
  return true;
}

bool TutorialMenuScene::buildBox() {
  _box = platform::VBox::create(getDesignSize());
  _titleButton = Button::create(TITLE_PICTURE);
  // A button can exist without its picture, so the texture is checked as well; otherwise the title
  // bar would have no size to lay out.
  if (_box == nullptr || _titleButton == nullptr || _titleButton->getNormalTexture() == nullptr) return false;
  // The title bar is a button only for its picture and text, so it must not grow when pressed.
  _titleButton->setZoomScale(0);
  _titleButton->setTitleFontSize(ROW_TITLE_SIZE);
  _titleButton->setTitleColor(TITLE_COLOR);
  _titleButton->setLayoutParameter(centred(platform::Margin(0, TITLE_TOP, 0, TITLE_BOTTOM)));
  _listView->setLayoutParameter(centred(platform::Margin()));
  _box->addChild(_titleButton);
  _box->addChild(_listView);
  addUIChild(_box);
  return true;
}

bool TutorialMenuScene::buildExit() {
  _exitButton = Button::create(EXIT_PICTURE);
  if (_exitButton == nullptr || _exitButton->getNormalTexture() == nullptr) return false;
  _exitButton->setTitleText(localized("Exit"));
  _exitButton->setTitleFontSize(EXIT_TITLE_SIZE);
  _exitButton->setTitleColor(EXIT_COLOR);
  _exitButton->setAnchorPoint(Point(0, 0));
  _exitButton->setPosition(getBGOrigin().x, getBGOrigin().y + EXIT_BOTTOM);
  _exitButton->addClickEventListener([this](platform::Widget*) { onExitPressed(); });
  addBGChild(_exitButton);
  return true;
}

platform::Widget* TutorialMenuScene::makeRow(const std::string& picture, const std::string& name,
                                             const platform::Color& color, const std::string& title, int tag,
                                             bool alignLeft) {
  platform::Layout* row = platform::Layout::create();
  Button* button = Button::create(picture);
  // A row that cannot be made is returned as null, and onListBuilt leaves it out and goes on with
  // the next.
  if (row == nullptr || button == nullptr || button->getNormalTexture() == nullptr) return nullptr;
  button->setZoomScale(ROW_ZOOM);
  button->setTitleFontSize(ROW_TITLE_SIZE);
  button->setTitleColor(color);
  button->setTitleText(title);
  // The tag carries the id of the node or category, the one link from a tapped row back to its
  // record.
  button->setTag(tag);
  button->setName(name);
  // Runs after the font size and the text are set, because it works on the title's label.
  if (alignLeft) layOutLeft(button);
  button->setAnchorPoint(Point(0, 0));
  button->setPosition(0, 0);
  // The row is exactly as large as its button, which sits at the row's origin, so the list stacks
  // rows by the picture's height.
  row->setContentSize(button->getContentSize());
  row->addChild(button);
  return row;
}

void TutorialMenuScene::layOutLeft(Button* button) {
  // The title box spans the button less an inset at either end (the button
  // centres it), so a left-aligned title keeps clear of the rounded edge.
  platform::Label* label = button->getTitleLabel();
  // With a button 900 wide the title gets 900 - 2 * 48 = 804. The height of 0 leaves the label
  // free to grow with its text.
  label->setDimensions(button->getContentSize().width - 2 * ROW_TITLE_INSET, 0);
  label->setHorizontalAlignment(platform::TextHAlignment::Left);
}

// ---- the list ----

void TutorialMenuScene::queueListQuery() {
  // Shared by the task, which fills it, and the callback, which reads it afterwards; it lives
  // until both are done.
  auto result = std::make_shared<ListResult>();
  // Copied so that the task needs nothing of the scene while it runs on its own queue.
  const int category = _category;
  platform::RefPtr<TutorialMenuScene> self(this);
  platform::TaskPool::getInstance().enqueue(
      platform::TaskPool::Queue::InputOutput,
      [result, category] {
        TutorialData* store = TutorialData::getInstance();
        // Without a store both lists stay empty; onListBuilt then adds no rows and just ends the
        // loading.
        if (store == nullptr) return;
        store->queryTutorialCategory(category, result->categories);
        store->queryTutorialNode(category, result->nodes);
      },
      [self, result] { self->onListBuilt(*result); });
}

void TutorialMenuScene::onListBuilt(const ListResult& result) {
  for (const TutorialData::TutorialNode& node : result.nodes) {
    // The margin belongs to the list, not to the row: it stays 0 for a list of nodes alone and
    // ends as CATEGORY_SPACING once there is a category.
    _listView->setItemsMargin(0);
    // Status 1 marks a node that has been opened; other values get the unopened colour.
    const platform::Color color = node.status == 1 ? OPENED_COLOR : UNOPENED_COLOR;
    if (platform::Widget* row = makeRow(NODE_PICTURE, NODE_NAME, color, node.title, node.id, true))
      _listView->pushBackCustomItem(row);
    platform::Log::write("Node: %s", node.title.c_str());
  }
  for (const TutorialData::TutorialCategory& category : result.categories) {
    _listView->setItemsMargin(CATEGORY_SPACING);
    // A category's title is a localization key, whereas a node's title is shown as stored.
    const std::string title = localized(category.title);
    if (platform::Widget* row = makeRow(CATEGORY_PICTURE, CATEGORY_NAME, CATEGORY_COLOR, title, category.id, false))
      _listView->pushBackCustomItem(row);
    platform::Log::write("Category: %s", category.title.c_str());
  }
  // Needed for an empty result too, or the list would stay locked.
  loadingOff();
}

void TutorialMenuScene::onRowSelected() {
  platform::Log::write("+++");
  // A touch that slipped in while a task runs is not taken either.
  if (isLoading()) {
    platform::Log::write("---");
    return;
  }
  // The selected index may not match a row, hence the null check. The row is a plain layout, so
  // its kind is found by the name of the button inside.
  const platform::Widget* row = _listView->getItem(_listView->getCurSelectedIndex());
  if (row != nullptr) {
    if (const auto* node = dynamic_cast<const Button*>(row->getChildByName(NODE_NAME))) {
      openNode(node->getTag());
    } else if (const auto* category = dynamic_cast<const Button*>(row->getChildByName(CATEGORY_NAME))) {
      openCategory(category);
    }
  }
  platform::Log::write("---");
}

// ---- nodes ----

void TutorialMenuScene::openNode(int id) {
  // Locks the list until onNodeOpened, so a second tap cannot open another node meanwhile.
  loadingOn();
  platform::RefPtr<TutorialMenuScene> self(this);
  Director::getInstance().getScheduler().postToMainThread([self, id] {
    TutorialData::openTutorialNodeAsync(id,
                                        [self, id](TutorialData::TutorialNode node) { self->onNodeOpened(id, node); });
  });
}

void TutorialMenuScene::onNodeOpened(int id, const TutorialData::TutorialNode& node) {
  // Comes first because several returns follow, and each must leave the list usable.
  loadingOff();
  if (node.id != id) {
    // The row could not be read: there is nothing to open, and an empty
    // record must not pass for the game.
    platform::Log::write("TutorialMenuScene: node %d not found", id);
    return;
  }
  // This kind has no board: its content only goes to the log, and the row keeps its colour.
  if (node.kind == KIND_LOGGED) {
    platform::Log::write("%s", node.content.c_str());
    return;
  }
  if (node.kind != KIND_GAME) return;
  if (ResearchFightScene* analysis = ResearchFightScene::create(elementFor(node))) {
    Director::getInstance().pushScene(analysis);
  } else {
    platform::Log::write("TutorialMenuScene: the analysis scene cannot be made");
  }
  // The row is looked up again by id, since only the id travelled through the asynchronous call.
  if (Button* button = nodeButton(id)) {
    button->setTitleColor(OPENED_COLOR);
    layOutLeft(button);
  }
  // The banner belongs to the menus; onEnterScene brings it back when the player returns.
  Ads::getInstance()->hideAds(BANNER);
}

Button* TutorialMenuScene::nodeButton(int id) const {
  for (platform::Widget* row : _listView->getItems()) {
    // The name is tested before the tag because the ids of nodes and categories may coincide:
    // category 3 must not be taken for node 3.
    auto* button = dynamic_cast<Button*>(row->getChildByName(NODE_NAME));
    if (button != nullptr && button->getTag() == id) return button;
  }
  return nullptr;
}

// ---- categories and leaving ----

void TutorialMenuScene::openCategory(const Button* button) {
  TutorialMenuScene* menu = TutorialMenuScene::create(button->getTag());
  if (menu == nullptr) return;
  // create has set the default title, so this comes after it and before the scene is entered. The
  // button's text is already localized.
  menu->setTitle(button->getTitleText());
  Director::getInstance().pushScene(menu);
}

void TutorialMenuScene::onExitPressed() {
  // Leaving a lower level leads back to another menu that shows the banner too, so only the top
  // one hides it.
  if (_category == TOP_CATEGORY) Ads::getInstance()->hideAds(BANNER);
  Director::getInstance().popScene();
}

void TutorialMenuScene::onEnterScene() {
  _titleButton->setTitleText(_title);
  Ads* ads = Ads::getInstance();
  // A banner that is not loaded is requested and skipped this time; a later entry can show it.
  if (!ads->isAdsLoaded(BANNER)) {
    ads->cacheAds(BANNER);
    return;
  }
  runAction(platform::Sequence::create({platform::Delay::create(BANNER_DELAY),
                                        platform::CallFunction::create([] { Ads::getInstance()->showAds(BANNER); })}));
}

// ---- the loading picture ----

void TutorialMenuScene::loadingOn() {
  // Set before the picture is tried, so the wait holds even if the picture cannot be made.
  _waiting = true;
  _listView->setTouchEnabled(false);
  // A repeated call keeps the picture that is already turning, so loadingOff has just one to
  // remove.
  if (_loading != nullptr) return;
  platform::Sprite* picture = platform::Sprite::create(LOADING_PICTURE);
  if (picture == nullptr) return;
  const Size design = getDesignSize();
  picture->setPosition(getDesignOrigin().x + design.width / 2, getDesignOrigin().y + design.height / 2);
  picture->runAction(platform::RepeatForever::create(platform::RotateBy::create(LOADING_STEP, LOADING_DEGREES)));
  addUIChild(picture, 10);
  _loading = picture;
}

void TutorialMenuScene::loadingOff() {
  _waiting = false;
  // Works without a picture as well. The pointer is cleared because the removed sprite may be
  // gone, and loadingOn takes null to mean that a new one is needed.
  if (_loading != nullptr) {
    _loading->removeFromParent();
    _loading = nullptr;
  }
  _listView->setTouchEnabled(true);
}
