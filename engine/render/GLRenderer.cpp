// The GL ES 3.0 renderer.
// Sections: 1. state and GPU resources (meshes, textures, targets)  2. uploading and drawing a
//           camera's instanced batches  3. shadows: choosing the casters, laying shadows over
//           the picture  4. one camera's picture  5. UI lists  6. resolve, present, read back
// The parts it orchestrates live beside it in detail/: Culling (frustum and bounds),
// DrawBatches (a camera's instanced batches), ShadowFitting (the light's box), GLShadowMap (the
// map and its pass) and GLStateCache (GL state sent only when it changes).
//
// What a frame costs the device is kept small on purpose: everything the same for every draw
// of a camera goes up once in a uniform block, meshes sharing a mesh and a material are drawn
// as one instanced draw, batches are ordered so materials change rarely and near things come
// first (the depth test then spares the shading of hidden pixels), state is only changed when
// it differs, and the shadow map is drawn only when something visible within the shadow
// distance can receive a shadow and the casters or the light's box changed since it was drawn.
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ViewMath.h"
#include "engine/render/detail/DrawBatches.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/GLShaders.h"
#include "engine/render/detail/GLShadowMap.h"
#include "engine/render/detail/GLStateCache.h"
#include "engine/render/detail/ShadowFitting.h"

namespace engine {
namespace {

using gl::Batch;
using gl::DistanceToWorldBox;
using gl::Frustum;
using gl::HashBytes;
using gl::InstanceData;
using gl::MaterialOf;
using gl::WorldSphere;

// The sky dome: rings between the horizon and where the gradient ends, on each side, and
// segments around. The sun's disc (and its faint edge) lies within this many degrees of its
// centre.
constexpr int SKY_DOME_STEPS = 16;
constexpr int SKY_DOME_SEGMENTS = 24;
constexpr float SUN_DISC_ANGLE = 12.0f;
// Buffers in the ring that lines, particles and UI stream their vertices through.
constexpr size_t SPRITE_BUFFERS = 48;
// Cached GPU copies unused for this many frames are freed.
constexpr uint64_t CACHE_FRAMES = 120;
// Vertex attribute locations of the per-instance data (model matrix columns, flags).
constexpr GLuint INSTANCE_ATTRIBUTE = 4;
constexpr GLuint INSTANCE_ATTRIBUTES = 5;
constexpr GLuint FRAME_BLOCK_BINDING = 0;
// Texture units: the shadow map stays on 0, images go on 1.
constexpr int SHADOW_UNIT = 0;
constexpr int IMAGE_UNIT = 1;

// The per-camera uniform block, laid out as std140 (matrices and vec4s only).
struct FrameBlock {
    Matrix4 viewProj{1.0f};
    Matrix4 lightViewProj{1.0f};
    Matrix4 invViewProj{1.0f};
    Vector4 lightDir{0, -1, 0, 0};
    Vector4 lightColor{0};
    Vector4 sunColor{0};
    Vector4 skyTopLin{0};
    Vector4 skyGroundLin{0};
    Vector4 rimLin{0};
    Vector4 skyTop{0};
    Vector4 skyHorizon{0};
    Vector4 skyGround{0};
    Vector4 cameraPos{0};
    Vector4 fogColor{0};
    Vector4 fog{0};
    Vector4 shadow{0};
    Vector4 ambient{0};
};
static_assert(sizeof(FrameBlock) == 3 * 64 + 14 * 16, "the frame block must match std140");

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
    GLint color, patternColor, worldSpace, patternAlpha, patternScale, patternAxis, smoothness,
        emission, emissionLin, twoSided;
};

// One build of the lit program: a pattern, lit or unlit, with or without shadows, shaded per
// pixel or per vertex.
struct LitVariant {
    bool built = false;
    GLuint program = 0;
    LitUniforms u{};
    const Material* material = nullptr;  // whose values the uniforms hold this camera
};
constexpr int PATTERN_COUNT = 5;
constexpr size_t LIT_VARIANTS = PATTERN_COUNT * 2 * 2 * 3;
// Surfaces at least this smooth keep their highlight per pixel when shaded per vertex: theirs
// is bright and sharp enough to smear visibly between the vertices of a large face (a rougher
// one's is at most a faint, broad sheen).
constexpr float GLOSSY_SMOOTHNESS = 0.25f;

// The source with a variant's switches defined after its version line.
std::string WithDefines(const char* source,
                        std::initializer_list<std::pair<const char*, int>> defines) {
    std::string s(source);
    std::string lines;
    for (const auto& [name, value] : defines)
        lines += std::string("#define ") + name + " " + std::to_string(value) + "\n";
    s.insert(s.find('\n') + 1, lines);
    return s;
}

// One build of the sprite program: a mode (0 colour, 1 texture, 2 soft disc, 3 hard disc),
// with or without fog.
struct SpriteVariant {
    bool built = false;
    GLuint program = 0;
    GLint viewProj = -1, fog = -1, fogColor = -1, cameraPos = -1;
    Matrix4 vp{0.0f};  // what u_viewProj holds this camera (zero: nothing yet)
};
constexpr size_t SPRITE_VARIANTS = 4 * 2;

Vector3 Linear(const Color& c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

struct GLRenderer::Impl {
    GLRendererOptions options;
    GLuint shadowProgram = 0, skyProgram = 0, markProgram = 0, maskProgram = 0;
    GLint markVolume = -1, maskViewport = -1;
    std::array<LitVariant, LIT_VARIANTS> litVariants;
    std::array<SpriteVariant, SPRITE_VARIANTS> spriteVariants;
    bool litReady = false, spriteReady = false;
    GLint shadowViewProj = -1;

    int width = 0, height = 0, samples = 1;
    int sceneWidth = 0, sceneHeight = 0;  // what the cameras draw (smaller when scaled)
    bool scaled = false;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;  // the cameras' target
    GLuint sceneFbo = 0, sceneColor = 0;               // a scaled multisampled scene, resolved
    GLuint resolveFbo = 0, resolveColor = 0;           // the picture
    // Shadows laid over the picture (see ShadowMaskPass): the cameras' depth as a texture, and
    // their colour without it to draw into.
    bool deferredShadows = false;
    GLuint depthTexture = 0, maskFbo = 0, maskStencil = 0;
    gl::ShadowMap shadowMap;
    // Lines, particles and UI stream their vertices through a ring of buffers, a fresh one
    // for each draw: refilling a buffer that a draw not yet rasterised still reads would make a
    // software rasteriser finish that work first.
    std::array<GLuint, SPRITE_BUFFERS> spriteVaos{}, spriteVbos{};
    size_t spriteNext = 0;
    GLuint skyVao = 0;
    // The sky shaded per vertex: a dome of directions, with and without the sun's disc.
    std::array<GLuint, 2> domePrograms{};
    GLuint domeVao = 0, domeVbo = 0, domeIbo = 0;
    GLsizei domeCount = 0;
    bool sunDiscInView = false;
    GLuint frameUbo = 0, instanceVbo = 0;
    size_t instanceCapacity = 0;
    bool hasPicture = false;
    bool depthClear = false;  // nothing has been drawn into the cameras' depth since it was cleared
    uint64_t frameIndex = 0;

    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<const Image2D*, GpuTexture> textures;
    std::vector<Vertex2D> scratch;

    RenderStats stats, lastStats;
    gl::StateCache state{stats};

    // Per-camera state the passes share.
    FrameBlock block;
    Matrix4 viewProj{1.0f};
    Vector3 cameraPos{0, 0, 0};
    bool shadowsOn = false;
    gl::DrawBatches batches;
    std::vector<const RenderItem*> casterList;
    // The boxes (a unit cube's placements) that mark where the shadow mask may darken.
    std::vector<Matrix4> volumes;

    // ---- 1. state and GPU resources ---------------------------------------------------------

    void Init(const GLRendererOptions& o) {
        options = o;
        litReady = Lit(0, false, false) != nullptr;
        shadowProgram = gl::BuildProgram(gl::SHADOW_VERTEX, gl::SHADOW_FRAGMENT, "shadow");
        skyProgram = gl::BuildProgram(gl::SKY_VERTEX, gl::SKY_FRAGMENT, "sky");
        markProgram = gl::BuildProgram(gl::SHADOW_MARK_VERTEX, gl::SHADOW_FRAGMENT, "shadow mark");
        maskProgram =
            gl::BuildProgram(gl::SHADOW_MASK_VERTEX, gl::SHADOW_MASK_FRAGMENT, "shadow mask");
        if (markProgram) {
            BindFrameBlock(markProgram);
            markVolume = glGetUniformLocation(markProgram, "u_volume");
        }
        if (maskProgram) {
            BindFrameBlock(maskProgram);
            glUseProgram(maskProgram);
            glUniform1i(glGetUniformLocation(maskProgram, "u_shadowMap"), SHADOW_UNIT);
            glUniform1i(glGetUniformLocation(maskProgram, "u_depth"), IMAGE_UNIT);
            maskViewport = glGetUniformLocation(maskProgram, "u_viewport");
        }
        spriteReady = Sprite(0, false) != nullptr;
        if (shadowProgram)
            shadowViewProj = glGetUniformLocation(shadowProgram, "u_viewProj");
        glUseProgram(0);
        if (skyProgram)
            BindFrameBlock(skyProgram);
        glGenBuffers(1, &frameUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, FRAME_BLOCK_BINDING, frameUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        glGenBuffers(1, &instanceVbo);

        glGenVertexArrays(SPRITE_BUFFERS, spriteVaos.data());
        glGenBuffers(SPRITE_BUFFERS, spriteVbos.data());
        for (size_t i = 0; i < SPRITE_BUFFERS; ++i) {
            glBindVertexArray(spriteVaos[i]);
            glBindBuffer(GL_ARRAY_BUFFER, spriteVbos[i]);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                                  reinterpret_cast<void*>(offsetof(Vertex2D, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                                  reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                                  reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        }
        glBindVertexArray(0);
        glGenVertexArrays(1, &skyVao);
        if (options.vertexShading)
            InitSkyDome();

        options.shadowMapSize = shadowMap.Init(std::max(64, options.shadowMapSize));
        gl::CheckError("renderer set-up");
    }

    static void BindFrameBlock(GLuint program) {
        const GLuint index = glGetUniformBlockIndex(program, "Frame");
        if (index != GL_INVALID_INDEX)
            glUniformBlockBinding(program, index, FRAME_BLOCK_BINDING);
    }

    // The lit program for a pattern, unlit or lit, with or without shadows, built on first use;
    // null when it does not build (the shader log says why, once). Lit surfaces without shadow
    // lookups are shaded per vertex when the options say so, glossy ones keeping their
    // highlight per pixel.
    LitVariant* Lit(int pattern, bool unlit, bool shadows, bool glossy = false) {
        pattern = std::clamp(pattern, 0, PATTERN_COUNT - 1);
        const bool perVertex = options.vertexShading && !unlit && !shadows;
        const int shading = perVertex ? (glossy ? 2 : 1) : 0;
        LitVariant& v = litVariants[static_cast<size_t>(pattern * 12 + shading * 4 +
                                                        (unlit ? 2 : 0) + (shadows ? 1 : 0))];
        if (!v.built) {
            v.built = true;
            const auto defines = {std::pair<const char*, int>{"PATTERN", pattern},
                                  {"UNLIT", unlit ? 1 : 0},
                                  {"SHADOWS", shadows ? 1 : 0},
                                  {"VERTEX_LIT", perVertex ? 1 : 0},
                                  {"GLOSSY", shading == 2 ? 1 : 0}};
            const std::string vs = WithDefines(gl::LIT_VERTEX, defines);
            const std::string fs = WithDefines(gl::LIT_FRAGMENT, defines);
            v.program = gl::BuildProgram(vs.c_str(), fs.c_str(), "lit");
            if (v.program) {
                auto u = [&](const char* n) { return glGetUniformLocation(v.program, n); };
                v.u = {u("u_color"),        u("u_patternColor"), u("u_worldSpace"),
                       u("u_patternAlpha"), u("u_patternScale"), u("u_patternAxis"),
                       u("u_smoothness"),   u("u_emission"),     u("u_emissionLin"),
                       u("u_twoSided")};
                glUseProgram(v.program);
                glUniform1i(glGetUniformLocation(v.program, "u_shadowMap"), SHADOW_UNIT);
                BindFrameBlock(v.program);
                state.Invalidate();
            }
        }
        return v.program ? &v : nullptr;
    }

    // The sprite program for a mode, with or without fog, built on first use.
    SpriteVariant* Sprite(int mode, bool fog) {
        mode = std::clamp(mode, 0, 3);
        SpriteVariant& v = spriteVariants[static_cast<size_t>(mode * 2 + (fog ? 1 : 0))];
        if (!v.built) {
            v.built = true;
            const auto defines = {std::pair<const char*, int>{"MODE", mode}, {"FOG", fog ? 1 : 0}};
            const std::string fs = WithDefines(gl::SPRITE_FRAGMENT, defines);
            v.program = gl::BuildProgram(gl::SPRITE_VERTEX, fs.c_str(), "sprite");
            if (v.program) {
                auto u = [&](const char* n) { return glGetUniformLocation(v.program, n); };
                v.viewProj = u("u_viewProj");
                v.fog = u("u_fog");
                v.fogColor = u("u_fogColor");
                v.cameraPos = u("u_cameraPos");
                glUseProgram(v.program);
                glUniform1i(u("u_texture"), IMAGE_UNIT);
                state.Invalidate();
            }
        }
        return v.program ? &v : nullptr;
    }

    // The dome's rings are spaced evenly in the gradient's own measure (its power of the
    // height above or below the horizon), so they crowd where it bends; each ring has
    // SKY_DOME_SEGMENTS + 1 vertices (the seam repeats its first).
    void InitSkyDome() {
        std::vector<float> heights{-1.0f};
        for (int i = SKY_DOME_STEPS; i > 0; --i) {  // below: the ground colour is whole at -1/3
            const float k = static_cast<float>(i) / SKY_DOME_STEPS;
            heights.push_back(-std::pow(k, 1.0f / 0.6f) / 3.0f);
        }
        for (int i = 0; i <= SKY_DOME_STEPS; ++i) {
            const float k = static_cast<float>(i) / SKY_DOME_STEPS;
            heights.push_back(std::pow(k, 1.0f / 0.55f));
        }
        std::vector<Vector3> dirs;
        for (float h : heights) {
            const float across = std::sqrt(std::max(0.0f, 1.0f - h * h));
            for (int j = 0; j <= SKY_DOME_SEGMENTS; ++j) {
                const float a = 2.0f * Mathf::PI * static_cast<float>(j) / SKY_DOME_SEGMENTS;
                dirs.emplace_back(across * std::cos(a), h, across * std::sin(a));
            }
        }
        std::vector<uint16_t> indices;
        const auto ring = static_cast<uint16_t>(SKY_DOME_SEGMENTS + 1);
        for (size_t r = 0; r + 1 < heights.size(); ++r) {
            for (uint16_t j = 0; j < SKY_DOME_SEGMENTS; ++j) {
                const auto a = static_cast<uint16_t>(r * ring + j);
                const auto b = static_cast<uint16_t>(a + ring);
                indices.insert(indices.end(),
                               {a, b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1), b,
                                static_cast<uint16_t>(b + 1)});
            }
        }
        for (int disc = 0; disc < 2; ++disc) {
            const std::string vs = WithDefines(gl::SKY_DOME_VERTEX, {{"SUN_DISC", disc}});
            const std::string fs = WithDefines(gl::SKY_DOME_FRAGMENT, {{"SUN_DISC", disc}});
            domePrograms[static_cast<size_t>(disc)] =
                gl::BuildProgram(vs.c_str(), fs.c_str(), "sky dome");
            if (domePrograms[static_cast<size_t>(disc)])
                BindFrameBlock(domePrograms[static_cast<size_t>(disc)]);
        }
        glGenVertexArrays(1, &domeVao);
        glGenBuffers(1, &domeVbo);
        glGenBuffers(1, &domeIbo);
        glBindVertexArray(domeVao);
        glBindBuffer(GL_ARRAY_BUFFER, domeVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(Vector3)),
                     dirs.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        domeCount = static_cast<GLsizei>(indices.size());
    }

    void FreeTargets() {
        for (GLuint* f : {&msaaFbo, &sceneFbo}) {
            if (*f && *f != resolveFbo)
                glDeleteFramebuffers(1, f);
        }
        if (resolveFbo)
            glDeleteFramebuffers(1, &resolveFbo);
        GLuint rbs[] = {msaaColor, msaaDepth, resolveColor, sceneColor, maskStencil};
        glDeleteRenderbuffers(5, rbs);
        maskStencil = 0;
        if (maskFbo)
            glDeleteFramebuffers(1, &maskFbo);
        if (depthTexture)
            glDeleteTextures(1, &depthTexture);
        maskFbo = depthTexture = 0;
        msaaFbo = resolveFbo = sceneFbo = 0;
        msaaColor = msaaDepth = resolveColor = sceneColor = 0;
        state.ForgetFramebuffer();
    }

    // The scene's size for a picture of w × h: scaled down so that it stays within the pixel
    // budget (a software rasteriser pays for every pixel it shades), never below a quarter.
    void SceneSize(int w, int h, int& sw, int& sh) const {
        float scale = std::clamp(options.renderScale, 0.25f, 1.0f);
        const double pixels = static_cast<double>(w) * static_cast<double>(h);
        if (options.scenePixelBudget > 0 && pixels > static_cast<double>(options.scenePixelBudget))
            scale = std::min(scale, static_cast<float>(std::sqrt(
                                        static_cast<double>(options.scenePixelBudget) / pixels)));
        scale = std::max(scale, 0.25f);
        sw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, w);
        sh = std::clamp(static_cast<int>(std::lround(h * scale)), 1, h);
    }

    static GLuint ColorBuffer(int samples, int w, int h) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, w,
                                         h);
        return rb;
    }

    // The shadow mask's target: the cameras' colour and a depth and stencil buffer of its own
    // (a copy of the cameras' depth: theirs is being read as a texture).
    GLuint MaskTarget(GLuint color) {
        glGenRenderbuffers(1, &maskStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, maskStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, sceneWidth, sceneHeight);
        return TargetWith(color, maskStencil);
    }

    static GLuint TargetWith(GLuint color, GLuint depth) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (depth)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth);
        return fbo;
    }

    void AttachDepthTexture() {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                               depthTexture, 0);
    }

    // The cameras draw into a target of their own (multisampled when asked, and smaller than
    // the picture when the pixel budget says so); it is resolved (and scaled up) into the
    // picture's single-sampled target, which is presented or read back. The screen's UI is drawn
    // at the picture's full size: into the drawing target when the scene is full size, into the
    // picture after scaling up when it is not, so text and icons stay sharp. Without
    // multisampling or scaling the drawing target is the picture's and nothing is copied.
    bool EnsureTargets(int w, int h) {
        if (w == width && h == height && resolveFbo)
            return true;
        FreeTargets();
        width = w;
        height = h;
        SceneSize(w, h, sceneWidth, sceneHeight);
        scaled = sceneWidth != w || sceneHeight != h;
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::clamp(options.samples, 1, std::max(1, static_cast<int>(maxSamples)));
        resolveColor = ColorBuffer(1, w, h);
        // Shadows of what moves are laid over the picture when its depth can be read (a
        // single-sampled one); otherwise each surface looks them up as it is drawn.
        deferredShadows =
            !options.staticShadows && samples == 1 && maskProgram != 0 && markProgram != 0;
        msaaDepth = 0;
        if (deferredShadows) {
            glGenTextures(1, &depthTexture);
            glBindTexture(GL_TEXTURE_2D, depthTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, sceneWidth, sceneHeight, 0,
                         GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glBindTexture(GL_TEXTURE_2D, 0);
        } else {
            glGenRenderbuffers(1, &msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                             GL_DEPTH24_STENCIL8, sceneWidth, sceneHeight);
        }
        bool ok = true;
        auto complete = [&ok] {
            ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        };
        if (samples > 1 || scaled) {
            resolveFbo = TargetWith(resolveColor, 0);
            complete();
            msaaColor = ColorBuffer(samples, sceneWidth, sceneHeight);
            msaaFbo = TargetWith(msaaColor, msaaDepth);
            if (deferredShadows)
                AttachDepthTexture();
            complete();
            if (deferredShadows) {
                maskFbo = MaskTarget(msaaColor);
                complete();
            }
            if (samples > 1 && scaled) {  // a multisampled picture resolves at its own size
                sceneColor = ColorBuffer(1, sceneWidth, sceneHeight);
                sceneFbo = TargetWith(sceneColor, 0);
                complete();
            } else {
                sceneFbo = msaaFbo;
            }
        } else {
            resolveFbo = msaaFbo = sceneFbo = TargetWith(resolveColor, msaaDepth);
            if (deferredShadows)
                AttachDepthTexture();
            complete();
            if (deferredShadows) {
                maskFbo = MaskTarget(resolveColor);
                complete();
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        state.ForgetFramebuffer();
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
        state.BindVertexArray(g.vao);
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
        for (GLuint i = 0; i < INSTANCE_ATTRIBUTES; ++i) {
            glEnableVertexAttribArray(INSTANCE_ATTRIBUTE + i);
            glVertexAttribDivisor(INSTANCE_ATTRIBUTE + i, 1);
        }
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
        state.BindTexture(IMAGE_UNIT, t.texture);
        if (t.version != image->version) {
            state.ActiveUnit(IMAGE_UNIT);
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
        state.Invalidate();  // deleted names may have been bound
    }

    void Destroy() {
        PruneCachesAll();
        FreeTargets();
        shadowMap.Destroy();
        glDeleteBuffers(SPRITE_BUFFERS, spriteVbos.data());
        glDeleteVertexArrays(SPRITE_BUFFERS, spriteVaos.data());
        for (GLuint b : {frameUbo, instanceVbo}) {
            if (b)
                glDeleteBuffers(1, &b);
        }
        for (GLuint b : {domeVbo, domeIbo}) {
            if (b)
                glDeleteBuffers(1, &b);
        }
        for (GLuint v : {skyVao, domeVao}) {
            if (v)
                glDeleteVertexArrays(1, &v);
        }
        for (GLuint p : {shadowProgram, skyProgram, markProgram, maskProgram, domePrograms[0],
                         domePrograms[1]}) {
            if (p)
                glDeleteProgram(p);
        }
        for (SpriteVariant& v : spriteVariants) {
            if (v.program)
                glDeleteProgram(v.program);
        }
        for (LitVariant& v : litVariants) {
            if (v.program)
                glDeleteProgram(v.program);
        }
    }

    void PruneCachesAll() {
        frameIndex += CACHE_FRAMES + 2;
        for (auto& [id, t] : textures)
            t.lastFrame = 0;
        PruneCaches();
    }

    // ---- 2. instanced batches ---------------------------------------------------------------

    void UploadInstances() {
        if (batches.instances.empty())
            return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const size_t bytes = batches.instances.size() * sizeof(InstanceData);
        if (bytes > instanceCapacity) {
            instanceCapacity = std::max(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                        batches.instances.data());
        ++stats.uniformUploads;
    }

    void DrawBatch(const Batch& b) {
        GpuMesh* g = Upload(*b.mesh);
        if (g->count == 0 || b.count == 0)
            return;
        state.BindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint i = 0; i < INSTANCE_ATTRIBUTES; ++i) {
            glVertexAttribPointer(
                INSTANCE_ATTRIBUTE + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                reinterpret_cast<void*>(b.first * sizeof(InstanceData) + i * sizeof(Vector4)));
        }
        ++stats.stateChanges;
        glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(g->count / 3) * static_cast<int64_t>(b.count);
    }

    // ---- 3. shadow map ----------------------------------------------------------------------

    // Darkens the opaque picture where the shadow map says the light is blocked. The casters'
    // boxes mark, in the stencil, the pixels whose surface lies inside one of them (counting the
    // box faces behind the surface: the far ones add, the near ones take away, so a camera
    // inside a box counts right too); then one triangle over the view shades the marked pixels
    // only, each once however many boxes hold it.
    void ShadowMaskPass(int px, int py, int pw, int ph) {
        if (!shadowsOn || !deferredShadows || volumes.empty())
            return;
        GpuMesh* cube = Upload(*Mesh::Primitive(PrimitiveType::Cube));
        if (cube->count == 0)
            return;
        // Everything below stays within the boxes' rectangle on the screen.
        int rx = px, ry = py, rw = pw, rh = ph;
        if (!gl::ShadowScreenRect(viewProj, volumes, px, py, pw, ph, rx, ry, rw, rh))
            return;
        state.Set(gl::StateCache::SCISSOR, true);
        state.Scissor(rx, ry, rw, rh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, maskFbo);
        glBlitFramebuffer(rx, ry, rx + rw, ry + rh, rx, ry, rx + rw, ry + rh, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        state.ForgetFramebuffer();
        state.BindFramebuffer(maskFbo);
        state.Viewport(px, py, pw, ph);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        state.Set(gl::StateCache::DEPTH_TEST, true);
        state.DepthMask(false);
        state.Set(gl::StateCache::BLEND, false);
        state.Set(gl::StateCache::CULL, false);
        glDepthFunc(GL_LESS);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glStencilOpSeparate(GL_BACK, GL_KEEP, GL_INCR_WRAP, GL_KEEP);
        glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_DECR_WRAP, GL_KEEP);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        state.UseProgram(markProgram);
        state.BindVertexArray(cube->vao);
        for (GLuint i = 0; i < INSTANCE_ATTRIBUTES; ++i)
            glDisableVertexAttribArray(INSTANCE_ATTRIBUTE + i);
        for (const Matrix4& v : volumes) {
            glUniformMatrix4fv(markVolume, 1, GL_FALSE, glm::value_ptr(v));
            ++stats.uniformUploads;
            glDrawElements(GL_TRIANGLES, cube->count, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += cube->count / 3;
        }
        for (GLuint i = 0; i < INSTANCE_ATTRIBUTES; ++i)
            glEnableVertexAttribArray(INSTANCE_ATTRIBUTE + i);
        glDepthFunc(GL_LEQUAL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        state.Set(gl::StateCache::DEPTH_TEST, false);
        state.Set(gl::StateCache::BLEND, true);
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);  // multiply the picture
        state.ForgetBlend();
        state.UseProgram(maskProgram);
        state.BindTexture(SHADOW_UNIT, shadowMap.Texture());
        state.BindTexture(IMAGE_UNIT, depthTexture);
        glUniform4f(maskViewport, static_cast<float>(px), static_cast<float>(py),
                    static_cast<float>(pw), static_cast<float>(ph));
        ++stats.uniformUploads;
        state.BindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        ++stats.triangles;
        glDisable(GL_STENCIL_TEST);
        stats.stateChanges += 8;
        state.BindTexture(IMAGE_UNIT, 0);  // the depth texture is drawn into again next
        state.Set(gl::StateCache::BLEND, false);
        state.BindFramebuffer(msaaFbo);
        state.Set(gl::StateCache::DEPTH_TEST, true);
    }

    // Decides whether this camera shows shadows and gathers the casters into mesh batches.
    // Shadows are only worth a pass when some visible surface within the shadow distance
    // receives them. When the course casts no shadows (a software device), only what moves
    // casts, and the box is fitted around it.
    void GatherShadowCasters(const RenderFrame& frame, const RenderView& view, float aspect,
                             const Frustum& frustum, bool receiverInReach) {
        const RenderLight& light = frame.light;
        const float reach = frame.environment.shadowDistance;
        shadowsOn = options.shadows && receiverInReach && shadowProgram && shadowMap.Ready() &&
                    light.enabled && light.shadows && light.shadowStrength > 0.0f && reach > 0.0f &&
                    light.intensity > 0.0f;
        if (!shadowsOn)
            return;
        auto casts = [&](const RenderItem& item) {
            if (!item.mesh || item.mesh->Indices().empty() || !item.castShadows)
                return false;
            if (!options.staticShadows && !item.movable)
                return false;
            const Material& m = MaterialOf(item);
            if (!m.m_castShadows || m.m_transparent || m.m_unlit)
                return false;
            return (view.cullingMask & (1u << (item.layer & 31))) != 0;
        };
        float texelWorld = 0.0f;
        if (options.staticShadows) {
            block.lightViewProj =
                gl::FitShadowToView(view, aspect, light, reach, options.shadowMapSize, texelWorld);
        } else {
            // What moves within the shadow distance (its shadow fades out beyond it) and whose
            // shadow may fall in view: somewhere along the light's way down from it.
            const Vector3 down = Vec::Normalized(light.direction);
            casterList.clear();
            for (const RenderItem& item : frame.items) {
                if (!casts(item) || DistanceToWorldBox(item, cameraPos) >= reach)
                    continue;
                Vector3 c;
                float r;
                WorldSphere(item, c, r);
                constexpr int STEPS = 4;
                constexpr float STEP = gl::SHADOW_CASTER_REACH / STEPS;
                for (int i = 0; i <= STEPS; ++i) {
                    if (frustum.SphereVisible(c + down * (STEP * static_cast<float>(i)),
                                              r + STEP * 0.5f)) {
                        casterList.push_back(&item);
                        break;
                    }
                }
            }
            if (casterList.empty()) {
                shadowsOn = false;
                return;
            }
            block.lightViewProj =
                gl::FitShadowToCasters(light, casterList, options.shadowMapSize, texelWorld,
                                       deferredShadows ? &volumes : nullptr);
        }
        block.shadow = Vector4(Mathf::Clamp01(light.shadowStrength), reach,
                               1.0f / static_cast<float>(options.shadowMapSize), texelWorld * 1.5f);
        Frustum box(block.lightViewProj);
        batches.ForgetGrouping();
        if (!options.staticShadows) {
            for (const RenderItem* item : casterList)
                batches.Add(batches.casters, *item, 0.0f, false);
            return;
        }
        for (const RenderItem& item : frame.items) {
            if (!casts(item))
                continue;
            Vector3 c;
            float r;
            WorldSphere(item, c, r);
            if (!box.SphereVisible(c, r))
                continue;
            batches.Add(batches.casters, item, 0.0f, false);
        }
    }

    // Draws the shadow map unless it already holds this very picture.
    void ShadowPass() {
        if (!shadowsOn)
            return;
        shadowMap.Draw(state, stats, shadowProgram, shadowViewProj, block.lightViewProj, batches,
                       [this](const Batch& b) { DrawBatch(b); });
    }

    // ---- 4. one camera ----------------------------------------------------------------------

    void FillFrameBlock(const RenderFrame& frame) {
        const RenderEnvironment& env = frame.environment;
        const RenderLight& light = frame.light;
        block.viewProj = viewProj;
        block.invViewProj = glm::inverse(viewProj);
        Vector3 dir = Vec::Normalized(light.direction);
        if (Vec::SqrMagnitude(dir) == 0.0f)
            dir = Vec::Down;
        block.lightDir = Vector4(dir, 0.0f);
        block.lightColor =
            Vector4(light.enabled ? Linear(light.color) * light.intensity : Vector3(0), 0.0f);
        block.sunColor =
            Vector4(light.enabled ? Rgb(light.color) * light.intensity : Vector3(0), 0.0f);
        block.skyTopLin = Vector4(Linear(env.skyTop), 0.0f);
        block.skyGroundLin = Vector4(Linear(env.skyGround), 0.0f);
        block.rimLin = Vector4(Linear(env.skyHorizon), 0.0f);
        block.skyTop = Vector4(Rgb(env.skyTop), 0.0f);
        block.skyHorizon = Vector4(Rgb(env.skyHorizon), 0.0f);
        block.skyGround = Vector4(Rgb(env.skyGround), 0.0f);
        block.cameraPos = Vector4(cameraPos, 1.0f);
        block.fogColor = Vector4(Rgb(env.fogColor), 0.0f);
        block.fog = Vector4(env.fog ? 1.0f : 0.0f, env.fogStart,
                            std::max(env.fogEnd, env.fogStart + 0.01f), 0.0f);
        if (!shadowsOn)
            block.shadow = Vector4(0.0f);
        block.ambient = Vector4(env.ambientIntensity, 0, 0, 0);
        // Bound again every time: another renderer on this context may have taken the binding.
        glBindBufferBase(GL_UNIFORM_BUFFER, FRAME_BLOCK_BINDING, frameUbo);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &block, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        ++stats.uniformUploads;
    }

    // Makes m's program current with m's values.
    bool UseMaterial(const Material& m) {
        LitVariant* v = Lit(static_cast<int>(m.m_pattern), m.m_unlit, shadowsOn && !deferredShadows,
                            m.m_smoothness >= GLOSSY_SMOOTHNESS);
        if (!v)
            v = Lit(0, m.m_unlit, false);
        if (!v)
            return false;
        state.UseProgram(v->program);
        state.Set(gl::StateCache::CULL, !m.m_doubleSided);
        if (v->material == &m)
            return true;
        v->material = &m;
        const LitUniforms& u = v->u;
        glUniform4f(u.color, m.m_color.r, m.m_color.g, m.m_color.b,
                    m.m_transparent ? m.m_color.a : 1.0f);
        glUniform4f(u.patternColor, m.m_patternColor.r, m.m_patternColor.g, m.m_patternColor.b,
                    m.m_patternColor.a);
        glUniform1i(u.worldSpace, m.m_patternSpace == PatternSpace::World ? 1 : 0);
        glUniform1f(u.patternAlpha, m.m_patternColor.a);
        glUniform1f(u.patternScale, m.m_patternScale);
        const Vector3 axis = Vec::SqrMagnitude(m.m_patternAxis) > 0.0f
                                 ? Vec::Normalized(m.m_patternAxis)
                                 : Vector3(0.0f, 1.0f, 0.0f);
        glUniform3fv(u.patternAxis, 1, glm::value_ptr(axis));
        glUniform1f(u.smoothness, m.m_smoothness);
        glUniform3fv(u.emission, 1, glm::value_ptr(Rgb(m.m_emission)));
        glUniform3fv(u.emissionLin, 1, glm::value_ptr(Linear(m.m_emission)));
        stats.uniformUploads += 9;
        if (u.twoSided >= 0) {
            glUniform1f(u.twoSided, m.m_doubleSided ? 1.0f : 0.0f);
            ++stats.uniformUploads;
        }
        return true;
    }

    void DrawLitBatches(const std::vector<Batch>& batches) {
        state.BindTexture(SHADOW_UNIT, shadowMap.Texture());
        for (const Batch& b : batches) {
            if (UseMaterial(*b.material))
                DrawBatch(b);
        }
    }

    void DrawSky() {
        // After the opaque scene: the sky sits at the far plane and the depth test leaves it
        // only the pixels nothing covers.
        const GLuint dome = domeCount > 0 ? domePrograms[sunDiscInView ? 1 : 0] : 0;
        if (!dome && !skyProgram)
            return;
        state.Set(gl::StateCache::DEPTH_TEST, true);
        state.DepthMask(false);
        state.Set(gl::StateCache::CULL, false);
        state.Set(gl::StateCache::BLEND, false);
        if (dome) {
            state.UseProgram(dome);
            state.BindVertexArray(domeVao);
            glDrawElements(GL_TRIANGLES, domeCount, GL_UNSIGNED_SHORT, nullptr);
            ++stats.drawCalls;
            stats.triangles += domeCount / 3;
            return;
        }
        state.UseProgram(skyProgram);
        state.BindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        ++stats.triangles;
    }

    // Whether the sun's disc (and the faint edge of it the sky shader still draws, within
    // SUN_DISC_ANGLE of its centre) may lie inside the view: far away, only the frustum's side
    // planes count.
    static bool SunDiscInView(const Frustum& frustum, const Vector3& lightDirection) {
        const Vector3 sun = -Vec::Normalized(lightDirection);
        const float reach = -std::sin(SUN_DISC_ANGLE * Mathf::Deg2Rad);
        for (size_t i = 0; i < 4; ++i) {
            if (glm::dot(Vector3(frustum.planes[i]), sun) < reach)
                return false;
        }
        return true;
    }

    // Makes the sprite program for mode (and fog, in a camera's view) current; false when it
    // does not build.
    bool UseSprite(const Matrix4& vp, int mode, const RenderEnvironment* fog) {
        const bool fogOn = fog && fog->fog;
        SpriteVariant* v = Sprite(mode, fogOn);
        if (!v)
            return false;
        state.UseProgram(v->program);
        if (vp != v->vp) {
            v->vp = vp;
            glUniformMatrix4fv(v->viewProj, 1, GL_FALSE, glm::value_ptr(vp));
            ++stats.uniformUploads;
            if (fogOn) {
                glUniform3f(v->fog, 1.0f, fog->fogStart,
                            std::max(fog->fogEnd, fog->fogStart + 0.01f));
                glUniform3fv(v->fogColor, 1, glm::value_ptr(Rgb(fog->fogColor)));
                glUniform3fv(v->cameraPos, 1, glm::value_ptr(cameraPos));
                stats.uniformUploads += 3;
            }
        }
        return true;
    }

    void ForgetSpriteUniforms() {
        for (SpriteVariant& v : spriteVariants)
            v.vp = Matrix4(0.0f);
    }

    void DrawSpriteVertices(const std::vector<Vertex2D>& verts) {
        if (verts.empty())
            return;
        const size_t k = spriteNext++ % SPRITE_BUFFERS;
        state.BindVertexArray(spriteVaos[k]);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbos[k]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex2D)),
                     verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(verts.size() / 3);
    }

    void DrawCommands(const DrawList2D& list, const Matrix4& vp, const RenderEnvironment* fog,
                      bool clipAllowed) {
        for (const DrawCommand2D& cmd : list.commands) {
            if (cmd.vertices.empty())
                continue;
            GLuint tex = Texture(cmd.texture);
            if (!UseSprite(vp, tex ? 1 : 0, fog))
                continue;
            state.BindTexture(IMAGE_UNIT, tex);
            if (clipAllowed && cmd.hasClip) {
                state.Set(gl::StateCache::SCISSOR, true);
                state.Scissor(static_cast<GLint>(std::floor(cmd.clipRect.x)),
                              static_cast<GLint>(std::floor(cmd.clipRect.y)),
                              static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.z))),
                              static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.w))));
            } else if (clipAllowed) {
                state.Set(gl::StateCache::SCISSOR, false);
            }
            DrawSpriteVertices(cmd.vertices);
        }
    }

    void RenderCamera(const RenderFrame& frame, const RenderView& view,
                      const std::vector<DrawList2D>& overlays) {
        const int sw = sceneWidth, sh = sceneHeight;
        const int px = static_cast<int>(std::round(Mathf::Clamp01(view.viewport.x) * sw));
        const int py = static_cast<int>(std::round(Mathf::Clamp01(view.viewport.y) * sh));
        const int pw =
            std::min(sw - px, static_cast<int>(std::round(std::max(0.0f, view.viewport.z) * sw)));
        const int ph =
            std::min(sh - py, static_cast<int>(std::round(std::max(0.0f, view.viewport.w) * sh)));
        if (pw < 1 || ph < 1)
            return;
        const float aspect = static_cast<float>(pw) / static_cast<float>(ph);
        cameraPos = view.position;
        viewProj = ViewMath::Perspective(view.fieldOfView, aspect, view.nearClip, view.farClip) *
                   ViewMath::ViewMatrix(view.position, view.rotation);

        // Opaque meshes in batches of one mesh and material, the batches near to far (the depth
        // test then rejects hidden pixels before they are shaded); transparent ones one by one,
        // far to near.
        batches.Clear();
        Frustum frustum(viewProj);
        // Pixels per world unit of radius, one unit from the camera.
        const float pixelsPerUnit =
            0.5f * static_cast<float>(ph) / std::tan(0.5f * Mathf::Deg2Rad * view.fieldOfView);
        const bool receiverInReach = batches.GatherView(frame, view, frustum, cameraPos,
                                                        pixelsPerUnit, options.coarseMeshPixels);
        GatherShadowCasters(frame, view, aspect, frustum, receiverInReach);
        sunDiscInView = SunDiscInView(frustum, frame.light.direction);
        batches.Flatten(batches.opaque);
        batches.Flatten(batches.transparent);
        batches.Flatten(batches.casters);
        UploadInstances();
        FillFrameBlock(frame);
        for (LitVariant& v : litVariants)
            v.material = nullptr;
        ForgetSpriteUniforms();  // the fog's camera position is this camera's

        ShadowPass();

        state.BindFramebuffer(msaaFbo);
        state.Viewport(px, py, pw, ph);
        state.Set(gl::StateCache::SCISSOR, true);
        state.Scissor(px, py, pw, ph);
        state.DepthMask(true);
        switch (view.clearFlags) {
            case CameraClearFlags::Skybox:
            case CameraClearFlags::Depth:
                if (!depthClear)  // the frame's first camera finds it cleared already
                    glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }

        depthClear = false;
        state.Set(gl::StateCache::DEPTH_TEST, true);
        state.DepthMask(true);
        state.Set(gl::StateCache::BLEND, false);
        if (litReady)
            DrawLitBatches(batches.opaque);
        if (view.clearFlags == CameraClearFlags::Skybox)
            DrawSky();
        ShadowMaskPass(px, py, pw, ph);

        state.Set(gl::StateCache::CULL, false);
        state.Set(gl::StateCache::BLEND, true);
        state.BlendAdditive(false);
        state.DepthMask(true);
        if (spriteReady) {
            scratch.clear();
            for (const RenderLine& line : frame.lines) {
                if ((view.cullingMask & (1u << (line.layer & 31))) == 0)
                    continue;
                BillboardBuilder::AppendLine(line, cameraPos, scratch);
            }
            if (!scratch.empty() && UseSprite(viewProj, 0, &frame.environment))
                DrawSpriteVertices(scratch);
        }

        state.DepthMask(false);
        if (litReady && !batches.transparent.empty()) {
            DrawLitBatches(batches.transparent);
            state.Set(gl::StateCache::CULL, false);
        }

        if (spriteReady) {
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
                state.BlendAdditive(batch.additive);
                if (UseSprite(viewProj, mode, &frame.environment))
                    DrawSpriteVertices(scratch);
            }
            state.BlendAdditive(false);
            for (const DrawList2D& list : overlays) {
                if (list.space == DrawList2D::Space::World)
                    DrawCommands(list, viewProj, &frame.environment, false);
            }
        }
        state.DepthMask(true);
        state.Set(gl::StateCache::SCISSOR, false);
    }

    // ---- 5. UI lists ------------------------------------------------------------------------

    void RenderScreenLists(const std::vector<DrawList2D>& overlays) {
        if (!spriteReady)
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
        state.BindFramebuffer(scaled ? resolveFbo : msaaFbo);
        state.Viewport(0, 0, width, height);
        state.Set(gl::StateCache::DEPTH_TEST, false);
        state.DepthMask(false);
        state.Set(gl::StateCache::CULL, false);
        state.Set(gl::StateCache::BLEND, true);
        state.BlendAdditive(false);
        Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                    static_cast<float>(height), -1.0f, 1.0f);
        for (const DrawList2D* list : screen)
            DrawCommands(*list, pixels, nullptr, true);
        state.Set(gl::StateCache::SCISSOR, false);
        state.DepthMask(true);
    }

    // ---- 6. resolve and present -------------------------------------------------------------

    // The cameras' picture into the picture's target: resolved, and scaled up when it was drawn
    // smaller (filtered, so edges soften rather than turn to blocks).
    void ResolveScene() {
        if (msaaFbo == resolveFbo)
            return;
        state.Set(gl::StateCache::SCISSOR, false);
        if (sceneFbo != msaaFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
            glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        state.ForgetFramebuffer();
    }

    void Present() {
        if (options.present) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        state.ForgetFramebuffer();
    }
};

GLRenderer::GLRenderer(const GLRendererOptions& options) : m_impl(std::make_unique<Impl>()) {
    m_impl->Init(options);
}

GLRenderer::~GLRenderer() {
    m_impl->Destroy();
}

bool GLRenderer::Ready() const {
    return m_impl->litReady && m_impl->shadowProgram && m_impl->skyProgram && m_impl->spriteReady;
}

int GLRenderer::Samples() const {
    return m_impl->samples;
}

void GLRenderer::SceneSize(int& width, int& height) const {
    width = m_impl->sceneWidth;
    height = m_impl->sceneHeight;
}

bool GLRenderer::IsSoftwareDevice() {
    const GLubyte* name = glGetString(GL_RENDERER);
    if (!name)
        return false;
    std::string s(reinterpret_cast<const char*>(name));
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software"}) {
        if (s.find(soft) != std::string::npos)
            return true;
    }
    return false;
}

GLRendererOptions GLRenderer::OptionsForDevice() {
    return OptionsFor(IsSoftwareDevice());
}

void GLRenderer::SetRenderScale(float scale) {
    scale = std::clamp(scale, 0.25f, 1.0f);
    Impl& r = *m_impl;
    if (scale == r.options.renderScale)
        return;
    r.options.renderScale = scale;
    r.width = r.height = 0;  // the targets are made again at the new size
}

float GLRenderer::RenderScale() const {
    return m_impl->options.renderScale;
}

GLRendererOptions GLRenderer::OptionsFor(bool software) {
    GLRendererOptions o;
    o.samples = QualitySettings::AntiAliasingFor(software);
    o.shadowMapSize = QualitySettings::ShadowMapSizeFor(software);
    o.renderScale = QualitySettings::RenderScaleFor(software);
    o.staticShadows = QualitySettings::StaticShadowsFor(software);
    o.shadows = QualitySettings::ShadowsFor(software);
    o.scenePixelBudget = QualitySettings::ScenePixelBudgetFor(software);
    o.vertexShading = QualitySettings::VertexShadingFor(software);
    o.coarseMeshPixels = QualitySettings::CoarseMeshPixelsFor(software);
    return o;
}

void GLRenderer::Render(const RenderFrame& frame, const std::vector<DrawList2D>& overlays,
                        int width, int height) {
    Impl& r = *m_impl;
    if (width < 1 || height < 1 || !r.EnsureTargets(width, height))
        return;
    ++r.frameIndex;
    r.stats = {};
    r.state.Invalidate();
    r.ForgetSpriteUniforms();
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    r.state.BindFramebuffer(r.msaaFbo);
    r.state.Viewport(0, 0, r.sceneWidth, r.sceneHeight);
    r.state.Set(gl::StateCache::SCISSOR, false);
    r.state.DepthMask(true);
    // Bands outside every camera's viewport (letterboxing) are black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    r.depthClear = true;

    std::vector<const RenderView*> views;
    for (const RenderView& v : frame.views)
        views.push_back(&v);
    std::stable_sort(views.begin(), views.end(),
                     [](const RenderView* a, const RenderView* b) { return a->depth < b->depth; });
    for (const RenderView* v : views)
        r.RenderCamera(frame, *v, overlays);
    if (r.scaled)
        r.ResolveScene();
    r.RenderScreenLists(overlays);
    r.state.BindVertexArray(0);
    if (!r.scaled)
        r.ResolveScene();
    r.Present();
    r.hasPicture = true;
    if (r.frameIndex % 60 == 0)
        r.PruneCaches();
    r.lastStats = r.stats;
    gl::CheckError("GLRenderer::Render");
}

RenderStats GLRenderer::Stats() const {
    return m_impl->lastStats;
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
    r.state.ForgetFramebuffer();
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
