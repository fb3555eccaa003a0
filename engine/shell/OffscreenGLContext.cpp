/*
 * Creates an OpenGL ES 3 context that needs no visible window, for rendering off screen. Create
 * tries EGL's surfaceless platform first, clears away whatever that attempt left, then tries SDL's
 * offscreen video driver, and returns null after logging both reasons if neither works. The
 * handles in Impl record which route succeeded: a set display means EGL, otherwise the SDL window
 * and context are in use. On success the new context is already current on the calling thread.
 */
#include "engine/shell/OffscreenGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const size_t n = std::strlen(name);
    // Accepts whole names only, as one extension name can begin another. Searching
    // "EGL_KHR_image_base EGL_KHR_image" for "EGL_KHR_image" rejects the first hit, which is
    // followed by '_', and accepts the second. The p == list test comes first so that p[-1] is not
    // read before the start of the string.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    }
    return false;
}

}  // namespace

struct OffscreenGLContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1×1 pbuffer when surfaceless contexts are missing
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;

    bool CreateEgl(std::string& why) {
        // Without a display this asks for the client extensions, which can be read before anything
        // is initialised. EGL returns null where it does not support that query, and HasExtension
        // treats null as an empty list.
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(client, "EGL_MESA_platform_surfaceless")) {
            why = "EGL has no surfaceless platform";
            return false;
        }
        auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getDisplay) {
            why = "eglGetPlatformDisplayEXT is missing";
            return false;
        }
        display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            why = "eglInitialize failed";
            // Cleared so that Destroy makes no EGL calls on a display that was not initialised.
            // The failures further down leave the handles set, and Destroy releases them.
            display = EGL_NO_DISPLAY;
            return false;
        }
        // eglCreateContext makes a context for the API bound at that moment, so this has to come
        // before it.
        eglBindAPI(EGL_OPENGL_ES_API);
        const char* ext = eglQueryString(display, EGL_EXTENSIONS);
        EGLConfig config = nullptr;
        const bool noConfig = HasExtension(ext, "EGL_KHR_no_config_context");
        const bool surfaceless = HasExtension(ext, "EGL_KHR_surfaceless_context");
        // A config can be left out only when both extensions are present: one lets the context be
        // made without it, the other removes the pbuffer, which needs a config of its own.
        if (!noConfig || !surfaceless) {
            const EGLint attrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT, EGL_NONE};
            EGLint count = 0;
            if (!eglChooseConfig(display, attrs, &config, 1, &count) || count < 1) {
                why = "no EGL config for GL ES 3";
                return false;
            }
        }
        const EGLint contextAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                       EGL_NONE};
        context = eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                   contextAttrs);
        if (context == EGL_NO_CONTEXT) {
            why = "eglCreateContext for GL ES 3.0 failed";
            return false;
        }
        // Where the context cannot be current without a surface, a 1×1 pbuffer stands in.
        // Otherwise surface stays EGL_NO_SURFACE, which eglMakeCurrent then accepts.
        if (!surfaceless) {
            const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface = eglCreatePbufferSurface(display, config, pb);
        }
        if (!eglMakeCurrent(display, surface, surface, context)) {
            why = "eglMakeCurrent failed";
            return false;
        }
        return true;
    }

    bool CreateSdl(std::string& why) {
        // SDL picks its video driver during initialisation, so the hint must be set first.
        // Likewise, the GL attributes must be set before the window is created.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("SDL offscreen video: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            why = std::string("SDL offscreen window: ") + SDL_GetError();
            return false;
        }
        sdlContext = SDL_GL_CreateContext(window);
        if (!sdlContext) {
            why = std::string("SDL GL ES context: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    void Destroy() {
        if (display != EGL_NO_DISPLAY) {
            // Unbinds first, because EGL puts off destroying a context or surface while it is
            // current.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (surface != EGL_NO_SURFACE)
                eglDestroySurface(display, surface);
            if (context != EGL_NO_CONTEXT)
                eglDestroyContext(display, context);
            // The display is one per process and stays initialised: terminating it would
            // unload the driver under contexts made later, and with it the driver's own
            // bookkeeping that leak checkers then report as lost.
            eglReleaseThread();
            // Marks the EGL route as gone, so a second Destroy skips it and MakeCurrent goes to
            // SDL if that route is tried next.
            display = EGL_NO_DISPLAY;
        }
        // The context goes before the window it was created for, and the handles are nulled
        // afterwards so that a repeated call does nothing.
        if (sdlContext)
            SDL_GL_DeleteContext(sdlContext);
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        sdlContext = nullptr;
        window = nullptr;
    }
};

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::Create() {
    std::unique_ptr<OffscreenGLContext> ctx(new OffscreenGLContext());
    ctx->m_impl = std::make_unique<Impl>();
    std::string eglWhy, sdlWhy;
    if (ctx->m_impl->CreateEgl(eglWhy)) {
        ctx->m_backend = "EGL surfaceless";
        return ctx;
    }
    // A failed CreateEgl can leave a display, context or surface behind; they are released before
    // SDL starts, and the cleared display is what later selects the SDL route.
    ctx->m_impl->Destroy();
    if (ctx->m_impl->CreateSdl(sdlWhy)) {
        ctx->m_backend = "SDL offscreen";
        return ctx;
    }
    ctx->m_impl->Destroy();
    Log::Error("no off-screen GL ES 3 context: " + eglWhy + "; " + sdlWhy, "OffscreenGLContext");
    return nullptr;
}

OffscreenGLContext::~OffscreenGLContext() {
    if (m_impl)
        m_impl->Destroy();
}

bool OffscreenGLContext::MakeCurrent() {
    if (m_impl->display != EGL_NO_DISPLAY) {
        return eglMakeCurrent(m_impl->display, m_impl->surface, m_impl->surface, m_impl->context) ==
               EGL_TRUE;
    }
    // SDL reports success as 0, unlike EGL's EGL_TRUE.
    return m_impl->window && SDL_GL_MakeCurrent(m_impl->window, m_impl->sdlContext) == 0;
}

std::string OffscreenGLContext::RendererName() const {
    // glGetString needs a current context, so call MakeCurrent first if another one may be bound;
    // a null result becomes "unknown".
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "unknown";
}

}  // namespace engine
