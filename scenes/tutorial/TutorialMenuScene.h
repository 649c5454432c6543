#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/ListView.h"
#include "platform/Node.h"
#include "platform/VBox.h"
#include "services/TutorialData.h"
#include "services/UserData.h"
#include "ui/UIScene.h"

// One level of the tutorial database: the nodes (annotated games) of a
// category, then its sub-categories, as a column of buttons. A sub-category
// pushes another menu for it; a node is marked opened in the database and,
// when it holds a game (kind 0), the game opens in the analysis scene as an
// unsaved tutorial chessbook. The main menu pushes the top menu, category 1.
//
// Every database access runs on the task pool's input-output worker while a
// spinning picture covers the list, which takes no touches meanwhile, so at
// most one task runs per menu. A queued task holds a reference to the menu
// until its completion has run on the main thread; the reference lives in
// the completion itself, so it is given back on every path, also when the
// completion is dropped unrun.
class TutorialMenuScene : public UIScene {
 public:
  static constexpr int TOP_CATEGORY = 1;
  static constexpr int KIND_GAME = 0;       // opens in the analysis scene
  static constexpr int KIND_LOGGED = 1;     // its text is only written to the log
  static constexpr int TUTORIAL_LEVEL = 3;  // the analysis computer's level
  static constexpr float TITLE_TOP = 234;
  static constexpr float TITLE_BOTTOM = 110;
  static constexpr float CATEGORY_SPACING = 52;
  static constexpr float BANNER_DELAY = 0.5f;
  static constexpr float LOADING_STEP = 0.1f;  // seconds per turn step
  static constexpr float LOADING_DEGREES = 30;
  static constexpr platform::Color OPENED_COLOR{82, 133, 80, 255};
  static constexpr platform::Color UNOPENED_COLOR{88, 49, 14, 255};
  static constexpr platform::Color CATEGORY_COLOR{223, 196, 137, 255};
  static constexpr platform::Color TITLE_COLOR{240, 213, 172, 255};
  static constexpr platform::Color EXIT_COLOR{231, 204, 143, 255};

  // Null only when the scene base cannot be built.
  static TutorialMenuScene* create(int category);
  using UIScene::init;
  bool init(int category);
  ~TutorialMenuScene() override;

  // The title shown on the title bar from the next entry on; the parent
  // menu gives a sub-menu its category's localized title before pushing it.
  void setTitle(const std::string& title) { _title = title; }
  const std::string& getTitle() const { return _title; }
  int getCategory() const { return _category; }

  platform::ListView* getListView() const { return _listView; }
  platform::Button* getTitleButton() const { return _titleButton; }
  platform::Button* getExitButton() const { return _exitButton; }
  // The spinning picture, null when no database task runs.
  platform::Node* getLoadingPicture() const { return _loading; }
  bool isLoading() const { return _loading != nullptr || _waiting; }

  // The analysis scene of a node's game: row id -1 (not stored), kind
  // SAVE_TUTORIAL, level 3, the node's text as content, all else zero.
  static UserData::SaveElement elementFor(const TutorialData::TutorialNode& node);

 private:
  struct ListResult {
    std::vector<TutorialData::TutorialNode> nodes;
    std::vector<TutorialData::TutorialCategory> categories;
  };

  bool buildList();
  bool buildBox();
  bool buildExit();
  platform::Widget* makeRow(const std::string& picture, const std::string& name, const platform::Color& color,
                            const std::string& title, int tag, bool alignLeft);
  static void layOutLeft(platform::Button* button);

  void queueListQuery();
  void onListBuilt(const ListResult& result);
  void onRowSelected();
  void openNode(int id);
  void onNodeOpened(int id, const TutorialData::TutorialNode& node);
  void openCategory(const platform::Button* button);
  platform::Button* nodeButton(int id) const;
  void onExitPressed();
  void onEnterScene();

  void loadingOn();
  void loadingOff();

  platform::ListView* _listView = nullptr;
  platform::Button* _titleButton = nullptr;
  platform::VBox* _box = nullptr;
  int _category = TOP_CATEGORY;
  std::string _title;
  platform::Node* _loading = nullptr;  // owned by the interface layer while shown
  platform::Button* _exitButton = nullptr;
  bool _waiting = false;  // a task is queued or running (also without a picture)
};
