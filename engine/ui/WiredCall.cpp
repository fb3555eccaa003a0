/*
 * Turns a call stored as data into a real one. Invoke resolves the target reference, lets Receiver
 * pick the component whose type has the method, selects one argument and passes the three to
 * InvokeMethod. The lookup runs again on every Invoke and nothing is cached, so a target destroyed
 * in the meantime ends in a logged error.
 */
#include "engine/ui/WiredCall.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

void WiredCall::Reflect(TypeBuilder<WiredCall>& t) {
    ENGINE_FIELD(t, target);
    ENGINE_FIELD(t, component);
    ENGINE_FIELD(t, method);
    ENGINE_FIELD(t, argument);
    ENGINE_FIELD(t, intArgument);
    ENGINE_FIELD(t, floatArgument);
    ENGINE_FIELD(t, boolArgument);
    ENGINE_FIELD(t, stringArgument);
}

namespace {

// The component that carries the method: the target itself, or one on the target object.
Component* Receiver(Object* target, const std::string& component, const std::string& method) {
    // A target that is itself a component is the only candidate: the component name is not
    // consulted, and its neighbours are not searched when it lacks the method.
    if (auto* c = dynamic_cast<Component*>(target))
        return c->Type().FindMethod(method) ? c : nullptr;
    auto* go = dynamic_cast<GameObject*>(target);
    if (!go)
        return nullptr;
    // The first match in component order wins. If two components both have the method, an empty
    // name selects the earlier one; naming the later one's type selects that.
    for (const auto& c : go->Components()) {
        if (!component.empty() && c->Type().name != component)
            continue;
        if (c->Type().FindMethod(method))
            return c.get();
    }
    return nullptr;
}

}  // namespace

void WiredCall::Invoke(const MethodArg& value, std::string_view owner) const {
    Object* t = target.Get();
    if (!t) {
        Log::Error("Wired call to \"" + method + "\" has no target (missing or destroyed)", owner);
        return;
    }
    Component* receiver = Receiver(t, component, method);
    if (!receiver) {
        Log::Error("Wired call target \"" + t->Name() + "\" has no method \"" + method + "\"" +
                       (component.empty() ? "" : " on a " + component),
                   owner);
        return;
    }
    // Stays default-constructed for NONE. DYNAMIC on an event that carries no value passes the
    // same empty argument.
    MethodArg arg;
    switch (argument) {
        case WiredArgument::NONE:
            break;
        case WiredArgument::INT:
            arg = intArgument;
            break;
        case WiredArgument::FLOAT:
            arg = floatArgument;
            break;
        case WiredArgument::BOOL:
            arg = boolArgument;
            break;
        case WiredArgument::STRING:
            arg = stringArgument;
            break;
        case WiredArgument::DYNAMIC:
            arg = value;
            break;
    }
    InvokeMethod(receiver, method, arg);
}

}  // namespace engine
