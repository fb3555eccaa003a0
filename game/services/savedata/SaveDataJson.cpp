/*
 * Converts SaveValue trees to the bucket JSON text and back. Serialize walks the tree recursively
 * through WriteValue, appending to one string, while Parse runs a recursive-descent Parser that
 * fills the result in place and keeps the first error with its position. The two halves depend on
 * each other: bytes that WriteString escapes as lone surrogates are restored by ParseString, and
 * the decimal point that FormatFloat adds to very large values is what makes ReadNumber choose a
 * float. A change to one side therefore needs a matching change to the other.
 */
#include "game/services/savedata/SaveDataJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TBCore {
namespace {

// ---- writing ---------------------------------------------------------------------------

void AppendUnicodeEscape(std::string& out, uint32_t unit) {
    // Backslash, 'u', four hex digits and the terminator take 7 bytes, so unit must not exceed
    // 0xffff; larger code points are split into two units by the caller.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(unit));
    out += buffer;
}

/// Decodes one UTF-8 sequence at text[i]; advances i. Invalid bytes give U+FFFD, one byte each.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return uint8_t(text[k]); };
    uint8_t lead = byte(i);
    // The high bits of the lead byte give the sequence length. A continuation byte (10xxxxxx) or a
    // lead of 0xf8 and above gives 0 and is treated as invalid, as is a sequence cut off by the
    // end of the text.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xe  ? 3
                 : (lead >> 3) == 0x1e ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xfffd;
    }
    // The mask keeps the payload bits of the lead byte: 0x1f for length 2, 0x0f for 3 and 0x07 for
    // 4. Each continuation byte then adds six bits.
    uint32_t cp = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++i;
        return 0xfffd;
    }
    i += size_t(length);
    return cp;
}

// Each pass consumes at least one byte, and the cases that finish a character continue the loop
// themselves. What falls past the printable ASCII test is a control character, 0x7f or a byte of
// 0x80 and above.
void WriteString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        if (c >= 32 && c <= 126) {
            out += c;
            ++i;
            continue;
        }
        const size_t at = i;
        uint32_t cp = DecodeUtf8(text, i);
        if (cp == 0xfffd && i - at == 1) {
            // A byte that is not UTF-8 is kept, as the lone low surrogate U+DC80 + byte (the
            // reader turns it back into the byte): two keys that differ only there stay two.
            AppendUnicodeEscape(out, 0xdc00 + uint8_t(text[at]));
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnicodeEscape(out, 0xd800 + (cp >> 10));
            AppendUnicodeEscape(out, 0xdc00 + (cp & 0x3ff));
        } else {
            AppendUnicodeEscape(out, cp);
        }
    }
    out += '"';
}

// Appends to out and calls itself for list items and object members, so the text comes out in
// container order without intermediate strings for nested values.
void WriteValue(std::string& out, const SaveValue& value) {
    using Kind = SaveValue::Kind;
    switch (value.GetKind()) {
        case Kind::NULL_VALUE:
            out += "null";
            return;
        case Kind::BOOL:
            out += *value.As<bool>() ? "true" : "false";
            return;
        case Kind::INT:
            out += std::to_string(*value.As<int32_t>());
            return;
        // Exact digits: a double would round 64-bit values past 15 digits and need an exponent.
        case Kind::LONG:
            out += std::to_string(*value.As<int64_t>());
            return;
        case Kind::FLOAT:
            // A float that is infinite or NaN comes out as null, and so reads back as a null value
            // instead of a float.
            out += SaveDataJson::FormatFloat(*value.As<float>());
            return;
        case Kind::STRING:
            WriteString(out, *value.As<std::string>());
            return;
        case Kind::LIST: {
            out += '[';
            bool first = true;
            for (const SaveValue& item : *value.As<SaveValue::List>()) {
                if (!first)
                    out += ", ";
                first = false;
                WriteValue(out, item);
            }
            out += ']';
            return;
        }
        case Kind::OBJECT: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : *value.As<SaveValue::Object>()) {
                if (!first)
                    out += ", ";
                first = false;
                WriteString(out, key);
                out += ':';
                WriteValue(out, member);
            }
            out += '}';
            return;
        }
    }
}

// ---- reading ---------------------------------------------------------------------------

void AppendUtf8(std::string& out, uint32_t cp) {
    // Picks the shortest form, one to four bytes, by the size of cp: U+00E9 becomes 0xc3 0xa9.
    // Surrogates are not checked here; ParseString replaces them before calling.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

// A single-use reader over text it does not own, so the text must outlive it. m_pos is the next
// unread byte and is shared by all the methods, which return false only after Fail has recorded an
// error.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool ParseDocument(SaveValue& out, std::string* error) {
        SkipSpace();
        if (ParseValue(0, out)) {
            SkipSpace();
            if (m_pos != m_text.size())
                Fail("unexpected text after the value");
        }
        // The recorded error decides the result, which also covers trailing text found after a
        // value that parsed well. On failure out may hold a partly built value.
        if (!m_error.empty()) {
            if (error)
                *error = m_error + " at byte " + std::to_string(m_errorPos);
            return false;
        }
        return true;
    }

private:
    bool Fail(const char* message) {
        // Only the first failure is kept, so the message names the innermost cause and its
        // position even if a caller were to report again.
        if (m_error.empty()) {
            m_error = message;
            m_errorPos = m_pos;
        }
        return false;
    }
    bool At(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }
    void SkipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    bool Literal(std::string_view word) {
        // Compares without checking what follows the word: "trueX" matches here and is rejected by
        // whoever looks at the next character.
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    // Expects leading space to be skipped already and chooses the reader by the first character.
    // The depth grows only for objects and lists, so the outermost container is at depth 1.
    bool ParseValue(int depth, SaveValue& out) {
        if (m_pos >= m_text.size())
            return Fail("unexpected end of text");
        char c = m_text[m_pos];
        if (c == '{')
            return ParseObject(depth + 1, out);
        if (c == '[')
            return ParseList(depth + 1, out);
        if (c == '"') {
            std::string s;
            if (!ParseString(s))
                return false;
            out = SaveValue(std::move(s));
            return true;
        }
        if (Literal("true"))
            return out = SaveValue(true), true;
        if (Literal("false"))
            return out = SaveValue(false), true;
        if (Literal("null"))
            return out = SaveValue(), true;
        if (c == '-' || (c >= '0' && c <= '9'))
            return ParseNumber(out);
        return Fail("unexpected character");
    }

    bool ParseObject(int depth, SaveValue& out) {
        // Bounds the recursion, and with it the stack used by nested input: 256 open containers
        // are accepted and the 257th fails. Testing before the bracket is consumed makes the error
        // point at it.
        if (depth > SaveDataJson::MAX_DEPTH)
            return Fail("nesting too deep");
        ++m_pos;  // {
        out = SaveValue(SaveValue::Object());
        SaveValue::Object& object = *out.As<SaveValue::Object>();
        SkipSpace();
        if (At('}'))
            return ++m_pos, true;
        for (;;) {
            SkipSpace();
            if (!At('"'))
                return Fail("expected a member name");
            std::string key;
            if (!ParseString(key))
                return false;
            SkipSpace();
            if (!At(':'))
                return Fail("expected ':'");
            ++m_pos;
            SkipSpace();
            // The value is parsed straight into its member. For a repeated name this is the
            // existing member, so the last value replaces the earlier ones.
            if (!ParseValue(depth, object[std::move(key)]))
                return false;
            SkipSpace();
            if (At(',')) {
                ++m_pos;
                // A comma must be followed by another member, so {"a":1,} fails with "expected a
                // member name".
                continue;
            }
            if (At('}'))
                return ++m_pos, true;
            return Fail("expected ',' or '}'");
        }
    }

    bool ParseList(int depth, SaveValue& out) {
        if (depth > SaveDataJson::MAX_DEPTH)
            return Fail("nesting too deep");
        ++m_pos;  // [
        out = SaveValue(SaveValue::List());
        SaveValue::List& list = *out.As<SaveValue::List>();
        SkipSpace();
        if (At(']'))
            return ++m_pos, true;
        for (;;) {
            SkipSpace();
            // The slot is added first and filled in place. After a trailing comma, as in [1,], the
            // value parser meets ']' and fails.
            list.emplace_back();
            if (!ParseValue(depth, list.back()))
                return false;
            SkipSpace();
            if (At(',')) {
                ++m_pos;
                continue;
            }
            if (At(']'))
                return ++m_pos, true;
            return Fail("expected ',' or ']'");
        }
    }

    // Moves m_pos only when all four digits are valid, so after a failure the position is still at
    // the first digit.
    bool ReadHex4(uint32_t& unit) {
        if (m_pos + 4 > m_text.size())
            return false;
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            char h = m_text[m_pos + size_t(k)];
            unit <<= 4;
            if (h >= '0' && h <= '9')
                unit |= uint32_t(h - '0');
            else if (h >= 'a' && h <= 'f')
                unit |= uint32_t(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                unit |= uint32_t(h - 'A' + 10);
            else
                return false;
        }
        m_pos += 4;
        return true;
    }

    // Called with m_pos on the opening quote, and appends to out. Bytes other than a quote or
    // backslash are copied unchecked, so raw control characters and UTF-8 bytes pass through as
    // they are.
    bool ParseString(std::string& out) {
        ++m_pos;  // opening quote
        for (;;) {
            if (m_pos >= m_text.size())
                return Fail("unterminated string");
            char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return Fail("unterminated string");
            char e = m_text[m_pos++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t unit = 0;
                    if (!ReadHex4(unit))
                        return Fail("bad \\u escape");
                    if (unit >= 0xd800 && unit <= 0xdbff && m_text.substr(m_pos, 2) == "\\u") {
                        size_t mark = m_pos;
                        m_pos += 2;
                        uint32_t low = 0;
                        if (ReadHex4(low) && low >= 0xdc00 && low <= 0xdfff) {
                            AppendUtf8(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                            break;
                        }
                        // The second escape was no low surrogate, so it is left unread for the
                        // next pass and the high one is handled alone, ending as U+FFFD.
                        m_pos = mark;
                    }
                    // A lone U+DC80..U+DCFF is a byte the writer kept as it was; any other
                    // lone surrogate has no UTF-8 form.
                    if (unit >= 0xdc80 && unit <= 0xdcff)
                        out += char(unit - 0xdc00);
                    else
                        AppendUtf8(out, unit >= 0xd800 && unit <= 0xdfff ? 0xfffd : unit);
                    break;
                }
                default:
                    return Fail("unknown escape");
            }
        }
    }

    bool Digits() {
        size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            ++m_pos;
        // False when there is no digit at all, which is how "-", "1." and "1e" are refused.
        return m_pos > start;
    }

    // Checks only the shape of the number and finds its end; ReadNumber then chooses the kind from
    // the exact text. Leading zeros are let through here because ReadNumber strips them.
    bool ParseNumber(SaveValue& out) {
        size_t start = m_pos;
        if (At('-'))
            ++m_pos;
        if (!Digits())
            return Fail("bad number");
        if (At('.')) {
            ++m_pos;
            if (!Digits())
                return Fail("bad number");
        }
        if (At('e') || At('E')) {
            ++m_pos;
            if (At('+') || At('-'))
                ++m_pos;
            if (!Digits())
                return Fail("bad number");
        }
        std::optional<SaveValue> value =
            SaveDataJson::ReadNumber(m_text.substr(start, m_pos - start));
        if (!value) {
            // Goes back so that the reported offset is the start of the number and not its end.
            m_pos = start;
            return Fail("number out of range");
        }
        out = std::move(*value);
        return true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
    size_t m_errorPos = 0;
};

std::optional<SaveValue> ReadAsFloat(std::string_view text) {
    float f = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    // The whole text must be consumed, and a magnitude too large for a float, such as 1e99, yields
    // nothing instead of infinity.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return SaveValue(f);
}

}  // namespace

std::string SaveDataJson::Serialize(const SaveValue& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

engine::Result<SaveValue> SaveDataJson::Parse(std::string_view text) {
    engine::Result<SaveValue> parsed{SaveValue()};
    std::string error;
    // The parser writes directly into the value inside the result; on failure that partial value
    // is discarded and only the message is returned.
    if (!Parser(text).ParseDocument(*parsed, &error))
        return engine::Failure{std::move(error)};
    return parsed;
}

std::string SaveDataJson::FormatFloat(float value) {
    if (!std::isfinite(value))
        return "null";
    const double d = value;
    char buffer[64];
    // 15 digits are more than the 9 a float needs to be recovered exactly. %g switches to an
    // exponent below 0.0001 or from 1e15 up, and only those values go on to the conversion below.
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    std::string text = buffer;
    if (text.find('e') == std::string::npos)
        return text;

    // Plain decimals instead of the exponent form, which would not read back as a float.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(d));  // d.dddddddddddddde±XX
    // Joins the digit before the point with the 14 after it. The absolute value was printed so
    // that these offsets hold for negative numbers too; the sign is added back below.
    std::string mantissa = std::string(1, buffer[0]) + std::string(buffer + 2, 14);
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    std::string out = d < 0 ? "-" : "";
    if (exponent < 0) {
        // For 2^-20, printed as 9.53674316406250e-07, the digits shorten to 95367431640625 and six
        // zeros go in front: 0.00000095367431640625.
        out += "0." + std::string(size_t(-exponent - 1), '0') + mantissa;
    } else {
        // Pads with zeros up to the units digit. 2^60 is printed as 1.15292150460685e+18, so its
        // 15 digits grow to 19 and the result is 1152921504606850000.0; without the ".0" it would
        // read back as a 64-bit integer.
        mantissa.resize(std::max(mantissa.size(), size_t(exponent) + 1), '0');
        out += mantissa.substr(0, size_t(exponent) + 1) + ".";
        std::string fraction = mantissa.substr(size_t(exponent) + 1);
        out += fraction.empty() ? "0" : fraction;
    }
    return out;
}

std::optional<SaveValue> SaveDataJson::ReadNumber(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    if (text.find_first_of(".eE") != std::string_view::npos)
        return ReadAsFloat(text);
    // Zeros in front of an integer (not valid JSON, but another writer may pad) are dropped
    // before its length is counted: "0000000000000374349595" reads as the 374349595 this
    // writer saves, not as a 64-bit integer that the next load would find 32-bit.
    std::string canonical;
    // The sign is kept apart from the digits, so "-007" becomes "-7" and "000" becomes "0".
    // canonical is declared outside this block because text goes on viewing it.
    if (size_t sign = text[0] == '-' ? 1 : 0; text.size() > sign + 1 && text[sign] == '0') {
        size_t first = text.find_first_not_of('0', sign);
        if (first == std::string_view::npos)
            first = text.size() - 1;  // all zeros: keep one
        canonical = std::string(text.substr(0, sign)) + std::string(text.substr(first));
        text = canonical;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // Nine characters hold at most 999999999, which fits 32 bits, so no range test is needed.
    if (text.size() <= 9) {
        int32_t i = 0;
        auto [p, ec] = std::from_chars(begin, end, i);
        if (ec != std::errc() || p != end)
            return std::nullopt;
        return SaveValue(i);
    }
    int64_t l = 0;
    auto [p, ec] = std::from_chars(begin, end, l);
    // An integer beyond 64 bits, such as one of 20 nines, becomes a float: precision is lost but
    // the load does not fail.
    if (ec == std::errc::result_out_of_range)
        return ReadAsFloat(text);  // keep the magnitude
    if (ec != std::errc() || p != end)
        return std::nullopt;
    // Both bounds are exclusive: 2147483647 becomes 32-bit, while 2147483648 and -2147483648 stay
    // 64-bit.
    constexpr int64_t LIMIT = int64_t(1) << 31;
    if (text.size() <= 11 && l > -LIMIT && l < LIMIT)
        return SaveValue(int32_t(l));
    return SaveValue(l);
}

}  // namespace TBCore
