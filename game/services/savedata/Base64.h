#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), as the save-data buckets store their
// compressed tables.
#include <optional>
#include <string>
#include <string_view>

namespace TBCore {

/// Base64 encoding and strict decoding.
class Base64 {
public:
    /// The Base64 text of bytes, padded to a multiple of four characters.
    static std::string Encode(std::string_view bytes);
    /// The bytes of text; nothing when it holds a character outside the alphabet, misplaced
    /// padding or a length that is not a multiple of four. Whitespace is skipped.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace TBCore
