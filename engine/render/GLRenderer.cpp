// The GL ES 3.0 renderer.
// Sections: 1. GPU resources (meshes, textures, targets)  2. shadow map fitting and pass
//           3. one camera's picture  4. UI lists  5. resolve, present, read back
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/ViewMath.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/GLShaders.h"

namespace engine {
namespace {

// Casters this far beyond the shadow sphere, towards the light, still reach the map.
constexpr float SHADOW_CASTER_REACH = 120.0f;
// Cached GPU copies unused for this many frames are freed.
constexpr uint64_t CACHE_FRAMES = 120;

struct GpuMesh {
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    uint64_t lastFrame = 0;
};

struct GpuTexture {
    std::weak_ptr<const Image2D> image;
    uint64_t version = 0;
    GLuint texture = 0;
    uint64_t lastFrame = 0;
};

struct LitUniforms {
    GLint model, normalMatrix, viewProj, objectScale, worldSpace, color, patternColor, pattern,
        patternScale, patternAxis, smoothness, emission, unlit, lightDir, lightColor, skyTop,
        skyHorizon, skyGround, ambient, cameraPos, fogColor, fog, shadowMap, lightViewProj, shadow,
        receiveShadows;
};

struct SpriteUniforms {
    GLint viewProj, texture, mode, fog, fogColor, cameraPos;
};

struct SkyUniforms {
    GLint invViewProj, cameraPos, skyTop, skyHorizon, skyGround, lightDir, lightColor;
};

struct ShadowUniforms {
    GLint model, viewProj;
};

// Six planes (inward normals) of a view-projection; a sphere outside any plane is unseen.
struct Frustum {
    std::array<Vector4, 6> planes;
    explicit Frustum(const Matrix4& m) {
        Matrix4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vector4& p : planes)
            p /= glm::length(Vector3(p));
    }
    bool SphereVisible(const Vector3& c, float r) const {
        for (const Vector4& p : planes) {
            if (glm::dot(Vector3(p), c) + p.w < -r)
                return false;
        }
        return true;
    }
};

Vector3 Linear(const Color& c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

Vector3 ColumnScale(const Matrix4& m) {
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

// World-space bounding sphere of a mesh under model.
void WorldSphere(const RenderItem& item, Vector3& center, float& radius) {
    const Bounds& b = item.mesh->GetBounds();
    center = Vector3(item.model * Vector4(b.Center(), 1.0f));
    Vector3 s = ColumnScale(item.model);
    radius = glm::length(b.Extents()) * std::max({s.x, s.y, s.z});
}

}  // namespace

struct GLRenderer::Impl {
    GLRendererOptions options;
    GLuint litProgram = 0, shadowProgram = 0, skyProgram = 0, spriteProgram = 0;
    LitUniforms lit{};
    SpriteUniforms sprite{};
    SkyUniforms sky{};
    ShadowUniforms shadow{};

    int width = 0, height = 0, samples = 1;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    GLuint spriteVao = 0, spriteVbo = 0, skyVao = 0;
    bool hasPicture = false;
    uint64_t frameIndex = 0;

    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<const Image2D*, GpuTexture> textures;
    std::vector<Vertex2D> scratch;

    // Per-camera state the passes share.
    Matrix4 viewProj{1.0f};
    Matrix4 lightViewProj{1.0f};
    Vector3 cameraPos{0, 0, 0};
    bool shadowsOn = false;
    float shadowTexelWorld = 0.0f;

    // ---- 1. GPU resources -------------------------------------------------------------------

    void Init(const GLRendererOptions& o) {
        options = o;
        litProgram = gl::BuildProgram(gl::LIT_VERTEX, gl::LIT_FRAGMENT, "lit");
        shadowProgram = gl::BuildProgram(gl::SHADOW_VERTEX, gl::SHADOW_FRAGMENT, "shadow");
        skyProgram = gl::BuildProgram(gl::SKY_VERTEX, gl::SKY_FRAGMENT, "sky");
        spriteProgram = gl::BuildProgram(gl::SPRITE_VERTEX, gl::SPRITE_FRAGMENT, "sprite");
        if (litProgram) {
            auto u = [&](const char* n) { return glGetUniformLocation(litProgram, n); };
            lit = {u("u_model"),        u("u_normalMatrix"),  u("u_viewProj"),
                   u("u_objectScale"),  u("u_worldSpace"),    u("u_color"),
                   u("u_patternColor"), u("u_pattern"),       u("u_patternScale"),
                   u("u_patternAxis"),  u("u_smoothness"),    u("u_emission"),
                   u("u_unlit"),        u("u_lightDir"),      u("u_lightColor"),
                   u("u_skyTop"),       u("u_skyHorizon"),    u("u_skyGround"),
                   u("u_ambient"),      u("u_cameraPos"),     u("u_fogColor"),
                   u("u_fog"),          u("u_shadowMap"),     u("u_lightViewProj"),
                   u("u_shadow"),       u("u_receiveShadows")};
        }
        if (spriteProgram) {
            auto u = [&](const char* n) { return glGetUniformLocation(spriteProgram, n); };
            sprite = {u("u_viewProj"), u("u_texture"),  u("u_mode"),
                      u("u_fog"),      u("u_fogColor"), u("u_cameraPos")};
        }
        if (skyProgram) {
            auto u = [&](const char* n) { return glGetUniformLocation(skyProgram, n); };
            sky = {u("u_invViewProj"), u("u_cameraPos"), u("u_skyTop"),    u("u_skyHorizon"),
                   u("u_skyGround"),   u("u_lightDir"),  u("u_lightColor")};
        }
        if (shadowProgram) {
            shadow = {glGetUniformLocation(shadowProgram, "u_model"),
                      glGetUniformLocation(shadowProgram, "u_viewProj")};
        }

        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        glBindVertexArray(0);
        glGenVertexArrays(1, &skyVao);

        InitShadowMap();
        gl::CheckError("renderer set-up");
    }

    void InitShadowMap() {
        const int size = std::max(64, options.shadowMapSize);
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture,
                               0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("shadow map framebuffer incomplete; shadows are off", "GLRenderer");
            glDeleteFramebuffers(1, &shadowFbo);
            shadowFbo = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        options.shadowMapSize = size;
    }

    void FreeTargets() {
        if (msaaFbo)
            glDeleteFramebuffers(1, &msaaFbo);
        if (resolveFbo)
            glDeleteFramebuffers(1, &resolveFbo);
        GLuint rbs[] = {msaaColor, msaaDepth, resolveColor};
        glDeleteRenderbuffers(3, rbs);
        msaaFbo = resolveFbo = msaaColor = msaaDepth = resolveColor = 0;
    }

    bool EnsureTargets(int w, int h) {
        if (w == width && h == height && msaaFbo)
            return true;
        FreeTargets();
        width = w;
        height = h;
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::clamp(options.samples, 1, std::max(1, static_cast<int>(maxSamples)));
        glGenRenderbuffers(1, &msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, w,
                                         h);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                         GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msaaDepth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) {
            Log::Error(
                "render target " + std::to_string(w) + "x" + std::to_string(h) + " incomplete",
                "GLRenderer");
            FreeTargets();
            width = height = 0;
        }
        return ok;
    }

    GpuMesh* Upload(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.Id()];
        g.lastFrame = frameIndex;
        if (g.version == mesh.Version() && g.vao)
            return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(mesh.Indices().size());
        g.version = mesh.Version();
        return &g;
    }

    GLuint Texture(const std::shared_ptr<const Image2D>& image) {
        if (!image || image->width <= 0 || image->height <= 0 ||
            image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4) {
            return 0;
        }
        GpuTexture& t = textures[image.get()];
        if (t.image.lock() != image) {  // a new image at a freed one's address
            t.version = 0;
            t.image = image;
        }
        t.lastFrame = frameIndex;
        if (!t.texture)
            glGenTextures(1, &t.texture);
        // Unit 1 belongs to the sprite program; unit 0 keeps the shadow map.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        if (t.version != image->version) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image->rgba.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            t.version = image->version;
        }
        return t.texture;
    }

    void PruneCaches() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frameIndex - it->second.lastFrame > CACHE_FRAMES) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frameIndex - it->second.lastFrame > CACHE_FRAMES || it->second.image.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Destroy() {
        PruneCachesAll();
        FreeTargets();
        if (shadowFbo)
            glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTexture)
            glDeleteTextures(1, &shadowTexture);
        if (spriteVbo)
            glDeleteBuffers(1, &spriteVbo);
        if (spriteVao)
            glDeleteVertexArrays(1, &spriteVao);
        if (skyVao)
            glDeleteVertexArrays(1, &skyVao);
        for (GLuint p : {litProgram, shadowProgram, skyProgram, spriteProgram}) {
            if (p)
                glDeleteProgram(p);
        }
    }

    void PruneCachesAll() {
        frameIndex += CACHE_FRAMES + 2;
        for (auto& [id, t] : textures)
            t.lastFrame = 0;
        PruneCaches();
    }

    // ---- 2. shadow map ----------------------------------------------------------------------

    // Fits an orthographic light box around the camera's view out to the shadow distance. The
    // box is a sphere's square, so turning the camera does not resize it, and its centre moves
    // in whole texels, so shadow edges do not crawl as the camera follows a racer.
    Matrix4 FitShadow(const RenderView& view, float aspect, const RenderLight& light,
                      float distance) {
        const float reach = std::min(distance, view.farClip);
        Matrix4 slice = ViewMath::Perspective(view.fieldOfView, aspect, view.nearClip,
                                              std::max(reach, view.nearClip + 0.01f)) *
                        ViewMath::ViewMatrix(view.position, view.rotation);
        Matrix4 inv = glm::inverse(slice);
        std::array<Vector3, 8> corners;
        Vector3 center(0);
        for (int i = 0; i < 8; ++i) {
            Vector4 c = inv * Vector4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
            corners[static_cast<size_t>(i)] = Vector3(c) / c.w;
            center += corners[static_cast<size_t>(i)];
        }
        center /= 8.0f;
        float radius = 0.0f;
        for (const Vector3& c : corners)
            radius = std::max(radius, Vec::Distance(c, center));
        radius = std::ceil(radius);
        const float texel = 2.0f * radius / static_cast<float>(options.shadowMapSize);
        Matrix4 lightRot = ViewMath::ViewMatrix(Vec::Zero, Quat::LookRotation(light.direction));
        Vector3 lc = Vector3(lightRot * Vector4(center, 1.0f));
        lc.x = std::floor(lc.x / texel) * texel;
        lc.y = std::floor(lc.y / texel) * texel;
        Matrix4 lightView =
            glm::translate(Matrix4(1.0f),
                           -Vector3(lc.x, lc.y, lc.z - radius - SHADOW_CASTER_REACH)) *
            lightRot;
        shadowTexelWorld = texel;
        return ViewMath::Orthographic(radius, radius, 0.0f, 2.0f * radius + SHADOW_CASTER_REACH) *
               lightView;
    }

    void ShadowPass(const RenderFrame& frame, const RenderView& view, float aspect) {
        const RenderLight& light = frame.light;
        shadowsOn = shadowProgram && shadowFbo && light.enabled && light.shadows &&
                    light.shadowStrength > 0.0f && frame.environment.shadowDistance > 0.0f &&
                    light.intensity > 0.0f;
        if (!shadowsOn)
            return;
        lightViewProj = FitShadow(view, aspect, light, frame.environment.shadowDistance);
        Frustum box(lightViewProj);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, options.shadowMapSize, options.shadowMapSize);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);  // thin, open shapes must cast from both sides
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(shadow.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        for (const RenderItem& item : frame.items) {
            if (!item.mesh || !item.castShadows)
                continue;
            const Material& m = item.material ? *item.material : *Material::Default();
            if (!m.m_castShadows || m.m_transparent || m.m_unlit)
                continue;
            if ((view.cullingMask & (1u << (item.layer & 31))) == 0)
                continue;
            Vector3 c;
            float r;
            WorldSphere(item, c, r);
            if (!box.SphereVisible(c, r))
                continue;
            GpuMesh* g = Upload(*item.mesh);
            glUniformMatrix4fv(shadow.model, 1, GL_FALSE, glm::value_ptr(item.model));
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
    }

    // ---- 3. one camera ----------------------------------------------------------------------

    void SetFrameUniforms(const RenderFrame& frame) {
        const RenderEnvironment& env = frame.environment;
        const RenderLight& light = frame.light;
        glUseProgram(litProgram);
        glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        Vector3 dir = Vec::Normalized(light.direction);
        if (Vec::SqrMagnitude(dir) == 0.0f)
            dir = Vec::Down;
        glUniform3fv(lit.lightDir, 1, glm::value_ptr(dir));
        Vector3 lc = light.enabled ? Linear(light.color) * light.intensity : Vector3(0);
        glUniform3fv(lit.lightColor, 1, glm::value_ptr(lc));
        glUniform3fv(lit.skyTop, 1, glm::value_ptr(Rgb(env.skyTop)));
        glUniform3fv(lit.skyHorizon, 1, glm::value_ptr(Rgb(env.skyHorizon)));
        glUniform3fv(lit.skyGround, 1, glm::value_ptr(Rgb(env.skyGround)));
        glUniform1f(lit.ambient, env.ambientIntensity);
        glUniform3fv(lit.cameraPos, 1, glm::value_ptr(cameraPos));
        glUniform3fv(lit.fogColor, 1, glm::value_ptr(Rgb(env.fogColor)));
        glUniform3f(lit.fog, env.fog ? 1.0f : 0.0f, env.fogStart,
                    std::max(env.fogEnd, env.fogStart + 0.01f));
        glUniformMatrix4fv(lit.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniform4f(lit.shadow, shadowsOn ? Mathf::Clamp01(light.shadowStrength) : 0.0f,
                    env.shadowDistance, 1.0f / static_cast<float>(options.shadowMapSize),
                    shadowTexelWorld * 1.5f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glUniform1i(lit.shadowMap, 0);
    }

    void DrawItem(const RenderItem& item) {
        const Material& m = item.material ? *item.material : *Material::Default();
        GpuMesh* g = Upload(*item.mesh);
        if (m.m_doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform3fv(lit.objectScale, 1, glm::value_ptr(ColumnScale(item.model)));
        glUniform1i(lit.worldSpace, m.m_patternSpace == PatternSpace::World ? 1 : 0);
        glUniform4f(lit.color, m.m_color.r, m.m_color.g, m.m_color.b,
                    m.m_transparent ? m.m_color.a : 1.0f);
        glUniform4f(lit.patternColor, m.m_patternColor.r, m.m_patternColor.g, m.m_patternColor.b,
                    m.m_patternColor.a);
        glUniform1i(lit.pattern, static_cast<int>(m.m_pattern));
        glUniform1f(lit.patternScale, m.m_patternScale);
        glUniform3fv(lit.patternAxis, 1, glm::value_ptr(m.m_patternAxis));
        glUniform1f(lit.smoothness, m.m_smoothness);
        glUniform3fv(lit.emission, 1, glm::value_ptr(Rgb(m.m_emission)));
        glUniform1i(lit.unlit, m.m_unlit ? 1 : 0);
        glUniform1i(lit.receiveShadows, item.receiveShadows ? 1 : 0);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    }

    void DrawSky(const RenderFrame& frame) {
        if (!skyProgram)
            return;
        const RenderEnvironment& env = frame.environment;
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(skyProgram);
        Matrix4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(sky.cameraPos, 1, glm::value_ptr(cameraPos));
        glUniform3fv(sky.skyTop, 1, glm::value_ptr(Rgb(env.skyTop)));
        glUniform3fv(sky.skyHorizon, 1, glm::value_ptr(Rgb(env.skyHorizon)));
        glUniform3fv(sky.skyGround, 1, glm::value_ptr(Rgb(env.skyGround)));
        Vector3 dir = Vec::Normalized(frame.light.direction);
        glUniform3fv(sky.lightDir, 1, glm::value_ptr(dir));
        Vector3 lc =
            frame.light.enabled ? Rgb(frame.light.color) * frame.light.intensity : Vector3(0);
        glUniform3fv(sky.lightColor, 1, glm::value_ptr(lc));
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    void UseSprite(const Matrix4& vp, int mode, const RenderEnvironment* fog) {
        glUseProgram(spriteProgram);
        glUniformMatrix4fv(sprite.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform1i(sprite.mode, mode);
        glUniform1i(sprite.texture, 1);
        if (fog && fog->fog) {
            glUniform3f(sprite.fog, 1.0f, fog->fogStart,
                        std::max(fog->fogEnd, fog->fogStart + 0.01f));
            glUniform3fv(sprite.fogColor, 1, glm::value_ptr(Rgb(fog->fogColor)));
            glUniform3fv(sprite.cameraPos, 1, glm::value_ptr(cameraPos));
        } else {
            glUniform3f(sprite.fog, 0.0f, 0.0f, 1.0f);
        }
    }

    void DrawSpriteVertices(const std::vector<Vertex2D>& verts) {
        if (verts.empty())
            return;
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex2D)),
                     verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        glBindVertexArray(0);
    }

    void DrawCommands(const DrawList2D& list, const Matrix4& vp, const RenderEnvironment* fog,
                      bool clipAllowed) {
        for (const DrawCommand2D& cmd : list.commands) {
            if (cmd.vertices.empty())
                continue;
            GLuint tex = Texture(cmd.texture);
            UseSprite(vp, tex ? 1 : 0, fog);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, tex);
            if (clipAllowed && cmd.hasClip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(cmd.clipRect.x)),
                          static_cast<GLint>(std::floor(cmd.clipRect.y)),
                          static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.z))),
                          static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.w))));
            } else if (clipAllowed) {
                glDisable(GL_SCISSOR_TEST);
            }
            DrawSpriteVertices(cmd.vertices);
        }
        glActiveTexture(GL_TEXTURE0);
    }

    void RenderCamera(const RenderFrame& frame, const RenderView& view,
                      const std::vector<DrawList2D>& overlays) {
        const int px = static_cast<int>(std::round(Mathf::Clamp01(view.viewport.x) * width));
        const int py = static_cast<int>(std::round(Mathf::Clamp01(view.viewport.y) * height));
        const int pw = std::min(
            width - px, static_cast<int>(std::round(std::max(0.0f, view.viewport.z) * width)));
        const int ph = std::min(
            height - py, static_cast<int>(std::round(std::max(0.0f, view.viewport.w) * height)));
        if (pw < 1 || ph < 1)
            return;
        const float aspect = static_cast<float>(pw) / static_cast<float>(ph);
        cameraPos = view.position;
        viewProj = ViewMath::Perspective(view.fieldOfView, aspect, view.nearClip, view.farClip) *
                   ViewMath::ViewMatrix(view.position, view.rotation);

        ShadowPass(frame, view, aspect);

        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glViewport(px, py, pw, ph);
        glEnable(GL_SCISSOR_TEST);
        glScissor(px, py, pw, ph);
        glDepthMask(GL_TRUE);
        switch (view.clearFlags) {
            case CameraClearFlags::Skybox:
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawSky(frame);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }

        // Opaque meshes front to back (the depth test then rejects hidden pixels early),
        // transparent ones back to front.
        Frustum frustum(viewProj);
        std::vector<std::pair<float, const RenderItem*>> opaque, transparent;
        for (const RenderItem& item : frame.items) {
            if (!item.mesh || item.mesh->Indices().empty())
                continue;
            if ((view.cullingMask & (1u << (item.layer & 31))) == 0)
                continue;
            Vector3 c;
            float r;
            WorldSphere(item, c, r);
            if (!frustum.SphereVisible(c, r))
                continue;
            float d = Vec::SqrMagnitude(c - cameraPos);
            const Material& m = item.material ? *item.material : *Material::Default();
            (m.m_transparent ? transparent : opaque).emplace_back(d, &item);
        }
        std::sort(opaque.begin(), opaque.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::sort(transparent.begin(), transparent.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        if (litProgram) {
            SetFrameUniforms(frame);
            for (const auto& [d, item] : opaque)
                DrawItem(*item);
        }

        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (spriteProgram) {
            scratch.clear();
            for (const RenderLine& line : frame.lines) {
                if ((view.cullingMask & (1u << (line.layer & 31))) == 0)
                    continue;
                BillboardBuilder::AppendLine(line, cameraPos, scratch);
            }
            UseSprite(viewProj, 0, &frame.environment);
            DrawSpriteVertices(scratch);
        }

        glDepthMask(GL_FALSE);
        if (litProgram && !transparent.empty()) {
            SetFrameUniforms(frame);
            for (const auto& [d, item] : transparent)
                DrawItem(*item);
            glDisable(GL_CULL_FACE);
        }

        if (spriteProgram) {
            Matrix4 camWorld = glm::mat4_cast(view.rotation);
            Vector3 right = Vector3(camWorld[0]);
            Vector3 up = Vector3(camWorld[1]);
            for (const RenderParticleBatch& batch : frame.particles) {
                if ((view.cullingMask & (1u << (batch.layer & 31))) == 0)
                    continue;
                if (batch.particles.empty())
                    continue;
                scratch.clear();
                BillboardBuilder::AppendParticles(batch, right, up, scratch);
                int mode = batch.shape == ParticleShape::Soft     ? 2
                           : batch.shape == ParticleShape::Circle ? 3
                                                                  : 0;
                if (batch.additive) {
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                } else {
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                        GL_ONE_MINUS_SRC_ALPHA);
                }
                UseSprite(viewProj, mode, &frame.environment);
                DrawSpriteVertices(scratch);
            }
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            for (const DrawList2D& list : overlays) {
                if (list.space == DrawList2D::Space::World) {
                    DrawCommands(list, viewProj, &frame.environment, false);
                }
            }
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
    }

    // ---- 4. UI lists ------------------------------------------------------------------------

    void RenderScreenLists(const std::vector<DrawList2D>& overlays) {
        if (!spriteProgram)
            return;
        std::vector<const DrawList2D*> screen;
        for (const DrawList2D& list : overlays) {
            if (list.space == DrawList2D::Space::Screen)
                screen.push_back(&list);
        }
        if (screen.empty())
            return;
        std::stable_sort(
            screen.begin(), screen.end(),
            [](const DrawList2D* a, const DrawList2D* b) { return a->sortOrder < b->sortOrder; });
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                    static_cast<float>(height), -1.0f, 1.0f);
        for (const DrawList2D* list : screen)
            DrawCommands(*list, pixels, nullptr, true);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
    }

    // ---- 5. resolve and present -------------------------------------------------------------

    void Resolve() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (options.present) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

GLRenderer::GLRenderer(const GLRendererOptions& options) : m_impl(std::make_unique<Impl>()) {
    m_impl->Init(options);
}

GLRenderer::~GLRenderer() {
    m_impl->Destroy();
}

bool GLRenderer::Ready() const {
    return m_impl->litProgram && m_impl->shadowProgram && m_impl->skyProgram &&
           m_impl->spriteProgram;
}

void GLRenderer::Render(const RenderFrame& frame, const std::vector<DrawList2D>& overlays,
                        int width, int height) {
    Impl& r = *m_impl;
    if (width < 1 || height < 1 || !r.EnsureTargets(width, height))
        return;
    ++r.frameIndex;
    glBindFramebuffer(GL_FRAMEBUFFER, r.msaaFbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Bands outside every camera's viewport (letterboxing) are black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<const RenderView*> views;
    for (const RenderView& v : frame.views)
        views.push_back(&v);
    std::stable_sort(views.begin(), views.end(),
                     [](const RenderView* a, const RenderView* b) { return a->depth < b->depth; });
    for (const RenderView* v : views)
        r.RenderCamera(frame, *v, overlays);
    r.RenderScreenLists(overlays);
    r.Resolve();
    r.hasPicture = true;
    if (r.frameIndex % 60 == 0)
        r.PruneCaches();
    gl::CheckError("GLRenderer::Render");
}

void GLRenderer::Finish() {
    glFinish();
}

bool GLRenderer::ReadPixels(Image2D& out) {
    Impl& r = *m_impl;
    if (!r.hasPicture)
        return false;
    out.width = r.width;
    out.height = r.height;
    const size_t row = static_cast<size_t>(r.width) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(r.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.rgba.resize(flipped.size());
    for (int y = 0; y < r.height; ++y) {
        std::copy_n(flipped.data() + static_cast<size_t>(r.height - 1 - y) * row, row,
                    out.rgba.data() + static_cast<size_t>(y) * row);
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    ++out.version;
    return gl::CheckError("GLRenderer::ReadPixels");
}

}  // namespace engine
