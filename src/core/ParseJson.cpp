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
  nlohmann::json document;
  DocumentReader reader(document, error);
  if (!nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &reader))
    return nlohmann::json(nlohmann::json::value_t::discarded);
  return document;
}

}  // namespace sw
