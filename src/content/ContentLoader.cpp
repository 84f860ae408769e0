#include "content/ContentLoader.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "content/loader/ContentLimits.h"
#include "content/loader/DocumentBuilder.h"
#include "content/loader/FileLevels.h"
#include "content/loader/LevelFinder.h"
#include "content/loader/LevelSpan.h"
#include "content/loader/Problems.h"
#include "content/loader/Validator.h"
#include "core/TextFile.h"

// The loader's parts live in content/loader/: a quick scanner that finds the
// levels (LevelFinder), the builder of the document from the parser's events
// (DocumentBuilder), the checks that fill the content (Validator) and the
// levels read when first asked for (FileLevels).

namespace sw {
namespace {

using namespace loader;

bool TooLarge(std::uintmax_t size, const std::string& name, std::vector<ContentError>& errors) {
  if (size <= kMaxFileBytes) return false;
  errors.push_back({name, "", 0, 0,
                    "the file is " + std::to_string(size) + " bytes; a level file is expected below " +
                        std::to_string(kMaxFileBytes >> 20) + " MiB"});
  return true;
}

// Reads `text`; `owned` holds the same text when the caller gives it up, so
// that levels read later need no copy.
bool Parse(std::string_view text, std::string* owned, const std::string& sourceName, GameContent& out,
           std::vector<ContentError>& errors, LevelReading reading) {
  if (TooLarge(text.size(), sourceName, errors)) return false;
  Problems problems(errors, sourceName);
  // The parser reads a NUL byte as the end of the input; say what it is.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const size_t lineStart = text.rfind('\n', nul);
    const size_t column = nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    problems.Add(
        "",
        static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) + 1,
        static_cast<int>(column), "the file holds a NUL byte (0x00) here; a level file is text");
    return false;
  }
  const bool lazy = reading == LevelReading::WhenFirstAsked;
  std::vector<LevelSpan> spans;
  DocumentBuilder builder(text, problems);
  // A plain file has its levels found by the quick pass, and the parser
  // reads the rest; any other is read by the parser through and through.
  LevelFinder finder(text);
  bool parsed = false;
  if (lazy && finder.Find()) {
    spans = std::move(finder.spans());
    parsed = builder.Parse(finder.inside());
  } else {
    if (lazy) builder.SpanLevels(spans);
    parsed = builder.Parse();
  }
  if (!parsed) {
    if (problems.count() == 0) problems.Add("", 1, 1, "invalid JSON");
    problems.Finish();
    return false;
  }
  GameContent content;
  content.source = sourceName;
  Validator validator(problems);
  validator.Game(builder.root(), content, lazy ? &spans : nullptr);
  problems.Finish();
  if (problems.count() != 0) return false;
  if (lazy) {
    content.ReadLevelsFrom(std::make_shared<FileLevels>(
        sourceName, owned ? std::move(*owned) : std::string(text), std::move(spans), std::move(validator)));
    // The first level is read now: a level that cannot be played is stood in
    // for by another, so one must be known to play.
    if (!content.Level(0)) {
      const std::vector<ContentError>& first = content.LevelProblems(0);
      errors.insert(errors.end(), first.begin(), first.end());
      return false;
    }
  }
  out = std::move(content);
  return true;
}

}  // namespace

bool ParseGameContent(std::string_view text, const std::string& sourceName, GameContent& out,
                      std::vector<ContentError>& errors, LevelReading reading) {
  return Parse(text, nullptr, sourceName, out, errors, reading);
}

bool LoadGameContent(const std::filesystem::path& file, GameContent& out, std::vector<ContentError>& errors,
                     LevelReading reading) {
  const std::string name = file.string();
  std::string text;
  const FileRead read = ReadTextFile(file, text, kMaxFileBytes);
  if (read.status == FileRead::Status::TooLarge) {
    TooLarge(read.size, name, errors);
    return false;
  }
  if (!read) {
    errors.push_back({name, "", 0, 0,
                      read.missing() ? "no such file"
                      : read.status == FileRead::Status::NotRegular
                          ? "is not a regular file"
                          : "cannot be read (" + read.reason + ")"});
    return false;
  }
  return Parse(text, &text, name, out, errors, reading);
}

size_t ProblemCount(const std::vector<ContentError>& errors) {
  size_t n = 0;
  for (const ContentError& e : errors) n += e.unlisted > 0 ? e.unlisted : 1;
  return n;
}

std::string FormatContentError(const ContentError& error) {
  std::string where = error.file;
  if (!error.path.empty())
    where += ":" + error.path;
  else if (error.line > 0)
    where += ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
  return where + ": " + error.message;
}

}  // namespace sw
