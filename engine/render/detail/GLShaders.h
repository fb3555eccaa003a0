#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace engine::gl {

/// Lit meshes: patterns, hemisphere ambient, wrapped sun light with a soft shadow, fog. Built in
/// variants: PATTERN (0 none, 1 spots, 2 stripes, 3 patches, 4 checker), UNLIT, SHADOWS,
/// VERTEX_LIT (0 or 1: the light worked out per vertex) and GLOSSY (0 or 1: with VERTEX_LIT,
/// the highlight still per pixel) must be defined after the version line. A software rasteriser
/// runs both sides of every branch, so what a material does not use is left out of its program
/// rather than skipped.
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
/// Depth-only pass into the shadow map.
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
extern const char* const SHADOW_MARK_VERTEX;
extern const char* const SHADOW_MASK_VERTEX;
extern const char* const SHADOW_MASK_FRAGMENT;
/// Full-screen sky gradient with a sun glow.
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
/// The sky on a dome of directions, shaded at its vertices; SUN_DISC (0 or 1) adds the sun's
/// disc per pixel and must be defined after the version line.
extern const char* const SKY_DOME_VERTEX;
extern const char* const SKY_DOME_FRAGMENT;
/// Coloured, optionally textured or rounded triangles: lines, particles and UI. Built in variants:
/// MODE (0 colour, 1 texture, 2 soft disc, 3 hard disc) and FOG (0 or 1) must be defined after
/// the version line.
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

}  // namespace engine::gl
