/*
 * Exercises the tutorial and endgame stores, the parsing of their JSON and the builder that makes
 * their databases. A JSON source goes through ContentDbBuilder into the asset directory; the first
 * getInstance() of a store copies that asset to the writable directory and notes the application
 * version in UserData; queries then read the copy. The stores are singletons, so assets, version
 * and file delegate have to be in place before the first getInstance(), and a test that wants
 * another start has to call restart(). The last tests compare the databases in the source tree
 * with their sources and walk through their content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/TaskPool.h"
#include "services/ContentJson.h"
#include "services/Database.h"
#include "services/EndGameData.h"
#include "services/FileUtilsDecrypt.h"
#include "services/Statement.h"
#include "services/TutorialData.h"
#include "services/UserData.h"
#include "tests/services/ServicesTest.h"
#include "tools/make-content-db/ContentDbBuilder.h"

using platform::LogCapture;

namespace {

// Category 2 and node 20 leave out status, kind and sort, so they also show that columns may be
// omitted. Category 3 sits under category 1, which is why a query for parent 0 finds two
// categories, not three. Node 10 gives its content as an object and node 11 as plain text; the
// builder takes both.
const char* kTutorialSource = R"({"database": "tutorial",
  "Category": [{"id": 1, "pid": 0, "status": 0, "kind": 0, "sort": 1, "title": "Openings", "desc": "first",
                "extra": "not read"},
               {"id": 2, "pid": 0, "title": "Mates", "desc": "second"},
               {"id": 3, "pid": 1, "title": "Inner", "desc": "nested"}],
  "Node": [{"id": 10, "pid": 1, "kind": 0, "sort": 1, "title": "Central cannon", "desc": "d",
            "content": {"SubTitle": "Central cannon", "fen": "start"}},
           {"id": 11, "pid": 1, "kind": 1, "sort": 2, "title": "Later", "desc": "", "content": "just text"},
           {"id": 20, "pid": 2, "title": "Two chariots", "content": "{}"}]})";

// Inside "data" the numbers are written as strings, while the columns beside it are real integers.
// Gate 1 has no "revival" and gate 2's data is no JSON, to reach the defaults. Sub-gate 3 belongs
// to gate 2, so gate 1 has two items.
const char* kEndgateSource = R"({"database": "endgate",
  "Gate": [{"id": 1, "level": 2, "total": 2, "progress": 1, "flags": 4,
            "data": {"title": "Chariots", "hp": "12", "sort": "3", "desc": "two", "status": "1", "tid": "1",
                     "prompt": "2", "repentance": "3", "version": "7"}},
           {"id": 2, "data": "not json"}],
  "SubGate": [{"id": 1, "tid": 1, "sort": 1, "data": {"id": "1", "SubTitle": "First", "fen": "4k4/9 r",
               "pay": "0", "prompt": "1", "sort": "1",
               "move": {"movelist": [{"src": "19", "dst": "10", "comment": "mate", "sub": ["1", "2"]}],
                        "submovelist": {"1": [{"src": "09", "dst": "00"}], "2": [{"src": "19", "dst": "18"}]}}}},
              {"id": 2, "tid": 1, "sort": 2, "data": {"id": "2", "fen": "x"}},
              {"id": 3, "tid": 2, "sort": 1, "data": {}}]})";

class ContentDataTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The tests expect this same version later under TutorialVersion and EndGameVersion.
    setAppVersion("1.5.2");
  }

  // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper; the
  // calling test runs on. A plain build is given the key as well, but encipher decides whether the
  // file is enciphered.
  void shipAsset(const char* source, const std::string& name, bool encipher = false) {
    std::string error;
    ASSERT_TRUE(ContentDbBuilder::build(source, assets.path() + name, encipher, FileUtilsDecrypt::defaultKey(), error))
        << error;
  }
  void shipBoth() {
    shipAsset(kTutorialSource, "tutorial.db");
    shipAsset(kEndgateSource, "endgate.db");
  }
  // A new process: the stores are opened again from the files.
  void restart() { ResetServicesForTesting(); }
  bool copyExists(const std::string& name) const { return std::filesystem::exists(writablePath(name)); }
  // In a fresh process this call is also what opens the store and so sets off the copy; tests use
  // it both as the start and as the check. It returns 0 when the store could not be opened,
  // because the query then adds nothing.
  int gateCount() {
    std::vector<EndGameData::EndGameClass> gates;
    EndGameData::getInstance()->queryEndGameClass(gates);
    return static_cast<int>(gates.size());
  }
};

}  // namespace

TEST_F(ContentDataTest, FirstStartCopiesBothAssetsAndRecordsTheirVersion) {
  shipBoth();
  LogCapture log;
  ASSERT_NE(TutorialData::getInstance(), nullptr);
  ASSERT_NE(EndGameData::getInstance(), nullptr);
  EXPECT_EQ(log.count("copy db: " + writablePath("tutorial.db")), 1);
  EXPECT_EQ(log.count("copy db: " + writablePath("endgate.db")), 1);
  EXPECT_EQ(log.count("db path: " + writablePath("endgate.db")), 1);
  EXPECT_EQ(UserData::getInstance()->getStringForKey("TutorialVersion", ""), "1.5.2");
  EXPECT_EQ(UserData::getInstance()->getStringForKey("EndGameVersion", ""), "1.5.2");
  EXPECT_EQ(gateCount(), 2);
}

// When the copy is made again: the copy's presence and the stored version
// decide together; a missing key counts as the running version.
TEST_F(ContentDataTest, TheCopyIsRenewedOnlyWhenMissingOrFromAnotherVersion) {
  shipBoth();
  struct Case {
    const char* what;
    bool deleteCopy;
    bool dropKey;
    const char* appVersion;
    bool copies;
  };
  // Only the last column is the expectation. A missing key alone causes no copy, whereas a missing
  // file causes one even though the version matches.
  const Case cases[] = {
      {"same version, copy present", false, false, "1.5.2", false},
      {"same version, copy deleted", true, false, "1.5.2", true},
      {"copy present, key missing", false, true, "1.5.2", false},
      {"new application version", false, false, "1.6.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stores are reset before their files are removed, so none goes on using a deleted file.
    // Without userdata.db no version is on record, and without tutorial.db the next start has to
    // copy; every case thus begins from the same state.
    restart();
    for (const char* file : {"userdata.db", "tutorial.db"}) std::filesystem::remove(writablePath(file));
    setAppVersion("1.5.2");
    TutorialData::getInstance();  // the first start of each case
    // From here on the second start is prepared, the one under test; it finds the copy and the
    // version left by the first.
    restart();
    if (c.deleteCopy) std::filesystem::remove(writablePath("tutorial.db"));
    if (c.dropKey) {
      // The row is deleted directly in the file while UserData is reset, and db closes at the end
      // of this block, before the store starts again.
      Database db;
      db.open(writablePath("userdata.db"), Database::Mode::ReadWrite);
      ASSERT_TRUE(db.execute("DELETE FROM defaultTbl WHERE key = 'TutorialVersion'"));
    }
    setAppVersion(c.appVersion);
    // Created after the first start, whose own copy would otherwise be counted too: the "new
    // application version" case would then give 2 instead of 1.
    LogCapture log;
    TutorialData::getInstance();
    EXPECT_EQ(log.count("copy db: " + writablePath("tutorial.db")), c.copies ? 1 : 0);
    EXPECT_TRUE(copyExists("tutorial.db"));
  }
}

TEST_F(ContentDataTest, ANewVersionReplacesTheCopyAndItsOpenedMarks) {
  shipBoth();
  TutorialData::TutorialNode node = TutorialData::getInstance()->getTutorialNode(10);
  // The mark is written to the writable copy, not to the asset. That is why it survives a plain
  // restart but falls back to 0 once a new version replaces the copy.
  node.status = 1;
  ASSERT_TRUE(TutorialData::getInstance()->updateTutorialNode(node));
  restart();
  EXPECT_EQ(TutorialData::getInstance()->getTutorialNode(10).status, 1) << "kept while the version stays";
  restart();
  setAppVersion("1.6.0");
  EXPECT_EQ(TutorialData::getInstance()->getTutorialNode(10).status, 0);
  EXPECT_EQ(UserData::getInstance()->getStringForKey("TutorialVersion", ""), "1.6.0");
}

TEST_F(ContentDataTest, AnEncipheredAssetIsCopiedDeciphered) {
  // The delegate must be set before the store first opens, since the asset is deciphered while it
  // is being copied.
  platform::FileUtils::setDelegate(new FileUtilsDecrypt());
  shipAsset(kEndgateSource, "endgate.db", true);
  // Makes sure the asset really is enciphered; with a plain file the gate count below would prove
  // nothing about deciphering.
  ASSERT_TRUE(FileUtilsDecrypt::isEnciphered(reinterpret_cast<const unsigned char*>(assets.read("endgate.db").data()),
                                             assets.read("endgate.db").size()));
  EXPECT_EQ(gateCount(), 2);
}

// A failed copy is never kept as if good: nothing is recorded, no empty
// database is made in its place, the last good copy stays, and the next
// start tries again.
TEST_F(ContentDataTest, AFailedCopyIsReportedAndTriedAgain) {
  // No asset has been shipped yet, so the first start has nothing to copy.
  LogCapture log;
  EXPECT_EQ(gateCount(), 0);
  // For an asset that does not exist the message holds the bare name; further down, where the file
  // exists but is bad, it holds the full asset path.
  EXPECT_TRUE(log.contains("Failed to copy endgate.db to " + writablePath("endgate.db")));
  EXPECT_TRUE(log.contains("Error initializing DB"));
  EXPECT_TRUE(log.contains("Error in queryEndGameClass()"));
  EXPECT_FALSE(copyExists("endgate.db")) << "no empty database in place of the copy";
  // The default "unset" tells a key that was never written from one stored with an empty value.
  EXPECT_EQ(UserData::getInstance()->getStringForKey("EndGameVersion", "unset"), "unset");

  restart();
  shipAsset(kEndgateSource, "endgate.db");
  EXPECT_EQ(gateCount(), 2) << "retried on the next start";

  // A new version whose asset is cut short or not a database at all keeps
  // the last good copy and its version.
  for (const std::string& bad : {std::string(), std::string("SQLite format"), std::string(5000, 'x')}) {
    restart();
    assets.write("endgate.db", bad);
    setAppVersion("2.0.0");
    LogCapture failed;
    EXPECT_EQ(gateCount(), 2);
    EXPECT_EQ(failed.count("Failed to copy " + assets.path() + "endgate.db to " + writablePath("endgate.db")), 1);
    EXPECT_EQ(UserData::getInstance()->getStringForKey("EndGameVersion", ""), "1.5.2");
  }
}

// A power cut before a copy's bytes reached the disk: the copy stands short
// (or empty) under its name with the current version key, a short ".part"
// beside it. The next start copies again and the gates read.
TEST_F(ContentDataTest, ACopyCutShortIsCopiedAgainOnTheNextStart) {
  shipAsset(kEndgateSource, "endgate.db");
  ASSERT_EQ(gateCount(), 2);
  const std::string whole = writable.read("endgate.db");
  for (const size_t kept : {whole.size() / 2, size_t{0}}) {
    SCOPED_TRACE(kept);
    // The reset comes before the files are overwritten, so the next start has to judge the copy by
    // what is on disk.
    restart();
    writable.write("endgate.db", whole.substr(0, kept));
    writable.write("endgate.db.part", whole.substr(0, 100));
    // The recorded version equals the running one and the file exists, so neither can be the
    // reason for a new copy; only the damaged content is left.
    ASSERT_EQ(UserData::getInstance()->getStringForKey("EndGameVersion", ""), "1.5.2");
    LogCapture log;
    EXPECT_EQ(gateCount(), 2);
    EXPECT_EQ(log.count("copy db: " + writablePath("endgate.db")), 1);
    // Compares every byte, so leftovers of the short ".part" file in the new copy would show.
    EXPECT_EQ(writable.read("endgate.db"), whole);
  }
}

TEST_F(ContentDataTest, TutorialQueries) {
  shipBoth();
  TutorialData* store = TutorialData::getInstance();
  std::vector<TutorialData::TutorialCategory> categories;
  store->queryTutorialCategory(0, categories);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].id, 1);
  EXPECT_EQ(categories[0].title, "Openings");
  EXPECT_EQ(categories[0].desc, "first");
  EXPECT_EQ(categories[0].extra, "") << "the third text is never read";
  EXPECT_EQ(categories[1].title, "Mates");

  // Starts with one element to show that the query appends and does not clear: the two nodes of
  // category 1 land at indexes 1 and 2.
  std::vector<TutorialData::TutorialNode> nodes(1);
  store->queryTutorialNode(1, nodes);
  ASSERT_EQ(nodes.size(), 3u) << "appended";
  EXPECT_EQ(nodes[1].id, 10);
  EXPECT_EQ(nodes[1].kind, 0);
  // An object in the source is stored as compact JSON, without the blanks that the source has
  // after its colons and commas.
  EXPECT_EQ(nodes[1].content, R"({"SubTitle":"Central cannon","fen":"start"})");
  EXPECT_EQ(nodes[2].kind, 1);
  EXPECT_EQ(nodes[2].content, "just text");

  // An unknown id gives a node with zeros and empty texts, not an error; callers can tell it by id
  // 0.
  const TutorialData::TutorialNode missing = store->getTutorialNode(999);
  EXPECT_EQ(std::vector<int>({missing.id, missing.pid, missing.status, missing.kind, missing.sort}),
            std::vector<int>(5, 0));
  EXPECT_TRUE(missing.title.empty() && missing.desc.empty() && missing.content.empty());

  TutorialData::TutorialNode node = store->getTutorialNode(20);
  EXPECT_EQ(node.pid, 2);
  node.status = 1;
  // updateTutorialNode() stores the status but not the title, so this change must be gone when the
  // node is read again.
  node.title = "not written";
  EXPECT_TRUE(store->updateTutorialNode(node));
  EXPECT_EQ(store->getTutorialNode(20).status, 1);
  EXPECT_EQ(store->getTutorialNode(20).title, "Two chariots");
}

TEST_F(ContentDataTest, EndgameQueriesParseTheirJson) {
  shipBoth();
  EndGameData* store = EndGameData::getInstance();
  std::vector<EndGameData::EndGameClass> gates;
  store->queryEndGameClass(gates);
  ASSERT_EQ(gates.size(), 2u);
  const EndGameData::EndGameClass& g = gates[0];
  // These five are table columns; the fields checked after them come out of the JSON in "data".
  // There "hp": "12" becomes the number 12, and the absent revival reads 0.
  EXPECT_EQ(std::vector<int>({g.id, g.level, g.total, g.progress, g.flags}), std::vector<int>({1, 2, 2, 1, 4}));
  EXPECT_EQ(g.title, "Chariots");
  EXPECT_EQ(g.desc, "two");
  EXPECT_EQ(std::vector<int>({g.hp, g.sort, g.status, g.tid, g.prompt, g.revival, g.repentance, g.version}),
            std::vector<int>({12, 3, 1, 1, 2, 0, 3, 7}));
  // Data that cannot be parsed is still handed over as raw text, the row is kept, and the parsed
  // fields stay at their defaults.
  EXPECT_EQ(gates[1].json, "not json");
  EXPECT_EQ(gates[1].title, "");
  EXPECT_EQ(gates[1].hp, 0);

  std::vector<EndGameData::EndGameItem> items;
  store->queryEndGameItem(1, items);
  ASSERT_EQ(items.size(), 2u);
  const EndGameData::EndGameItem::Data& d = items[0].data;
  EXPECT_EQ(d.SubTitle, "First");
  EXPECT_EQ(d.fen, "4k4/9 r");
  ASSERT_EQ(d.movelist.size(), 1u);
  EXPECT_EQ(d.movelist[0].src, 19);
  EXPECT_EQ(d.movelist[0].dst, 10);
  EXPECT_EQ(d.movelist[0].comment, "mate");
  EXPECT_EQ(d.movelist[0].sub, std::vector<int>({1, 2}));
  // A key of submovelist is used directly as an index. The keys "1" and "2" therefore give three
  // lists, with list 0 empty, and a move's sub value of 2 finds submovelist[2].
  ASSERT_EQ(d.submovelist.size(), 3u);
  EXPECT_TRUE(d.submovelist[0].empty());
  ASSERT_EQ(d.submovelist[2].size(), 1u);
  EXPECT_EQ(d.submovelist[2][0].dst, 18);
  EXPECT_EQ(items[1].data.fen, "x");

  gates[0].progress = 2;
  EXPECT_TRUE(store->updateEndGameClass(gates[0]));
  // Without clearing, gates[0] could still be the local object changed above, and the check would
  // pass even if nothing had been stored.
  gates.clear();
  store->queryEndGameClass(gates);
  EXPECT_EQ(gates[0].progress, 2);
}

namespace {

// One row of the parsing table: the JSON given to parseGate() and the three fields expected from
// it; what is the label shown on failure.
struct GateJsonCase {
  const char* what;
  const char* json;
  int hp;
  int revival;
  const char* title;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GateJsonCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const GateJsonCase& c, std::ostream* os) { *os << c.what; }

class GateJson : public ::testing::TestWithParam<GateJsonCase> {};

}  // namespace

// Numbers are numeric strings; anything missing or of another type reads as
// the default and never stops the reading.
TEST_P(GateJson, ReadsTypeChecked) {
  const GateJsonCase& c = GetParam();
  EndGameData::EndGameClass gate;
  EndGameData::parseGate(gate, c.json);
  EXPECT_EQ(gate.hp, c.hp);
  EXPECT_EQ(gate.revival, c.revival);
  EXPECT_EQ(gate.title, c.title);
}

// Reading stops at the first character that is no digit, so "7x" gives 7 and "many" gives 0. A
// value too big for int is held at 2147483647, and a fraction such as 2.5 is not rounded but reads
// 0. In the truncated case hp is 0 although "hp":"3" is complete, because a text that fails to
// parse gives no fields at all.
INSTANTIATE_TEST_SUITE_P(
    Table, GateJson,
    ::testing::Values(GateJsonCase{"numeric strings", R"({"hp":"12","revival":"2","title":"t"})", 12, 2, "t"},
                      GateJsonCase{"no revival", R"({"hp":"5","title":"t"})", 5, 0, "t"},
                      GateJsonCase{"digits then letters", R"({"hp":"7x"})", 7, 0, ""},
                      GateJsonCase{"not a number", R"({"hp":"many"})", 0, 0, ""},
                      GateJsonCase{"plain JSON number", R"({"hp":9})", 9, 0, ""},
                      GateJsonCase{"wrong types", R"({"hp":{"a":1},"revival":[1],"title":5})", 0, 0, ""},
                      GateJsonCase{"huge number", R"({"hp":"99999999999999"})", 2147483647, 0, ""},
                      GateJsonCase{"float number", R"({"hp":2.5})", 0, 0, ""},
                      GateJsonCase{"not an object", R"(["hp","1"])", 0, 0, ""},
                      GateJsonCase{"truncated", R"({"hp":"3","title":"t)", 0, 0, ""},
                      GateJsonCase{"empty", "", 0, 0, ""}));

TEST(SubGateJson, MoveListsOfEveryShape) {
  // Each of the four array elements yields an item, so positions are kept even for bad ones. A
  // square of -1 means it was not read, whereas 0 comes from a text that is no number:
  // {"src":"a","dst":"44"} has both keys and gives 0 and 44. In sub, the text "3", the number 4
  // and null become 3, 4 and 0.
  EndGameData::EndGameItem::Data data;
  EndGameData::parseItem(data, R"({"move":{
      "movelist":[{"src":"19"},{"dst":"10"},5,{"src":"a","dst":"44","sub":["3",4,null]}],
      "submovelist":{"2":[{"src":"1","dst":"2"}],"x":[],"3":"not a list"}}})");
  ASSERT_EQ(data.movelist.size(), 4u);
  EXPECT_EQ(data.movelist[0].src, -1) << "only one of src and dst: neither is read";
  EXPECT_EQ(data.movelist[1].dst, -1);
  EXPECT_EQ(data.movelist[2].src, -1) << "an element that is no object is an empty item";
  EXPECT_EQ(data.movelist[3].src, 0);
  EXPECT_EQ(data.movelist[3].dst, 44);
  EXPECT_EQ(data.movelist[3].sub, std::vector<int>({3, 4, 0}));
  // Three members: lists 0 to 3; "1" is absent, "x" is no number, "3" no list.
  ASSERT_EQ(data.submovelist.size(), 4u);
  EXPECT_TRUE(data.submovelist[1].empty());
  ASSERT_EQ(data.submovelist[2].size(), 1u);
  EXPECT_EQ(data.submovelist[2][0].dst, 2);
  EXPECT_TRUE(data.submovelist[3].empty());
}

TEST(TutorialJson, ParsesTheSameKeysWithTextSquares) {
  TutorialData::TutorialNode::Data data;
  // Tutorial squares stay text such as "h2", while the endgame parser turns them into integers. So
  // the number 7 is rejected as a square here, though the dst beside it is still read.
  TutorialData::parseJson(data, R"({"id":"4","SubTitle":"s","fen":"f","pay":"1","prompt":"2","sort":"3",
      "move":{"movelist":[{"src":"h2","dst":"e2","comment":"c"},{"src":7,"dst":"e2"}],
              "submovelist":{"1":[{"src":"b9","dst":"c7"}]}}})");
  EXPECT_EQ(std::vector<int>({data.id, data.pay, data.prompt, data.sort}), std::vector<int>({4, 1, 2, 3}));
  EXPECT_EQ(data.SubTitle, "s");
  ASSERT_EQ(data.movelist.size(), 2u);
  EXPECT_EQ(data.movelist[0].src, "h2");
  EXPECT_EQ(data.movelist[0].dst, "e2");
  EXPECT_EQ(data.movelist[1].src, "") << "a square that is no text reads empty";
  ASSERT_EQ(data.submovelist.size(), 2u);
  EXPECT_EQ(data.submovelist[1][0].dst, "c7");
}

// Content databases of the wrong shape log their error and give no rows.
TEST_F(ContentDataTest, ADatabaseOfTheWrongShapeGivesNoRows) {
  {
    Database db;
    // This malformed database takes the asset's place and is copied like a good one. Node has
    // three columns instead of eight, and Category has no pid. The block closes the database
    // before the store copies the file.
    ASSERT_TRUE(db.open(assets.path() + "tutorial.db", Database::Mode::ReadWriteCreate));
    ASSERT_TRUE(
        db.execute("CREATE TABLE Node(id INTEGER, pid INTEGER, status INTEGER);"
                   "INSERT INTO Node VALUES(1, 1, 0);"
                   "CREATE TABLE Category(id INTEGER, title TEXT)"));
  }
  TutorialData* store = TutorialData::getInstance();
  // Started after getInstance() because the comparison below is exact, and the lines logged by the
  // copy and the opening would break it.
  LogCapture log;
  std::vector<TutorialData::TutorialNode> nodes;
  store->queryTutorialNode(1, nodes);
  std::vector<TutorialData::TutorialCategory> categories;
  store->queryTutorialCategory(0, categories);
  store->getTutorialNode(1);
  EXPECT_TRUE(nodes.empty());
  EXPECT_TRUE(categories.empty());
  // Both node queries reach a row, log its wrong column count and then their own error. The
  // category query logs only its own error.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"argc!=8", "Error in queryTutorialNode()", "Error in queryTutorialcategory()",
                                      "argc!=8", "Error in getTutorialNode()"}));
}

TEST_F(ContentDataTest, WorkerQueriesCompleteOnTheMainThread) {
  shipBoth();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> gateIds;
  std::thread::id completedOn;
  // The callbacks write to locals by reference, so they have to run before this test returns; the
  // step() below sees to that.
  EndGameData::queryEndGameClassAsync([&](std::vector<EndGameData::EndGameClass> gates) {
    completedOn = std::this_thread::get_id();
    for (const auto& g : gates) gateIds.push_back(g.id);
  });
  size_t items = 0;
  EndGameData::queryEndGameItemAsync(1, [&](std::vector<EndGameData::EndGameItem> got) { items = got.size(); });
  TutorialData::TutorialNode opened;
  TutorialData::openTutorialNodeAsync(10, [&](TutorialData::TutorialNode node) { opened = node; });
  TutorialData::openTutorialNodeAsync(20, nullptr);  // marks the node; nothing to call
  // A null callback must be accepted by the queries too, even though their result then goes
  // nowhere.
  EndGameData::queryEndGameClassAsync(nullptr);
  TutorialData::queryTutorialNodeAsync(1, nullptr);
  // The order matters: waiting lets the workers finish, yet the results are delivered only by
  // step(), on the thread that calls it. Checking gateIds between the two separates finished work
  // from delivered work.
  platform::TaskPool::getInstance().waitUntilIdle();
  EXPECT_TRUE(gateIds.empty()) << "completions wait for a frame";
  platform::Director::getInstance().step();
  EXPECT_EQ(gateIds, std::vector<int>({1, 2}));
  EXPECT_EQ(completedOn, mainThread);
  EXPECT_EQ(items, 2u);
  EXPECT_EQ(opened.id, 10);
  // The node handed over already carries the new status, and the reads below show that it was
  // stored as well, also for node 20, which had no callback.
  EXPECT_EQ(opened.status, 1);
  EXPECT_EQ(TutorialData::getInstance()->getTutorialNode(10).status, 1);
  EXPECT_EQ(TutorialData::getInstance()->getTutorialNode(20).status, 1);
}

namespace {

// Every row of every table, as text, in a fixed order.
std::vector<std::string> dump(const std::string& path) {
  Database db;
  std::vector<std::string> rows;
  // A file that cannot be opened gives an empty list; the caller checks for that, since two failed
  // opens would otherwise compare as equal.
  if (!db.open(path, Database::Mode::ReadOnly)) return rows;
  std::vector<std::string> tables;
  {
    Statement names(db, "SELECT name, sql FROM sqlite_master ORDER BY name");
    while (names.step() == Statement::Step::Row) {
      // The schema text is part of the dump, so a changed column or index shows up even when the
      // rows agree.
      rows.push_back(names.columnText(0) + ": " + names.columnText(1));
      if (names.columnText(1).rfind("CREATE TABLE", 0) == 0) tables.push_back(names.columnText(0));
    }
  }
  for (const std::string& table : tables) {
    // A table name cannot be bound as a parameter, so it is joined into the SQL. Sorting by id
    // keeps the order of insertion out of the comparison and requires every table to have an id
    // column.
    Statement all(db, ("SELECT * FROM " + table + " ORDER BY id").c_str());
    while (all.step() == Statement::Step::Row) {
      std::string row = table;
      for (int i = 0; i < all.columnCount(); ++i) row += " | " + all.columnText(i);
      rows.push_back(row);
    }
  }
  return rows;
}

std::string readSource(const std::string& name) {
  // Opened as binary so that line ends arrive unchanged; a file that cannot be opened yields an
  // empty string.
  std::ifstream in(std::string(XQ_SOURCE_DIR) + "/assets/src/content/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The shipped databases are what the builder makes of their sources, so a
// source edited without rebuilding is caught here.
TEST_F(ContentDataTest, TheShippedDatabasesMatchTheirSources) {
  for (const char* name : {"tutorial", "endgate"}) {
    SCOPED_TRACE(name);
    std::string error;
    const std::string built = writablePath(std::string(name) + ".built.db");
    ASSERT_TRUE(ContentDbBuilder::build(readSource(std::string(name) + ".json"), built, false, "", error)) << error;
    // Rows and schema are compared instead of file bytes, so a mere difference in how the file is
    // laid out does not fail the test.
    const std::vector<std::string> shipped = dump(std::string(XQ_SOURCE_DIR) + "/assets/" + name + ".db");
    EXPECT_FALSE(shipped.empty());
    EXPECT_EQ(shipped, dump(built));
  }
}

TEST_F(ContentDataTest, TheShippedDatabasesReadThroughTheStores) {
  // Asset root and delegate come before the first getInstance(), which copies the real assets from
  // there.
  platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
  platform::FileUtils::setDelegate(new FileUtilsDecrypt());
  std::vector<EndGameData::EndGameClass> gates;
  EndGameData::getInstance()->queryEndGameClass(gates);
  ASSERT_FALSE(gates.empty());
  for (const auto& gate : gates) {
    EXPECT_FALSE(gate.title.empty());
    std::vector<EndGameData::EndGameItem> items;
    EndGameData::getInstance()->queryEndGameItem(gate.id, items);
    // The total column must agree with the number of sub-gates that really belong to the gate.
    EXPECT_EQ(static_cast<int>(items.size()), gate.total) << gate.title;
    for (const auto& item : items) {
      EXPECT_FALSE(item.data.fen.empty());
      ASSERT_FALSE(item.data.movelist.empty());
      // A move whose squares were not read has -1 here, so this catches a first move without a
      // usable src.
      EXPECT_GE(item.data.movelist[0].src, 0);
    }
  }
  // The whole category tree from the root: no category is empty, and every
  // game node holds a chessbook of its own title.
  std::vector<TutorialData::TutorialCategory> categories;
  TutorialData::getInstance()->queryTutorialCategory(0, categories);
  ASSERT_FALSE(categories.empty());
  int games = 0;
  // Walks the tree breadth first: the children of each category are appended to the very vector
  // being walked, and size() is read anew each round. The loop ends only because the categories
  // form a tree; a cycle of parents would keep it growing.
  for (size_t i = 0; i < categories.size(); ++i) {
    // Copied, not referenced, because appending below may reallocate the vector and leave a
    // reference dangling.
    const TutorialData::TutorialCategory category = categories[i];
    std::vector<TutorialData::TutorialNode> nodes;
    TutorialData::getInstance()->queryTutorialNode(category.id, nodes);
    // Taken before the append, so a larger size afterwards means that this category has children.
    const size_t before = categories.size();
    TutorialData::getInstance()->queryTutorialCategory(category.id, categories);
    EXPECT_TRUE(!nodes.empty() || categories.size() > before) << category.title;
    for (const auto& node : nodes) {
      // Nodes of another kind may hold plain text, which would fail as a chessbook.
      if (node.kind != 0) continue;
      ++games;
      rapidjson::Document chessbook;
      EXPECT_TRUE(ContentJson::parseObject(node.content, chessbook)) << node.title;
      EXPECT_EQ(ContentJson::text(chessbook, "SubTitle"), node.title);
    }
  }
  // Guards against an empty pass: without one game node the checks above would never have run.
  EXPECT_GT(games, 0);
}

// A source with a mistake builds nothing and leaves the last database alone.
TEST_F(ContentDataTest, TheBuilderRefusesFaultySources) {
  const std::string out = writablePath("out.db");
  std::string error;
  // A good build comes first, so that each refused one has a file it could damage.
  ASSERT_TRUE(ContentDbBuilder::build(kEndgateSource, out, false, "", error)) << error;
  const std::string good = writable.read("out.db");
  struct Case {
    const char* source;
    const char* why;
  };
  // Each why is a fragment looked for in the error text. Integer columns take only JSON integers,
  // so "total": "2" is refused, although numbers inside "data" may be strings. The duplicate id is
  // reported in SQLite's own words, by its UNIQUE constraint, and must leave the old file
  // untouched just the same.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {R"({"database": "other"})", "\"database\" must be"},
      {R"({"database": "endgate", "Node": []})", "unknown table \"Node\""},
      {R"({"database": "endgate", "Gate": {}})", "not an array"},
      {R"({"database": "endgate", "Gate": [{"id": 1, "hp": 3}]})", "unknown column \"hp\""},
      {R"({"database": "endgate", "Gate": [{"level": 1}]})", "needs an integer \"id\""},
      {R"({"database": "endgate", "Gate": [{"id": 1, "total": "2"}]})", "column total: not an integer"},
      {R"({"database": "endgate", "Gate": [{"id": 1, "data": 5}]})", "neither an object nor a text"},
      {R"({"database": "tutorial", "Node": [{"id": 1, "title": 3}]})", "column title: not a text"},
      {R"({"database": "endgate", "Gate": [{"id": 1}, {"id": 1}]})", "UNIQUE"},
  };
  for (const Case& c : cases) {
    // Cleared so that a message from the case before cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(ContentDbBuilder::build(c.source, out, false, "", error)) << c.source;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.source << " -> " << error;
    EXPECT_EQ(writable.read("out.db"), good);
    // The builder's temporary file must not stay behind after a refusal.
    EXPECT_FALSE(std::filesystem::exists(out + ".building"));
  }
}

TEST_F(ContentDataTest, TheBuilderCanWriteTheEncipheredForm) {
  std::string error;
  ASSERT_TRUE(ContentDbBuilder::build(kEndgateSource, writablePath("plain.db"), false, "", error)) << error;
  ASSERT_TRUE(ContentDbBuilder::build(kEndgateSource, writablePath("enc.db"), true, "k3y", error)) << error;
  const std::string enciphered = writable.read("enc.db");
  platform::DataBlock block(enciphered.data(), enciphered.size());
  // Works in place on the block, so bytes and size are read only afterwards. The comparison also
  // relies on two builds of one source giving the same bytes.
  FileUtilsDecrypt::decipher(block, "k3y");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.getBytes()), block.getSize()), writable.read("plain.db"));
}
