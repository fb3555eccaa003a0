#pragma once
// One designer-wired call: a method, named in data, of a target component (or of the first
// component of a target object that has it), with a fixed argument or the event's own value.
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Which argument a wired call passes.
enum class WiredArgument : uint8_t { NONE, INT, FLOAT, BOOL, STRING, DYNAMIC };

/// A method call stored in a scene: {"target": "@button", "method": "PressedPlay"}.
struct WiredCall {
    Ref<Object> target;     ///< a component, or an object (then `component` narrows it)
    std::string component;  ///< type name on a target object; empty: the first that has the method
    std::string method;     ///< name of a method registered with TypeBuilder::Method
    WiredArgument argument = WiredArgument::NONE;
    int intArgument = 0;
    float floatArgument = 0;
    bool boolArgument = false;
    std::string stringArgument;

    /// Calls the method with the stored argument, or with `value` for DYNAMIC. A missing
    /// target or method is logged (with the event's owner as context) and skipped.
    void Invoke(const MethodArg& value, std::string_view owner) const;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<WiredCall>& t);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::WiredArgument, "NONE", "INT", "FLOAT", "BOOL", "STRING", "DYNAMIC");
