// The gates the challenge map ships are real endgames: each position is a
// legal placement with red to move, and red mates by force in as many moves
// as its title says, starting with the key move its row records.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/model/PositionStruct.h"
#include "platform/FileUtils.h"
#include "services/EndGameData.h"
#include "tests/services/ServicesTest.h"

namespace {

using SimplePosition::PositionStruct;

bool redMatesWithin(PositionStruct& p, int moves);

// Black to move: every reply loses within `moves` more red moves (no reply
// at all is mate).
bool everyReplyLoses(PositionStruct& p, int moves) {
  int mvs[SimplePosition::MAX_GEN_MOVES];
  const int n = p.GenerateMoves(mvs);
  for (int i = 0; i < n; ++i) {
    if (!p.MakeMove(mvs[i])) continue;
    const bool lost = moves > 0 && redMatesWithin(p, moves);
    p.UndoMakeMove();
    if (!lost) return false;
  }
  return true;
}

bool mates(PositionStruct& p, int mv, int moves) {
  if (!p.MakeMove(mv)) return false;
  const bool won = everyReplyLoses(p, moves - 1);
  p.UndoMakeMove();
  return won;
}

bool redMatesWithin(PositionStruct& p, int moves) {
  int mvs[SimplePosition::MAX_GEN_MOVES];
  const int n = p.GenerateMoves(mvs);
  for (int i = 0; i < n; ++i)
    if (mates(p, mvs[i], moves)) return true;
  return false;
}

struct Placed {
  char piece;
  int file;
  int rank;
};

// The pieces of a FEN's placement, read here on its own terms.
std::vector<Placed> placement(const std::string& fen) {
  std::vector<Placed> out;
  int rank = 9, file = 0;
  for (char c : fen.substr(0, fen.find(' '))) {
    if (c == '/') {
      --rank;
      file = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      file += c - '0';
    } else {
      out.push_back({c, file++, rank});
    }
  }
  return out;
}

// Where the rules let each kind of piece stand; ranks counted from the
// piece's own side.
bool standsLegally(const Placed& p) {
  const bool red = std::isupper(static_cast<unsigned char>(p.piece)) != 0;
  const int own = red ? p.rank : 9 - p.rank;
  const bool palace = p.file >= 3 && p.file <= 5 && own <= 2;
  switch (std::tolower(static_cast<unsigned char>(p.piece))) {
    case 'k': return palace;
    case 'a': return palace && (p.file == 4) == (own == 1);
    case 'b':
      return ((own == 0 || own == 4) && (p.file == 2 || p.file == 6)) ||
             (own == 2 && (p.file == 0 || p.file == 4 || p.file == 8));
    case 'p': return own >= 5 || ((own == 3 || own == 4) && p.file % 2 == 0);
    default: return true;
  }
}

// "src"/"dst" of a sub-gate move: file, then the row from black's back rank.
std::string iccsOf(int square) {
  const int file = square / 10, row = square % 10;
  return std::string(1, static_cast<char>('a' + file)) + static_cast<char>('0' + 9 - row);
}

class ShippedGatesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
  }
};

TEST_F(ShippedGatesTest, TheMapsGroupHasOneRowPerGateNumberedInOrder) {
  std::vector<EndGameData::EndGameClass> gates;
  EndGameData::getInstance()->queryEndGameClass(gates);
  ASSERT_FALSE(gates.empty());
  std::vector<EndGameData::EndGameItem> items;
  EndGameData::getInstance()->queryEndGameItem(gates[0].level, items);
  ASSERT_EQ(static_cast<int>(items.size()), gates[0].flags);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].id, static_cast<int>(i) + 1);
}

TEST_F(ShippedGatesTest, EveryGateIsAForcedMateOfTheLengthItsTitleSays) {
  std::vector<EndGameData::EndGameItem> items;
  EndGameData::getInstance()->queryEndGameItem(1, items);
  ASSERT_FALSE(items.empty());
  for (const EndGameData::EndGameItem& item : items) {
    const std::string& fen = item.data.fen;
    SCOPED_TRACE(std::to_string(item.id) + " " + fen);
    int kings = 0;
    for (const Placed& p : placement(fen)) {
      EXPECT_TRUE(standsLegally(p)) << p.piece << " on " << p.file << "," << p.rank;
      kings += std::tolower(static_cast<unsigned char>(p.piece)) == 'k';
    }
    EXPECT_EQ(kings, 2);

    PositionStruct p;
    ASSERT_TRUE(p.FromFen(fen));
    ASSERT_EQ(p.side, SimplePosition::RED);
    EXPECT_FALSE(p.Checked()) << "red starts out of check";
    p.ChangeSide();
    EXPECT_FALSE(p.Checked()) << "black cannot be in check with red to move";
    p.ChangeSide();

    const std::string& title = item.data.SubTitle;
    ASSERT_EQ(title.rfind("Mate in ", 0), 0u) << title;
    const int moves = title[8] - '0';
    ASSERT_TRUE(moves >= 1 && moves <= 9) << title;
    // This plain search is quick only for the short mates; every gate is
    // proved by the mate prover's own test (tests/services/EndgateProofTest).
    if (moves > 3) continue;
    EXPECT_TRUE(redMatesWithin(p, moves));
    if (moves > 1) { EXPECT_FALSE(redMatesWithin(p, moves - 1)) << "a shorter mate than the title says"; }
    ASSERT_FALSE(item.data.movelist.empty());
    const std::string key = iccsOf(item.data.movelist[0].src) + iccsOf(item.data.movelist[0].dst);
    EXPECT_TRUE(mates(p, PositionStruct::toArrayMv(key.c_str()), moves)) << key;
  }
}

}  // namespace
