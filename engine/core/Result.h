#pragma once
// The outcome of loading something: a value, or a message that names the file, object,
// component and field. Loaders return one instead of throwing or filling an out-parameter, so
// a caller decides on the spot whether a failure skips a level, leaves a spawn out or ends the
// program.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// A failure's message; it converts to the failed Result of any type: return Failure{"..."};
struct Failure {
    std::string message;
};

/// A value of T or an error message.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_error(std::move(failure.message)) {}
    /// A failure with its message.
    static Result Fail(std::string message) {
        Result r;
        r.m_error = std::move(message);
        return r;
    }
    explicit operator bool() const { return m_value.has_value(); }
    /// The value (only when there is one).
    T& operator*() {
        assert(m_value && "no value: check the result first");
        return *m_value;
    }
    const T& operator*() const {
        assert(m_value && "no value: check the result first");
        return *m_value;
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    /// The message ("" when there is a value).
    const std::string& Error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    std::string m_error;
};

}  // namespace engine
