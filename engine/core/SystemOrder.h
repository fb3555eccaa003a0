#pragma once
// The one order of the engine's systems. At every stage of a frame (physics step, after the
// sequences, after the late updates, rendering) the systems run in this order, top first. A
// system is created only when it is listed here, so the order never depends on which file's
// static initialisers ran first; a registered system missing from the list stops the program
// at start-up with its name.
#include <array>
#include <string_view>

namespace engine {

inline constexpr std::array<std::string_view, 7> SYSTEM_ORDER = {
    "VirtualCameraSystem",  // camera rigs follow their targets before anything reads them
    "PhysicsSystem",        // steps, contacts and joints
    "AnimationSystem",      // animators after the sequences, before the late updates
    "NavigationSystem",     // path queries see this frame's colliders
    "UISystem",             // layout and draw lists once the scene has moved
    "AudioSystem",          // mixes what this frame started
    "RenderSystem",         // draws the finished frame
};

}  // namespace engine
