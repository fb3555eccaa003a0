#pragma once
// How typed values are kept in a bucket table, shared by the scalar reads and writes and by the
// elements of lists and dictionaries:
//   int32_t  -> 32-bit integer (a 64-bit one within range, or a bool, reads back too)
//   bool     -> the integers 1 and 0 (reads true only for 1, or a stored true)
//   float    -> float (any stored number reads back as float)
//   int64_t  -> its decimal text (a stored integer reads back too), because a number of ten or
//               more digits would come back from the JSON text as another kind
//   string   -> as it is
// Dictionary keys are member names: strings as they are, integers as decimal text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "game/services/savedata/SaveValue.h"

namespace TBCore {

/// Encoding of T in a bucket table (specialised for the supported element types).
template <typename T>
struct SaveValueCodec;

template <>
struct SaveValueCodec<int32_t> {
    static constexpr const char* NAME = "integer";
    /// The stored form of value.
    static SaveValue Encode(int32_t value) { return SaveValue(value); }
    /// The value of stored, or nothing when it is of another kind.
    static std::optional<int32_t> Decode(const SaveValue& stored) {
        if (const int32_t* i = stored.As<int32_t>())
            return *i;
        if (const int64_t* l = stored.As<int64_t>(); l && *l >= INT32_MIN && *l <= INT32_MAX)
            return int32_t(*l);
        if (const bool* b = stored.As<bool>())
            return *b ? 1 : 0;
        return std::nullopt;
    }
};

template <>
struct SaveValueCodec<bool> {
    static constexpr const char* NAME = "bool";
    static SaveValue Encode(bool value) { return SaveValue(int32_t(value ? 1 : 0)); }
    static std::optional<bool> Decode(const SaveValue& stored) {
        std::optional<int32_t> i = SaveValueCodec<int32_t>::Decode(stored);
        if (!i)
            return std::nullopt;
        return *i == 1;
    }
};

template <>
struct SaveValueCodec<float> {
    static constexpr const char* NAME = "float";
    static SaveValue Encode(float value) { return SaveValue(value); }
    static std::optional<float> Decode(const SaveValue& stored) {
        if (const float* f = stored.As<float>())
            return *f;
        if (const int32_t* i = stored.As<int32_t>())
            return float(*i);
        if (const int64_t* l = stored.As<int64_t>())
            return float(*l);
        return std::nullopt;
    }
};

template <>
struct SaveValueCodec<int64_t> {
    static constexpr const char* NAME = "64-bit integer text";
    static SaveValue Encode(int64_t value) { return SaveValue(std::to_string(value)); }
    static std::optional<int64_t> Decode(const SaveValue& stored) {
        if (const std::string* s = stored.As<std::string>())
            return Parse(*s);
        if (const int32_t* i = stored.As<int32_t>())
            return int64_t(*i);
        if (const int64_t* l = stored.As<int64_t>())
            return *l;
        return std::nullopt;
    }
    /// The decimal 64-bit integer written in text, or nothing.
    static std::optional<int64_t> Parse(const std::string& text) {
        int64_t value = 0;
        const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || begin == end)
            return std::nullopt;
        return value;
    }
};

template <>
struct SaveValueCodec<std::string> {
    static constexpr const char* NAME = "string";
    static SaveValue Encode(const std::string& value) { return SaveValue(value); }
    static std::optional<std::string> Decode(const SaveValue& stored) {
        if (const std::string* s = stored.As<std::string>())
            return *s;
        return std::nullopt;
    }
};

/// Dictionary keys as member names.
template <typename K>
struct SaveKeyCodec;

template <>
struct SaveKeyCodec<std::string> {
    static std::string Encode(const std::string& key) { return key; }
    static std::optional<std::string> Decode(const std::string& name) { return name; }
};

template <>
struct SaveKeyCodec<int32_t> {
    static std::string Encode(int32_t key) { return std::to_string(key); }
    static std::optional<int32_t> Decode(const std::string& name) {
        std::optional<int64_t> v = SaveValueCodec<int64_t>::Parse(name);
        if (!v || *v < INT32_MIN || *v > INT32_MAX)
            return std::nullopt;
        return int32_t(*v);
    }
};

template <>
struct SaveKeyCodec<int64_t> {
    static std::string Encode(int64_t key) { return std::to_string(key); }
    static std::optional<int64_t> Decode(const std::string& name) {
        return SaveValueCodec<int64_t>::Parse(name);
    }
};

}  // namespace TBCore
