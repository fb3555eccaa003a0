/*
 * Stores 64-bit integers as strings and booleans as ints in PlayerPrefs, and converts them back on
 * reading.
 */
#include "game/progression/PrefsExtension.h"

#include <cctype>
#include <charconv>

#include "engine/storage/PreferencesStore.h"

using namespace engine;

namespace TBGameplay {

void PrefsExtension::SetLong(const std::string& key, int64_t value) {
    PlayerPrefs::SetString(key, std::to_string(value));
}

int64_t PrefsExtension::GetLong(const std::string& key, int64_t defaultValue) {
    std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty())
        return defaultValue;
    return ParseLong(text);
}

int64_t PrefsExtension::ParseLong(const std::string& text) {
    size_t begin = 0, end = text.size();
    // The cast matters because isspace is undefined for negative char values.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (begin < end && text[begin] == '+')
        ++begin;  // from_chars takes '-' only
    int64_t value = 0;
    auto [at, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The whole trimmed text must be one number that fits: 12a stops before the end and
    // 9223372036854775808 overflows, so both give 0.
    if (ec != std::errc() || at != text.data() + end || begin == end)
        return 0;
    return value;
}

void PrefsExtension::SetBool(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PrefsExtension::GetBool(const std::string& key, bool defaultValue) {
    // Only 1 reads as true; a stored 2 is false, whatever the default.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace TBGameplay
