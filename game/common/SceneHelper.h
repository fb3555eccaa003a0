#pragma once
// Scene operations offered to game code, each testing that the scene exists first.
#include <string>

#include "engine/scene/SceneManager.h"

namespace TBGameplay {

/// Static scene helpers.
class SceneHelper {
public:
    /// Loads the active scene again by its name, alone.
    static void ReloadScene();
    /// Loads the named scene in mode when it is in the build; false (nothing loaded) otherwise.
    static bool LoadSceneByName(const std::string& m_name, engine::LoadSceneMode mode);
    /// True when the scene is in the build.
    static bool IsSceneValid(const std::string& m_name);
    /// Starts unloading a loaded scene of the build with that name; false when there is none.
    static bool UnloadScene(const std::string& m_name);
};

}  // namespace TBGameplay
