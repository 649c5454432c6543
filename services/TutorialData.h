#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/ContentDatabase.h"
#include "services/LazySingleton.h"

// The annotated tutorial games of "tutorial.db": categories and their nodes.
// The store works on a copy in the writable directory (ContentDatabaseCopy),
// made again for each new application version, so the opened marks it
// writes last until the next update.
//
// Tables (DDL in tools/make-content-db): Category and Node, each
//   id, pid, status, kind, sort (integers), then three texts.
// `pid` is the category a row belongs to, `status` is 1 once the node was
// opened, and a node of `kind` 0 holds a chessbook JSON text as its third
// text (kind 1 nodes are only logged by the menu).
//
// Threads: created and used on the task pool's input-output worker (the
// tutorial menu's loading and opening tasks); getInstance creates the store
// once even when two threads ask first at the same moment. Every value is a
// bound parameter.
class TutorialData : private ContentDatabase {
 public:
  struct TutorialCategory {
    int id = 0;
    int pid = 0;
    int status = 0;
    int kind = 0;
    int sort = 0;
    std::string title;
    std::string desc;
    std::string extra;  // never read from the file: always empty
  };

  struct TutorialNode {
    struct MoveItem {
      std::string src;
      std::string dst;
      std::string comment;
      std::vector<int> sub;
    };
    // The parsed form of a node's JSON; filled only by parseJson.
    struct Data {
      int id = 0;
      std::string SubTitle;
      std::string fen;
      int pay = 0;
      int prompt = 0;
      int sort = 0;
      std::vector<MoveItem> movelist;
      std::vector<std::vector<MoveItem>> submovelist;
    };

    int id = 0;
    int pid = 0;
    int status = 0;
    int kind = 0;
    int sort = 0;
    std::string title;
    std::string desc;
    std::string content;
    Data data;
  };

  static TutorialData* getInstance();
  // Test-only: closes and forgets the store.
  static void resetForTesting();

  // Opens an existing database at `path` (never creates one; ":memory:"
  // when empty), logging "Error initializing DB" when that fails.
  explicit TutorialData(const std::string& path);

  void queryTutorialCategory(int pid, std::vector<TutorialCategory>& out);
  void queryTutorialNode(int pid, std::vector<TutorialNode>& out);
  // All fields 0 or empty when there is no such node.
  TutorialNode getTutorialNode(int id);
  // Writes the node's `status` to the row of its `id`.
  bool updateTutorialNode(TutorialNode node);
  static void parseJson(TutorialNode::Data& data, const std::string& json);

  // The tutorial menu's tasks: run on the input-output worker, completion on
  // the main thread with the result. An empty completion is never called.
  static void queryTutorialNodeAsync(int pid, std::function<void(std::vector<TutorialNode>)> done);
  // Reads the node and marks it opened (status 1), even without a completion.
  static void openTutorialNodeAsync(int id, std::function<void(TutorialNode)> done);

  static LazySingleton<TutorialData> s_tutorialData;
};
