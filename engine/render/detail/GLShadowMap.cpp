/*
 * Keeps a depth-only picture of the casters seen from the light, and redraws it only when its
 * inputs change. Init builds the texture and framebuffer and must come before Draw, which hashes
 * the light matrix and casters and returns early when the hash matches the last picture's. The
 * pass sets its state through the shared StateCache, while Init binds directly.
 */
#include "engine/render/detail/GLShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine::gl {

int ShadowMap::Init(int size) {
    m_size = size;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a reference depth with the stored one and yields the result of LEQUAL, so
    // linear filtering blends lit and shadowed texels instead of raw depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("shadow map framebuffer incomplete; shadows are off", "GLRenderer");
        glDeleteFramebuffers(1, &m_fbo);
        // Zero makes Ready() report false; the texture lives on until Destroy.
        m_fbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return size;
}

void ShadowMap::Destroy() {
    if (m_fbo)
        glDeleteFramebuffers(1, &m_fbo);
    if (m_texture)
        glDeleteTextures(1, &m_texture);
    m_fbo = m_texture = 0;
}

void ShadowMap::Draw(StateCache& state, RenderStats& stats, GLuint program, GLint viewProjLocation,
                     const Matrix4& lightViewProj, const DrawBatches& batches,
                     const std::function<void(const Batch&)>& drawBatch) {
    uint64_t signature = 14695981039346656037ull;
    HashBytes(signature, &lightViewProj, sizeof(Matrix4));
    for (const Batch& b : batches.casters) {
        // The version catches a mesh whose contents changed under the same id.
        const uint64_t id[2] = {b.mesh->Id(), b.mesh->Version()};
        HashBytes(signature, id, sizeof(id));
        HashBytes(signature, batches.instances.data() + b.first, b.count * sizeof(InstanceData));
    }
    signature |= 1;  // never 0, which means "nothing drawn"
    if (signature == m_signature)
        return;
    m_signature = signature;
    state.BindFramebuffer(m_fbo);
    state.Viewport(0, 0, m_size, m_size);
    // glClear obeys the scissor box and depth mask, so both are set first; otherwise old depths
    // could survive.
    state.Set(StateCache::SCISSOR, false);
    state.DepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT);
    state.Set(StateCache::DEPTH_TEST, true);
    state.Set(StateCache::CULL, false);  // thin, open shapes must cast from both sides
    state.Set(StateCache::BLEND, false);
    state.Set(StateCache::POLYGON_OFFSET, true);
    // Pushes stored depths away from the light, more on steep slopes, so that surfaces do not
    // shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    state.UseProgram(program);
    glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    ++stats.uniformUploads;
    for (const Batch& b : batches.casters)
        drawBatch(b);
    // The remaining state, framebuffer and viewport included, stays as this pass set it.
    state.Set(StateCache::POLYGON_OFFSET, false);
}

}  // namespace engine::gl
