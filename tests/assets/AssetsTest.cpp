// The game addresses its assets by fixed relative paths and lays its screens
// out around their pixel sizes (the board grid, popup rows, header views).
// These tests read the shipped files directly so that a regenerated or
// hand-edited asset that breaks a path, a size or a language file is caught
// before anything tries to draw it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace {

// Checks the asset files of the source tree as plain bytes, against the sizes and texts the
// screens are built on. Pictures go from pictureTable() through loadPicture(), which reads just
// the headers, into a cache that the layout tests do their arithmetic on; the board alone is also
// decoded to pixels. Sounds are judged by their length and first bytes. Language files pass
// through the strict FlatJsonReader into maps that are compared with each other, with lists of
// keys and with the permitted format conversions. The file-name lookup tables come last, where
// each pair of pictures must agree in size.
const std::string kRoot = std::string(XQ_SOURCE_DIR) + "/assets/";

// Returns nullopt when the file cannot be opened, and an empty string for an empty file, so the
// two stay distinct. Binary mode keeps line-end bytes inside pictures unchanged on every platform.
std::optional<std::string> readFile(const std::string& rel) {
  std::ifstream in(kRoot + rel, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads four bytes, highest first: 00 00 04 38 gives 1080. The cast to uint8_t comes before the
// widening because a signed char of 0x89 would otherwise fill the upper bits with ones. There is
// no range check, so callers make sure that four bytes follow.
uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
         uint32_t(uint8_t(s[at + 3]));
}

// The two-byte form, with the same duty on the caller: 04 C0 gives 1216.
uint16_t be16(const std::string& s, size_t at) { return uint16_t((uint8_t(s[at]) << 8) | uint8_t(s[at + 1])); }

// The result of reading a header. A failure leaves ok false and a reason in error, though width
// and height may already be set by then. canBeTransparent tells what the format can carry, not
// that some pixel really is transparent.
struct Picture {
  bool ok = false;
  int width = 0;
  int height = 0;
  bool canBeTransparent = false;
  std::string error;
};

// Walks the PNG chunk list far enough to know the size and whether the
// picture carries transparency (an alpha channel or a palette tRNS chunk).
Picture decodePng(const std::string& data) {
  Picture p;
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  // 33 bytes are the signature (8) and a whole IHDR chunk: length 4, type 4, data 13 and checksum
  // 4. With that many present, the fixed offsets read below are in range.
  if (data.size() < 33 || data.compare(0, 8, kSignature) != 0) {
    p.error = "no PNG signature";
    return p;
  }
  // The first chunk begins at byte 8 with its length, followed by its type at 12. The data of an
  // IHDR is 13 bytes long.
  if (data.compare(12, 4, "IHDR") != 0 || be32(data, 8) != 13) {
    p.error = "first chunk is not IHDR";
    return p;
  }
  // The IHDR data starts at byte 16: width, height at 20, bit depth at 24 and colour type at 25.
  p.width = int(be32(data, 16));
  p.height = int(be32(data, 20));
  const int colourType = uint8_t(data[25]);
  // Types 4 and 6 have an alpha channel. For the other types, a tRNS chunk met in the loop sets
  // the flag.
  p.canBeTransparent = colourType == 4 || colourType == 6;
  bool sawData = false;
  // A chunk takes at least 12 bytes (length, type and checksum), so the loop stops once fewer are
  // left.
  for (size_t at = 8; at + 12 <= data.size();) {
    const uint32_t length = be32(data, at);
    const std::string type = data.substr(at + 4, 4);
    // The length comes from the file and can be close to 4 GiB; adding it in 64 bits keeps the sum
    // from wrapping where size_t has 32.
    if (at + 12 + uint64_t(length) > data.size()) {
      p.error = "chunk " + type + " runs past the end";
      return p;
    }
    if (type == "tRNS") p.canBeTransparent = true;
    if (type == "IDAT") sawData = true;
    if (type == "IEND") {
      // The one way to a good result: the chain must reach IEND, have passed an IDAT, and name a
      // size above zero. The image data itself is not unpacked and the checksums are not compared.
      p.ok = sawData && p.width > 0 && p.height > 0;
      if (!p.ok) p.error = "no image data";
      return p;
    }
    // Steps over length, type, data and checksum. The IHDR at 8 with its 13 data bytes leads to
    // the next chunk at 33.
    at += 12 + length;
  }
  // The chunks ended without IEND, as they do in a file that was cut off between two chunks.
  p.error = "no IEND chunk";
  return p;
}

// Follows the marker segments from the start of the file to the frame header, which holds the
// size, and stops there. canBeTransparent stays false, since JPEG has no alpha channel.
Picture decodeJpeg(const std::string& data) {
  Picture p;
  if (data.size() < 4 || uint8_t(data[0]) != 0xFF || uint8_t(data[1]) != 0xD8) {
    p.error = "no JPEG start marker";
    return p;
  }
  // Starts behind the two bytes of the start marker. The bound covers the furthest read of a pass,
  // the width in bytes at + 7 and at + 8.
  for (size_t at = 2; at + 9 < data.size();) {
    if (uint8_t(data[at]) != 0xFF) {
      p.error = "broken marker chain";
      return p;
    }
    const uint8_t marker = uint8_t(data[at + 1]);
    const uint16_t length = be16(data, at + 2);
    // C0 to CF are frame headers except for three: C4 holds Huffman tables, C8 is reserved and CC
    // sets up arithmetic coding. Taking one of those for a frame would read a size out of
    // unrelated data.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Marker, length and one byte of precision come first, so the height is at + 5. The height
      // stands before the width, the other way round from PNG.
      p.height = be16(data, at + 5);
      p.width = be16(data, at + 7);
      p.ok = p.width > 0 && p.height > 0;
      return p;
    }
    // The length counts its own two bytes but not the two of the marker. A segment at 2 with a
    // length of 16 is followed by one at 20.
    at += 2 + length;
  }
  p.error = "no frame header";
  return p;
}

// Chooses the reader by file name: a path ending in .jpg is read as JPEG, anything else as PNG. A
// missing file comes back as a Picture with the error "missing", so callers check ok in one place.
Picture loadPicture(const std::string& rel) {
  const auto data = readFile(rel);
  if (!data) {
    Picture p;
    p.error = "missing";
    return p;
  }
  // The test of the size comes first because size() - 4 would wrap round for a shorter name.
  const bool jpeg = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".jpg") == 0;
  return jpeg ? decodeJpeg(*data) : decodePng(*data);
}

// One row of the picture table: the path below the asset root and the size in pixels that the file
// must have.
struct Expected {
  std::string path;
  int width;
  int height;
};

// Every picture the game names, at the size its layout is built around.
std::vector<Expected> pictureTable() {
  // The layout tests take their sizes from the files, not from these numbers. After a change of
  // artwork both the row here and the sums further down have to hold.
  std::vector<Expected> t = {
      {"common/chessboard.png", 1080, 1216},
      {"common/background.jpg", 1080, 1920},
      {"common/tip.png", 44, 44},
      {"common/pieces/shadow/shadow.png", 136, 136},
      {"common/pieces/shadow/OOS.png", 168, 168},
      {"common/pieces/normal/OOS.png", 168, 168},
      {"common/pieces/shadow/mark.png", 120, 120},
      {"common/pieces/normal/mark.png", 120, 120},
      {"common/menu.png", 240, 110},
      {"common/button1.png", 400, 150},
      {"common/button2.png", 400, 150},
      {"common/button3.png", 880, 150},
      {"common/B1talk.png", 760, 292},
      {"common/A7btn@3x.png", 720, 130},
      {"common/A8round@3x.png", 56, 56},
      {"common/D12btn@3x.png", 150, 150},
      {"common/D12btn_pressed@3x.png", 150, 150},
      {"common/B2popupbox9_66x66_294x194@3x.png", 360, 260},
      {"common/B2popupbox9_66x66_294x194_2@3x.png", 360, 260},
      {"common/B3btn@3x.png", 860, 150},
      {"common/B4btn_pressed@3x.png", 860, 150},
      {"common/B3radio_normal@3x.png", 90, 90},
      {"common/B3radio_selected@3x.png", 90, 90},
      {"common/B3line@3x.png", 860, 16},
      {"common/B3close@3x.png", 90, 90},
      {"common/B6pic_win@3x.png", 1000, 420},
      {"common/B6pic_lost@3x.png", 1000, 420},
      {"common/B6pic_draw@3x.png", 1000, 420},
      {"common/B6button-SaveBook.png", 240, 60},
      {"common/B6savebook.png", 560, 560},
      {"common/B6ShareBook.png", 560, 560},
      {"common/beginner/E5.1pic@3x.png", 88, 120},
      {"common/head_level1.png", 280, 280},
      {"common/head_level2.png", 280, 280},
      {"common/head_level3.png", 280, 280},
      {"common/head_level4.png", 280, 280},
      // welcome scene
      {"common/A0pic@3x.png", 560, 560},
      {"common/A0text@3x.png", 800, 200},
      {"common/A0loading@3x.png", 120, 120},
      // main menu
      {"common/A1backdrop@3x.jpg", 1080, 1920},
      {"common/A1backdrop2.png", 900, 260},
      {"common/A1btn_myID@3x.png", 960, 320},
      {"common/A1backface@3x.png", 320, 320},
      {"common/A1btn1@3x.png", 860, 210},
      {"common/A1btn2@3x.png", 860, 210},
      {"common/A1btn3@3x.png", 860, 210},
      {"common/A1btn4@3x.png", 860, 210},
      {"common/A1btn_small@3x.png", 280, 110},
      {"common/A1Cylinder-side.png", 300, 80},
      {"common/A1Cylinder-middle.png", 320, 100},
      // research mode
      {"common/A7btn_w64@3x.png", 400, 110},
      {"common/D2btn_w64@3x.png", 240, 110},
      {"common/A6save@3x.png", 290, 110},
      {"common/A7bg@3x.png", 960, 1380},
      {"common/A7arrow@3x.png", 200, 240},
      {"common/A10line@3x.png", 860, 150},
      {"common/A10btn@3x.png", 90, 90},
      {"common/A10btn_pressed@3x.png", 90, 90},
      {"common/A3arrow@3x.png", 50, 80},
      {"common/A6btn_alt@3x.png", 130, 130},
      {"common/A6btn_alt_bg@3x.png", 680, 250},
      {"common/A6delete@3x.png", 60, 60},
      // LAN play
      {"common/D1network@3x.png", 360, 300},
      {"common/D1nonetwork@3x.png", 360, 300},
      {"common/D2btn_back@3x.png", 200, 200},
      {"common/D2btn_gyrate@3x.png", 160, 160},
      {"common/D3btn@3x.png", 860, 150},
      {"common/D5king_red@3x.png", 300, 300},
      {"common/D5king_black@3x.png", 300, 300},
      {"common/D9blank@3x.png", 400, 448},
      // challenge map and game
      {"common/map/C1map.jpg", 1080, 3522},
      {"common/map/C1flag_green@3x.png", 120, 170},
      {"common/map/C1flag_red@3x.png", 120, 170},
      // settings screen
      {"common/A3Noads.png", 400, 280},
      {"common/A3NoadsText.png", 320, 110},
      // beginner course: lessons, lesson map, practice
      {"common/beginner/E2bg.png", 1080, 1920},
      {"common/beginner/E2.1gif.png", 860, 560},
      {"common/beginner/E2.7pic1.png", 380, 380},
      {"common/beginner/E2.2gif0001.png", 900, 1000},
      {"common/beginner/E2.2gif0002.png", 900, 1000},
      {"common/beginner/E2.2gif0003.png", 900, 1000},
      {"common/beginner/E2.2gif0004.png", 900, 1000},
      {"common/beginner/E2.3gif0001.png", 900, 1000},
      {"common/beginner/E2.3gif0002.png", 900, 1000},
      {"common/beginner/E2.4gif0001.png", 900, 1000},
      {"common/beginner/E2.4gif0002.png", 900, 1000},
      {"common/beginner/E2.5gif0001.png", 900, 1000},
      {"common/beginner/E2.6gif0001.png", 900, 90},
      {"common/beginner/E2.6gif0002.png", 900, 90},
      {"common/beginner/E3.1chess@3x.png", 900, 1000},
      {"common/beginner/E3.2gif0001@3x.png", 900, 1000},
      {"common/beginner/E3.3chess1@3x.png", 480, 190},
      {"common/beginner/E3.3chess2@3x.png", 480, 190},
      {"common/beginner/E3.3chess3@3x.png", 480, 190},
      {"common/beginner/E3.3chess4@3x.png", 480, 190},
      {"common/beginner/E3.3chess5@3x.png", 480, 190},
      {"common/beginner/E3.3chess6@3x.png", 480, 190},
      {"common/beginner/E3.3chess7@3x.png", 480, 190},
      {"common/beginner/E3.3chess8@3x.png", 480, 190},
      {"common/beginner/E3.3chess9@3x.png", 480, 190},
      {"common/beginner/E3.4chess-black@3x.png", 900, 1000},
      {"common/beginner/E3.4chess-red@3x.png", 900, 1000},
      {"common/beginner/E4.1pic@3x.png", 900, 1000},
      {"common/beginner/E4.2pic@3x.png", 900, 1000},
      {"common/beginner/E4.3pic2@3x.png", 900, 1000},
      {"common/beginner/E4.3pic@3x.png", 900, 1000},
      {"common/beginner/E4.4go@3x.png", 100, 100},
      {"common/beginner/E4.4noway@3x.png", 100, 100},
      {"common/beginner/E4.4pic@3x.png", 900, 1000},
      {"common/beginner/E4.5button@3x.png", 520, 200},
      {"common/beginner/E6.1gif0001@3x.png", 900, 1000},
      {"common/beginner/E6.1gif0002@3x.png", 900, 1000},
      {"common/beginner/E6.2pic@3x.png", 900, 1000},
      {"common/beginner/E6.3gif0001@3x.png", 900, 1000},
      {"common/beginner/E8.1gif0001@3x.png", 900, 1000},
      {"common/beginner/E8.1gif0002@3x.png", 900, 1000},
      {"common/beginner/E8.2gif0001@3x.png", 900, 1000},
      {"common/beginner/E8.2gif0002@3x.png", 900, 1000},
      {"common/beginner/E8.2gif0003@3x.png", 900, 1000},
      {"common/beginner/E8.3gif0001@3x.png", 900, 1000},
      {"common/beginner/E8.4gif0001@3x.png", 900, 1000},
      {"common/beginner/E8.4gif0002@3x.png", 900, 1000},
      {"common/beginner/E8.4gif0003@3x.png", 900, 1000},
      {"common/beginner/E8.4gif0004@3x.png", 900, 1000},
      {"common/beginner/E5.1banner1@3x.png", 1000, 240},
      {"common/beginner/E5.1banner2@3x.png", 1000, 240},
      {"common/beginner/E1.1chessboard@3x.png", 420, 400},
      {"common/beginner/E1.2chess@3x.png", 420, 400},
      {"common/beginner/E1.3king@3x.png", 420, 400},
      {"common/beginner/E1.4mandarins@3x.png", 420, 400},
      {"common/beginner/E1.5elephants@3x.png", 420, 400},
      {"common/beginner/E1.6knights@3x.png", 420, 400},
      {"common/beginner/E1.7rooks@3x.png", 420, 400},
      {"common/beginner/E1.8cannons@3x.png", 420, 400},
      {"common/beginner/E1.9pawns@3x.png", 420, 400},
      {"common/beginner/E1.10pk@3x.png", 420, 400},
      {"common/beginner/E1line2@3x.png", 300, 260},
      {"common/beginner/E1line1@3x.png", 300, 260},
      {"common/beginner/E1starboard@3x.png", 560, 170},
      {"common/beginner/E1star@3x.png", 120, 110},
      {"common/beginner/E1picstar@3x.png", 320, 280},
      {"common/beginner/E1right@3x.png", 68, 68},
      {"common/D9popupbox9_66x66_294x194@3x.png", 360, 260},
  };
  // The twelve paths between gates, numbered from 1 without leading zeros.
  for (int i = 1; i <= 12; ++i) t.push_back({"common/map/C1line" + std::to_string(i) + "@3x.png", 387, 334});
  t.push_back({"common/map/C1plate@3x.png", 300, 110});
  // Lessons 6 to 9 (horse, chariot, cannon, soldier): every picture an overlay of the lesson board.
  for (const char* name :
       {"E10.1gif0001", "E10.1gif0002", "E10.2gif0001", "E10.2gif0002", "E10.3ma",      "E11.1gif0001",
        "E11.1gif0002", "E11.2gif0001", "E11.2gif0002", "E11.3gif0001", "E11.3gif0002", "E11.3gif0003",
        "E12.1gif0001", "E12.1gif0002", "E12.2gif0001", "E12.2gif0002", "E13.1gif0001", "E13.1gif0002",
        "E13.2gif0001", "E13.2gif0002", "E13.3gif0001", "E13.3gif0002"})
    t.push_back({std::string("common/beginner/") + name + "@3x.png", 900, 1000});
  // The longest name made here, the obstacle one, has 40 characters, so 64 leave room for it and
  // its end mark.
  char numbered[64];
  for (int n = 1; n <= 8; ++n)
    for (const char* stem : {"E10.3ri", "E10.3go", "E10.3noway", "E10.3obstacle", "E12.3gif"}) {
      // The obstacle series ends at 4 while the other stems run to 8. The E12.3gif series has a
      // ninth picture, added after the loop.
      if (std::string(stem) == "E10.3obstacle" && n > 4) continue;
      std::snprintf(numbered, sizeof numbered, "common/beginner/%s%04d@3x.png", stem, n);
      t.push_back({numbered, 900, 1000});
    }
  t.push_back({"common/beginner/E12.3gif0009@3x.png", 900, 1000});
  // The editor's used-up piece kinds.
  for (const char* name : {"BR", "BN", "RB", "BB", "RA", "BA", "BC", "RP", "BP"})
    t.push_back({std::string("common/pieces/shadow/") + name + "@3x.png", 112, 112});
  // Two styles, two sides and seven roles make 28 pictures, such as shadow/RK.png. These names
  // have no @3x, unlike the nine above, so the paths do not collide.
  for (const char* style : {"shadow", "normal"})
    for (const char* side : {"R", "B"})
      for (const char* role : {"K", "A", "B", "N", "R", "C", "P"})
        t.push_back({std::string("common/pieces/") + style + "/" + side + role + ".png", 112, 112});
  return t;
}

// Unreadable pictures are put in the map as well, with ok false and their error, so that pic()
// finds each path of the table and the decode test can name the reason.
std::map<std::string, Picture> loadAll() {
  std::map<std::string, Picture> all;
  for (const auto& e : pictureTable()) all[e.path] = loadPicture(e.path);
  return all;
}

// The map is filled on the first call and then kept, so the files are read once however many tests
// of the process ask for them.
const std::map<std::string, Picture>& pictures() {
  static const std::map<std::string, Picture> all = loadAll();
  return all;
}

// at() throws for a path the table lacks. A new picture used in a layout test therefore has to be
// added to pictureTable() first. The reference stays good, as the cache is not changed after it is
// built.
const Picture& pic(const std::string& path) { return pictures().at(path); }

TEST(AssetPictures, EveryNamedPictureDecodesAtItsLayoutSize) {
  for (const auto& e : pictureTable()) {
    const Picture& p = pic(e.path);
    // Stops the test at an unreadable picture, whose size would mean nothing. The size checks
    // below it go on, so one run lists all wrong sizes up to that point.
    ASSERT_TRUE(p.ok) << e.path << ": " << p.error;
    EXPECT_EQ(p.width, e.width) << e.path;
    EXPECT_EQ(p.height, e.height) << e.path;
  }
}

TEST(AssetPictures, BoardGridMatchesTheBoardGeometry) {
  // The board takes its cell from the picture width / 9 and puts grid point
  // (0, 0) half a cell in and half a cell + 8 up; the nine ranks above it
  // must leave the same margin at the top as at the bottom.
  const Picture& board = pic("common/chessboard.png");
  // The cell is a whole number of units only if the width divides by 9; otherwise the division
  // below would drop the rest and shift the grid.
  ASSERT_EQ(board.width % 9, 0);
  const int cell = board.width / 9;
  // With a width of 1080 the cell is 120 and the margin 60 + 8 = 68. The nine ranks take 1080 of
  // the 1216 height, and 1216 - 68 - 1080 leaves 68 at the top as well.
  const int bottomMargin = cell / 2 + 8;
  EXPECT_EQ(board.height - bottomMargin - 9 * cell, bottomMargin);
  // It is centred on the design area and leaves room for the header views.
  EXPECT_LE(board.width, 1080);
  // Half of what the board leaves free: (1920 - 1216) / 2 = 352. A head picture of 280 with a gap
  // of 20 needs 300 of it.
  const int band = (1920 - board.height) / 2;
  EXPECT_LE(pic("common/head_level1.png").height + 20, band);
}

TEST(AssetPictures, BoardLeavesItsNumeralBandsClear) {
  // The analysis, tutorial and editor scenes stand their file numerals 26
  // units into the board's top and bottom edges, under the picture.
  constexpr int kBand = 26;
  // Transparency of single pixels cannot be told from the header, so this test reads the file
  // again and decodes it in full.
  const auto data = readFile("common/chessboard.png");
  ASSERT_TRUE(data);
  platform::Image* image = platform::Image::createWithImageData(std::vector<uint8_t>(data->begin(), data->end()));
  ASSERT_NE(image, nullptr);
  const int w = image->getWidth();
  const int h = image->getHeight();
  const std::vector<uint8_t>& px = image->getPixels();
  // Four bytes to a pixel with alpha as the fourth, rows from the top without padding. Pixel (2,
  // 1) of a 1080 wide picture has its alpha at (1080 + 2) * 4 + 3 = 4331.
  auto alpha = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
  int opaqueInBands = 0;
  for (int y = 0; y < kBand; ++y) {
    // Each pass takes a row from the top and its mirror from the bottom: y = 25 pairs with row
    // 1190 of 1216. An alpha of up to 8 counts as clear, so the faint edge of a smoothed outline
    // does not fail the test.
    for (int x = 0; x < w; ++x) opaqueInBands += (alpha(x, y) > 8) + (alpha(x, h - 1 - y) > 8);
  }
  EXPECT_EQ(opaqueInBands, 0);
  // The wood is whole between them, the grid's edge ranks included.
  for (int y : {kBand + 10, h / 2, h - kBand - 10}) EXPECT_EQ(alpha(w / 2, y), 255) << y;
  // Gives back the image created above, which this test has to release itself.
  image->release();
}

TEST(AssetPictures, PieceMarksFitTheCell) {
  const int cell = pic("common/chessboard.png").width / 9;
  for (const auto& e : pictureTable()) {
    // rfind() with a start of 0 can match just at the beginning, so this asks whether the path
    // starts with the piece directory.
    if (e.path.rfind("common/pieces/", 0) != 0) continue;
    const Picture& p = pic(e.path);
    EXPECT_TRUE(p.canBeTransparent) << e.path << " would hide the board around it";
    // Piece files begin with R or B for their side; the shadow, ring and mark files do not. Just
    // the pieces have to stay inside a cell (112 of 120), while the ring at 168 is meant to reach
    // beyond it.
    if (e.path.find("/R") != std::string::npos || e.path.find("/B") != std::string::npos) {
      EXPECT_LE(p.width, cell) << e.path;
    }
  }
  // The ring is drawn under a selected piece, which is shown 1.2 times larger.
  EXPECT_GT(pic("common/pieces/shadow/OOS.png").width, pic("common/pieces/shadow/RK.png").width * 1.2);
  // The shadow must be at least as wide as the piece lying on it, or it would be hidden: 136
  // against 112.
  EXPECT_GE(pic("common/pieces/shadow/shadow.png").width, pic("common/pieces/shadow/RK.png").width);
  EXPECT_TRUE(pic("common/tip.png").canBeTransparent);
}

TEST(AssetPictures, ResearchButtonRowsFitTheDesignWidth) {
  // The analysis scene's rows: a menu-picture button, a gap of 20 and a tool
  // button at the left; a tool button, 20 and a save-picture button at the right.
  const int menu = pic("common/menu.png").width, tool = pic("common/D2btn_w64@3x.png").width;
  const int save = pic("common/A6save@3x.png").width;
  // With the present files the two groups take 240 + 20 + 240 and 240 + 20 + 290, together 1050.
  // That leaves 30 units between them on the 1080 wide design area.
  EXPECT_LT(menu + 20 + tool + tool + 20 + save, 1080);
  // The editor's top row: two corner pieces with a tool button beside each.
  EXPECT_LT(2 * (menu + tool), 1080);
  // The chooser panel stretches between cap insets (66, 66) and (615, 181).
  EXPECT_GT(pic("common/A6btn_alt_bg@3x.png").width, 66 + 549);
  // The picture must reach beyond the second inset, or no lower cap would be left: 66 + 115 = 181
  // out of 250.
  EXPECT_GT(pic("common/A6btn_alt_bg@3x.png").height, 66 + 115);
  // The list: the banner over the paper, inside the design height.
  EXPECT_LE(pic("common/button3.png").height + pic("common/A7bg@3x.png").height, 1920 - 2 * 150);
}

TEST(AssetPictures, BeginnerPicturesFitTheirLessonLayouts) {
  // Pictures drawn over the lesson board are centred on it, so they must
  // match it exactly.
  const Picture& base = pic("common/beginner/E2.3gif0001.png");
  // Most of the list are pictures drawn over the lesson board. One that is larger or smaller would
  // still be centred, but its points would no longer lie on the board's.
  for (const char* over :
       {"common/beginner/E2.2gif0001.png", "common/beginner/E2.2gif0004.png", "common/beginner/E2.3gif0002.png",
        "common/beginner/E2.4gif0001.png", "common/beginner/E2.4gif0002.png", "common/beginner/E2.5gif0001.png",
        "common/beginner/E3.1chess@3x.png", "common/beginner/E3.2gif0001@3x.png",
        "common/beginner/E3.4chess-black@3x.png", "common/beginner/E3.4chess-red@3x.png"}) {
    EXPECT_EQ(pic(over).width, base.width) << over;
    EXPECT_EQ(pic(over).height, base.height) << over;
  }
  // A page's picture stands 642 above the bottom and must stay below the
  // title (20 from the top, one 60-point line).
  const int room = 1920 - 642 - 20 - 71;
  // The space works out at 1187: 1920 less 642 below, 20 above and 71 for the title line. The
  // lesson board takes 1000 of it.
  EXPECT_LE(base.height, room);
  const Picture& chessButton = pic("common/beginner/E3.3chess1@3x.png");
  // Five buttons of 190 and four gaps of 24 come to 1046, within the 1187 found above.
  EXPECT_LE(5 * chessButton.height + 4 * 24, room) << "five piece buttons in a column";
  EXPECT_LE(2 * chessButton.width, 1080) << "two columns side by side";
  // The file names run along the board's edges.
  EXPECT_EQ(pic("common/beginner/E2.6gif0001.png").width, base.width);
  // On the map a title is centred 34 left of its lesson: the tick is 68 wide.
  EXPECT_EQ(pic("common/beginner/E1right@3x.png").width, 68);
  // Lessons zig-zag 540 apart across and 480 up: neighbours must not overlap.
  const Picture& lesson = pic("common/beginner/E1.1chessboard@3x.png");
  // A picture 420 wide leaves 120 free in a step of 540.
  EXPECT_LE(lesson.width, 540);
  // The practice banner stands 20 above the board, which is centred.
  const int boardTop = 1920 / 2 + pic("common/chessboard.png").height / 2;
  // The board's top edge is at 960 + 608 = 1568. The gap of 20 and the banner's 240 lead to 1828,
  // which leaves 92 below the top of the design area.
  EXPECT_LE(boardTop + 20 + pic("common/beginner/E5.1banner1@3x.png").height, 1920);
  EXPECT_EQ(pic("common/beginner/E5.1banner1@3x.png").width, pic("common/beginner/E5.1banner2@3x.png").width);
  // The offer frame is a nine-slice with caps (66, 66) to (294, 194).
  EXPECT_GT(pic("common/D9popupbox9_66x66_294x194@3x.png").width, 294);
  EXPECT_GT(pic("common/D9popupbox9_66x66_294x194@3x.png").height, 194);
}

TEST(AssetPictures, PopupsFitTheDesignArea) {
  // The design area in units. The sums below are made in these units, with one picture pixel
  // counted as one unit.
  const int designW = 1080, designH = 1920;
  // Nine-slice frames: the name carries the cap insets (66, 66) to (294, 194).
  for (const char* box : {"common/B2popupbox9_66x66_294x194@3x.png", "common/B2popupbox9_66x66_294x194_2@3x.png"}) {
    // A nine-slice needs pixels beyond the second inset for its right and lower caps. 360 - 294
    // and 260 - 194 leave 66 each, the same as the caps at the left and at the top.
    EXPECT_GT(pic(box).width, 294) << box;
    EXPECT_GT(pic(box).height, 194) << box;
  }
  // Two-button rows: 2 x button + 84, with 60 on each side inside the box.
  EXPECT_LE(2 * pic("common/button1.png").width + 84 + 120, designW);
  // The two buttons can share a row, so unequal heights would put their edges out of line.
  EXPECT_EQ(pic("common/button1.png").height, pic("common/button2.png").height);
  EXPECT_LE(pic("common/button3.png").width + 80, designW);
  // In-game menu: seven items, their top margin and the bottom row.
  EXPECT_LE(7 * pic("common/button3.png").height + 50 + pic("common/button1.png").height, designH);
  // Level menu: heading with 100 above and below, a subtitle, the divider and
  // a list 5.7 rows high with 40 below; rows 80 in from each side.
  const int row = pic("common/B3btn@3x.png").height;
  // The parts add up to 150 + 200 + 120 + 16 + 855 + 40 = 1381. Because the list shows 5.7 rows,
  // the last one is cut, and its height is brought to a whole number with int().
  EXPECT_LE(pic("common/button3.png").height + 200 + 120 + pic("common/B3line@3x.png").height + int(5.7 * row) + 40,
            designH);
  EXPECT_LE(pic("common/B3btn@3x.png").width + 160, designW);
  // The pressed picture must match the plain one in both directions, so that exchanging them moves
  // nothing in the list.
  EXPECT_EQ(pic("common/B4btn_pressed@3x.png").width, pic("common/B3btn@3x.png").width);
  EXPECT_EQ(pic("common/B4btn_pressed@3x.png").height, pic("common/B3btn@3x.png").height);
  // Handicap grid: 4 boxes and 176 of gaps across; each box holds a piece.
  EXPECT_LE(4 * pic("common/D12btn@3x.png").width + 176 + 120, designW);
  // A box of 150 has to hold the widest part of a piece, its shadow of 136, not just the piece
  // itself.
  EXPECT_GE(pic("common/D12btn@3x.png").width, pic("common/pieces/shadow/shadow.png").width);
  // Thinking bubble: its 580-wide text centred at (436, 146) must lie inside.
  EXPECT_GE(pic("common/B1talk.png").width, 436 + 290);
  // The text is centred 146 above the lower edge, so the bubble must be at least twice that high
  // to give as much room above; at 292 it fits exactly.
  EXPECT_GE(pic("common/B1talk.png").height, 2 * 146);
  // The bubble starts 308 from the left, and 308 + 760 = 1068 stays inside the 1080.
  EXPECT_LE(308 + pic("common/B1talk.png").width, designW);
}

TEST(AssetPictures, ResultPopupFitsTheDesignArea) {
  const Picture& result = pic("common/B6pic_win@3x.png");
  EXPECT_GE(result.width, 944);  // the message area is 944 x 216
  EXPECT_GE(result.height, 216);
  // The board frame is the background's band (0, 340, 1080, 1240) at 0.713.
  const Picture& bg = pic("common/background.jpg");
  EXPECT_GE(bg.width, 1080);
  // The band is cut out of the background picture, so its lower end at 340 + 1240 = 1580 must
  // still lie within the picture.
  EXPECT_GE(bg.height, 340 + 1240);
  // 1240 * 0.713 is 884.12, shortened to 884.
  const int frame = int(1240 * 0.713);
  // Result picture, board frame, gaps and button row from top to bottom: 420 + 884 + 92 + 150 =
  // 1546.
  const int column = result.height + frame + 92 + pic("common/button1.png").height;
  const int topButtons = 20 + pic("common/B6button-SaveBook.png").height;
  // The strip of the upper buttons (20 + 60 = 80) is taken off twice, so that a centred column
  // keeps clear of it. 1546 has to fit into 1760.
  EXPECT_LE(column, 1920 - 2 * topButtons);
  EXPECT_LE(2 * pic("common/B6button-SaveBook.png").width + 30 + 20, 1080);
}

TEST(AssetPictures, MainMenuColumnFitsAboveTheBottomRow) {
  // Tall-screen margins (the larger set): title 45, head card 80 / 50, buttons 30.
  const int column = 45 + pic("common/A1backdrop2.png").height + 80 + pic("common/A1btn_myID@3x.png").height + 50 +
                     4 * (pic("common/A1btn1@3x.png").height + 30);
  // The middle cylinder, a gap and the upper half of a small button that is centred on its line:
  // 100 + 25 + 55 = 180.
  const int bottomRow = pic("common/A1Cylinder-middle.png").height + 25 + pic("common/A1btn_small@3x.png").height / 2;
  // The column comes to 45 + 260 + 80 + 320 + 50 + 4 * 240 = 1715. With the 180 of the bottom row
  // that makes 1895 of the 2040 available.
  EXPECT_LE(column + bottomRow, 1920 + 120);  // a 1:2 screen adds 120 below the design area
  EXPECT_GE(pic("common/A1backface@3x.png").width, pic("common/head_level1.png").width);
  // Both are 320 high at present, so the frame fills the card without any slack; a taller frame or
  // a lower card fails here.
  EXPECT_LE(pic("common/A1backface@3x.png").height, pic("common/A1btn_myID@3x.png").height);
  // The small buttons stand 335 apart and must not touch.
  EXPECT_LT(pic("common/A1btn_small@3x.png").width, 335);
  // Neighbours are centred 335 apart, so half of each width counts: 150 + 160 = 310.
  EXPECT_LT(pic("common/A1Cylinder-side.png").width / 2 + pic("common/A1Cylinder-middle.png").width / 2, 335);
}

TEST(AssetPictures, GateMapTilesMeetAndItsPiecesFitBetweenGates) {
  // Twelve gate places 293.5 apart per tile, the 13th being the next tile's
  // first: the tile is exactly twelve steps high, drawn across the screen.
  const Picture& tile = pic("common/map/C1map.jpg");
  EXPECT_EQ(tile.width, 1080);
  // Both sides are doubled to keep the half unit out of the sum: 2 * 3522 and 12 * 587 are both
  // 7044. A height off by a single pixel would leave a seam or an overlap where two tiles meet.
  EXPECT_EQ(tile.height * 2, 12 * 587);
  // A path spans one step (347 across, 293.5 up) between two flags' feet.
  for (int i = 1; i <= 12; ++i) {
    const Picture& path = pic("common/map/C1line" + std::to_string(i) + "@3x.png");
    EXPECT_GE(path.width, 347) << i;
    // Doubled for the same reason: 2 * 334 = 668 against the 587 of two steps. A lower picture
    // would end short of the next gate.
    EXPECT_GE(path.height * 2, 587) << i;
    EXPECT_TRUE(path.canBeTransparent) << i << " would hide the map";
  }
  // A flag stands on its gate and must not reach the next row of gates.
  for (const char* flag : {"common/map/C1flag_green@3x.png", "common/map/C1flag_red@3x.png"}) {
    // Again in doubled units: a flag of 170 counts 340, well below the next row at 587.
    EXPECT_LT(pic(flag).height * 2, 587) << flag;
    EXPECT_TRUE(pic(flag).canBeTransparent) << flag;
  }
}

// --- sounds -----------------------------------------------------------------

TEST(AssetSounds, EverySoundIsAnMp3) {
  const char* names[] = {"Background", "Capture",   "Check",   "Click",     "Win",      "Lose",   "Draw",
                         "Illegal",    "Move",      "Undo",    "Zh-bing1",  "Zh-zu2",   "Zh-ju1", "Zh-ma3",
                         "Zh-pao4",    "Zh-xiang4", "Zh-shi4", "Zh-shuai4", "Zh-jiang4"};
  for (const char* name : names) {
    const std::string rel = std::string("sound/") + name + ".mp3";
    const auto data = readFile(rel);
    ASSERT_TRUE(data) << rel << " is missing";
    // Refuses an empty or stunted file, and must stay ahead of the reads below, which index the
    // first two bytes without a check.
    ASSERT_GT(data->size(), 1000u) << rel;
    const bool id3 = data->compare(0, 3, "ID3") == 0;
    // An MP3 without an ID3 tag opens with a frame header, whose first eleven bits are set: FF and
    // the three top bits of the next byte. FB passes, because FB & E0 is E0.
    const bool frameSync = uint8_t((*data)[0]) == 0xFF && (uint8_t((*data)[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || frameSync) << rel << " does not start with an MPEG frame";
  }
}

// --- language files ---------------------------------------------------------

// A language file is one JSON object of texts. This reader accepts exactly
// that (and valid UTF-8) and names the first thing that is not.
class FlatJsonReader {
 public:
  // Keeps a reference and makes no copy, so the text has to outlive the reader.
  explicit FlatJsonReader(const std::string& text) : s_(text) {}

  // Returns true with the pairs in out, or false with the reason in error. After a failure out may
  // hold the pairs read so far, and the reading position is not set back, so a reader serves for
  // one call.
  bool read(std::map<std::string, std::string>* out, std::string* error) {
    // Checking the whole text first lets readString() copy bytes from 0x80 up without looking at
    // them. The position is still 0 here, so the message names byte 0 and not the bad byte.
    if (!validUtf8()) return fail("invalid UTF-8", error);
    skipSpace();
    if (!eat('{')) return fail("expected '{'", error);
    skipSpace();
    // The empty object is handled apart because the loop insists on a key. For the same reason a
    // comma before the closing brace is an error.
    if (eat('}')) return end(error);
    for (;;) {
      std::string key, value;
      skipSpace();
      if (!readString(&key)) return fail("expected a key", error);
      skipSpace();
      if (!eat(':')) return fail("expected ':' after " + key, error);
      skipSpace();
      // Numbers, true, null, lists and nested objects all end here, since none of them begins with
      // a quote.
      if (!readString(&value)) return fail("value of " + key + " is not a text", error);
      // emplace() does not replace an existing entry and reports that in second. A repeated key is
      // thus an error and not a silent choice between two texts.
      if (!out->emplace(key, value).second) return fail("duplicate key " + key, error);
      skipSpace();
      if (eat('}')) return end(error);
      if (!eat(',')) return fail("expected ',' after " + key, error);
    }
  }

 private:
  // After the closing brace just white space may follow. fail() returns false, so the result is
  // true exactly when the whole text has been used up.
  bool end(std::string* error) {
    skipSpace();
    return at_ == s_.size() || fail("text after the object", error);
  }
  // Returns false so that a caller can report and leave in one statement. The byte given is where
  // reading stopped, which can lie behind the cause: a duplicate key is noticed after its value.
  bool fail(const std::string& what, std::string* error) {
    *error = what + " at byte " + std::to_string(at_);
    return false;
  }
  // The four characters JSON counts as white space, and no others.
  void skipSpace() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
  }
  // Moves on only when the character matches, so a failed try costs nothing and the next
  // alternative can be tested at the same place. At the end of the text it is false for every
  // character.
  bool eat(char c) {
    if (at_ >= s_.size() || s_[at_] != c) return false;
    ++at_;
    return true;
  }
  // Reads exactly four hex digits of either case: 4e2d gives 0x4E2D. After a bad digit the
  // position has already moved and v is half filled; the callers give up then and use neither.
  bool hex4(unsigned* v) {
    if (at_ + 4 > s_.size()) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[at_++];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      *v = *v * 16 + unsigned(d);
    }
    return true;
  }
  // Writes a code point in one to four bytes, each step adding six bits. U+4E2D becomes E4 B8 AD.
  // Surrogates must not be passed in; readString() has joined or refused them beforehand.
  static void appendUtf8(unsigned cp, std::string* out) {
    if (cp < 0x80) {
      *out += char(cp);
    } else if (cp < 0x800) {
      *out += char(0xC0 | (cp >> 6));
      *out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *out += char(0xE0 | (cp >> 12));
      *out += char(0x80 | ((cp >> 6) & 0x3F));
      *out += char(0x80 | (cp & 0x3F));
    } else {
      *out += char(0xF0 | (cp >> 18));
      *out += char(0x80 | ((cp >> 12) & 0x3F));
      *out += char(0x80 | ((cp >> 6) & 0x3F));
      *out += char(0x80 | (cp & 0x3F));
    }
  }
  // Expects the opening quote at the current position and adds the decoded characters to out up to
  // the closing one. It fails on a raw control character, an unknown escape, an unpaired surrogate
  // or a missing end, and out may then hold part of the text.
  bool readString(std::string* out) {
    if (!eat('"')) return false;
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      // An escaped quote does not arrive here, because the escape branch below consumes it
      // together with its backslash.
      if (c == '"') return true;
      // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
      // and be taken for control characters.
      if (uint8_t(c) < 0x20) return false;
      if (c != '\\') {
        *out += c;
        continue;
      }
      if (at_ >= s_.size()) return false;
      const char e = s_[at_++];
      // Two strings in step: the place of the escape letter in the first is the place of its
      // character in the second. The letter n is at 5 in one and the line feed at 5 in the other,
      // so additions have to go into both.
      const std::string simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
      const size_t k = simple.find(e);
      if (k != std::string::npos) {
        *out += meaning[k];
        continue;
      }
      unsigned cp = 0;
      if (e != 'u' || !hex4(&cp)) return false;
      if (cp >= 0xD800 && cp < 0xDC00) {
        unsigned low = 0;
        if (!eat('\\') || !eat('u') || !hex4(&low) || low < 0xDC00 || low >= 0xE000) return false;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      } else if (cp >= 0xDC00 && cp < 0xE000) {
        // A low surrogate with no high one before it cannot be written in valid UTF-8.
        return false;
      }
      appendUtf8(cp, out);
    }
    // The text ran out before the closing quote.
    return false;
  }
  // Rejects stray continuation bytes, truncated sequences, overlong forms,
  // surrogates and code points past U+10FFFF.
  bool validUtf8() const {
    for (size_t i = 0; i < s_.size();) {
      const uint8_t lead = uint8_t(s_[i]);
      if (lead < 0x80) {
        ++i;
        continue;
      }
      // extra is the number of bytes that follow the lead; least is the smallest code point that
      // needs so many, used below to refuse overlong forms.
      size_t extra = 0;
      unsigned least = 0;
      if ((lead & 0xE0) == 0xC0) {
        extra = 1, least = 0x80;
      } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, least = 0x800;
      } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, least = 0x10000;
      } else {
        // A continuation byte in the place of a lead, or a lead of F8 and above.
        return false;
      }
      // i + extra is the last byte of the sequence, so it has to lie inside the text before the
      // loop reads that far.
      if (i + extra >= s_.size()) return false;
      // Keeps the payload bits of the lead byte: the mask is 1F with one byte to follow, 0F with
      // two and 07 with three.
      unsigned cp = lead & (0x3Fu >> extra);
      for (size_t k = 1; k <= extra; ++k) {
        const uint8_t next = uint8_t(s_[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (next & 0x3Fu);
      }
      // C0 AF, for example, decodes to 2F, which is below the 0x80 that two bytes are meant for,
      // so it is refused.
      if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
      i += extra + 1;
    }
    return true;
  }

  const std::string& s_;
  // Position of the next unread byte. It only moves forward.
  size_t at_ = 0;
};

// Success is told by error staying as it was, so callers hand in an empty string and test whether
// it still is. An empty table alone could also come from an empty object.
std::map<std::string, std::string> loadLanguage(const std::string& rel, std::string* error) {
  std::map<std::string, std::string> table;
  const auto data = readFile(rel);
  if (!data) {
    *error = "missing";
    return table;
  }
  // Drops the pairs read before the failure, so that a broken file does not pass for a short one.
  if (!FlatJsonReader(*data).read(&table, error)) table.clear();
  return table;
}

TEST(FlatJsonReader, AcceptsOnlyAFlatObjectOfTexts) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Each refused text breaks one rule: a number, a nested object, a trailing comma, text after the
  // end, a repeated key, a stray byte, an overlong form, a cut sequence, a lone surrogate and an
  // open string.
  const Case cases[] = {
      {"{}", true},
      {" {\"a\": \"b\", \"c\":\"\\u4e2d\\n\"} ", true},
      {"{\"a\": 1}", false},
      {"{\"a\": {\"b\": \"c\"}}", false},
      {"{\"a\": \"b\",}", false},
      {"{\"a\": \"b\"} x", false},
      {"{\"a\": \"b\", \"a\": \"c\"}", false},
      {"{\"a\": \"\xff\"}", false},
      {"{\"a\": \"\xc0\xaf\"}", false},
      {"{\"a\": \"\xe4\xb8\"}", false},
      {"{\"a\": \"\\ud800\"}", false},
      {"{\"a\": \"b", false},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> table;
    std::string error;
    // The reader refers to a temporary string made from c.text, which lives until the end of this
    // statement; a reader kept in a variable would outlive it.
    EXPECT_EQ(FlatJsonReader(c.text).read(&table, &error), c.ok) << c.text << " " << error;
  }
  std::map<std::string, std::string> table;
  std::string error;
  ASSERT_TRUE(FlatJsonReader("{\"k\": \"\\u4e2d\\ud83d\\ude00\"}").read(&table, &error)) << error;
  // Three bytes for U+4E2D, then four for U+1F600, which shows that the surrogate pair was joined
  // and not written as two characters.
  EXPECT_EQ(table["k"], "\xe4\xb8\xad\xf0\x9f\x98\x80");
}

// Holds both language tables for the tests below. They are static because gtest makes a new
// fixture object for each test, while the files need reading just once.
struct Languages : ::testing::Test {
  // gtest runs this once before the first test of the suite. Errors are stored rather than
  // asserted, and the parsing test reports them.
  static void SetUpTestSuite() {
    en = loadLanguage("language/en-US.lang.json", &enError);
    zh = loadLanguage("language/zh-CN.lang.json", &zhError);
  }
  static std::map<std::string, std::string> en, zh;
  static std::string enError, zhError;
};
std::map<std::string, std::string> Languages::en, Languages::zh;
std::string Languages::enError, Languages::zhError;

TEST_F(Languages, BothParseAsFlatTextMapsWithTheSameKeys) {
  ASSERT_TRUE(enError.empty()) << enError;
  ASSERT_TRUE(zhError.empty()) << zhError;
  std::set<std::string> enKeys, zhKeys;
  for (const auto& kv : en) enKeys.insert(kv.first);
  for (const auto& kv : zh) zhKeys.insert(kv.first);
  // Comparing the sets finds a key missing on either side, in whichever file the addition was
  // forgotten.
  EXPECT_EQ(enKeys, zhKeys);
  for (const auto& kv : zh) EXPECT_FALSE(kv.second.empty()) << kv.first;
}

TEST_F(Languages, HoldEveryKeyTheGameLooksUp) {
  // Keys are compared letter by letter, with odd spacing, spelling and trailing blanks ("Level: ")
  // included. Tidying one here without changing both language files makes the test fail.
  std::vector<std::string> keys = {"OK",
                                   "Cancel",
                                   "Accept",
                                   "Deny",
                                   "Start",
                                   "Close",
                                   "Leave",
                                   "Challenge again",
                                   "back to home",
                                   "continue game",
                                   "Menu",
                                   "Share Chessbook",
                                   "Save Chessbook",
                                   "Click to continue",
                                   "regret",
                                   "tip",
                                   "draw",
                                   "resign",
                                   "again",
                                   "level",
                                   "setting",
                                   "Are you sure to reset?",
                                   "Are you sure to resign?",
                                   "Are you sure to exit ?",
                                   "Opponent request to draw",
                                   "Opponent request to regret",
                                   "Opponent refuse to draw",
                                   "Opponent refuse to regret",
                                   "Opponent throw in the towel",
                                   "You are running out of opportunities, watch the advertisement to continue?",
                                   "Network instability, please check your network and try again.",
                                   "Please input the name of chessbook",
                                   "chessbook",
                                   "Chessbook has been saved to the following location",
                                   "PGN is a plain text computer-processible format for recording chess games.",
                                   "PGN File",
                                   "Please select the pieces to handicap",
                                   "Will be checked",
                                   "Illegal move",
                                   "checked",
                                   "mated",
                                   "Perpetual check, game over!",
                                   "time:",
                                   "step:",
                                   "GateNumber",
                                   "FightWinString",
                                   "FightContWinString",
                                   "FightLoseString",
                                   "FightContLoseString",
                                   "FightDrawString",
                                   "LocalFightWinString",
                                   "LocalFightLoseString",
                                   "LocalFightDrawString",
                                   "BeginnerWinString",
                                   "BeginnerContWinString",
                                   "BeginnerTopWinString",
                                   "BeginnerLoseString",
                                   "BeginnerContLoseString",
                                   "BeginnerDrawString",
                                   "LevelMenuString",
                                   "BeginnerLevelMenuString",
                                   "Background Music",
                                   "Game Effect Sound",
                                   "Show Tips",
                                   "Vibrate Effect",
                                   "Play as Black",
                                   "from research",
                                   "from challenge",
                                   "from single player",
                                   "from tutorial",
                                   "from local fight",
                                   "from LAN",
                                   "from external",
                                   "from unknown",
                                   "forward",
                                   "backward",
                                   "horizontal",
                                   "The Chinese civilization disseminating immortal.",
                                   "Level: ",
                                   "Win Percent: ",
                                   "Win Count: ",
                                   "Challenge: ",
                                   "tutorial",
                                   "create",
                                   "This mode is coming soon",
                                   "Exit",
                                   "Oops, no tip!",
                                   "The chessbook could not be saved.",
                                   "The chessbook could not be shared.",
                                   "SHARE_CONTENT_GOOGLE",
                                   "SHARE_CONTENT_360",
                                   "SHARE_CONTENT_TENCENT",
                                   "About",
                                   "Rating",
                                   "Share",
                                   "Chinese Chess",
                                   "Email:",
                                   "email_address",
                                   "UserSceneLevelString",
                                   "UserSceneChallengeString",
                                   "UserSceneChallengeValueString",
                                   "UserSceneTotalString",
                                   "UserSceneWinString",
                                   "UserSceneWinPercentString",
                                   "For fairness, the user level only collects \"Single Player\" data."};
  // Numbered families are built by the loops: level_0 to level_7, then seven beginner levels, each
  // with a name and a description.
  for (int i = 0; i <= 7; ++i) keys.push_back("level_" + std::to_string(i));
  for (int i = 0; i <= 6; ++i) {
    keys.push_back("beginner_level_" + std::to_string(i));
    keys.push_back("beginner_level_desc_" + std::to_string(i));
  }
  for (int i = 1; i <= 12; ++i) keys.push_back("Let me think..." + std::to_string(i));
  // Lower and upper case are separate keys, so both forms of each of the seven pieces need a text.
  for (const char* piece : {"rook", "knight", "bishop", "advisor", "king", "cannon", "pawn", "ROOK", "KNIGHT", "BISHOP",
                            "ADVISOR", "KING", "CANNON", "PAWN"})
    keys.push_back(piece);
  for (const char* numeral : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"}) keys.push_back(numeral);
  for (int i = 1; i <= 9; ++i) keys.push_back(std::to_string(i));
  // LAN play
  for (const char* key : {"wifi connected, enjoy!",
                          "wifi disconnected",
                          "create room",
                          "join room",
                          "local fight",
                          "Load",
                          "Your room:",
                          "Room created, waiting for friend...",
                          "Connect to the same Wi-Fi with your friend",
                          "User have joined the room",
                          "Opponent have leaved the room",
                          "(record loaded)",
                          "Finding room...",
                          "Room:",
                          "You have joined room",
                          "Waiting for opponent to start...",
                          "Please select Piece",
                          "You have grabed ",
                          "Opponent have grabed ",
                          "red side",
                          "black side",
                          "handicap",
                          "Waiting for opponent to start game...",
                          "You will leave the room, continue?",
                          "Opponent have leaved the game, do you want to save the game?",
                          "Save",
                          "Click the board to save",
                          "Please select the board to load",
                          "empty"})
    keys.push_back(key);
  // Some keys, such as "Exit", also stand in the first list. A repeat does no harm, as it is just
  // looked up twice.
  for (const char* key : {"Exit",
                          "Setting",
                          "Rotate",
                          "Pause",
                          "Auto",
                          "save",
                          "Prev",
                          "Next",
                          "Perpetual check, red side win!",
                          "Perpetual check, black side win!",
                          "Perpetual repeat, draw!",
                          "Saved successfully",
                          "Save failed",
                          "No more previous step",
                          "No more next step",
                          "Red Side",
                          "Black Side",
                          "Computer Level",
                          "My Chess Book",
                          "Click here to create chessbook!",
                          "Create ChessBook",
                          "Edit",
                          "Done",
                          "Full Pieces",
                          "Clear Pieces",
                          "name",
                          "info",
                          "Tutorial",
                          "Opening basics",
                          "Basic checkmates",
                          "This chessbook file cannot be opened.",
                          "This chessbook file cannot be opened. %s",
                          "The file cannot be read.",
                          "The file is empty.",
                          "The file is larger than a chessbook can be.",
                          "The file is not text in an encoding chessbooks use.",
                          "The file holds no game of Chinese chess: its Game tag does not say \"Chinese Chess\".",
                          "The starting position in the file cannot be read.",
                          "The file is not an XQF chessbook.",
                          "The file ends inside its header.",
                          "The file is not a chessbook of its kind.",
                          "What was read from the file cannot be kept as a chessbook."})
    keys.push_back(key);
  // Expectations instead of assertions, so that one run names all missing keys, for each language
  // by itself.
  for (const auto& key : keys) {
    EXPECT_TRUE(en.count(key)) << "en-US lacks \"" << key << "\"";
    EXPECT_TRUE(zh.count(key)) << "zh-CN lacks \"" << key << "\"";
  }
}

// The beginner course's keys: its buttons, messages, lesson titles and the
// page texts of lessons 1 and 2.
TEST_F(Languages, HoldTheBeginnerCourseKeys) {
  // Long texts are split into neighbouring literals that the compiler joins into one key. A comma
  // added between the halves would turn them into two keys that neither file has.
  for (const char* key :
       {"Prev",
        "Next",
        "Exit",
        "Watch the advertisement to get \"red heart\"?",
        "You have collected all the \"red hearts\"!",
        "Congratulations on your successful completion of this chapter.",
        "Mission 1 completed, continue to next stage.",
        "Mission failed, try again?",
        "Know the board",
        "Know the pieces",
        "Move the general",
        "Move the advisor",
        "Move the elephant",
        "Move the horse",
        "Move the chariot",
        "Move the cannon",
        "Move the soldier",
        "PK",
        "The board is the place where the pieces move and also the battlefield of both sides.",
        "There are 90 intersections on the board, the pieces move on these intersections.",
        "There is a river in the middle and the lines in the river is hidden, you can move the pieces as the lines "
        "are there.",
        "The green box in the board is called palace.",
        "There are nine vertical lines on the board, with different name for red side and black side.",
        "Chinese chess is a two-player game, pieces are divided into red side and black side, both sides have their "
        "own 16 pieces, a total of 7 arms.",
        "The same arms of red side and black side take the same law. Each of your pieces can be used to kill "
        "opponent's pieces of any kind.",
        "Click the horn to teach you to read every piece.",
        "The board is divided into two parts by the river, red side and black side.The people who follow the red "
        "pieces go first."}) {
    EXPECT_TRUE(en.count(key)) << "en-US lacks \"" << key << "\"";
    EXPECT_TRUE(zh.count(key)) << "zh-CN lacks \"" << key << "\"";
  }
}

// The game hands some texts to printf with one argument of a known kind; a
// stray or mismatched conversion in a translation would read garbage.
TEST_F(Languages, FormatConversionsMatchWhatTheCodePasses) {
  // Maps a key to the single conversion its text may contain. A key that is not listed may contain
  // none, so a new formatted text has to be entered here.
  const std::map<std::string, std::string> allowed = {{"GateNumber", "%d"},
                                                      {"Challenge: ", "%d"},
                                                      {"FightContWinString", "%s"},
                                                      {"FightContLoseString", "%s"},
                                                      {"BeginnerContWinString", "%s"},
                                                      {"BeginnerContLoseString", "%s"},
                                                      {"UserSceneChallengeValueString", "%d"},
                                                      {"User have joined the room", "%s"},
                                                      {"You have joined room", "%s"},
                                                      {"This chessbook file was read up to move %d.", "%d"},
                                                      {"This chessbook was read up to move %d.", "%d"},
                                                      {"This chessbook file cannot be opened. %s", "%s"}};
  // Matches a percent sign with the character after it, unless that is another percent sign. "%d"
  // is found whole, "%5d" as "%5", a sign at the end alone, and "%%" as two single signs, so all
  // but the plain conversions are reported.
  const std::regex conversion("%[^%]?");
  for (const auto* table : {&en, &zh}) {
    for (const auto& kv : *table) {
      std::vector<std::string> found;
      for (auto it = std::sregex_iterator(kv.second.begin(), kv.second.end(), conversion); it != std::sregex_iterator();
           ++it)
        found.push_back(it->str());
      const auto rule = allowed.find(kv.first);
      if (rule == allowed.end()) {
        EXPECT_TRUE(found.empty()) << kv.first << ": " << kv.second;
        continue;
      }
      // At most one, not exactly one: a translation may leave the argument out, but a second
      // conversion would read an argument that was not passed.
      EXPECT_LE(found.size(), 1u) << kv.first << ": " << kv.second;
      for (const auto& f : found) EXPECT_EQ(f, rule->second) << kv.first << ": " << kv.second;
    }
  }
}

// --- file-name lookup tables --------------------------------------------------

// Reads the "filenames" dictionary of an engine lookup table (a plist).
std::optional<std::map<std::string, std::string>> loadLookup(const std::string& rel) {
  const auto data = readFile(rel);
  // Both a missing file and one without a plist tag give nullopt; the caller reports them with one
  // message.
  if (!data || data->find("<plist") == std::string::npos) return std::nullopt;
  const size_t names = data->find("<key>filenames</key>");
  if (names == std::string::npos) return std::nullopt;
  const size_t open = data->find("<dict>", names);
  // Takes the first closing tag, so the dictionary must not contain another one. If no opening tag
  // was found, the search starts at npos and finds nothing either, and the check below covers both
  // cases.
  const size_t close = data->find("</dict>", open);
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  // 6 is the length of "<dict>", so the body begins right behind the tag and ends before the
  // closing one.
  const std::string body = data->substr(open + 6, close - open - 6);
  std::map<std::string, std::string> table;
  // [^<]* keeps each match inside its own tag, and \s* allows line breaks between key and value.
  // Entities such as &amp; are taken as they stand.
  const std::regex pair("<key>([^<]*)</key>\\s*<string>([^<]*)</string>");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), pair); it != std::sregex_iterator(); ++it)
    table[(*it)[1]] = (*it)[2];
  // A dictionary without entries gives an empty table and not nullopt. The test accepts that for
  // English but not for Chinese.
  return table;
}

TEST(AssetLookup, TablesParseAndMapToPicturesOfTheSameSize) {
  const auto en = loadLookup("language/en-US.path.plist");
  const auto zh = loadLookup("language/zh-CN.path.plist");
  ASSERT_TRUE(en) << "en-US.path.plist missing or malformed";
  ASSERT_TRUE(zh) << "zh-CN.path.plist missing or malformed";
  EXPECT_FALSE(zh->empty()) << "the Chinese table should remap the pictures with words in them";
  for (const auto* table : {&*en, &*zh}) {
    for (const auto& kv : *table) {
      // Loaded afresh instead of through pic(), which would throw for a replacement path that is
      // not in the picture table.
      const Picture from = loadPicture(kv.first);
      const Picture to = loadPicture(kv.second);
      ASSERT_TRUE(from.ok) << kv.first << ": " << from.error;
      ASSERT_TRUE(to.ok) << kv.second << ": " << to.error;
      // One layout serves both languages, so a replacement of another size would shift what stands
      // around it.
      EXPECT_EQ(to.width, from.width) << kv.second << " must keep the layout of " << kv.first;
      EXPECT_EQ(to.height, from.height) << kv.second << " must keep the layout of " << kv.first;
    }
  }
}

}  // namespace
