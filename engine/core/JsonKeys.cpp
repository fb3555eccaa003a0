#include "engine/core/JsonKeys.h"

namespace engine {

std::string JsonExcerpt(const nlohmann::json& j) {
    // Long strings are cut before they are escaped, so a huge value costs no huge copy.
    if (j.is_string() && j.get_ref<const std::string&>().size() > JSON_EXCERPT_CHARS) {
        const std::string& s = j.get_ref<const std::string&>();
        std::string head = nlohmann::json(s.substr(0, JSON_EXCERPT_CHARS))
                               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        head.pop_back();  // the closing quote: the text goes on
        return head.substr(0, JSON_EXCERPT_CHARS) + "...";
    }
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= JSON_EXCERPT_CHARS)
        return text;
    return text.substr(0, JSON_EXCERPT_CHARS) + "...";
}

}  // namespace engine
