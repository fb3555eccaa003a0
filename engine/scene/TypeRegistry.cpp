/*
 * Keeps the process-wide map from component names to type tables, and uses those tables to load
 * JSON into fields, save it back and call methods by name. LoadStruct finds the field for each
 * key, lets its codec write the value, then checks the range, and puts the key in front of any
 * FieldError on its way out. A lookup by name sees just what AddComponent has stored so far.
 */
#include "engine/scene/TypeRegistry.h"

#include <sstream>

#include "engine/scene/FieldCodec.h"

#include <map>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// The function-local static is built on first call, so registrars that run during static
// initialisation of other source files still find a constructed map.
std::map<std::string, TypeInfo*, std::less<>>& Components() {
    static std::map<std::string, TypeInfo*, std::less<>> m;
    return m;
}
}  // namespace

void FieldInfo::CheckRange(const void* p) const {
    if (minValue == -std::numeric_limits<double>::infinity() &&
        maxValue == std::numeric_limits<double>::infinity())
        return;
    if (codec->FloatCount() != 1)
        return;
    const double v = codec->GetFloat(p, 0);
    // The negated test also refuses NaN, for which both comparisons are false. With limits 0 and
    // 500, 500 passes and 500.5 throws.
    if (!(v >= minValue && v <= maxValue)) {
        std::ostringstream text;
        text << v << " is out of range (from " << minValue << " to " << maxValue << ")";
        throw FieldError(text.str());
    }
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName)
            return &m;
    return nullptr;
}

const TypeInfo* TypeRegistry::FindComponent(std::string_view name) {
    auto it = Components().find(name);
    return it == Components().end() ? nullptr : it->second;
}
std::vector<std::string> TypeRegistry::ComponentNames() {
    std::vector<std::string> out;
    for (auto& [n, t] : Components())
        out.push_back(n);
    return out;
}
void TypeRegistry::AddComponent(TypeInfo* info) {
    // A later type under the same name replaces the earlier one. Just the pointer is stored, so
    // info must outlive the map's use.
    Components()[info->name] = info;
}

void LoadContext::Defer(std::string ref, std::function<bool(Object*)> resolve) {
    // The current prefix and position are copied into the entry, so it keeps them whatever is read
    // next.
    m_pending.push_back({std::move(ref), m_prefix, m_where, std::move(resolve)});
}

bool InvokeMethod(Component* component, std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = component->Type().FindMethod(method);
    if (!m)
        return false;
    // The stored method casts its void* straight to the component's own class, so self must
    // convert the base pointer first; the two addresses can differ.
    m->invoke(component->Type().self(component), arg);
    return true;
}

namespace detail {
GameObject* AsGameObject(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o))
        return go;
    if (auto* c = dynamic_cast<Component*>(o))
        return c->GetGameObject();
    return nullptr;
}
Component* FindComponentOn(GameObject* go, const std::type_info&, bool (*isType)(Component*)) {
    for (auto& c : go->Components())
        if (isType(c.get()))
            return c.get();
    return nullptr;
}
float JsonFloat(const Json& j) {
    if (!j.is_number())
        throw FieldError("expected a number, got " + JsonExcerpt(j));
    return FiniteNumber<float>(j);
}
void LoadColor(const Json& j, Color& c) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        c.r = JsonFloat(j[0]);
        c.g = JsonFloat(j[1]);
        c.b = JsonFloat(j[2]);
        c.a = j.size() == 4 ? JsonFloat(j[3]) : 1.0f;
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1. A pair that stoi
            // rejects falls through to the FieldError below.
            try {
                c.r = hex(1);
                c.g = hex(3);
                c.b = hex(5);
                c.a = s.size() == 9 ? hex(7) : 1.0f;
                return;
            } catch (const std::exception&) {
            }
        }
    }
    throw FieldError("expected a colour [r, g, b(, a)] or \"#rrggbb(aa)\", got " + JsonExcerpt(j));
}
void LoadStruct(const Json& j, void* p, const TypeInfo& type, LoadContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected an object, got " + JsonExcerpt(j));
    // Walking the data's keys rather than the table leaves fields the data omits at their present
    // values.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        if (!f)
            throw FieldError("unknown field '" + it.key() + "'");
        try {
            f->codec->Load(it.value(), f->address(p), ctx);
            f->CheckRange(f->address(p));
        } catch (const FieldError& e) {
            // Gives messages such as "speed: 12 is out of range (from 0 to 10)".
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}
Json SaveStruct(const void* p, const TypeInfo& type, SaveContext& ctx) {
    Json o = Json::object();
    for (const FieldInfo& f : type.fields)
        o[f.name] = f.codec->Save(f.address(const_cast<void*>(p)), ctx);
    return o;
}
}  // namespace detail

}  // namespace engine
