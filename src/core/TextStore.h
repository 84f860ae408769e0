#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sw {

// One text kept between runs: a file on the desktop, a local storage entry
// in the browser.
class TextStore {
 public:
  // A text, or why there is none: `failure` is empty when the text was
  // never written, and says why when it is there but cannot be read.
  struct Reading {
    std::optional<std::string> text;
    std::string failure;
  };

  virtual ~TextStore() = default;
  // Nothing when the text was never written (or cannot be read).
  virtual std::optional<std::string> Read() const = 0;
  // As Read, telling a text that cannot be read from one never written. A
  // store whose reads cannot fail answers as Read does.
  virtual Reading ReadOrExplain() const { return {Read(), {}}; }
  // Replaces the text whole; false when the platform refused.
  virtual bool Write(std::string_view text) = 0;
  // Keeps the current text under a second name ("<name>.corrupt") and
  // answers that name, so a damaged text is neither used nor lost.
  virtual std::string MoveAside() = 0;
  // Where the text is, for messages.
  virtual std::string Name() const = 0;
};

// A file replaced atomically on every write (temporary file, flushed,
// renamed), so a kill at any moment leaves the old or the new text. Only a
// regular file of at most `maxBytes` is read (ReadTextFile).
class FileTextStore : public TextStore {
 public:
  static constexpr size_t kDefaultMaxBytes = 16u << 20;

  explicit FileTextStore(std::filesystem::path file, size_t maxBytes = kDefaultMaxBytes)
      : file_(std::move(file)), maxBytes_(maxBytes) {}
  std::optional<std::string> Read() const override { return ReadOrExplain().text; }
  Reading ReadOrExplain() const override;
  bool Write(std::string_view text) override;
  std::string MoveAside() override;
  std::string Name() const override { return file_.string(); }

 private:
  std::filesystem::path file_;
  size_t maxBytes_;
};

// Replaces `file` atomically with `text`, making its folder when missing:
// written to "<file>.tmp" (short writes retried), flushed, renamed into
// place and the folder flushed. On failure the temporary file is removed
// and `failure`, when given, names the step, the file and the system's
// reason.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string* failure = nullptr);

}  // namespace sw
