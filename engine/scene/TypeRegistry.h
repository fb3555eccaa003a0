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
// animation curves to fields and calls methods by name. This header names the JSON library only
// by its forward declarations; a file with a Reflect body includes engine/scene/FieldCodec.h,
// where the codecs (and the library) are. The lifecycle hooks a class defines are
// found here too, so only classes with a per-frame hook are on that hook's list.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Result.h"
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
    /// The values data may give a number field (both ends included); a value outside is refused
    /// when the file is read.
    double minValue = -std::numeric_limits<double>::infinity();
    double maxValue = std::numeric_limits<double>::infinity();
    /// Throws FieldError when the number field at p (already loaded) is outside its range.
    void CheckRange(const void* p) const;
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

    /// For component types: what dynamic_cast answered for an object of exactly this type and
    /// a target class, remembered so later component lookups compare pointers instead.
    struct CastAnswer {
        const std::type_info* target = nullptr;
        std::ptrdiff_t offset = 0;  ///< from the Component base to the target class
        bool is = false;
    };
    mutable std::vector<CastAnswer> casts;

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

#define ENGINE_ENUM_NAMES(E, ...)                             \
    template <>                                               \
    struct engine::EnumNames<E> {                             \
        static constexpr bool defined = true;                 \
        static std::span<const char* const> Names() {         \
            static const char* const names[] = {__VA_ARGS__}; \
            return names;                                     \
        }                                                     \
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
concept ReflectedStruct = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
}
&&!std::is_base_of_v<Component, T>;
/// An asset type loaded by path with static Result<std::shared_ptr<T>> LoadAsset(path), the
/// asset or the reason it cannot be read, and that says its path with AssetPath().
template <class T>
concept ResultAssetLoader = requires(const std::string& path) {
    { T::LoadAsset(path) } -> std::same_as<Result<std::shared_ptr<T>>>;
}
|| requires(const std::string& path) {
    { T::LoadAsset(path) } -> std::same_as<Result<std::shared_ptr<std::remove_const_t<T>>>>;
};
template <class T>
concept AssetType = ResultAssetLoader<T> && requires(const T& t) {
    { t.AssetPath() } -> std::convertible_to<std::string>;
};

template <class T>
struct IsAssetPtr : std::false_type {};
template <AssetType T>
struct IsAssetPtr<std::shared_ptr<T>> : std::true_type {};

/// Holds the codec of field type F. Defined in engine/scene/FieldCodec.h, which a file that
/// declares fields (a Reflect body) includes: without it, naming a field fails to compile with
/// "incomplete type CodecHolder<F>".
template <class F>
struct CodecHolder;

/// The codec of field type F.
template <class F>
const FieldCodec* CodecFor() {
    return CodecHolder<F>::Get();
}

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

// ---------------------------------------------------------------------------------------------
// Building a type's table.

namespace detail {
template <class A>
std::decay_t<A> ConvertArg(const MethodArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg))
            return *s;
        if (auto* i = std::get_if<int>(&arg))
            return std::to_string(*i);
        return {};
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg))
            return *b;
        if (auto* i = std::get_if<int>(&arg))
            return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg))
            return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&arg))
            return static_cast<D>(int(*f));
        return static_cast<D>(0);
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&arg))
            return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&arg))
            return static_cast<D>(*i);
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
    /// Limits the field declared last to [minValue, maxValue]: a file giving a value outside is
    /// refused, naming the file and field (ENGINE_FIELD(t, m_count).Range(0, 500)).
    TypeBuilder& Range(double minValue, double maxValue) {
        m_info.fields.back().minValue = minValue;
        m_info.fields.back().maxValue = maxValue;
        return *this;
    }
    /// Declares a method callable by name with no argument.
    template <class R>
    TypeBuilder& Method(std::string name, R (T::*method)()) {
        m_info.methods.push_back({std::move(name), [method](void* o, const MethodArg&) {
                                      (static_cast<T*>(o)->*method)();
                                  }});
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
            m_info.fields.push_back(
                {f.name,
                 [inner](void* o) -> void* { return inner(static_cast<B*>(static_cast<T*>(o))); },
                 f.codec, f.minValue, f.maxValue});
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
/// ENGINE_FIELD(t, m_speed) is ENGINE_FIELD(t, m_speed).
#define ENGINE_FIELD(builder, member) \
    (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Type::member)

/// Builds the full type table of T (fields, methods and, for components, hooks).
template <class T>
void FillTypeInfo(TypeInfo& info, const char* name) {
    info.name = name;
    info.cppType = &typeid(T);
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
        TypeBuilder<T> b(info);
        T::Reflect(b);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = []() -> Component* { return new T(); };
        info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
#define ENGINE_HOOK0(field, fn)                \
    if constexpr (requires(T & t) { t.fn(); }) \
        info.field = [](Component* c) { static_cast<T*>(c)->fn(); };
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
#define ENGINE_HOOK1(field, fn, Arg)                   \
    if constexpr (requires(T & t, Arg a) { t.fn(a); }) \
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
/// The same for a class in a namespace: ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Spline,
/// Spline).
#define ENGINE_REGISTER_COMPONENT_NAMED(T, Name) \
    static const ::engine::ComponentRegistrar<T> s_engineRegistrar_##Name(#Name)

/// Calls the method of that name on the component with arg; false when it has none.
bool InvokeMethod(Component* component, std::string_view method, const MethodArg& arg = {});

}  // namespace engine
