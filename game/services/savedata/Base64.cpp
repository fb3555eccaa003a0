/*
 * Turns bytes into Base64 text and back by packing three bytes into a 24-bit number and cutting it
 * into four 6-bit values, or the reverse. Encode looks the values up in ALPHABET and Decode maps
 * characters back through ValueOf, so the two must agree. Decode gives up at the first broken rule
 * and returns nothing rather than part of the data.
 */
#include "game/services/savedata/Base64.h"

#include <cstdint>

namespace TBCore {
namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts stop a signed char from spreading its sign over the upper bits. "Man"
        // gives 19, 22, 5, 46, which is "TWFu".
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                     uint8_t(bytes[i + 2]);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==",
        // "Ma" becomes "TWE=".
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2)
            n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += rest == 2 ? ALPHABET[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        clean += c;
    }
    // Checked after whitespace is dropped, so line breaks do not count; empty text passes and
    // decodes to an empty string.
    if (clean.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int padding = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = clean[i + k];
            if (c == '=') {
                // Padding only at the very end, in the last one or two places.
                if (!last || k < 2)
                    return std::nullopt;
                ++padding;
                // Shifts in zeros so the real bits keep their places: "TQ==" gives 0x4D0000, whose
                // top byte is "M".
                n <<= 6;
                continue;
            }
            if (padding > 0)
                return std::nullopt;
            int v = ValueOf(c);
            if (v < 0)
                return std::nullopt;
            n = n << 6 | uint32_t(v);
        }
        out += char((n >> 16) & 0xff);
        if (padding < 2)
            out += char((n >> 8) & 0xff);
        if (padding < 1)
            out += char(n & 0xff);
    }
    return out;
}

}  // namespace TBCore
