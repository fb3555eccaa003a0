#pragma once
// Checking data files' objects: a misspelt key is reported, not ignored, and a bad value is
// quoted in a message only as far as a reader needs (a 4 MB string stays out of the log).
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// The first key of object j that is not in allowed, or "" when every key is known.
inline std::string UnknownKey(const nlohmann::json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object())
        return {};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            known = known || it.key() == a;
        if (!known)
            return it.key();
    }
    return {};
}

/// Most characters of a value quoted in a message.
constexpr size_t JSON_EXCERPT_CHARS = 80;

/// The JSON text of j for a message, cut to JSON_EXCERPT_CHARS with "..." when longer.
std::string JsonExcerpt(const nlohmann::json& j);

}  // namespace engine
