#pragma once
// Checking the keys of a data file's object, so that a misspelt key is reported, not ignored.
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// The first key of object j that is not in allowed, or "" when every key is known.
inline std::string UnknownKey(const nlohmann::json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return {};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) return it.key();
    }
    return {};
}

}  // namespace engine
