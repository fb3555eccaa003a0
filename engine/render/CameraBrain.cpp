/*
 * Keeps a list of enabled brains, joined and left through OnEnable and OnDisable, and offers its
 * first entry as the main one, or null when the list is empty.
 */
#include "engine/render/CameraBrain.h"

#include "engine/render/detail/LiveList.h"

namespace engine {
namespace {
detail::LiveList<CameraBrain>& Brains() {
    static detail::LiveList<CameraBrain> s;
    return s;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(CameraBrain);

void CameraBrain::OnEnable() {
    Brains().Add(this);
}
void CameraBrain::OnDisable() {
    Brains().Remove(this);
}

CameraBrain* CameraBrain::Main() {
    std::vector<CameraBrain*> all = Brains().Items();
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
