#include "records/XQJsonFile.h"

#include <rapidjson/document.h>
#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>
#include <unordered_map>

#include "game/model/Fen.h"
#include "platform/Log.h"
#include "platform/TextEncoding.h"
#include "services/Utils.h"

namespace {

using Allocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;

std::string stringOf(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }

// The parser checks the bytes of strings, but \u escapes may still
// name a lone surrogate, which would be stored as bytes no UTF-8 reader (this
// one included) accepts.
bool isText(const rapidjson::Value& value) {
  return value.IsString() && platform::TextEncoding::isValidUtf8(stringOf(value));
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

bool isFile(char c) { return c >= 'a' && c <= 'i'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The move of an item's "src" and "dst" in either square form, or false
// when they are in neither.
bool moveOf(const std::string& src, const std::string& dst, std::string* move) {
  if (src.size() != 2 || dst.size() != 2) return false;
  if (isFile(src[0])) {
    if (!isDigit(src[1]) || !isFile(dst[0]) || !isDigit(dst[1])) return false;
    *move = src + dst;
    return true;
  }
  for (char c : src + dst)
    if (!isDigit(c)) return false;
  if (src[0] > '8' || dst[0] > '8') return false;
  *move = Utils::toUcciMove(static_cast<float>(src[0] - '0'), static_cast<float>(9 - (src[1] - '0')),
                            static_cast<float>(dst[0] - '0'), static_cast<float>(9 - (dst[1] - '0')));
  return true;
}

}  // namespace

// One line being read. Its first step is linked by the caller (as an
// alternative after `tail` of the frame below) once the line is complete.
struct XQJsonFile::ReadFrame {
  const rapidjson::Value* line = nullptr;
  rapidjson::SizeType index = 0;
  XQNode* parent = nullptr;  // parent of the next item's step
  XQNode* first = nullptr;
  bool firstLinked = false;
  // The step whose "sub" names are being read, and the last alternative
  // linked after it.
  XQNode* item = nullptr;
  const rapidjson::Value* subs = nullptr;
  rapidjson::SizeType subIndex = 0;
  XQNode* tail = nullptr;
};

struct XQJsonFile::ReadState {
  // The lines of "submovelist" by name (the first of a repeated name), so a
  // lookup does not search the object's members one by one.
  std::unordered_map<std::string, const rapidjson::Value*> lines;
  // Every line is read once at most: a name met again (a cycle, or two
  // references to one line) adds nothing, so no text can make the reading
  // loop or grow beyond the lines it holds.
  std::set<std::string> used;
  std::vector<ReadFrame> frames;
  std::string error;
};

bool XQJsonFile::load(const std::string& text) {
  clearError();
  if (text.size() > MAX_TEXT_BYTES) return fail("the chessbook text is too large", LoadError::TOO_LARGE);
  platform::Log::write("JSON: %s", text.c_str());
  rapidjson::Document document;
  // Iterative parsing: nesting depth costs no stack. Strings must be UTF-8.
  document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (document.HasParseError()) return fail("not a JSON text");
  if (!document.IsObject()) return fail("the chessbook is not a JSON object");

  std::string texts[2];
  const char* names[2] = {"SubTitle", "fen"};
  for (int i = 0; i < 2; ++i) {
    const rapidjson::Value* value = member(document, names[i]);
    if (value != nullptr && !isText(*value)) return fail(std::string("\"") + names[i] + "\" is not a UTF-8 string");
    if (value != nullptr) texts[i] = stringOf(*value);
  }
  // The board builds its position from this text; one it cannot read would
  // show an empty board as if that were the chessbook. No "fen" at all (or
  // an empty one) is the standard opening, as the game scenes take it.
  if (!texts[1].empty()) {
    const Fen::Result position = Fen::read(texts[1]);
    if (!position.ok())
      return fail(std::string("\"fen\" is not a position: ") + Fen::errorText(position.error) + " at byte " +
                      std::to_string(position.offset),
                  LoadError::BAD_POSITION);
  }

  XQNode scratch;  // the steps are built here and handed over when all is well
  scratch.parent = &scratch;
  const rapidjson::Value* move = member(document, "move");
  if (move != nullptr) {
    if (!move->IsObject()) return fail("\"move\" is not an object");
    const rapidjson::Value* movelist = member(*move, "movelist");
    const rapidjson::Value* submovelist = member(*move, "submovelist");
    if (submovelist != nullptr && !submovelist->IsObject()) return fail("\"submovelist\" is not an object");
    if (movelist != nullptr) {
      if (!movelist->IsArray()) return fail("\"movelist\" is not an array");
      ReadState state;
      if (submovelist != nullptr) {
        for (auto it = submovelist->MemberBegin(); it != submovelist->MemberEnd(); ++it)
          state.lines.emplace(stringOf(it->name), &it->value);
      }
      ReadFrame main;
      main.line = movelist;
      main.parent = &scratch;
      state.frames.push_back(main);
      if (!handleMoveList(state)) {
        for (ReadFrame& frame : state.frames)
          if (!frame.firstLinked) XQData::deleteXQNode(frame.first);
        XQData::deleteXQNode(scratch.firstChild);
        return fail(state.error);
      }
    }
  }

  data.header.texts[XQHeader::TITLE] = texts[0];
  data.header.texts[XQHeader::FEN] = texts[1];
  XQNode* head = scratch.firstChild;
  while (head != nullptr) {
    XQNode* next = head->nextAlt;
    head->prevAlt = head->nextAlt = nullptr;
    appendChild(data.root, head);
    head = next;
  }
  keepPlayableMoves();
  return true;
}

bool XQJsonFile::readItem(const rapidjson::Value& item, XQNode* node, std::string* error) {
  if (!item.IsObject()) {
    *error = "a move item is not an object";
    return false;
  }
  const rapidjson::Value* src = member(item, "src");
  const rapidjson::Value* dst = member(item, "dst");
  if (src != nullptr && dst != nullptr) {
    if (!src->IsString() || !dst->IsString() || !moveOf(stringOf(*src), stringOf(*dst), &node->move)) {
      *error = "a move item has squares in no known form";
      return false;
    }
    platform::Log::write("mv: %s", node->move.c_str());
  }
  const rapidjson::Value* comment = member(item, "comment");
  if (comment != nullptr) {
    if (!isText(*comment)) {
      *error = "a comment is not a UTF-8 string";
      return false;
    }
    node->comment = stringOf(*comment);
    platform::Log::write("comment: %s", node->comment.c_str());
  }
  return true;
}

bool XQJsonFile::handleMoveList(ReadState& state) {
  XQNode* returned = nullptr;
  bool hasReturn = false;
  while (!state.frames.empty()) {
    ReadFrame& frame = state.frames.back();
    if (hasReturn) {
      hasReturn = false;
      if (returned != nullptr) {
        // Append at the end of the chain, so an alternative that the line
        // itself already linked after its first step is kept.
        XQNode* last = frame.tail;
        while (last->nextAlt != nullptr) last = last->nextAlt;
        last->nextAlt = returned;
        returned->prevAlt = last;
        for (XQNode* n = returned; n != nullptr; n = n->nextAlt) {
          n->parent = frame.item->parent;
          frame.tail = n;
        }
      }
    }
    if (frame.item != nullptr && frame.subIndex < frame.subs->Size()) {
      const rapidjson::Value& name = (*frame.subs)[frame.subIndex++];
      if (!name.IsString()) {
        state.error = "a \"sub\" name is not a string";
        return false;
      }
      const std::string key = stringOf(name);
      platform::Log::write("sub: %s", key.c_str());
      auto found = state.lines.find(key);
      if (found == state.lines.end() || state.used.count(key) != 0) continue;
      const rapidjson::Value* line = found->second;
      if (!line->IsArray()) {
        state.error = "a line of \"submovelist\" is not an array";
        return false;
      }
      state.used.insert(key);
      if (line->Empty()) continue;
      ReadFrame sub;
      sub.line = line;
      sub.parent = frame.item->parent;
      state.frames.push_back(sub);  // `frame` is not used after this
      continue;
    }
    frame.item = nullptr;
    if (frame.index < frame.line->Size()) {
      const rapidjson::Value& item = (*frame.line)[frame.index++];
      auto* node = new XQNode();
      node->parent = frame.parent;
      const bool linked = frame.parent->firstChild == nullptr;
      if (linked) frame.parent->firstChild = frame.parent->selectedChild = node;
      if (frame.first == nullptr) {
        frame.first = node;
        frame.firstLinked = linked;
      }
      frame.parent = node;
      if (!readItem(item, node, &state.error)) return false;
      const rapidjson::Value* subs = member(item, "sub");
      if (subs != nullptr) {
        if (!subs->IsArray()) {
          state.error = "\"sub\" is not an array";
          return false;
        }
        frame.item = frame.tail = node;
        frame.subs = subs;
        frame.subIndex = 0;
      }
      continue;
    }
    returned = frame.firstLinked ? nullptr : frame.first;
    hasReturn = true;
    state.frames.pop_back();
  }
  return true;
}

namespace {

// Appends to a text, for the JSON writer.
struct TextStream {
  using Ch = char;
  std::string* text;
  void Put(char c) { text->push_back(c); }
  void Flush() {}
};

// The lines of a record form a tree of their own: the children of a line
// are the alternatives of its first-child steps, in line order (an
// alternative's own siblings belong to the first child). Lines are named
// in post-order, so a line's name is the number of lines finished before
// it. The walks below number them without a table from nodes to names:
// `sizes`, indexed by pre-order, holds how many lines each subtree of
// lines holds, and every name follows from it.
class LineChildren {
 public:
  explicit LineChildren(const XQNode* head) : _step(head) { settle(); }
  // The next child line's head, or null after the last.
  const XQNode* next() {
    const XQNode* head = _alt;
    if (head == nullptr) return nullptr;
    _alt = _alt->nextAlt;
    if (_alt == nullptr) {
      _step = _step->firstChild;
      settle();
    }
    return head;
  }

 private:
  void settle() {
    for (; _step != nullptr; _step = _step->firstChild) {
      _alt = _step->prevAlt == nullptr ? _step->nextAlt : nullptr;
      if (_alt != nullptr) return;
    }
    _alt = nullptr;
  }
  const XQNode* _step;
  const XQNode* _alt = nullptr;
};

// Lines in each subtree of lines, by pre-order index (the main line is 0).
// 32 bits a line: a record read from a file of at most a few megabytes has
// far fewer lines, and a wide one keeps this table small next to its tree.
using LineSizes = std::vector<uint32_t>;

LineSizes lineSizes(const XQNode* main) {
  LineSizes sizes;
  struct Frame {
    LineChildren children;
    size_t pre;
  };
  std::vector<Frame> frames;
  frames.push_back({LineChildren(main), 0});
  sizes.push_back(0);
  while (!frames.empty()) {
    const XQNode* child = frames.back().children.next();
    if (child != nullptr) {
      frames.push_back({LineChildren(child), sizes.size()});
      sizes.push_back(0);
      continue;
    }
    sizes[frames.back().pre] = static_cast<uint32_t>(sizes.size() - frames.back().pre);
    frames.pop_back();
  }
  return sizes;
}

template <typename Writer>
void writeString(Writer& writer, const std::string& text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes the line beginning at head as an array of items. The line's pre-
// order index is `pre` and the first name in its subtree `first`; the names
// of its child lines follow from the sizes.
template <typename Writer>
void writeLine(Writer& writer, const XQNode* head, size_t pre, size_t first, const LineSizes& sizes) {
  size_t offset = 0;  // lines in the child subtrees already named
  writer.StartArray();
  for (const XQNode* s = head; s != nullptr; s = s->firstChild) {
    writer.StartObject();
    if (!s->move.empty()) {
      writer.Key("src");
      writeString(writer, s->move.substr(0, 2));
      writer.Key("dst");
      writeString(writer, s->move.size() > 2 ? s->move.substr(2, 2) : std::string());
    }
    if (!s->comment.empty()) {
      writer.Key("comment");
      writeString(writer, s->comment);
    }
    if (s->prevAlt == nullptr && s->nextAlt != nullptr) {
      writer.Key("sub");
      writer.StartArray();
      for (const XQNode* a = s->nextAlt; a != nullptr; a = a->nextAlt) {
        const size_t size = sizes[pre + 1 + offset];
        writeString(writer, std::to_string(first + offset + size - 1));
        offset += size;
      }
      writer.EndArray();
    }
    writer.EndObject();
  }
  writer.EndArray();
}

template <typename Stream>
void writeRecord(Stream& stream, const XQHeader& header, const XQNode* main) {
  rapidjson::Writer<Stream> writer(stream);
  writer.StartObject();
  writer.Key("SubTitle");
  writeString(writer, header.texts[XQHeader::TITLE]);
  writer.Key("fen");
  writeString(writer, header.texts[XQHeader::FEN]);
  writer.Key("move");
  writer.StartObject();
  writer.Key("movelist");
  if (main == nullptr) {
    writer.StartArray();
    writer.EndArray();
    writer.Key("submovelist");
    writer.StartObject();
    writer.EndObject();
    writer.EndObject();
    writer.EndObject();
    return;
  }
  const LineSizes sizes = lineSizes(main);
  writeLine(writer, main, 0, 0, sizes);
  writer.Key("submovelist");
  writer.StartObject();
  // The lines in post-order, each written when its subtree is finished.
  struct Frame {
    LineChildren children;
    const XQNode* head;
    size_t pre;
    size_t first;
    size_t offset;
  };
  std::vector<Frame> frames;
  frames.push_back({LineChildren(main), main, 0, 0, 0});
  while (!frames.empty()) {
    Frame& frame = frames.back();
    const XQNode* child = frame.children.next();
    if (child != nullptr) {
      const size_t pre = frame.pre + 1 + frame.offset;
      const size_t first = frame.first + frame.offset;
      frame.offset += sizes[pre];
      frames.push_back({LineChildren(child), child, pre, first, 0});  // invalidates frame
      continue;
    }
    if (frame.pre != 0) {
      // Names are plain decimal numbers (std::to_string takes no locale).
      writer.Key(std::to_string(frame.first + sizes[frame.pre] - 1).c_str());
      writeLine(writer, frame.head, frame.pre, frame.first, sizes);
    }
    frames.pop_back();
  }
  writer.EndObject();
  writer.EndObject();
  writer.EndObject();
}

}  // namespace

std::string XQJsonFile::save() { return textOf(*this); }

std::string XQJsonFile::textOf(XQFile& record) {
  std::string text;
  TextStream stream{&text};
  writeRecord(stream, record.getHeader(), record.firstStep());
  return text;
}

bool XQJsonFile::write(XQFile& record, std::ostream& out) {
  rapidjson::OStreamWrapper stream(out);
  writeRecord(stream, record.getHeader(), record.firstStep());
  out.flush();
  return static_cast<bool>(out);
}
