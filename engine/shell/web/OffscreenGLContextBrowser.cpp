// The browser build draws only into the page's canvas: there is no off-screen context (the
// screenshot mode is a desktop feature), so Create reports that and returns null.
#include "engine/core/Log.h"
#include "engine/shell/OffscreenGLContext.h"

namespace engine {

struct OffscreenGLContext::Impl {};

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::Create() {
    Log::Error("no off-screen GL context in the browser; pictures are drawn on the page",
               "OffscreenGLContext");
    return nullptr;
}

OffscreenGLContext::~OffscreenGLContext() = default;

bool OffscreenGLContext::MakeCurrent() {
    return false;
}

std::string OffscreenGLContext::RendererName() const {
    return {};
}

}  // namespace engine
