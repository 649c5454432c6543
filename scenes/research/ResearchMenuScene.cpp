/*
 * Shows the stored chessbooks as a scrolling list and lets the player open, rename or delete them,
 * or start a new one. The widgets are built once in init, while the rows are read again from
 * UserData at each entering, when either the list or the empty hint is made visible. Each list
 * item carries in its tag the index of its entry in _rows, and the tap, rename and delete handlers
 * go through that tag to reach the data. The Edit button's tag holds the current mode, which
 * decides whether a tap on a row opens the analysis scene or the rename box.
 */
#include "scenes/research/ResearchMenuScene.h"

#include <algorithm>
#include <utility>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/RelativeBox.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "scenes/research/ResearchFightScene.h"
#include "scenes/research/ResearchLook.h"
#include "scenes/research/ResearchScene.h"
#include "services/Ads.h"
#include "ui/BGLayer.h"
#include "ui/TextFieldBox.h"

namespace {

using platform::Point;
using Align = platform::RelativeLayoutParameter::Align;

constexpr const char* BANNER = "BANNER";
constexpr float BANNER_DELAY = 0.2f;
constexpr platform::Color NAME_COLOR{53, 42, 14, 255};
constexpr platform::Color INFO_COLOR{125, 101, 49, 255};
constexpr platform::Color EMPTY_COLOR{88, 49, 14, 255};
constexpr float NAME_LEFT = 52;
constexpr float NAME_TOP = 40;
constexpr float ARROW_RIGHT = 268;
constexpr float ARROW_BOTTOM = 240;
constexpr float LIST_SHORTER = 120;
constexpr float ITEMS_MARGIN = 24;

platform::RelativeLayoutParameter* aligned(Align align, const platform::Margin& margin = platform::Margin(),
                                           const std::string& name = "", const std::string& relativeTo = "") {
  platform::RelativeLayoutParameter* parameter = platform::RelativeLayoutParameter::create();
  parameter->setAlign(align);
  parameter->setMargin(margin);
  if (!name.empty()) parameter->setRelativeName(name);
  if (!relativeTo.empty()) parameter->setRelativeToWidgetName(relativeTo);
  return parameter;
}

platform::Text* textOf(platform::Widget* item, const char* name) {
  return dynamic_cast<platform::Text*>(item->getChildByName(name));
}

}  // namespace

ResearchMenuScene* ResearchMenuScene::create() { return platform::createAndInit<ResearchMenuScene>(); }

ResearchMenuScene::~ResearchMenuScene() { _rows.clear(); }

// Returns a localization key, not display text; addItem localizes it. A stored kind without a case
// here falls to "from unknown", so a row always has a label.
std::string ResearchMenuScene::originLabelKey(int kind) {
  switch (kind) {
    case UserData::SAVE_RESEARCH: return "from research";
    case UserData::SAVE_CHALLENGE: return "from challenge";
    case UserData::SAVE_SINGLE_PLAYER: return "from single player";
    case UserData::SAVE_TUTORIAL: return "from tutorial";
    case UserData::SAVE_LOCAL_FIGHT: return "from local fight";
    case UserData::SAVE_LAN: return "from LAN";
    case UserData::SAVE_EXTERNAL: return "from external";
    default: return "from unknown";
  }
}

bool ResearchMenuScene::init() {
  if (!UIScene::init()) return false;
  addChild(BGLayer::create(), -1);
  // The order matters: buildButtons puts the Edit button into _listLayout, which buildList
  // creates. As a child of that layout the button disappears together with the list when there is
  // nothing to edit.
  if (!buildEmptyState() || !buildList() || !buildButtons()) return false;
  Ads::getInstance()->initAds(BANNER, nullptr);
  setOnEnterCallback([this] { onEnterScene(); });
  setOnExitCallback([this] { onExitScene(); });
  return true;
}

bool ResearchMenuScene::buildEmptyState() {
  const platform::Size design = getDesignSize();
  _emptyLayout = platform::Layout::create();
  platform::Text* hint = platform::Text::create(ResearchLook::localized("Click here to create chessbook!"), "", 60);
  platform::Button* arrow = platform::Button::create("common/A7arrow@3x.png");
  if (_emptyLayout == nullptr || hint == nullptr || arrow == nullptr) return false;
  _emptyLayout->setContentSize(design);
  hint->setTextColor(EMPTY_COLOR);
  hint->setPosition(design.width / 2, design.height / 2);
  arrow->setZoomScale(0);
  arrow->setAnchorPoint(Point(1, 0));
  // The anchor is the bottom-right corner, so the two constants are distances from the right and
  // bottom edges: on a design 1000 wide that corner stands at x 732 and y 240.
  arrow->setPosition(design.width - ARROW_RIGHT, ARROW_BOTTOM);
  _emptyLayout->addChild(hint);
  _emptyLayout->addChild(arrow);
  _emptyLayout->setVisible(false);
  addUIChild(_emptyLayout);
  return true;
}

// Both layouts start hidden; refresh decides which one is shown.
bool ResearchMenuScene::buildList() {
  const platform::Size design = getDesignSize();
  _listLayout = platform::Layout::create();
  platform::Button* banner = ResearchLook::makeButton("common/button3.png", "My Chess Book");
  platform::ImageView* paper = platform::ImageView::create("common/A7bg@3x.png");
  _list = platform::ListView::create();
  _template = makeTemplate();
  if (_listLayout == nullptr || banner == nullptr || paper == nullptr || _list == nullptr || !_template) return false;
  _listLayout->setContentSize(design);
  banner->setZoomScale(0);
  banner->setTitleFontSize(60);
  const platform::Size bannerSize = banner->getContentSize();
  const platform::Size paperSize = paper->getContentSize();
  // Banner and paper are centred vertically as one stack, the banner directly on top of the paper.
  // With a design height of 2000, a banner of 100 and a paper of 1500, the stack starts at 200,
  // the paper's centre is at 950 and the banner's at 1750, which leaves 200 free above as well.
  const float stackBottom = (design.height - bannerSize.height - paperSize.height) / 2;
  paper->setPosition(design.width / 2, stackBottom + paperSize.height / 2);
  banner->setPosition(design.width / 2, stackBottom + paperSize.height + bannerSize.height / 2);

  // The list shares the paper's centre, so being 120 shorter leaves 60 of the paper free at the
  // top and 60 at the bottom.
  _list->setContentSize(platform::Size(paperSize.width, paperSize.height - LIST_SHORTER));
  _list->setAnchorPoint(Point(0.5f, 0.5f));
  _list->setPosition(paper->getPosition());
  _list->setDirection(platform::ScrollView::Direction::Vertical);
  _list->setItemsMargin(ITEMS_MARGIN);
  _list->setBounceEnabled(true);
  _list->setScrollBarEnabled(false);
  _list->setGravity(platform::ListView::Gravity::CenterHorizontal);
  // addItem creates its rows from this model through pushBackDefaultItem, so it must be set before
  // the first refresh.
  _list->setItemModel(_template.get());
  _list->addEventListener([this](platform::ListView*, platform::ListView::EventType type) {
    // Only the end of a selection counts as a tap; the event for its start is ignored.
    if (type == platform::ListView::EventType::OnSelectedItemEnd) onItemTapped();
  });
  _listLayout->addChild(banner);
  _listLayout->addChild(paper);
  _listLayout->addChild(_list);
  _listLayout->setVisible(false);
  addUIChild(_listLayout);
  return true;
}

bool ResearchMenuScene::buildButtons() {
  platform::Button* exit = ResearchLook::addExitButton(this);
  if (exit == nullptr) return false;
  const float bottom = ResearchLook::bottomRowY(this, exit);
  const float right = getDesignOrigin().x + getDesignSize().width - ResearchLook::EDGE;
  _createButton = ResearchLook::makeButton("common/A7btn_w64@3x.png", "Create ChessBook", ResearchLook::EXIT_COLOR);
  _editButton = ResearchLook::makeButton("common/D2btn_w64@3x.png", "Edit", ResearchLook::EXIT_COLOR);
  if (_createButton == nullptr || _editButton == nullptr) return false;
  _createButton->setAnchorPoint(Point(1, 0.5f));
  _createButton->setPosition(right, bottom);
  _createButton->addClickEventListener([](platform::Widget*) {
    if (ResearchScene* editor = ResearchScene::create()) platform::Director::getInstance().pushScene(editor);
  });
  addUIChild(_createButton);
  // This tag is the only record of the mode: onItemTapped, onDelete and onEdit all read it, so it
  // must change together with the title and the delete buttons.
  _editButton->setTag(NORMAL_MODE);
  _editButton->setAnchorPoint(Point(1, 0.5f));
  // Both buttons are anchored at the middle of their right edge, so this places Edit one gap to
  // the left of Create. With right at 980 and a Create button 300 wide, Edit ends at 660.
  _editButton->setPosition(right - _createButton->getContentSize().width - ResearchLook::EDGE, bottom);
  _editButton->addClickEventListener([this](platform::Widget*) { onEdit(); });
  _listLayout->addChild(_editButton);
  return true;
}

// Builds the model row, or returns null when a part or the background picture is missing, which
// makes init fail. The child names "name", "info" and "del" are how the other methods find the
// parts in each row, so a renamed child must be renamed there too.
platform::Widget* ResearchMenuScene::makeTemplate() {
  platform::RelativeBox* item = platform::RelativeBox::create();
  platform::Text* name = platform::Text::create(ResearchLook::localized("name"), "", 60);
  platform::Text* info = platform::Text::create(ResearchLook::localized("info"), "", 40);
  platform::Button* del = platform::Button::create("common/B3close@3x.png");
  if (item == nullptr || name == nullptr || info == nullptr || del == nullptr) return nullptr;
  if (!item->setBackGroundImage("common/A7btn@3x.png")) return nullptr;
  const platform::Size size = item->getBackGroundImageTextureSize();
  item->setContentSize(size);
  item->setTouchEnabled(true);
  // The row picture is shorter than the two lines with the full top margin:
  // the pair then stands centred in the row instead of running past it.
  const float lines = name->getContentSize().height + info->getContentSize().height;
  const float top = std::min(NAME_TOP, std::max(0.0f, (size.height - lines) / 2));
  name->setName("name");
  name->setTextColor(NAME_COLOR);
  // The last argument is the layout name that the info line below refers to; it is separate from
  // the node name set by setName.
  name->setLayoutParameter(aligned(Align::ParentTopLeft, platform::Margin(NAME_LEFT, top, 0, 0), "name"));
  info->setName("info");
  info->setTextColor(INFO_COLOR);
  info->setLayoutParameter(aligned(Align::LocationBelowLeftAlign, platform::Margin(), "", "name"));
  del->setName("del");
  del->setVisible(false);
  // Keeps a tap on the delete button from also reaching the row, where in edit mode it would open
  // the rename box.
  del->setPropagateTouchEvents(false);
  del->setLayoutParameter(aligned(Align::ParentRightCenterVertical, platform::Margin(0, 0, 20, 0)));
  item->addChild(name);
  item->addChild(info);
  item->addChild(del);
  return item;
}

// ---- stage ----

void ResearchMenuScene::onEnterScene() {
  Ads* ads = Ads::getInstance();
  // A banner that is already loaded appears after a short delay. Otherwise it is only requested
  // here, and a later entering can show it.
  if (ads->isAdsLoaded(BANNER)) {
    runAction(platform::Sequence::create({platform::Delay::create(BANNER_DELAY), platform::CallFunction::create([] {
                                            Ads::getInstance()->showAds(BANNER);
                                          })}));
  } else {
    ads->cacheAds(BANNER);
  }
  refresh();
}

void ResearchMenuScene::onExitScene() { Ads::getInstance()->hideAds(BANNER); }

// Rebuilds everything from the store, so chessbooks added or changed while another scene was on
// top appear on return. _rows and the list items are cleared together because the tags of old
// items would point into the wrong rows.
void ResearchMenuScene::refresh() {
  _emptyLayout->setVisible(false);
  _listLayout->setVisible(false);
  _rows.clear();
  _list->removeAllItems();
  std::vector<UserData::SaveElement> table;
  UserData::getInstance()->querySaveTbl(table);
  for (UserData::SaveElement& row : table)
    if (isListed(row.type)) _rows.push_back(std::move(row));
  if (_rows.empty()) {
    _emptyLayout->setVisible(true);
    return;
  }
  for (size_t i = 0; i < _rows.size(); ++i) addItem(i);
  _listLayout->setVisible(true);
}

void ResearchMenuScene::addItem(size_t index) {
  _list->pushBackDefaultItem();
  const std::vector<platform::Widget*> items = _list->getItems();
  // The row just pushed is the last item of the list.
  platform::Widget* item = items.back();
  const UserData::SaveElement& row = _rows[index];
  item->setTag(static_cast<int>(index));
  if (platform::Text* name = textOf(item, "name")) name->setString(row.name);
  if (platform::Text* info = textOf(item, "info")) {
    // The date must stay at the very start of this text, because rename replaces it there by its
    // length.
    info->setString(row.date + " " + ResearchLook::localized(originLabelKey(row.type)));
  }
  if (auto* del = dynamic_cast<platform::Button*>(item->getChildByName("del"))) {
    del->setVisible(false);
    // The item is captured as a plain pointer: the button is its child, and a counted reference
    // held in the child's callback would keep the item alive for good.
    del->addClickEventListener([this, item](platform::Widget*) { onDelete(item); });
  }
  if (auto* layout = dynamic_cast<platform::Layout*>(item)) layout->forceDoLayout();
}

// ---- rows ----

void ResearchMenuScene::onItemTapped() {
  // The selected index is a position in the list, while the tag is an index into _rows, and after
  // a deletion the two differ. When the first of three rows is deleted, the second moves to
  // position 0 but keeps tag 1, so the data must be looked up by tag.
  platform::Widget* item = _list->getItem(_list->getCurSelectedIndex());
  if (item == nullptr || item->getTag() < 0 || static_cast<size_t>(item->getTag()) >= _rows.size()) return;
  const UserData::SaveElement& row = _rows[static_cast<size_t>(item->getTag())];
  if (_editButton->getTag() == NORMAL_MODE) {
    if (ResearchFightScene* analysis = ResearchFightScene::create(row)) {
      platform::Director::getInstance().pushScene(analysis);
    }
    return;
  }
  // The box answers later, so the callback holds a reference that keeps the item valid until then.
  platform::RefPtr<platform::Widget> keep(item);
  TextFieldBox* box = TextFieldBox::create(ResearchLook::localized("Please input the name of chessbook"), row.name, "",
                                           ResearchLook::localized("OK"), ResearchLook::localized("Cancel"),
                                           [this, keep](bool ok, std::string text) {
                                             if (ok) rename(keep.get(), text);
                                           });
  if (box != nullptr) addPopupChild(box);
}

void ResearchMenuScene::rename(platform::Widget* item, const std::string& name) {
  platform::Log::write("name: %s", name.c_str());
  // A negative tag turns into a huge unsigned number here, so the single bounds test below rejects
  // it as well.
  const size_t index = static_cast<size_t>(item->getTag());
  if (index >= _rows.size()) return;
  UserData::SaveElement& row = _rows[index];
  // Copied before the row is overwritten with its stored version, since the old length is needed
  // to find the date in the info text.
  const std::string oldDate = row.date;
  row.name = name;
  UserData* store = UserData::getInstance();
  store->updateSaveElement(row);
  // The row is read back by its id, so the item shows what the store now holds, including a date
  // that may have changed with the update.
  std::vector<UserData::SaveElement> table;
  store->querySaveTbl(table);
  for (const UserData::SaveElement& stored : table) {
    if (stored.id == row.id) row = stored;
  }
  if (platform::Text* text = textOf(item, "name")) text->setString(row.name);
  if (platform::Text* info = textOf(item, "info")) {
    std::string shown = info->getString();
    // Only the leading date is exchanged and the origin label stays. With an old date of ten
    // characters, the first ten are replaced and the text from the space onwards is kept.
    shown.replace(0, std::min(oldDate.size(), shown.size()), row.date);
    info->setString(shown);
  }
  if (auto* layout = dynamic_cast<platform::Layout*>(item)) layout->forceDoLayout();
}

void ResearchMenuScene::onEdit() {
  // True when this press enters edit mode. It is taken before the tag changes, and the three
  // updates below all follow from it.
  const bool editing = _editButton->getTag() == NORMAL_MODE;
  showDeleteButtons(editing);
  _editButton->setTag(editing ? EDIT_MODE : NORMAL_MODE);
  _editButton->setTitleText(ResearchLook::localized(editing ? "Done" : "Edit"));
}

void ResearchMenuScene::showDeleteButtons(bool shown) {
  for (platform::Widget* item : _list->getItems()) {
    if (platform::Node* del = item->getChildByName("del")) del->setVisible(shown);
  }
}

// No confirmation. The rows keep their entries so the other items' tags
// stay valid; the empty state returns at the next entering.
void ResearchMenuScene::onDelete(platform::Widget* item) {
  if (_editButton->getTag() != EDIT_MODE) return;
  const size_t index = static_cast<size_t>(item->getTag());
  if (index >= _rows.size()) return;
  // The click being handled comes from a child of this item, so a reference keeps both alive when
  // removeItem drops the item from the list.
  platform::RefPtr<platform::Widget> keep(item);
  UserData::getInstance()->deleteSaveElement(_rows[index].id);
  // The position is asked from the list because the tag no longer matches it once an earlier row
  // has been removed. A negative result means that the item is not in the list, and nothing is
  // removed.
  const int at = _list->getIndex(item);
  if (at >= 0) _list->removeItem(at);
}
