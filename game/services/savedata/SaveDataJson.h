#pragma once
// The save data's own JSON text, as the bucket store writes and reads it. It differs from
// general-purpose JSON libraries in ways stored data depends on:
//  - members and list items are separated by ", " and a member's name by ":" alone;
//  - every character outside printable ASCII is written \uXXXX (lower-case hex, UTF-16 units);
//    a byte that is not part of valid UTF-8 is written as the lone surrogate \udc80 + byte and
//    read back as that byte, so text of any bytes (keys included) survives a save unchanged;
//  - numbers are written from their double value with at most 15 significant digits, and read
//    back by their text: a decimal point makes a float; otherwise up to 9 characters make a
//    32-bit integer, 10 or 11 characters a 64-bit integer that becomes 32-bit when its
//    magnitude is below 2^31, and 12 or more a 64-bit integer. Zeros in front of an integer
//    are not counted, so a padded number reads back as the kind its value is saved as.
// Floats whose 15-digit text would need an exponent are written in plain decimals with a
// decimal point, so that they read back as floats.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/services/savedata/SaveValue.h"

namespace TBCore {

/// Serializer and parser of the bucket JSON text.
class SaveDataJson {
public:
    /// The JSON text of value.
    static std::string Serialize(const SaveValue& value);
    /// Parses text; a failure with a message naming the byte offset when it is not valid.
    static engine::Result<SaveValue> Parse(std::string_view text);

    /// Number text of a float: 15 significant digits, never an exponent; "null" when not finite.
    static std::string FormatFloat(float value);
    /// The value a number's text reads back as (by the length rule above); nothing when the
    /// text is not a JSON number.
    static std::optional<SaveValue> ReadNumber(std::string_view text);

    /// Deepest nesting of lists and objects the parser accepts.
    static constexpr int MAX_DEPTH = 256;
};

}  // namespace TBCore
