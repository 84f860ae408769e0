#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sw {

// One text kept between runs: a file on the desktop, a local storage entry
// in the browser.
class TextStore {
 public:
  virtual ~TextStore() = default;
  // Nothing when the text was never written (or cannot be read).
  virtual std::optional<std::string> Read() const = 0;
  // Replaces the text whole; false when the platform refused.
  virtual bool Write(std::string_view text) = 0;
  // Keeps the current text under a second name ("<name>.corrupt") and
  // answers that name, so a damaged text is neither used nor lost.
  virtual std::string MoveAside() = 0;
  // Where the text is, for messages.
  virtual std::string Name() const = 0;
};

// A file replaced atomically on every write (temporary file, flushed,
// renamed), so a kill at any moment leaves the old or the new text.
class FileTextStore : public TextStore {
 public:
  explicit FileTextStore(std::filesystem::path file) : file_(std::move(file)) {}
  std::optional<std::string> Read() const override;
  bool Write(std::string_view text) override;
  std::string MoveAside() override;
  std::string Name() const override { return file_.string(); }

 private:
  std::filesystem::path file_;
};

// Replaces `file` atomically with `text`, making its folder when missing.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace sw
