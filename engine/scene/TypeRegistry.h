#pragma once
// Designer fields and reflection. Each component (or plain data struct) declares its designer
// fields and callable methods once:
//
//   static void Reflect(engine::TypeBuilder<Crusher>& t) {
//       ENGINE_FIELD(t, m_speed);          // the field is named once: "m_speed"
//       t.Method("Smash", &Crusher::Smash);
//   }
//   ENGINE_REGISTER_COMPONENT(Crusher);   // in the .cpp: makes "Crusher" loadable by name
//
// From that one table the engine loads scene and template files, copies objects, binds
// animation curves to fields and calls methods by name. The lifecycle hooks a class defines are
// found here too, so only classes with a per-frame hook are on that hook's list.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/JsonKeys.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;
class Collider;
struct Collision;
class LoadContext;
class SaveContext;
using Json = nlohmann::json;

/// Thrown by field codecs; the loader adds the file, object, component and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// How one C++ field type is read from and written to data.
struct FieldCodec {
    virtual ~FieldCodec() = default;
    /// Reads j into the field at p; throws FieldError on bad data.
    virtual void Load(const Json& j, void* p, LoadContext& ctx) const = 0;
    /// Writes the field at p.
    virtual Json Save(const void* p, SaveContext& ctx) const = 0;
    /// Number of floats an animation curve can drive (float 1, Vector3 3, Color 4…; 0 = none).
    virtual int FloatCount() const { return 0; }
    /// Writes component i of the field at p (animation binding).
    virtual void SetFloat(void*, int, float) const {}
    /// Reads component i of the field at p.
    virtual float GetFloat(const void*, int) const { return 0.0f; }
};

/// A designer field of a reflected type.
struct FieldInfo {
    std::string name;
    std::function<void*(void*)> address;  ///< from the object (as its own type) to the field
    const FieldCodec* codec = nullptr;
};

/// Argument of a method called by name from data (button presses, animation events).
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

/// A method callable by name.
struct MethodInfo {
    std::string name;
    std::function<void(void*, const MethodArg&)> invoke;
};

/// Reflected description of a component class or data struct.
struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Components only.
    Component* (*create)() = nullptr;
    void* (*self)(Component*) = nullptr;  ///< the component as its own class, for field addresses
    void (*awake)(Component*) = nullptr;
    void (*onEnable)(Component*) = nullptr;
    void (*start)(Component*) = nullptr;
    void (*update)(Component*) = nullptr;
    void (*lateUpdate)(Component*) = nullptr;
    void (*fixedUpdate)(Component*) = nullptr;
    void (*onDisable)(Component*) = nullptr;
    void (*onDestroy)(Component*) = nullptr;
    void (*onTriggerEnter)(Component*, Collider&) = nullptr;
    void (*onTriggerStay)(Component*, Collider&) = nullptr;
    void (*onTriggerExit)(Component*, Collider&) = nullptr;
    void (*onCollisionEnter)(Component*, const Collision&) = nullptr;
    void (*onCollisionExit)(Component*, const Collision&) = nullptr;
    void (*onApplicationPause)(Component*, bool) = nullptr;
    void (*onApplicationQuit)(Component*) = nullptr;

    /// The field of that name, or nullptr.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// The method of that name, or nullptr.
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

/// The registry of reflected types.
class TypeRegistry {
public:
    /// The component type registered under name, or nullptr.
    static const TypeInfo* FindComponent(std::string_view name);
    /// Every registered component type name.
    static std::vector<std::string> ComponentNames();
    /// Adds a component type under its name (done by ENGINE_REGISTER_COMPONENT).
    static void AddComponent(TypeInfo* info);
};

// ---------------------------------------------------------------------------------------------
// Codecs for field types.

/// Marks an enum's names for data files: ENGINE_ENUM_NAMES(PowerUpType, "NONE", "LEGS", ...).
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

#define ENGINE_ENUM_NAMES(E, ...)                                              \
    template <>                                                                \
    struct engine::EnumNames<E> {                                              \
        static constexpr bool defined = true;                                  \
        static std::span<const char* const> Names() {                          \
            static const char* const names[] = {__VA_ARGS__};                  \
            return names;                                                      \
        }                                                                      \
    }

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
class TypeBuilder;

/// A plain data struct with its own field table.
template <class T>
concept ReflectedStruct = requires(TypeBuilder<T>& b) { T::Reflect(b); } &&
                          !std::is_base_of_v<Component, T>;
/// A type with its own data form (like AnimationCurve).
template <class T>
concept CustomJson = requires(const Json& j, T& v, std::string& e) {
    { T::FromJson(j, v, e) } -> std::convertible_to<bool>;
    { T::ToJson(v) } -> std::convertible_to<Json>;
};
/// An asset type loaded by path: static std::shared_ptr<T> LoadAsset(path, error) and AssetPath().
template <class T>
concept AssetType = requires(const std::string& path, std::string& error, const T& t) {
    { T::LoadAsset(path, error) } -> std::convertible_to<std::shared_ptr<T>>;
    { t.AssetPath() } -> std::convertible_to<std::string>;
};

template <class T>
struct IsAssetPtr : std::false_type {};
template <AssetType T>
struct IsAssetPtr<std::shared_ptr<T>> : std::true_type {};

template <class F>
const FieldCodec* CodecFor();

/// Resolves references and assets while a file is loaded.
class LoadContext {
public:
    /// Asks for the object or component named by ref (the text after '@') to be handed to
    /// resolve once every object of the file exists. typeCheck returns the target or nullptr.
    void Defer(std::string ref, std::function<bool(Object*)> resolve);
    /// The file being read (for messages).
    virtual const std::string& File() const = 0;
    virtual ~LoadContext() = default;

protected:
    struct Pending {
        std::string ref;
        std::string prefix;
        std::string where;
        std::function<bool(Object*)> resolve;
    };
    std::vector<Pending> m_pending;
    std::string m_prefix;  // id prefix of the template instance being read
    std::string m_where;   // object/component/field being read, for messages
};

/// Names objects inside the hierarchy being written.
class SaveContext {
public:
    virtual ~SaveContext() = default;
    /// The reference text for target: "@id" inside the hierarchy, "@live:…" outside it.
    virtual std::string RefText(const Object* target) = 0;
};

namespace detail {
GameObject* AsGameObject(Object* o);
Component* FindComponentOn(GameObject* go, const std::type_info& type,
                           bool (*isType)(Component*));
float JsonFloat(const Json& j);
}  // namespace detail

template <class F>
struct Codec final : FieldCodec {
    void Load(const Json& j, void* p, LoadContext& ctx) const override {
        F& f = *static_cast<F*>(p);
        if constexpr (std::is_same_v<F, bool>) {
            if (j.is_boolean()) f = j.get<bool>();
            else if (j.is_number_integer()) f = j.get<int>() != 0;
            else throw FieldError("expected true or false, got " + JsonExcerpt(j));
        } else if constexpr (std::is_enum_v<F>) {
            if (j.is_number_integer()) {
                f = static_cast<F>(j.get<int>());
            } else if constexpr (EnumNames<F>::defined) {
                if (!j.is_string()) throw FieldError("expected an enum name, got " + JsonExcerpt(j));
                auto names = EnumNames<F>::Names();
                for (size_t i = 0; i < names.size(); ++i) {
                    if (j.get<std::string>() == names[i]) {
                        f = static_cast<F>(i);
                        return;
                    }
                }
                throw FieldError("unknown value " + JsonExcerpt(j));
            } else {
                throw FieldError("expected an integer, got " + JsonExcerpt(j));
            }
        } else if constexpr (std::is_integral_v<F>) {
            if (!j.is_number_integer()) throw FieldError("expected an integer, got " + JsonExcerpt(j));
            f = j.get<F>();
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!j.is_number()) throw FieldError("expected a number, got " + JsonExcerpt(j));
            f = j.get<F>();
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (!j.is_string()) throw FieldError("expected a string, got " + JsonExcerpt(j));
            f = j.get<std::string>();
        } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                             std::is_same_v<F, Vector4>) {
            constexpr int n = F::length();
            if (!j.is_array() || int(j.size()) != n)
                throw FieldError("expected an array of " + std::to_string(n) + " numbers, got " + JsonExcerpt(j));
            for (int i = 0; i < n; ++i) f[i] = detail::JsonFloat(j[i]);
        } else if constexpr (std::is_same_v<F, Quaternion>) {
            // Euler degrees [x, y, z] or a quaternion [x, y, z, w].
            if (j.is_array() && j.size() == 3)
                f = Quat::Euler(detail::JsonFloat(j[0]), detail::JsonFloat(j[1]), detail::JsonFloat(j[2]));
            else if (j.is_array() && j.size() == 4)
                f = Quat::Normalize(Quaternion(detail::JsonFloat(j[3]), detail::JsonFloat(j[0]),
                                               detail::JsonFloat(j[1]), detail::JsonFloat(j[2])));
            else
                throw FieldError("expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got " + JsonExcerpt(j));
        } else if constexpr (std::is_same_v<F, Color>) {
            LoadColor(j, f);
        } else if constexpr (IsRef<F>::value) {
            using Target = typename IsRef<F>::Target;
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                f.Reset();
                return;
            }
            if (!j.is_string() || j.get<std::string>()[0] != '@')
                throw FieldError("expected a reference \"@id\", got " + JsonExcerpt(j));
            F* dst = &f;
            ctx.Defer(j.get<std::string>().substr(1), [dst](Object* o) -> bool {
                Target* t = ResolveAs<Target>(o);
                *dst = Ref<Target>(t);
                return t != nullptr;
            });
        } else if constexpr (IsVector<F>::value) {
            using E = typename IsVector<F>::Element;
            if (!j.is_array()) throw FieldError("expected an array, got " + JsonExcerpt(j));
            f.clear();
            f.resize(j.size());
            // References into the vector are deferred: reserve so the elements never move.
            for (size_t i = 0; i < j.size(); ++i) {
                try {
                    CodecFor<E>()->Load(j[i], &f[i], ctx);
                } catch (const FieldError& e) {
                    throw FieldError("[" + std::to_string(i) + "]: " + e.what());
                }
            }
        } else if constexpr (IsAssetPtr<F>::value) {
            using A = typename IsSharedPtr<F>::Element;
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                f.reset();
                return;
            }
            if (!j.is_string()) throw FieldError("expected an asset path, got " + JsonExcerpt(j));
            std::string error;
            f = A::LoadAsset(j.get<std::string>(), error);
            if (!f) throw FieldError("cannot load asset \"" + j.get<std::string>() + "\": " + error);
        } else if constexpr (CustomJson<F>) {
            std::string error;
            if (!F::FromJson(j, f, error)) throw FieldError(error);
        } else if constexpr (ReflectedStruct<F>) {
            LoadStruct(j, &f, StructType(), ctx);
        } else {
            static_assert(sizeof(F) == 0, "this field type cannot be reflected");
        }
    }

    Json Save(const void* p, SaveContext& ctx) const override {
        const F& f = *static_cast<const F*>(p);
        if constexpr (std::is_enum_v<F>) {
            if constexpr (EnumNames<F>::defined) {
                auto names = EnumNames<F>::Names();
                size_t i = size_t(f);
                if (i < names.size()) return names[i];
            }
            return int(f);
        } else if constexpr (std::is_arithmetic_v<F> || std::is_same_v<F, std::string>) {
            return f;
        } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                             std::is_same_v<F, Vector4>) {
            Json a = Json::array();
            for (int i = 0; i < F::length(); ++i) a.push_back(f[i]);
            return a;
        } else if constexpr (std::is_same_v<F, Quaternion>) {
            return Json::array({f.x, f.y, f.z, f.w});
        } else if constexpr (std::is_same_v<F, Color>) {
            return Json::array({f.r, f.g, f.b, f.a});
        } else if constexpr (IsRef<F>::value) {
            Object* o = f.Get();
            return o ? Json(ctx.RefText(o)) : Json(nullptr);
        } else if constexpr (IsVector<F>::value) {
            using E = typename IsVector<F>::Element;
            Json a = Json::array();
            for (const E& e : f) a.push_back(CodecFor<E>()->Save(&e, ctx));
            return a;
        } else if constexpr (IsAssetPtr<F>::value) {
            return f ? Json(f->AssetPath()) : Json(nullptr);
        } else if constexpr (CustomJson<F>) {
            return F::ToJson(f);
        } else if constexpr (ReflectedStruct<F>) {
            return SaveStruct(&f, StructType(), ctx);
        }
    }

    int FloatCount() const override {
        if constexpr (std::is_same_v<F, float> || std::is_same_v<F, bool> || std::is_same_v<F, int>)
            return 1;
        else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                           std::is_same_v<F, Vector4>)
            return F::length();
        else if constexpr (std::is_same_v<F, Color>)
            return 4;
        else
            return 0;
    }
    void SetFloat(void* p, int i, float v) const override {
        F& f = *static_cast<F*>(p);
        if constexpr (std::is_same_v<F, float>) f = v;
        else if constexpr (std::is_same_v<F, bool>) f = v > 0.5f;
        else if constexpr (std::is_same_v<F, int>) f = int(std::lround(v));
        else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                           std::is_same_v<F, Vector4>) f[i] = v;
        else if constexpr (std::is_same_v<F, Color>) (&f.r)[i] = v;
    }
    float GetFloat(const void* p, int i) const override {
        const F& f = *static_cast<const F*>(p);
        if constexpr (std::is_same_v<F, float>) return f;
        else if constexpr (std::is_same_v<F, bool>) return f ? 1.0f : 0.0f;
        else if constexpr (std::is_same_v<F, int>) return float(f);
        else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                           std::is_same_v<F, Vector4>) return f[i];
        else if constexpr (std::is_same_v<F, Color>) return (&f.r)[i];
        else return 0.0f;
    }

private:
    static const TypeInfo& StructType();
    template <class Target>
    static Target* ResolveAs(Object* o);
    static void LoadColor(const Json& j, Color& c);
    static void LoadStruct(const Json& j, void* p, const TypeInfo& type, LoadContext& ctx);
    static Json SaveStruct(const void* p, const TypeInfo& type, SaveContext& ctx);
};

/// The codec of field type F.
template <class F>
const FieldCodec* CodecFor() {
    static const Codec<F> codec;
    return &codec;
}

namespace detail {
void LoadColor(const Json& j, Color& c);
void LoadStruct(const Json& j, void* p, const TypeInfo& type, LoadContext& ctx);
Json SaveStruct(const void* p, const TypeInfo& type, SaveContext& ctx);
}  // namespace detail

template <class F>
void Codec<F>::LoadColor(const Json& j, Color& c) {
    detail::LoadColor(j, c);
}
template <class F>
void Codec<F>::LoadStruct(const Json& j, void* p, const TypeInfo& type, LoadContext& ctx) {
    detail::LoadStruct(j, p, type, ctx);
}
template <class F>
Json Codec<F>::SaveStruct(const void* p, const TypeInfo& type, SaveContext& ctx) {
    return detail::SaveStruct(p, type, ctx);
}

// ---------------------------------------------------------------------------------------------
// Building a type's table.

namespace detail {
template <class A>
std::decay_t<A> ConvertArg(const MethodArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
        return {};
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(int(*f));
        return static_cast<D>(0);
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        return static_cast<D>(0);
    } else {
        static_assert(sizeof(D) == 0, "methods called by name take int, float, bool or string");
    }
}
}  // namespace detail

/// Collects the fields and methods of T.
template <class T>
class TypeBuilder {
public:
    /// The reflected class (ENGINE_FIELD reads it from the builder).
    using Type = T;

    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    /// Declares a designer field.
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        m_info.fields.push_back(
            {std::move(name), [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); },
             CodecFor<F>()});
        return *this;
    }
    /// Declares a method callable by name with no argument.
    template <class R>
    TypeBuilder& Method(std::string name, R (T::*method)()) {
        m_info.methods.push_back(
            {std::move(name), [method](void* o, const MethodArg&) { (static_cast<T*>(o)->*method)(); }});
        return *this;
    }
    /// Declares a method callable by name with one int, float, bool or string argument.
    template <class R, class A>
    TypeBuilder& Method(std::string name, R (T::*method)(A)) {
        m_info.methods.push_back({std::move(name), [method](void* o, const MethodArg& a) {
                                      (static_cast<T*>(o)->*method)(detail::ConvertArg<A>(a));
                                  }});
        return *this;
    }
    /// Includes the fields and methods of base class B.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo baseInfo;
        TypeBuilder<B> b(baseInfo);
        B::Reflect(b);
        for (FieldInfo& f : baseInfo.fields) {
            auto inner = f.address;
            m_info.fields.push_back({f.name,
                                     [inner](void* o) -> void* {
                                         return inner(static_cast<B*>(static_cast<T*>(o)));
                                     },
                                     f.codec});
        }
        for (MethodInfo& m : baseInfo.methods) {
            auto inner = m.invoke;
            m_info.methods.push_back({m.name, [inner](void* o, const MethodArg& a) {
                                          inner(static_cast<B*>(static_cast<T*>(o)), a);
                                      }});
        }
        return *this;
    }

private:
    TypeInfo& m_info;
};

/// Declares the designer field member of the builder's class under the member's own name:
/// ENGINE_FIELD(t, m_speed) is t.Field("m_speed", &Crusher::m_speed).
#define ENGINE_FIELD(builder, member) \
    (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Type::member)

/// Builds the full type table of T (fields, methods and, for components, hooks).
template <class T>
void FillTypeInfo(TypeInfo& info, const char* name) {
    info.name = name;
    info.cppType = &typeid(T);
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        TypeBuilder<T> b(info);
        T::Reflect(b);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = []() -> Component* { return new T(); };
        info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
#define ENGINE_HOOK0(field, fn) \
    if constexpr (requires(T & t) { t.fn(); }) info.field = [](Component* c) { static_cast<T*>(c)->fn(); };
        ENGINE_HOOK0(awake, Awake)
        ENGINE_HOOK0(onEnable, OnEnable)
        ENGINE_HOOK0(start, Start)
        ENGINE_HOOK0(update, Update)
        ENGINE_HOOK0(lateUpdate, LateUpdate)
        ENGINE_HOOK0(fixedUpdate, FixedUpdate)
        ENGINE_HOOK0(onDisable, OnDisable)
        ENGINE_HOOK0(onDestroy, OnDestroy)
        ENGINE_HOOK0(onApplicationQuit, OnApplicationQuit)
#undef ENGINE_HOOK0
#define ENGINE_HOOK1(field, fn, Arg)                                        \
    if constexpr (requires(T & t, Arg a) { t.fn(a); })                      \
        info.field = [](Component* c, Arg a) { static_cast<T*>(c)->fn(a); };
        ENGINE_HOOK1(onTriggerEnter, OnTriggerEnter, Collider&)
        ENGINE_HOOK1(onTriggerStay, OnTriggerStay, Collider&)
        ENGINE_HOOK1(onTriggerExit, OnTriggerExit, Collider&)
        ENGINE_HOOK1(onCollisionEnter, OnCollisionEnter, const Collision&)
        ENGINE_HOOK1(onCollisionExit, OnCollisionExit, const Collision&)
        ENGINE_HOOK1(onApplicationPause, OnApplicationPause, bool)
#undef ENGINE_HOOK1
    }
}

/// The type table of T, built on first use.
template <class T>
const TypeInfo& TypeOf() {
    static TypeInfo* info = [] {
        auto* i = new TypeInfo();
        FillTypeInfo<T>(*i, typeid(T).name());
        return i;
    }();
    return *info;
}

template <class F>
const TypeInfo& Codec<F>::StructType() {
    return TypeOf<F>();
}

template <class F>
template <class Target>
Target* Codec<F>::ResolveAs(Object* o) {
    if constexpr (std::is_same_v<Target, GameObject>) {
        return detail::AsGameObject(o);
    } else if constexpr (std::is_same_v<Target, Object>) {
        return o;
    } else {
        if (auto* t = dynamic_cast<Target*>(o)) return t;
        GameObject* go = detail::AsGameObject(o);
        if (!go) return nullptr;
        Component* c = detail::FindComponentOn(
            go, typeid(Target), [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; });
        return dynamic_cast<Target*>(c);
    }
}

/// Registers component T under its class name so data files can name it.
template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        auto& info = const_cast<TypeInfo&>(TypeOf<T>());
        info.name = name;
        TypeRegistry::AddComponent(&info);
    }
};

#define ENGINE_REGISTER_COMPONENT(T) \
    static const ::engine::ComponentRegistrar<T> s_engineRegistrar_##T(#T)
/// The same for a class in a namespace: ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Spline, Spline).
#define ENGINE_REGISTER_COMPONENT_NAMED(T, Name) \
    static const ::engine::ComponentRegistrar<T> s_engineRegistrar_##Name(#Name)

/// Calls the method of that name on the component with arg; false when it has none.
bool InvokeMethod(Component* component, std::string_view method, const MethodArg& arg = {});

}  // namespace engine
