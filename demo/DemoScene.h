#pragma once
// A small built-in scene that exercises the engine loop until the game's own scenes run.

namespace demo {

/// Builds the demo scene into the active scene.
void BuildDemoScene();

}  // namespace demo
