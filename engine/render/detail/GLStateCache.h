#pragma once
// The GL context's state as the renderer last set it: a change is only sent when it differs,
// and every change that is sent is counted in the frame's stats (the render benchmarks watch
// that count to catch a pass that starts switching state for nothing). The methods stay inline:
// they run for every draw.
#include <array>

#include "engine/render/RenderBackend.h"
#include "engine/render/detail/GL.h"

namespace engine::gl {

/// The renderer's copy of the bound program, vertex array, framebuffer, textures and fixed state.
class StateCache {
public:
    /// Counts every change sent into stats (which must outlive the cache).
    explicit StateCache(RenderStats& stats) : m_stats(stats) {}

    /// Forgets everything: the next change of each kind is sent whatever it is.
    void Invalidate() {
        m_program = m_vao = m_framebuffer = UNKNOWN;
        m_textures.fill(UNKNOWN);
        m_unit = -1;
        m_caps.fill(-1);
        m_depthMask = m_colorBlend = -1;
        m_viewport.fill(-1);
        m_scissor.fill(-1);
    }
    /// Makes program p current.
    void UseProgram(GLuint p) {
        if (Changed(m_program, p))
            glUseProgram(p);
    }
    /// Binds vertex array v.
    void BindVertexArray(GLuint v) {
        if (Changed(m_vao, v))
            glBindVertexArray(v);
    }
    /// Binds framebuffer f for drawing and reading.
    void BindFramebuffer(GLuint f) {
        if (Changed(m_framebuffer, f))
            glBindFramebuffer(GL_FRAMEBUFFER, f);
    }
    /// Makes texture unit `unit` the active one (not counted: it is part of a binding).
    void ActiveUnit(int unit) {
        if (m_unit != unit) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            m_unit = unit;
        }
    }
    /// Binds 2D texture t on unit 0 or 1.
    void BindTexture(int unit, GLuint t) {
        if (m_textures[static_cast<size_t>(unit)] == t)
            return;
        ActiveUnit(unit);
        glBindTexture(GL_TEXTURE_2D, t);
        m_textures[static_cast<size_t>(unit)] = t;
        ++m_stats.stateChanges;
    }
    /// The capabilities the renderer switches on and off.
    enum Cap { CULL, DEPTH_TEST, BLEND, SCISSOR, POLYGON_OFFSET, CAP_COUNT };
    /// Switches cap on or off.
    void Set(Cap cap, bool on) {
        int& c = m_caps[cap];
        if (c == static_cast<int>(on))
            return;
        static constexpr GLenum NAMES[CAP_COUNT] = {GL_CULL_FACE, GL_DEPTH_TEST, GL_BLEND,
                                                    GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL};
        on ? glEnable(NAMES[cap]) : glDisable(NAMES[cap]);
        c = on;
        ++m_stats.stateChanges;
    }
    /// Lets draws write depth, or not.
    void DepthMask(bool on) {
        if (m_depthMask == static_cast<int>(on))
            return;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        m_depthMask = on;
        ++m_stats.stateChanges;
    }
    /// Alpha blending (covering) or additive (glow).
    void BlendAdditive(bool additive) {
        if (m_colorBlend == static_cast<int>(additive))
            return;
        if (additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        m_colorBlend = additive;
        ++m_stats.stateChanges;
    }
    /// Sets the viewport (pixels).
    void Viewport(int x, int y, int w, int h) {
        if (m_viewport == std::array<int, 4>{x, y, w, h})
            return;
        glViewport(x, y, w, h);
        m_viewport = {x, y, w, h};
        ++m_stats.stateChanges;
    }
    /// Sets the scissor box (pixels).
    void Scissor(int x, int y, int w, int h) {
        if (m_scissor == std::array<int, 4>{x, y, w, h})
            return;
        glScissor(x, y, w, h);
        m_scissor = {x, y, w, h};
        ++m_stats.stateChanges;
    }
    /// The blend function was set outside the cache.
    void ForgetBlend() { m_colorBlend = -1; }
    /// Something outside the cache bound this framebuffer.
    void ForgetFramebuffer() { m_framebuffer = UNKNOWN; }

private:
    static constexpr GLuint UNKNOWN = ~0u;
    bool Changed(GLuint& cached, GLuint value) {
        if (cached == value)
            return false;
        cached = value;
        ++m_stats.stateChanges;
        return true;
    }
    RenderStats& m_stats;
    GLuint m_program = UNKNOWN, m_vao = UNKNOWN, m_framebuffer = UNKNOWN;
    std::array<GLuint, 2> m_textures{};
    int m_unit = -1;
    std::array<int, CAP_COUNT> m_caps{};
    int m_depthMask = -1, m_colorBlend = -1;
    std::array<int, 4> m_viewport{}, m_scissor{};
};

}  // namespace engine::gl
