/*
 * Turns the bytes of an XQF chessbook into a header and a move tree. load() checks the size and
 * signature, copies the fixed header, derives the offsets and the stream key from it, and only
 * then decodes the starting position and the steps, which depend on them. readSteps() links the
 * nodes; readStep() decodes one record for it, taking its bytes through readAndDecrypt(), which
 * advances the shared readPos. A file cut inside its steps still loads with the cut noted, and a
 * last pass drops the moves the rules refuse.
 */
#include "records/XQFFile.h"

#include <cstring>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "services/Utils.h"

namespace {

static_assert(std::char_traits<char>::length(XQFFile::KEY_TEXT) == 32, "the XQF key text has 32 characters");
static_assert(std::char_traits<char>::length(XQFFile::PIECE_ORDER) == 32, "an XQF file places 32 pieces");

constexpr int SIDE_OFFSET = 50;
constexpr int FORMAT_OFFSET = 64;
// Header text index -> offset of its length byte.
constexpr size_t kTextOffsets[7] = {80, 208, 288, 304, 320, 480, 464};
constexpr unsigned char kChild = 0x80;
constexpr unsigned char kSibling = 0x40;
constexpr unsigned char kComment = 0x20;

// A square byte 0..89 is file v / 10, rank v % 10; anything else is off the
// board.
bool squareOf(int value, int* file, int* rank) {
  if (value < 0 || value > 89) return false;
  *file = value / 10;
  *rank = value % 10;
  return true;
}

}  // namespace

bool XQFFile::checkFormat() const {
  return bytes.getSize() >= 2 && bytes.getBytes()[0] == 'X' && bytes.getBytes()[1] == 'Q';
}

bool XQFFile::load(const std::string& path) {
  clearError();
  bytes = platform::FileUtils::getInstance()->getDataFromFile(path);
  readPos = 0;
  if (bytes.isNull()) return failNoData(path);
  if (bytes.getSize() > MAX_FILE_BYTES) return failLoad("the file is too large for a chessbook", LoadError::TOO_LARGE);
  if (!checkFormat()) return failLoad("not an XQF file", LoadError::NOT_XQF);
  // checkFormat() needs only two bytes, so a short file with the right signature gets this far and
  // has its own error kind.
  if (bytes.getSize() < HEADER_BYTES) return failLoad("the XQF file ends inside its header", LoadError::HEADER_CUT);
  std::memcpy(xqfHeader.data(), bytes.getBytes(), HEADER_BYTES);
  initDecryptKey();
  initXQHeader();
  readPos = HEADER_BYTES;
  // The result is not needed: a cut is already noted by then, and load() succeeds with the steps
  // read before it.
  readSteps();
  // Everything is in the record now; the file's bytes are not needed again.
  bytes = platform::DataBlock();
  keepPlayableMoves();
  return true;
}

void XQFFile::initDecryptKey() {
  // Zero offsets and a zero key turn the later subtractions into no change, so plain files go
  // through the same reading code.
  pieceOffset = srcOffset = dstOffset = commentOffset = 0;
  decryptKey.fill(0);
  if (version() > 10) {
    const unsigned b12 = xqfHeader[12], b13 = xqfHeader[13], b14 = xqfHeader[14], b15 = xqfHeader[15];
    // Each offset feeds the next, so the order matters. With b13, b14 and b15 all 1 they come to
    // 275 % 256 = 19, 19 * 275 % 256 = 105 and 105 * 275 % 256 = 203.
    pieceOffset = static_cast<int>((b13 * (b13 * b13 * 54 + 221)) % 256);
    srcOffset = static_cast<int>((pieceOffset * (b14 * b14 * 54 + 221)) % 256);
    dstOffset = static_cast<int>((srcOffset * (b15 * b15 * 54 + 221)) % 256);
    // Not reduced to a byte, as it is taken from a 32-bit length: b12 = b13 = 1 gives 257 + 767 =
    // 1024.
    commentOffset = static_cast<int>((b12 * 256 + b13) % 32000) + 767;
    int mask[4];
    for (int j = 0; j < 4; ++j) mask[j] = (xqfHeader[12 + j] & xqfHeader[3]) | xqfHeader[8 + j];
    for (int i = 0; i < 32; ++i) decryptKey[i] = KEY_TEXT[i] & mask[i % 4];
  }
  platform::Log::write("pieceOffset: %d", pieceOffset);
  platform::Log::write("srcOffset: %d", srcOffset);
  platform::Log::write("dstOffset: %d", dstOffset);
  platform::Log::write("commentOffset: %d", commentOffset);
}

std::string XQFFile::headerText(size_t offset) const {
  const size_t length = xqfHeader[offset];
  const size_t available = HEADER_BYTES - offset - 1;
  std::string raw(reinterpret_cast<const char*>(xqfHeader.data() + offset + 1), std::min(length, available));
  // The text ends at its first zero byte even when the length byte counts more; without one,
  // find() gives npos and the whole string is kept.
  return Utils::convertGBKToUTF8(raw.substr(0, raw.find('\0')));
}

void XQFFile::initXQHeader() {
  data.header.format = xqfHeader[FORMAT_OFFSET] | (xqfHeader[FORMAT_OFFSET + 1] << 8);
  for (int i = 0; i < 7; ++i) data.header.texts[i] = headerText(kTextOffsets[i]);
  data.header.texts[XQHeader::FEN] = genInitFen();
  platform::Log::write("fen: %s", data.header.texts[XQHeader::FEN].c_str());
  platform::Log::write("title: %s", data.header.texts[XQHeader::TITLE].c_str());
}

std::string XQFFile::genInitFen() const {
  char board[10][9];
  std::memset(board, 0, sizeof board);
  for (int i = 0; i < 32; ++i) {
    // Adding 256 keeps the difference from going negative: byte 20 with offset 19 is square 1
    // (file 0, rank 1), while byte 5 becomes 242, off the board, and its piece is left out.
    const int square = (xqfHeader[16 + i] - pieceOffset + 256) % 256;
    // From version 12 on the slots are rotated too: with offset 19, slot 0 holds the piece at
    // index 20 of PIECE_ORDER and slot 12 wraps round to index 0.
    const int piece = version() >= 12 ? (i + pieceOffset + 1) % 32 : i;
    int file = 0, rank = 0;
    if (squareOf(square, &file, &rank)) board[rank][file] = PIECE_ORDER[piece];
  }
  std::string fen;
  for (int rank = 9; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 9; ++file) {
      const char piece = board[rank][file];
      if (piece == 0) {
        ++empty;
        continue;
      }
      if (empty > 0) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += piece;
    }
    if (empty > 0) fen += static_cast<char>('0' + empty);
    if (rank > 0) fen += '/';
  }
  return fen + (xqfHeader[SIDE_OFFSET] == 0 ? " w" : " b");
}

bool XQFFile::readAndDecrypt(unsigned char* dest, size_t n) {
  // readPos is compared first because the unsigned subtraction would wrap round if it were past
  // the end.
  if (readPos > bytes.getSize() || bytes.getSize() - readPos < n) return false;
  const unsigned char* source = bytes.getBytes() + readPos;
  for (size_t i = 0; i < n; ++i) {
    const size_t position = readPos + i;
    // The key index follows the position in the file, not in this read, so the bytes decode alike
    // however the reads are split.
    dest[i] = static_cast<unsigned char>((source[i] - decryptKey[position % 32] + 256) % 256);
  }
  readPos += n;
  return true;
}

bool XQFFile::readStep(Record* record) {
  unsigned char head[4];
  if (!readAndDecrypt(head, 4)) return false;
  const unsigned char tag = head[2];
  bool hasLength = true;
  int lengthOffset = 0;
  if (version() > 10) {
    record->child = (tag & kChild) != 0;
    record->sibling = (tag & kSibling) != 0;
    hasLength = (tag & kComment) != 0;
    lengthOffset = commentOffset;
  } else {
    record->child = (tag & 0xF0) != 0;
    record->sibling = (tag & 0x0F) != 0;
  }
  long long length = 0;
  if (hasLength) {
    unsigned char raw[4];
    if (!readAndDecrypt(raw, 4)) return false;
    const int32_t stored =
        static_cast<int32_t>(static_cast<uint32_t>(raw[0]) | (static_cast<uint32_t>(raw[1]) << 8) |
                             (static_cast<uint32_t>(raw[2]) << 16) | (static_cast<uint32_t>(raw[3]) << 24));
    // Subtracted in 64 bits so that no stored value can overflow; a result of zero or less counts
    // as no comment below.
    length = static_cast<long long>(stored) - lengthOffset;
  }

  // Adding 512 keeps the sum positive for any byte and offset. In a plain file the bytes 94 and 94
  // give 70 and 62, files 7 and 6 on ranks 0 and 2, so the move is "h0g2".
  const int origin = (head[0] - 24 - srcOffset + 512) % 256;
  const int destination = (head[1] - 32 - dstOffset + 512) % 256;
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
  record->move.clear();
  if (squareOf(origin, &fromX, &fromY) && squareOf(destination, &toX, &toY)) {
    // The text toUcciMove gives, made without its number formatting: a
    // file of millions of steps reads them all through here.
    record->move = {static_cast<char>('a' + fromX), static_cast<char>('0' + fromY), static_cast<char>('a' + toX),
                    static_cast<char>('0' + toY)};
  }
  platform::Log::write("mv: %s", record->move.c_str());

  record->comment.clear();
  if (length > 0) {
    // Checked before the buffer is made, so a false length cannot ask for more memory than the
    // file has bytes, and the read below cannot fall short.
    if (static_cast<unsigned long long>(length) > bytes.getSize() - readPos) return false;
    std::vector<unsigned char> text(static_cast<size_t>(length));
    readAndDecrypt(text.data(), text.size());
    std::string raw(text.begin(), text.end());
    record->comment = Utils::convertGBKToUTF8(raw.substr(0, raw.find('\0')));
    platform::Log::write("comment: %s", record->comment.c_str());
  }
  return true;
}

void XQFFile::noteCutShort(int plies, bool mainLine) {
  const int side = xqfHeader[SIDE_OFFSET] == 0 ? 0 : 1;
  // A black start shifts the count by one ply: after one ply the next move is number 1 when red
  // began and 2 when black did.
  noteCut((plies + side) / 2 + 1, "the XQF file ends inside a step record", mainLine);
}

bool XQFFile::readSteps() {
  Record record;
  if (!readStep(&record)) {
    noteCutShort(0, true);
    return false;
  }
  XQNode* top = data.root;
  // The moveless step takes the root's place as the parent of the game's first moves, and the ply
  // count still starts at 0.
  if (!record.comment.empty()) {
    top = new XQNode(std::string(), record.comment);
    top->parent = data.root;
    data.root->firstChild = data.root->selectedChild = top;
  }
  if (!record.child) return true;

  // Where the next record goes: the first child of `parent`, or after
  // `previous` as its next alternative. `pending` holds the steps whose
  // subtree is being read and whose sibling flag says one follows it
  // (only those: a long line costs no stack).
  // Plies count the moves from the start to a step, for a cut's number.
  struct Place {
    XQNode* node;
    int plies;
    bool main;
  };
  Place parent{top, 0, true};
  Place previous{nullptr, 0, false};
  std::vector<Place> pending;
  for (;;) {
    if (!readStep(&record)) {
      // Everything read so far is whole: keep it.
      if (previous.node == nullptr) {
        noteCutShort(parent.plies, parent.main);
      } else {
        // The lost record was an alternative to `previous`, so one move fewer stands before it.
        noteCutShort(previous.plies - 1, false);
      }
      return false;
    }
    auto* node = new XQNode(record.move, record.comment);
    Place placed{node, 0, false};
    if (previous.node == nullptr) {
      node->parent = parent.node;
      parent.node->firstChild = parent.node->selectedChild = node;
      placed = {node, parent.plies + 1, parent.main};
    } else {
      node->parent = previous.node->parent;
      previous.node->nextAlt = node;
      node->prevAlt = previous.node;
      placed = {node, previous.plies, false};
    }
    if (record.child) {
      // The subtree comes before the sibling in the file, so this step waits here until its
      // subtree has been read.
      if (record.sibling) pending.push_back(placed);
      parent = placed;
      previous = Place{nullptr, 0, false};
      continue;
    }
    if (record.sibling) {
      previous = placed;
      continue;
    }
    // A leaf without a sibling ends its line, so the next record is an alternative of the
    // innermost waiting step. When none waits the tree is complete, and bytes after it are not
    // read.
    if (pending.empty()) return true;
    previous = pending.back();
    pending.pop_back();
  }
}
