#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/loader/LevelSpan.h"
#include "content/loader/Problems.h"

namespace sw::loader {

using json = nlohmann::json;

// Builds the document through the parser's event interface so that the
// loader sees what a plain parse hides: a field given twice, and nesting
// deeper than any level file needs (stopped before it costs memory). Asked
// to, it leaves the levels out of the document and notes where each one
// stands; it can also build one level from its text alone.
class DocumentBuilder final : public nlohmann::json_sax<json> {
 public:
  DocumentBuilder(std::string_view text, Problems& problems) : text_(text), problems_(problems) {}

  // Reads the levels' places instead of building them.
  void SpanLevels(std::vector<LevelSpan>& spans) { spans_ = &spans; }
  // The text is the level at `path`, nested `depth` deep in its file.
  void BuildAt(std::string path, size_t depth);

  // `skip` is a part of the text the parser passes over.
  bool Parse(std::pair<size_t, size_t> skip = {0, 0});

  const json& root() const { return root_; }

  bool null() override { return Add(nullptr); }
  bool boolean(bool v) override { return Add(v); }
  bool number_integer(number_integer_t v) override { return Add(v); }
  bool number_unsigned(number_unsigned_t v) override { return Add(v); }
  bool number_float(number_float_t v, const string_t&) override { return Add(v); }
  bool string(string_t& v) override;
  bool binary(binary_t&) override { return Add(nullptr); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& k) override;
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override;

 private:
  // The root object, the list of levels, then a level.
  static constexpr size_t kLevelDepth = 2;

  struct Frame {
    json* node;  // null while a level is passed over
    std::string path;
    std::string key;
    bool array = false;
    size_t count = 0;  // of a list: the values it holds so far
    bool skipped = false;
  };

  // The library's message without its numbered prefix and its position.
  static std::string SyntaxMessage(std::string_view what);

  // A level passed over keeps no paths; they are made when a message needs one.
  std::string PathOf(size_t frame) const;
  std::string ChildPath() const;
  bool SkipsChild() const;

  // Puts a value into the open list or object. The returned node stays valid
  // while it is open: its parent grows only after it is closed.
  json* Place(json v);
  void Counted();
  bool Add(json v);
  bool Open(json v);
  bool Close();

  std::string_view text_;
  Problems& problems_;
  json root_;
  std::vector<Frame> frames_;
  std::vector<LevelSpan>* spans_ = nullptr;
  std::string basePath_;
  size_t baseDepth_ = 0;
  const char* read_ = nullptr;
};

}  // namespace sw::loader
