#include "records/XQJsonFile.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>
#include <unordered_map>

#include "game/Fen.h"
#include "platform/Log.h"
#include "platform/TextEncoding.h"
#include "services/Utils.h"

namespace {

using Allocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;

std::string stringOf(const rapidjson::Value& value) {
  return std::string(value.GetString(), value.GetStringLength());
}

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
  if (text.size() > MAX_TEXT_BYTES) return fail("the chessbook text is too large");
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
                  std::to_string(position.offset));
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

std::vector<const XQNode*> XQJsonFile::alternativeLines() const {
  // The lines form a tree of their own: the children of a line are the
  // alternatives of its first-child steps, in line order. Names are given in
  // post-order, so walk it with an explicit stack.
  auto linesBelow = [](const XQNode* head) {
    std::vector<const XQNode*> lines;
    for (const XQNode* n = head; n != nullptr; n = n->firstChild) {
      if (n->prevAlt != nullptr) continue;
      for (const XQNode* a = n->nextAlt; a != nullptr; a = a->nextAlt) lines.push_back(a);
    }
    return lines;
  };
  struct Frame {
    const XQNode* head;
    std::vector<const XQNode*> lines;
    size_t next;
  };
  std::vector<const XQNode*> finished;
  const XQNode* main = data.root->firstChild;
  if (main == nullptr) return finished;
  std::vector<Frame> frames;
  frames.push_back({main, linesBelow(main), 0});
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next < frame.lines.size()) {
      const XQNode* head = frame.lines[frame.next++];
      frames.push_back({head, linesBelow(head), 0});
      continue;
    }
    if (frame.head != main) finished.push_back(frame.head);
    frames.pop_back();
  }
  return finished;
}

void XQJsonFile::handleXQFile(const XQNode* head, rapidjson::Value& array, const LineNames& names,
                              Allocator& allocator) {
  for (const XQNode* s = head; s != nullptr; s = s->firstChild) {
    rapidjson::Value item(rapidjson::kObjectType);
    if (!s->move.empty()) {
      const std::string src = s->move.substr(0, 2);
      const std::string dst = s->move.size() > 2 ? s->move.substr(2, 2) : std::string();
      item.AddMember("src", rapidjson::Value(src.c_str(), static_cast<rapidjson::SizeType>(src.size()), allocator),
                     allocator);
      item.AddMember("dst", rapidjson::Value(dst.c_str(), static_cast<rapidjson::SizeType>(dst.size()), allocator),
                     allocator);
    }
    if (!s->comment.empty()) {
      item.AddMember(
          "comment",
          rapidjson::Value(s->comment.c_str(), static_cast<rapidjson::SizeType>(s->comment.size()), allocator),
          allocator);
    }
    if (s->prevAlt == nullptr && s->nextAlt != nullptr) {
      rapidjson::Value sub(rapidjson::kArrayType);
      for (const XQNode* a = s->nextAlt; a != nullptr; a = a->nextAlt) {
        const std::string& name = names.at(a);
        sub.PushBack(rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                     allocator);
      }
      item.AddMember("sub", sub, allocator);
    }
    array.PushBack(item, allocator);
  }
}

std::string XQJsonFile::save() {
  rapidjson::Document document(rapidjson::kObjectType);
  Allocator& allocator = document.GetAllocator();
  const std::string& title = data.header.texts[XQHeader::TITLE];
  const std::string& fen = data.header.texts[XQHeader::FEN];
  document.AddMember("SubTitle",
                     rapidjson::Value(title.c_str(), static_cast<rapidjson::SizeType>(title.size()), allocator),
                     allocator);
  document.AddMember("fen", rapidjson::Value(fen.c_str(), static_cast<rapidjson::SizeType>(fen.size()), allocator),
                     allocator);

  const std::vector<const XQNode*> lines = alternativeLines();
  LineNames names;
  for (size_t i = 0; i < lines.size(); ++i) names[lines[i]] = Utils::toString<int>(static_cast<int>(i));

  rapidjson::Value movelist(rapidjson::kArrayType);
  rapidjson::Value submovelist(rapidjson::kObjectType);
  for (size_t i = 0; i < lines.size(); ++i) {
    rapidjson::Value line(rapidjson::kArrayType);
    handleXQFile(lines[i], line, names, allocator);
    const std::string& name = names[lines[i]];
    submovelist.AddMember(rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                          line, allocator);
  }
  handleXQFile(data.root->firstChild, movelist, names, allocator);
  rapidjson::Value move(rapidjson::kObjectType);
  move.AddMember("movelist", movelist, allocator);
  move.AddMember("submovelist", submovelist, allocator);
  document.AddMember("move", move, allocator);

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}
