/*
 * Walks a frame's views, items, lines, particles, light, environment and UI lists in one fixed
 * order to build a FrameKey, and tells whether two keys match. MakeFrameKey feeds a Hasher, whose
 * Add overloads route a value by its type: integers, enums and flags into a running hash, floats
 * onto the end of key.values. Those numbers carry no labels, so SameFrame pairs them purely by
 * position.
 */
#include "engine/render/FrameSignature.h"

#include <algorithm>
#include <type_traits>

#include <cmath>

namespace engine {
namespace {

// Discrete values go through FNV-1a (never whole structs, whose padding holds garbage); numbers
// are kept for the comparison with a tolerance.
class Hasher {
public:
    explicit Hasher(std::vector<float>& values) : m_values(values) {}
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_h ^= p[i];
            m_h *= 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            m_values.push_back(static_cast<float>(value));
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            Bytes(&value, sizeof(T));
        } else {
            // Vectors, quaternions and matrices: floats only.
            static_assert(sizeof(T) % sizeof(float) == 0);
            const auto* f = reinterpret_cast<const float*>(&value);
            m_values.insert(m_values.end(), f, f + sizeof(T) / sizeof(float));
        }
    }
    void Add(const Color& c) {
        for (float v : {c.r, c.g, c.b, c.a})
            m_values.push_back(v);
    }
    // T must consist of floats only. The element count is hashed first, so a number that moves
    // from one list to the next changes the shape even when the flat values agree. Two Vertex2D
    // hash the count 2 and append 18 floats.
    template <typename T>
    void Floats(const std::vector<T>& values) {
        Add(values.size());
        const auto* f = reinterpret_cast<const float*>(values.data());
        m_values.insert(m_values.end(), f, f + values.size() * sizeof(T) / sizeof(float));
    }
    // Address and fields both count, since a material edited in place keeps its address. Null
    // hashes as its address alone. The argument must be exactly const Material*: a Material* would
    // fit the template better and have its pointer bytes kept as floats.
    void Add(const Material* m) {
        Add(reinterpret_cast<uintptr_t>(m));
        if (!m)
            return;
        Add(m->m_color);
        Add(m->m_patternColor);
        Add(static_cast<int>(m->m_pattern));
        Add(m->m_patternScale);
        Add(static_cast<int>(m->m_patternSpace));
        Add(m->m_patternAxis);
        Add(m->m_smoothness);
        Add(m->m_emission);
        const bool flags[] = {m->m_unlit, m->m_transparent, m->m_doubleSided, m->m_castShadows};
        Bytes(flags, sizeof(flags));
    }
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 14695981039346656037ull;
    std::vector<float>& m_values;
};

// Three position, two uv and four colour floats make 9, which leaves no room for padding in what
// Floats copies.
static_assert(sizeof(Vertex2D) == 9 * sizeof(float), "UI vertices are kept as floats");

}  // namespace

FrameKey MakeFrameKey(const RenderFrame& frame, const std::vector<DrawList2D>& lists, int width,
                      int height) {
    FrameKey key;
    Hasher h(key.values);
    h.Add(width);
    h.Add(height);
    for (const RenderView& v : frame.views) {
        h.Add(v.position);
        h.Add(v.rotation);
        h.Add(v.fieldOfView);
        h.Add(v.nearClip);
        h.Add(v.farClip);
        h.Add(v.viewport);
        h.Add(static_cast<int>(v.clearFlags));
        h.Add(v.background);
        h.Add(v.cullingMask);
        h.Add(v.depth);
    }
    for (const RenderItem& i : frame.items) {
        // Vertices are not read: a mesh edited in place shows up here only through its version.
        h.Add(i.mesh ? i.mesh->Id() : 0);
        h.Add(i.mesh ? i.mesh->Version() : 0);
        h.Add(i.material.get());
        h.Add(i.model);
        h.Add(i.layer);
        const bool flags[] = {i.castShadows, i.receiveShadows};
        h.Bytes(flags, sizeof(flags));
    }
    for (const RenderLine& l : frame.lines) {
        h.Floats(l.points);
        h.Floats(l.widths);
        for (const Color& c : l.colors)
            h.Add(c);
        h.Add(l.material.get());
        h.Add(l.layer);
        h.Add(l.loop);
    }
    for (const RenderParticleBatch& b : frame.particles) {
        for (const RenderParticle& p : b.particles) {
            h.Add(p.position);
            h.Add(p.size);
            h.Add(p.rotation);
            h.Add(p.color);
        }
        h.Add(static_cast<int>(b.shape));
        h.Add(b.additive);
        h.Add(b.layer);
    }
    const RenderLight& light = frame.light;
    h.Add(light.enabled);
    h.Add(light.direction);
    h.Add(light.color);
    h.Add(light.intensity);
    h.Add(light.shadows);
    h.Add(light.shadowStrength);
    const RenderEnvironment& e = frame.environment;
    for (const Color& c : {e.skyTop, e.skyHorizon, e.skyGround, e.fogColor})
        h.Add(c);
    for (float f : {e.ambientIntensity, e.fogStart, e.fogEnd, e.shadowDistance})
        h.Add(f);
    h.Add(e.fog);
    for (const DrawList2D& list : lists) {
        h.Add(static_cast<int>(list.space));
        h.Add(list.sortOrder);
        for (const DrawCommand2D& c : list.commands) {
            h.Add(reinterpret_cast<uintptr_t>(c.texture.get()));
            // The address alone would miss pixels changed in place.
            h.Add(c.texture ? c.texture->version : 0);
            h.Floats(c.vertices);
            h.Add(c.hasClip);
            h.Add(c.clipRect);
        }
    }
    key.shape = h.Value();
    return key;
}

// Closeness does not chain: 0, 0.000008 and 0.000016 match neighbour to neighbour, yet the first
// and last differ.
bool SameFrame(const FrameKey& a, const FrameKey& b) {
    // Equal sizes are also what lets the loop index both lists with one i.
    if (a.shape != b.shape || a.values.size() != b.values.size())
        return false;
    for (size_t i = 0; i < a.values.size(); ++i) {
        const float x = a.values[i], y = b.values[i];
        // Below a magnitude of 10 the allowance stays at 0.00001, so 0.5 and 0.500005 match; at
        // 2000 it grows to 0.002, because the steps between floats widen with size.
        if (std::abs(x - y) > 1e-6f * std::max({1e1f, std::abs(x), std::abs(y)}) &&
            !(std::isnan(x) && std::isnan(y)))
            return false;
    }
    return true;
}

}  // namespace engine
