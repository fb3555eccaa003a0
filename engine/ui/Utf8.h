#pragma once
// UTF-8 to code points and back. Player names come from anywhere (opponent name lists in
// Chinese, Japanese, Korean), so malformed bytes must never stop a text from showing.
#include <string>
#include <string_view>

namespace engine {

/// Decoding and encoding of UTF-8 text.
class Utf8 {
public:
    /// Code points of the text; each malformed or truncated sequence becomes U+FFFD.
    static std::u32string Decode(std::string_view text);
    /// UTF-8 bytes of the code points; invalid code points become U+FFFD.
    static std::string Encode(std::u32string_view codePoints);

    static constexpr char32_t REPLACEMENT = 0xFFFD;
};

}  // namespace engine
