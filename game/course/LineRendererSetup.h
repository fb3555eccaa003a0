#pragma once
// The line a drawer draws into: a copy of the designer's line template, or a plain line renderer
// dressed with the drawer's material and width curve.
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneFile.h"

namespace TBGameplay {

/// What CreateDrawerLine made.
struct DrawerLine {
    engine::LineRenderer* line = nullptr;  ///< null when the template has no line renderer
    bool failed = false;                   ///< the template could not be copied (logged)
};

/// A line under parent: a copy of templ when set (left as the template made it), otherwise a new
/// line renderer with material and width. owner names the drawer in the log.
DrawerLine CreateDrawerLine(const std::shared_ptr<engine::Template>& templ,
                            engine::Transform* parent,
                            const std::shared_ptr<engine::Material>& material,
                            const engine::AnimationCurve& width, const std::string& owner);

}  // namespace TBGameplay
