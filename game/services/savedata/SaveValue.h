#pragma once
// One value of a save-data bucket's table: the kinds the bucket JSON can hold and read back.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace TBCore {

/// A bucket table value: null, bool, 32-bit int, 64-bit int, float, string, list or object.
class SaveValue {
public:
    using List = std::vector<SaveValue>;
    using Object = std::map<std::string, SaveValue>;
    /// The kind of value held, in the order of the variant's alternatives.
    enum class Kind { NULL_VALUE, BOOL, INT, LONG, FLOAT, STRING, LIST, OBJECT };

    /// A null value.
    SaveValue() = default;
    SaveValue(bool value) : m_value(value) {}
    SaveValue(int32_t value) : m_value(value) {}
    SaveValue(int64_t value) : m_value(value) {}
    SaveValue(float value) : m_value(value) {}
    /// Doubles are not a kind of their own: say float explicitly.
    SaveValue(double value) = delete;
    SaveValue(std::string value) : m_value(std::move(value)) {}
    SaveValue(const char* value) : m_value(std::string(value)) {}
    SaveValue(List value) : m_value(std::move(value)) {}
    SaveValue(Object value) : m_value(std::move(value)) {}

    /// The kind held.
    Kind GetKind() const { return Kind(m_value.index()); }
    /// Pointer to the value when it is of type T (bool, int32_t, int64_t, float, std::string,
    /// List, Object), else nullptr.
    template <typename T>
    const T* As() const {
        return std::get_if<T>(&m_value);
    }
    /// Mutable form of As.
    template <typename T>
    T* As() {
        return std::get_if<T>(&m_value);
    }
    /// Lower-case name of a kind, for messages.
    static const char* KindName(Kind kind);

    /// Same kind and equal contents.
    bool operator==(const SaveValue& other) const = default;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, List, Object> m_value;
};

}  // namespace TBCore
