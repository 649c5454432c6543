/*
 * Turns values and board moves into text, reads move text back into points, and cuts, re-encodes
 * and describes text for callers. toUcciMove writes the four characters through toString, and
 * moveCoordinates reads them back, refusing points off the board. convertMoveToString builds on
 * moveCoordinates: it derives piece, starting file, direction and a last number, looks each up as
 * a localization key and joins the results. Nothing is remembered between calls; purgeCachedData
 * works on the engine's shared caches.
 */
#include "services/Utils.h"

#include <locale>
#include <sstream>

#include "platform/SpriteFrameCache.h"
#include "platform/TextEncoding.h"
#include "platform/TextureCache.h"
#include "services/Localization.h"

template <typename T>
std::string Utils::toString(T value) {
  std::ostringstream out;
  // A global locale with digit grouping could otherwise turn 1234 into "1,234".
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

// The template's body is visible in this file alone, so callers elsewhere link against these
// instantiations; a further type needs its own line here.
template std::string Utils::toString<char>(char);
template std::string Utils::toString<int>(int);
template std::string Utils::toString<long long>(long long);
template std::string Utils::toString<float>(float);

std::vector<std::string> Utils::splitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // A trailing delimiter leaves start equal to the size, which ends the loop: "a,,b," gives "a",
  // "" and "b".
  while (start < text.size()) {
    const size_t end = text.find(delimiter, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

void Utils::purgeCachedData() {
  // Frames hold their textures, so they go first.
  platform::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
  platform::TextureCache::getInstance().removeUnusedTextures();
}

std::string Utils::toUcciMove(float fromX, float fromY, float toX, float toY) {
  // (7, 2) to (4, 2) gives "h2e2". The rank is formatted as a float, so it must be a whole number
  // from 0 to 9 to stay one character.
  return toString<char>(static_cast<char>(static_cast<int>(fromX) + 'a')) + toString<float>(fromY) +
         toString<char>(static_cast<char>(static_cast<int>(toX) + 'a')) + toString<float>(toY);
}

bool Utils::moveCoordinates(const std::string& move, float out[4]) {
  if (move.size() < 4) return false;
  for (int i = 0; i < 4; i += 2) {
    const char file = move[i];
    const char rank = move[i + 1];
    // A bad destination is found after the origin has been written, so out is meaningful only when
    // the result is true.
    if (file < 'a' || file > 'i' || rank < '0' || rank > '9') return false;
    out[i] = static_cast<float>(file - 'a');
    out[i + 1] = static_cast<float>(rank - '0');
  }
  return true;
}

bool Utils::convertGBKToUTF8(const std::string& text, std::string& out) {
  // GB18030 rather than GB2312: the same bytes for GB2312 text, and it reads
  // the characters GB2312 lacks instead of stopping at them.
  return platform::TextEncoding::convert(text, "GB18030", "UTF-8", out);
}

std::string Utils::convertGBKToUTF8(const std::string& text) {
  std::string out;
  convertGBKToUTF8(text, out);
  return out;
}

namespace {

// The localization key of a piece letter, or null.
const char* pieceKey(char letter) {
  const bool red = letter >= 'A' && letter <= 'Z';
  // Lower case is folded to upper so that one switch serves both sides; N and H, like B and E, are
  // two letters for the same piece.
  switch (red ? letter : static_cast<char>(letter - 'a' + 'A')) {
    case 'R': return red ? "ROOK" : "rook";
    case 'N':
    case 'H': return red ? "KNIGHT" : "knight";
    case 'B':
    case 'E': return red ? "BISHOP" : "bishop";
    case 'A': return red ? "ADVISOR" : "advisor";
    case 'K': return red ? "KING" : "king";
    case 'C': return red ? "CANNON" : "cannon";
    case 'P': return red ? "PAWN" : "pawn";
    default: return nullptr;
  }
}

std::string numberKey(int number, bool red) {
  static const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  // number must be 1 to 9, since it indexes the nine numerals; the caller checks this.
  return red ? kRoman[number - 1] : std::to_string(number);
}

bool isAsciiWordByte(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string Utils::convertMoveToString(const std::string& move, char fenLetter) {
  float c[4];
  const char* piece = pieceKey(fenLetter);
  if (piece == nullptr || !moveCoordinates(move, c)) return std::string();
  const int fromX = static_cast<int>(c[0]), fromY = static_cast<int>(c[1]);
  const int toX = static_cast<int>(c[2]), toY = static_cast<int>(c[3]);
  const bool red = fenLetter >= 'A' && fenLetter <= 'Z';
  // Red counts files from the other edge than black: file 7 ("h") is 2 for red and 8 for black.
  auto fileNumber = [red](int x) { return red ? 9 - x : x + 1; };
  const int ahead = red ? toY - fromY : fromY - toY;
  const char* direction = ahead > 0 ? "forward" : ahead < 0 ? "backward" : "horizontal";
  // The letters left out (knight, bishop, advisor) change file whenever they change rank, so the
  // target file describes them: "h9g7" for 'n' is knight, 8, forward, 7.
  const bool byDistance = ahead != 0 && std::string("rRcCpPkK").find(fenLetter) != std::string::npos;
  const int last = byDistance ? (ahead > 0 ? ahead : -ahead) : fileNumber(toX);
  if (last < 1 || last > 9) return std::string();

  const Localization* texts = Localization::getInstance();
  auto text = [texts](const std::string& key) { return texts != nullptr ? texts->getLocalizationString(key) : key; };
  const std::string parts[] = {text(piece), text(numberKey(fileNumber(fromX), red)), text(direction),
                               text(numberKey(last, red))};
  std::string out;
  for (const std::string& part : parts) {
    // Bytes of non-ASCII UTF-8 characters fail this test, so Chinese parts join without a blank.
    if (!out.empty() && !part.empty() && isAsciiWordByte(out.back()) && isAsciiWordByte(part.front())) out += ' ';
    out += part;
  }
  return out;
}
