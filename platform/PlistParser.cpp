/*
 * Turns property-list bytes into one string map in a single forward pass without building a tree.
 * A cursor moves over the caller's buffer, and the parse methods consume what they recognise and
 * return false at the first mismatch, which ends the whole parse. Two maps are filled side by
 * side, top-level strings and the "filenames" dict, and the choice between them is made only after
 * the closing plist tag.
 */
#include "platform/PlistParser.h"

#include <cstring>

namespace platform {

namespace {

// A recursive-descent reader over the bytes; every read is bounds-checked
// and nesting is capped, so hostile input ends in a clean failure.
class Reader {
 public:
  Reader(const char* text, size_t size) : _p(text), _end(text + size) {}

  // Returns as soon as the root's closing tag is read, so bytes after it are not examined.
  bool parse(std::map<std::string, std::string>& top, std::map<std::string, std::string>& fileNames,
             bool& hasFileNames) {
    if (!skipProlog()) return false;
    if (!openTag("plist")) return false;
    skipSpace();
    if (!parseDict(top, &fileNames, &hasFileNames, 0)) return false;
    skipSpace();
    return closeTag("plist");
  }

 private:
  static constexpr int kMaxDepth = 32;

  void skipSpace() {
    while (_p < _end && (*_p == ' ' || *_p == '\t' || *_p == '\r' || *_p == '\n')) ++_p;
  }

  // The cast is sound because _p never passes _end; the length test comes first so memcmp stays
  // inside the buffer.
  bool startsWith(const char* s) const {
    const size_t n = std::strlen(s);
    return static_cast<size_t>(_end - _p) >= n && std::memcmp(_p, s, n) == 0;
  }

  // On success the cursor stands just after the match. On failure it has moved almost to the end,
  // so callers must not try another reading from there.
  bool skipPast(const char* s) {
    const size_t n = std::strlen(s);
    for (; static_cast<size_t>(_end - _p) >= n; ++_p)
      if (std::memcmp(_p, s, n) == 0) {
        _p += n;
        return true;
      }
    return false;
  }

  // <?xml ...?>, <!DOCTYPE ...> and comments before the root.
  bool skipProlog() {
    for (;;) {
      skipSpace();
      if (startsWith("<?")) {
        if (!skipPast("?>")) return false;
      } else if (startsWith("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (startsWith("<!")) {
        if (!skipPast(">")) return false;
      } else {
        return true;
      }
    }
  }

  void skipComments() {
    for (;;) {
      skipSpace();
      // An unterminated comment also ends the loop; the cursor is then too near the end for a tag
      // to follow, and the caller's next read fails.
      if (!startsWith("<!--") || !skipPast("-->")) return;
    }
  }

  // Reads "<name ...>" or "<name .../>"; attributes are ignored.
  bool readTag(std::string& name, bool& selfClosing) {
    skipComments();
    if (_p >= _end || *_p != '<') return false;
    ++_p;
    const char* start = _p;
    while (_p < _end && *_p != '>' && *_p != ' ' && *_p != '/' && *_p != '\t' && *_p != '\r' && *_p != '\n') ++_p;
    // The name stops at a slash, so "<string/>" yields "string", while a closing tag such as
    // "</dict>" yields an empty name and is refused below.
    name.assign(start, _p);
    while (_p < _end && *_p != '>') ++_p;
    if (_p >= _end) return false;
    // Looking one byte back is valid because the opening bracket has already been consumed.
    selfClosing = _p[-1] == '/';
    ++_p;
    return !name.empty();
  }

  bool openTag(const char* expected) {
    std::string name;
    bool selfClosing = false;
    return readTag(name, selfClosing) && name == expected && !selfClosing;
  }

  bool closeTag(const char* name) {
    skipComments();
    const std::string tag = std::string("</") + name;
    if (!startsWith(tag.c_str())) return false;
    _p += tag.size();
    skipSpace();
    if (_p >= _end || *_p != '>') return false;
    ++_p;
    return true;
  }

  // Text up to the closing tag, with the five XML entities decoded.
  bool readText(const char* name, std::string& text) {
    text.clear();
    while (_p < _end && *_p != '<') {
      if (*_p != '&') {
        text.push_back(*_p++);
        continue;
      }
      static const struct {
        const char* entity;
        char value;
      } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool known = false;
      for (const auto& e : kEntities)
        if (startsWith(e.entity)) {
          text.push_back(e.value);
          _p += std::strlen(e.entity);
          known = true;
          break;
        }
      // Only the five named entities pass; a numeric reference such as "&#10;" or a bare ampersand
      // fails the whole parse.
      if (!known) return false;
    }
    return closeTag(name);
  }

  // Skips one value element of any kind.
  bool skipValue(const std::string& name, bool selfClosing, int depth) {
    if (selfClosing) return true;
    if (depth > kMaxDepth) return false;
    // Keys inside a skipped dict are treated as ordinary text elements, so their pairing with
    // values is not checked, only that the tags nest and close.
    if (name == "dict" || name == "array") {
      for (;;) {
        skipComments();
        if (startsWith("</")) return closeTag(name.c_str());
        std::string child;
        bool childClosing = false;
        if (!readTag(child, childClosing) || !skipValue(child, childClosing, depth + 1)) return false;
      }
    }
    std::string ignored;
    return readText(name.c_str(), ignored);
  }

  bool parseDict(std::map<std::string, std::string>& out, std::map<std::string, std::string>* fileNames,
                 bool* hasFileNames, int depth) {
    if (depth > kMaxDepth || !openTag("dict")) return false;
    for (;;) {
      skipComments();
      if (startsWith("</")) return closeTag("dict");
      std::string key;
      if (!openTag("key") || !readText("key", key)) return false;
      skipComments();
      // readTag consumes the opening tag, but parseDict expects to read it itself, so the cursor
      // is put back here before descending.
      const char* valueStart = _p;
      std::string name;
      bool selfClosing = false;
      if (!readTag(name, selfClosing)) return false;
      if (name == "string" && !selfClosing) {
        std::string value;
        if (!readText("string", value)) return false;
        // A repeated key keeps its last value.
        out[key] = value;
      } else if (name == "string") {
        out[key] = std::string();
      } else if (name == "dict" && !selfClosing && fileNames != nullptr && key == "filenames") {
        _p = valueStart;
        if (!parseDict(*fileNames, nullptr, nullptr, depth + 1)) return false;
        *hasFileNames = true;
      } else if (!skipValue(name, selfClosing, depth + 1)) {
        return false;
      }
    }
  }

  const char* _p;
  const char* _end;
};

}  // namespace

bool PlistParser::parseStringTable(const char* text, size_t size, std::map<std::string, std::string>& table) {
  std::map<std::string, std::string> top;
  std::map<std::string, std::string> fileNames;
  bool hasFileNames = false;
  Reader reader(text, size);
  if (!reader.parse(top, fileNames, hasFileNames)) return false;
  // The caller's table is replaced, not merged, and only after a full parse; on failure it keeps
  // its old contents.
  table = hasFileNames ? std::move(fileNames) : std::move(top);
  return true;
}

}  // namespace platform
