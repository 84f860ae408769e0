#include "core/ParseJson.h"

namespace sw {
namespace {

// The library's document builder, with its failure turned into a message
// instead of a throw. One builder and one kind of input for every reader:
// each further kind is another copy of the parser in the web download.
class DocumentReader final : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  DocumentReader(nlohmann::json& document, std::string* error)
      : json_sax_dom_parser(document, false), error_(error) {}

  template <class Exception>
  bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/, const Exception& problem) {
    if (error_) *error_ = problem.what();
    return false;
  }

 private:
  std::string* error_;
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string* error) {
  // The library's reader takes a NUL byte for the end of its input, so
  // `{"a": 1}\0garbage` would pass as `{"a": 1}`; JSON text never holds one.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    if (error)
      *error = "parse error at byte " + std::to_string(nul + 1) + ": a NUL byte, which JSON text never holds";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  nlohmann::json document;
  DocumentReader reader(document, error);
  if (!nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &reader))
    return nlohmann::json(nlohmann::json::value_t::discarded);
  return document;
}

}  // namespace sw
