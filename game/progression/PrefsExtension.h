#pragma once
// 64-bit and boolean values on the preferences store, which holds only 32-bit ints, floats and
// strings: a long is kept as its decimal text, a bool as the int 1 or 0.
#include <cstdint>
#include <string>

namespace TBGameplay {

/// Extra typed accessors of the preferences store.
class PrefsExtension {
public:
    /// Stores value as decimal text under key.
    static void SetLong(const std::string& key, int64_t value);
    /// The long under key: defaultValue when missing or empty, 0 when the text is no number.
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    /// Stores 1 for true, 0 for false.
    static void SetBool(const std::string& key, bool value);
    /// True when the int under key (defaultValue as 1 or 0 when missing) is 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    /// The decimal number in text (surrounding blanks and a sign allowed), or 0.
    static int64_t ParseLong(const std::string& text);
};

}  // namespace TBGameplay
