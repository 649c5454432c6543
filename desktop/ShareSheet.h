#pragma once

#include <string>

// The host activity's share (a phone's share sheet): a file is copied into
// the "shared" folder of the writable directory, a text is written there
// as a file, and the log says where. Registered with the host bridge as
// share(title, path) and shareText(title, text) while it lives. A share
// whose path names no file shares the path as text, as a share sheet would
// show it.
class ShareSheet {
 public:
  explicit ShareSheet(std::string writableDirectory);
  ~ShareSheet();
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  // Where the copy went, "" on failure (logged either way).
  std::string shareFile(const std::string& title, const std::string& path);
  std::string shareText(const std::string& title, const std::string& text);
  std::string folder() const { return _writable + "shared/"; }

 private:
  bool makeFolder() const;

  std::string _writable;
};
