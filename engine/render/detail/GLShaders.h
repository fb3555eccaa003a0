#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace engine::gl {

/// Lit meshes: patterns, hemisphere ambient, wrapped sun light with a soft shadow, fog.
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
/// Depth-only pass into the shadow map.
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
/// Full-screen sky gradient with a sun glow.
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
/// Coloured, optionally textured or rounded triangles: lines, particles and UI.
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

}  // namespace engine::gl
