#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Layout.h"
#include "platform/ListView.h"
#include "platform/RefPtr.h"
#include "services/UserData.h"
#include "ui/UIScene.h"

// The chessbook list, the entry of the research mode: the stored chessbooks
// (saved-games rows of kinds 1, 2, 4, 5, 9, 10 and 11) with name, date and
// origin. A tap opens one in the analysis scene; in edit mode a tap renames
// it and its delete button removes it; "Create ChessBook" opens the board
// editor. The list is rebuilt from the table every time the scene becomes
// the running scene, so chessbooks saved elsewhere show on the way back.
class ResearchMenuScene : public UIScene {
 public:
  static constexpr int NORMAL_MODE = 0;  // the Edit button's tag
  static constexpr int EDIT_MODE = 1;
  // The listed kinds as bits: 1, 2, 4, 5, 9, 10, 11.
  static constexpr unsigned LISTED_KINDS = 0xE36;

  static ResearchMenuScene* create();
  bool init() override;
  ~ResearchMenuScene() override;

  static std::string originLabelKey(int kind);
  static bool isListed(int kind) { return kind >= 0 && kind < 32 && ((LISTED_KINDS >> kind) & 1u) != 0; }

  const std::vector<UserData::SaveElement>& getRows() const { return _rows; }
  platform::ListView* getListView() const { return _list; }
  platform::Layout* getEmptyLayout() const { return _emptyLayout; }
  platform::Layout* getListLayout() const { return _listLayout; }
  platform::Button* getEditButton() const { return _editButton; }
  platform::Button* getCreateButton() const { return _createButton; }

 private:
  bool buildEmptyState();
  bool buildList();
  bool buildButtons();
  platform::Widget* makeTemplate();
  void onEnterScene();
  void onExitScene();
  void refresh();
  void addItem(size_t index);
  void onItemTapped();
  void rename(platform::Widget* item, const std::string& name);
  void onEdit();
  void onDelete(platform::Widget* item);
  void showDeleteButtons(bool shown);

  std::vector<UserData::SaveElement> _rows;
  platform::Button* _editButton = nullptr;
  platform::Button* _createButton = nullptr;
  platform::Layout* _emptyLayout = nullptr;
  platform::Layout* _listLayout = nullptr;
  platform::ListView* _list = nullptr;
  platform::RefPtr<platform::Widget> _template;
};
