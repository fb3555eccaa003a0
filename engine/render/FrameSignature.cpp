#include "engine/render/FrameSignature.h"

#include <cstring>

namespace engine {
namespace {

// FNV-1a over the values (never over whole structs, whose padding holds garbage).
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_h ^= p[i];
            m_h *= 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& value) {
        Bytes(&value, sizeof(T));
    }
    void Add(const Color& c) {
        const float v[4] = {c.r, c.g, c.b, c.a};
        Bytes(v, sizeof(v));
    }
    template <typename T>
    void Floats(const std::vector<T>& values) {
        Add(values.size());
        Bytes(values.data(), values.size() * sizeof(T));
    }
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
};

// Vertex2D, MeshVertex's kin, is floats only; Vector3/4, Matrix4 and Quaternion too.
static_assert(sizeof(Vertex2D) == 9 * sizeof(float), "UI vertices are hashed as floats");

}  // namespace

uint64_t FrameSignature(const RenderFrame& frame, const std::vector<DrawList2D>& lists, int width,
                        int height) {
    Hasher h;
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
            h.Add(c.texture ? c.texture->version : 0);
            h.Floats(c.vertices);
            h.Add(c.hasClip);
            h.Add(c.clipRect);
        }
    }
    return h.Value();
}

}  // namespace engine
