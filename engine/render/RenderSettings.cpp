/*
 * Keeps one process-wide RenderEnvironment that callers edit through a returned reference; Reset
 * assigns defaults over the same object, so references taken earlier stay valid.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
RenderEnvironment& State() {
    static RenderEnvironment s;
    return s;
}
}  // namespace

RenderEnvironment& RenderSettings::Environment() {
    return State();
}
void RenderSettings::Reset() {
    State() = RenderEnvironment{};
}

}  // namespace engine
