/*
 * Converts single fields between JSON and C++ memory behind an untyped pointer. Codec picks its
 * branch by field type at compile time, and Save writes a form that Load reads back. Bad input is
 * reported by throwing FieldError, which the list branch catches to prefix the element's index.
 * References to scene objects cannot be resolved while reading, so Load hands the LoadContext a
 * callback that fills the field later, which means the field must not move until then. Structs go
 * through non-template helpers that work from the type's TypeInfo, and the float methods give
 * numeric access to one component at a time.
 */
#pragma once
// How each field type is read from data and written back: the codecs behind TypeBuilder::Field.
// Included by the files that declare fields (Reflect bodies) and by the scene reader; everything
// else sees the reflection through engine/scene/TypeRegistry.h alone, without the JSON library.
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonKeys.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
// The name alone is enough to list Ref<Transform> below. The dynamic_cast in ResolveAs needs the
// complete class, which FieldCodecs.cpp includes where that codec is instantiated.
class Transform;
}

namespace engine {

/// A type with its own data form (like AnimationCurve).
template <class T>
concept CustomJson = requires(const Json& j, T& v, std::string& e) {
    { T::FromJson(j, v, e) } -> std::convertible_to<bool>;
    { T::ToJson(v) } -> std::convertible_to<Json>;
};

namespace detail {
/// The number j as an F, refused (FieldError) when it is not finite or F cannot hold it: a
/// number past a float's range would become infinite and poison every sum it enters.
template <class F>
F FiniteNumber(const Json& j) {
    // Floating fields are read as double first, so the checks see the value before it is narrowed
    // to F.
    if constexpr (std::is_floating_point_v<F>) {
        const double d = j.get<double>();
        if (!std::isfinite(d))
            throw FieldError(JsonExcerpt(j) + " is not a finite number");
        // For a float field 1e39 is finite as a double but above the limit of about 3.4e38, so it
        // is refused here instead of being narrowed.
        if (std::fabs(d) > double(std::numeric_limits<F>::max()))
            throw FieldError(JsonExcerpt(j) + " is out of range for this field");
        return F(d);
    } else {
        // The JSON library keeps unsigned integers apart from signed ones. Reading them as
        // uint64_t keeps values above the int64_t range from wrapping negative and slipping past
        // the check; for an int field 3000000000 is above 2147483647 and is refused.
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<F>::max()))
                throw FieldError(JsonExcerpt(j) + " is out of range for this field");
        } else {
            const int64_t i = j.get<int64_t>();
            // The i > 0 test comes before the cast to uint64_t because a negative number would
            // wrap to a huge one. With an int field, -1 passes both tests; with an unsigned field
            // the minimum is 0, so -1 is refused.
            if (i < int64_t(std::numeric_limits<F>::min()) ||
                (i > 0 && uint64_t(i) > uint64_t(std::numeric_limits<F>::max())))
                throw FieldError(JsonExcerpt(j) + " is out of range for this field");
        }
        return j.get<F>();
    }
}
// These helpers let the templates below work with GameObject while this header only knows its
// name.
GameObject* AsGameObject(Object* o);
Component* FindComponentOn(GameObject* go, const std::type_info& type, bool (*isType)(Component*));
float JsonFloat(const Json& j);
}  // namespace detail

// The codec for a field of type F. It has no data of its own, and the untyped pointer given to its
// methods must point to a living F, since it is cast without a check.
template <class F>
struct Codec final : FieldCodec {
    void Load(const Json& j, void* p, LoadContext& ctx) const override {
        F& f = *static_cast<F*>(p);
        // An integer is accepted for a bool too: 0 is false and any other value is true.
        if constexpr (std::is_same_v<F, bool>) {
            if (j.is_boolean())
                f = j.get<bool>();
            else if (j.is_number_integer())
                f = j.get<int>() != 0;
            else
                throw FieldError("expected true or false, got " + JsonExcerpt(j));
        } else if constexpr (std::is_enum_v<F>) {
            // A number is taken as the enum's value without looking at the names, which is also
            // the form Save writes for a value that has no name.
            if (j.is_number_integer()) {
                f = static_cast<F>(j.get<int>());
            } else if constexpr (EnumNames<F>::defined) {
                if (!j.is_string())
                    throw FieldError("expected an enum name, got " + JsonExcerpt(j));
                auto names = EnumNames<F>::Names();
                // The position in Names() becomes the enum value, so the names must be listed in
                // value order starting at 0 with no gaps.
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
            // The test looks at how the number is stored, so 3 is accepted but 3.0 is refused.
            if (!j.is_number_integer())
                throw FieldError("expected an integer, got " + JsonExcerpt(j));
            f = detail::FiniteNumber<F>(j);
        } else if constexpr (std::is_floating_point_v<F>) {
            // Integers pass this test as well, so 2 is a valid value for a float field.
            if (!j.is_number())
                throw FieldError("expected a number, got " + JsonExcerpt(j));
            f = detail::FiniteNumber<F>(j);
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (!j.is_string())
                throw FieldError("expected a string, got " + JsonExcerpt(j));
            f = j.get<std::string>();
        } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                             std::is_same_v<F, Vector4>) {
            // The length must match exactly; a shorter array is refused rather than leaving the
            // remaining components unchanged.
            constexpr int n = F::length();
            if (!j.is_array() || int(j.size()) != n)
                throw FieldError("expected an array of " + std::to_string(n) + " numbers, got " +
                                 JsonExcerpt(j));
            for (int i = 0; i < n; ++i)
                f[i] = detail::JsonFloat(j[i]);
        } else if constexpr (std::is_same_v<F, Quaternion>) {
            // Euler degrees [x, y, z] or a quaternion [x, y, z, w].
            if (j.is_array() && j.size() == 3)
                f = Quat::Euler(detail::JsonFloat(j[0]), detail::JsonFloat(j[1]),
                                detail::JsonFloat(j[2]));
            else if (j.is_array() && j.size() == 4)
                f = Quat::Normalize(Quaternion(detail::JsonFloat(j[3]), detail::JsonFloat(j[0]),
                                               detail::JsonFloat(j[1]), detail::JsonFloat(j[2])));
            else
                throw FieldError(
                    "expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got " +
                    JsonExcerpt(j));
        } else if constexpr (std::is_same_v<F, Color>) {
            LoadColor(j, f);
        } else if constexpr (IsRef<F>::value) {
            using Target = typename IsRef<F>::Target;
            // Null and the empty string both clear the reference. Handling the empty string here
            // also means the next check can read character 0.
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                f.Reset();
                return;
            }
            if (!j.is_string() || j.get<std::string>()[0] != '@')
                throw FieldError("expected a reference \"@id\", got " + JsonExcerpt(j));
            // The callback keeps the field's address, not its value, so the object that holds the
            // field has to stay in place until the context has run it.
            F* dst = &f;
            // The leading @ is dropped, so "@12" is deferred under the id "12". The callback
            // returns false when the object found is not, and does not carry, a Target.
            ctx.Defer(j.get<std::string>().substr(1), [dst](Object* o) -> bool {
                Target* t = ResolveAs<Target>(o);
                *dst = Ref<Target>(t);
                return t != nullptr;
            });
        } else if constexpr (IsVector<F>::value) {
            using E = typename IsVector<F>::Element;
            if (!j.is_array())
                throw FieldError("expected an array, got " + JsonExcerpt(j));
            // Clearing first makes resize build every element anew, so a value left out of an
            // element's data gets its default and not what the old list held.
            f.clear();
            f.resize(j.size());
            // References into the vector are deferred: reserve so the elements never move.
            for (size_t i = 0; i < j.size(); ++i) {
                // Each level of nesting adds its own index in front, so a bad number in a list of
                // lists reads like "[2]: [0]: expected a number, got ...".
                try {
                    CodecFor<E>()->Load(j[i], &f[i], ctx);
                } catch (const FieldError& e) {
                    throw FieldError("[" + std::to_string(i) + "]: " + e.what());
                }
            }
        } else if constexpr (IsAssetPtr<F>::value) {
            using A = typename IsSharedPtr<F>::Element;
            // As with references, null or an empty path means no asset and is not an error.
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                f.reset();
                return;
            }
            if (!j.is_string())
                throw FieldError("expected an asset path, got " + JsonExcerpt(j));
            const std::string path = j.get<std::string>();
            auto loaded = A::LoadAsset(path);
            // A failed load becomes a field error naming the path, and the field keeps its
            // previous asset because the assignment comes after this check.
            if (!loaded)
                throw FieldError("cannot load asset \"" + path + "\": " + loaded.Error());
            f = *loaded;
        } else if constexpr (CustomJson<F>) {
            std::string error;
            // FromJson reports failure by its return value; it is turned into a FieldError here so
            // that callers handle one kind of failure.
            if (!F::FromJson(j, f, error))
                throw FieldError(error);
        } else if constexpr (ReflectedStruct<F>) {
            LoadStruct(j, &f, StructType(), ctx);
        } else {
            // The condition depends on F, so it is only evaluated for a type that reaches this
            // branch. A plain false could stop the build for supported types as well.
            static_assert(sizeof(F) == 0, "this field type cannot be reflected");
        }
    }

    Json Save(const void* p, SaveContext& ctx) const override {
        const F& f = *static_cast<const F*>(p);
        if constexpr (std::is_enum_v<F>) {
            if constexpr (EnumNames<F>::defined) {
                auto names = EnumNames<F>::Names();
                // A negative value turns into a very large index here, fails the range test and is
                // written as a number below.
                size_t i = size_t(f);
                if (i < names.size())
                    return names[i];
            }
            return int(f);
        } else if constexpr (std::is_arithmetic_v<F> || std::is_same_v<F, std::string>) {
            return f;
        } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                             std::is_same_v<F, Vector4>) {
            Json a = Json::array();
            for (int i = 0; i < F::length(); ++i)
                a.push_back(f[i]);
            return a;
        } else if constexpr (std::is_same_v<F, Quaternion>) {
            // w goes last, the order Load expects for four numbers, although the Quaternion
            // constructor takes it first.
            return Json::array({f.x, f.y, f.z, f.w});
        } else if constexpr (std::is_same_v<F, Color>) {
            return Json::array({f.r, f.g, f.b, f.a});
        } else if constexpr (IsRef<F>::value) {
            Object* o = f.Get();
            // An empty reference is written as null, which Load reads back as a cleared one.
            return o ? Json(ctx.RefText(o)) : Json(nullptr);
        } else if constexpr (IsVector<F>::value) {
            using E = typename IsVector<F>::Element;
            Json a = Json::array();
            for (const E& e : f)
                a.push_back(CodecFor<E>()->Save(&e, ctx));
            return a;
        } else if constexpr (IsAssetPtr<F>::value) {
            // Only the asset's path is stored, not its contents; Load fetches the asset again from
            // that path.
            return f ? Json(f->AssetPath()) : Json(nullptr);
        } else if constexpr (CustomJson<F>) {
            return F::ToJson(f);
        } else if constexpr (ReflectedStruct<F>) {
            return SaveStruct(&f, StructType(), ctx);
        }
    }

    // How many components SetFloat and GetFloat can reach, with 0 for types they do not handle. A
    // Vector3 gives 3 and a Color 4, but a Quaternion gives 0 even though Load and Save treat it
    // as numbers.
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
    // The index must be below FloatCount(); single values ignore it. A bool turns true above 0.5,
    // and an int is rounded with halves going away from zero, so 2.5 gives 3 and -2.5 gives -3.
    // Color is indexed from r, which relies on r, g, b and a lying next to each other as floats.
    // Other types are left unchanged.
    void SetFloat(void* p, int i, float v) const override {
        F& f = *static_cast<F*>(p);
        if constexpr (std::is_same_v<F, float>)
            f = v;
        else if constexpr (std::is_same_v<F, bool>)
            f = v > 0.5f;
        else if constexpr (std::is_same_v<F, int>)
            f = int(std::lround(v));
        else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                           std::is_same_v<F, Vector4>)
            f[i] = v;
        else if constexpr (std::is_same_v<F, Color>)
            (&f.r)[i] = v;
    }
    // The counterpart of SetFloat with the same index rule; a type without float access reads as
    // 0.
    float GetFloat(const void* p, int i) const override {
        const F& f = *static_cast<const F*>(p);
        if constexpr (std::is_same_v<F, float>)
            return f;
        else if constexpr (std::is_same_v<F, bool>)
            return f ? 1.0f : 0.0f;
        else if constexpr (std::is_same_v<F, int>)
            return float(f);
        else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                           std::is_same_v<F, Vector4>)
            return f[i];
        else if constexpr (std::is_same_v<F, Color>)
            return (&f.r)[i];
        else
            return 0.0f;
    }

private:
    // Load and Save call these members because the functions in detail are declared only further
    // down; the definitions below forward to them.
    static const TypeInfo& StructType();
    template <class Target>
    static Target* ResolveAs(Object* o);
    static void LoadColor(const Json& j, Color& c);
    static void LoadStruct(const Json& j, void* p, const TypeInfo& type, LoadContext& ctx);
    static Json SaveStruct(const void* p, const TypeInfo& type, SaveContext& ctx);
};

// Hands out one shared codec per field type. It is built on the first call and lives until the
// program ends, so the pointer can be kept and must not be deleted.
template <class F>
struct CodecHolder {
    static const FieldCodec* Get() {
        static const Codec<F> codec;
        return &codec;
    }
};

namespace detail {
void LoadColor(const Json& j, Color& c);
// The struct arrives as a bare pointer plus its TypeInfo, so the same function serves every
// reflected struct; type must describe what p points to.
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

template <class F>
const TypeInfo& Codec<F>::StructType() {
    return TypeOf<F>();
}

// Turns the object behind an id into what the field wants. A reference to a component may name the
// component itself or the game object carrying it.
template <class F>
template <class Target>
Target* Codec<F>::ResolveAs(Object* o) {
    if constexpr (std::is_same_v<Target, GameObject>) {
        return detail::AsGameObject(o);
    } else if constexpr (std::is_same_v<Target, Object>) {
        return o;
    } else {
        // A direct match wins, so an id that names one particular component gives exactly that
        // one.
        if (auto* t = dynamic_cast<Target*>(o))
            return t;
        GameObject* go = detail::AsGameObject(o);
        if (!go)
            return nullptr;
        // The lambda captures nothing and so converts to a plain function pointer, which lets
        // FindComponentOn test for Target without being a template.
        Component* c = detail::FindComponentOn(
            go, typeid(Target), [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; });
        // A null result from the search stays null through dynamic_cast, and the deferred callback
        // then reports failure.
        return dynamic_cast<Target*>(c);
    }
}

// The codecs of the common field types are compiled once (FieldCodecs.cpp), not in every file
// that declares such a field.
// clang-format off
#define ENGINE_COMMON_FIELD_TYPES(X)                                                     \
    X(bool) X(int) X(float) X(std::string) X(Vector2) X(Vector3) X(Vector4) X(Quaternion) \
    X(Color) X(AnimationCurve) X(Ref<GameObject>) X(Ref<Transform>)                       \
    X(std::vector<Ref<GameObject>>) X(std::vector<Ref<Transform>>) X(std::vector<float>)  \
    X(std::vector<int>) X(std::vector<std::string>) X(std::vector<Vector3>)
// clang-format on
#define ENGINE_EXTERN_CODEC(F)       \
    extern template struct Codec<F>; \
    extern template struct CodecHolder<F>;
// FieldCodecs.cpp expands the same list to create the definitions, so a type added to the list is
// covered on both sides. An extern declaration without its definition would fail at link time.
ENGINE_COMMON_FIELD_TYPES(ENGINE_EXTERN_CODEC)
#undef ENGINE_EXTERN_CODEC

}  // namespace engine
