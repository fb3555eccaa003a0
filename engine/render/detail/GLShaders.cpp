/*
 * Holds the GLSL ES 3.00 sources for surfaces, the shadow map, shadows laid over the picture, the
 * sky and sprites. The programs that use FRAME_BLOCK share one std140 layout of three matrices and
 * fourteen vec4, 416 bytes with no padding, so the bytes uploaded must keep its order exactly.
 * Depth drawn with SHADOW_VERTEX is what LIT_FRAGMENT and SHADOW_MASK_FRAGMENT later compare
 * against. Variants are chosen by macros such as PATTERN, UNLIT and MODE, which the strings use
 * without defining: the definitions go after the #version line, which must stay first, and have to
 * agree between the two stages of a program.
 */
#include "engine/render/detail/GLShaders.h"

namespace engine::gl {

// Everything that is the same for every draw of one camera's picture: one uniform block,
// uploaded once per camera. Colours named Lin are linear (the CPU converts them once);
// the sky's colours are sRGB as designers pick them.
#define FRAME_BLOCK                                                                          \
    "layout(std140) uniform Frame {\n"                                                       \
    "    mat4 u_viewProj;\n"                                                                 \
    "    mat4 u_lightViewProj;\n"                                                            \
    "    mat4 u_invViewProj;\n"                                                              \
    "    vec4 u_lightDir;       // xyz: the way the light travels\n"                         \
    "    vec4 u_lightColor;     // linear colour times intensity, 0 when the light is off\n" \
    "    vec4 u_sunColor;       // sRGB colour times intensity (the sky's glow)\n"           \
    "    vec4 u_skyTopLin;\n"                                                                \
    "    vec4 u_skyGroundLin;\n"                                                             \
    "    vec4 u_rimLin;         // the horizon colour, lighting silhouettes\n"               \
    "    vec4 u_skyTop;\n"                                                                   \
    "    vec4 u_skyHorizon;\n"                                                               \
    "    vec4 u_skyGround;\n"                                                                \
    "    vec4 u_cameraPos;\n"                                                                \
    "    vec4 u_fogColor;\n"                                                                 \
    "    vec4 u_fog;            // enabled, start, end\n"                                    \
    "    vec4 u_shadow;         // strength (0: off), distance, texel size, normal bias\n"   \
    "    vec4 u_ambient;        // x: ambient intensity\n"                                   \
    "};\n"

// Locations 4 to 8 take InstanceData as five vec4, stepping once per instance. As an example of
// the cofactor matrix, a scale of (2, 1, 1) gives the diagonal (1, 2, 2), so a normal along (1, 1,
// 0) turns to (1, 2, 0) and stays square to the stretched face. v_facing is left undivided because
// it is linear over a flat face; the fragment shader divides it by the distance. v_patternLit
// already contains the pattern's alpha, so the pixels mix by the mask alone. GLOSSY moves the
// highlight to the fragment shader, and a mismatch between the stages would add it twice or lose
// it.
const char* const LIT_VERTEX = "#version 300 es\n" FRAME_BLOCK R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: the model matrix's columns and x = receives shadows.
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
layout(location = 8) in vec4 a_instance;
uniform vec4 u_color;
uniform vec4 u_patternColor;
uniform int u_worldSpace;
#if PATTERN == 2
uniform float u_patternScale;
uniform vec3 u_patternAxis;  // of unit length
#endif
#if VERTEX_LIT
// Shading at the vertices: the light a surface receives changes slowly across it, so it is
// worked out here, once per vertex. The pixels pick between the lit surface and the lit
// pattern colour, add the rim light (it changes with the view across a large face), on GLOSSY
// surfaces the highlight, and fog.
uniform float u_patternAlpha;
uniform float u_smoothness;
uniform vec3 u_emissionLin;
uniform float u_twoSided;  // 1: back faces are drawn and lit from their own side
out vec3 v_lit;            // linear: the surface colour, lit
out vec3 v_patternLit;     // linear: the surface under its pattern (at the pattern's alpha), lit
out float v_facing;        // the camera's height over the surface (exact across a flat face)
#endif
out vec3 v_world;
out vec3 v_pattern;
out vec3 v_normal;
out vec3 v_patternNormal;
out vec3 v_base;       // linear albedo (sRGB when unlit)
out vec3 v_patternBase;
out float v_alpha;
out float v_receive;
out vec3 v_lightPos;   // the point in the shadow map (0..1)
out vec3 v_lightNormal;  // the normal's step in the shadow map, for the normal-offset lookup

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix is the inverse transpose up to the determinant: normals stay
    // perpendicular under non-uniform scale, and a mirroring scale flips them back out.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float det = dot(m[0], cofactor[0]);
    vec3 n = normalize(cofactor * a_normal * (det < 0.0 ? -1.0 : 1.0));
    v_world = world.xyz;
    v_normal = n;
    // Object-space patterns are measured in world units so a stretched leg keeps round spots.
    vec3 scale = vec3(length(m[0]), length(m[1]), length(m[2]));
    v_pattern = u_worldSpace == 1 ? world.xyz : a_position * scale;
#if PATTERN == 2
    // A stripe's three measures are linear in the position: worked out here, they interpolate
    // exactly and the pixels are spared three dot products.
    vec3 sp = v_pattern * u_patternScale;
    v_pattern = vec3(dot(sp, u_patternAxis), dot(sp, u_patternAxis.zxy) * 2.3,
                     dot(sp, u_patternAxis.yzx) * 3.1);
#endif
    v_patternNormal = u_worldSpace == 1 ? n : a_normal;
    vec4 base = u_color * a_color;
    vec3 patternBase = u_patternColor.rgb * a_color.rgb;
#if UNLIT
    v_base = base.rgb;
    v_patternBase = patternBase;
#else
    v_base = toLinear(base.rgb);
    v_patternBase = toLinear(patternBase);
#endif
    v_alpha = base.a;
    v_receive = a_instance.x;
    // The light's projection is orthographic (w = 1), so its coordinates interpolate exactly.
    v_lightPos = (u_lightViewProj * world).xyz * 0.5 + 0.5;
    v_lightNormal = (mat3(u_lightViewProj) * n) * 0.5;
#if VERTEX_LIT && !UNLIT
    // The same light as the per-pixel path, shadows aside (this path has none in the shader).
    // A two-sided surface is lit from the side the camera sees: exact for flat shapes.
    vec3 toCamera = u_cameraPos.xyz - world.xyz;
    vec3 v = normalize(toCamera);
    vec3 sn = (u_twoSided > 0.5 && dot(n, v) < 0.0) ? -n : n;
    v_facing = dot(sn, toCamera);
    vec3 l = -u_lightDir.xyz;
    float ndl = dot(sn, l);
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(u_skyGroundLin.rgb, u_skyTopLin.rgb, sn.y * 0.5 + 0.5) * (u_ambient.x * 0.55);
    vec3 received = u_lightColor.rgb * (diffuse * 0.9) + ambient;
    vec3 added = u_emissionLin;
#if !GLOSSY
    vec3 h = normalize(l + v);
    float gloss = mix(8.0, 96.0, u_smoothness);
    float highlight = ndl >= 0.0 ? pow(max(dot(sn, h), 0.0), gloss) * (u_smoothness * 0.6) : 0.0;
    added += u_lightColor.rgb * highlight;
#endif
    v_lit = v_base * received + added;
    v_patternLit = mix(v_base, v_patternBase, u_patternAlpha) * received + added;
#endif
    gl_Position = u_viewProj * world;
}
)";

// Fog is mixed in after toSrgb because its colour is used as sRGB. With VERTEX_LIT, a camera 3
// units above a flat face and 5 away from the pixel gives 3/5 = 0.6, so the rim uses 0.4 cubed.
// Back faces flip the normal through side, which shadowFactor also needs since v_lightNormal is
// not flipped. Shadows fade over the last tenth of their reach: at distance 50 they start to fade
// at 45 and are half gone at 47.5. In patternMask a spot's radius runs from 0.28 to 0.42, a stripe
// fills 45% of its period, and PATTERN 2 reads v_pattern unscaled because the vertices scaled it.
const char* const LIT_FRAGMENT =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
    "sampler2DShadow;\n" FRAME_BLOCK R"(
in vec3 v_world;
in vec3 v_pattern;
in vec3 v_normal;
in vec3 v_patternNormal;
in vec3 v_base;
in vec3 v_patternBase;
in float v_alpha;
in float v_receive;
in vec3 v_lightPos;
in vec3 v_lightNormal;
#if VERTEX_LIT
in vec3 v_lit;
in vec3 v_patternLit;
in float v_facing;
#endif
uniform float u_patternAlpha;
uniform float u_patternScale;
uniform vec3 u_patternAxis;
uniform float u_smoothness;
uniform vec3 u_emission;      // sRGB (unlit materials add it as it is)
uniform vec3 u_emissionLin;
uniform sampler2DShadow u_shadowMap;
out vec4 o_color;

// c^(1/2.2) to within one level of 255 with two square roots instead of a power (a software
// rasteriser pays dearly for each power, per pixel).
vec3 toSrgb(vec3 c) {
    c = max(c, vec3(0.0));
    vec3 s = sqrt(c);
    return 0.9550464 * s + 0.0954998 * sqrt(s) - 0.0511666 * c;
}

#if PATTERN == 1 || PATTERN == 3
// A cell's three random numbers from its integer coordinates: multiplies, adds and shifts, the
// same bits on every device (a sine-based hash magnifies the low bits in which devices' sines
// differ) and far cheaper per pixel than three sines. Spots search 8 cells a pixel and
// patches 9, so this is where the hash's price shows.
vec3 cellHash(ivec3 c) {
    uvec3 v = uvec3(c) * 1664525u + 1013904223u;
    v.x += v.y * v.z; v.y += v.z * v.x; v.z += v.x * v.y;
    v ^= v >> 16u;
    v.x += v.y * v.z; v.y += v.z * v.x; v.z += v.x * v.y;
    return vec3(v >> 8u) * (1.0 / 16777216.0);
}

// Distances to the nearest and second-nearest feature points of the unit grid on a plane:
// the patches are laid on the plane the surface faces (as the checker's tiles are), so 9 cells
// are searched instead of the 27 of a volume, which on a software device was most of the frame
// of a patched ground.
vec2 cells(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    ivec2 ic = ivec2(i);
    float d1 = 64.0, d2 = 64.0;
    for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
        vec2 g = vec2(float(x), float(y));
        vec2 r = g + 0.15 + 0.7 * cellHash(ivec3(ic.x + x, ic.y + y, 0)).xy - f;
        float d = dot(r, r);
        if (d < d1) { d2 = d1; d1 = d; }
        else if (d < d2) { d2 = d; }
    }
    return sqrt(vec2(d1, d2));
}
#endif

// Each cell of the unit grid holds one feature point, jittered within [0.15, 0.85] of the cell
// on every axis. Distances are compared squared; only the answers take a square root.

#if PATTERN == 1
// Distance to the nearest feature point, exact up to 0.65 and 0.65 beyond (and the nearest
// point's random radius). A point nearer than 0.65 lies in one of the 8 cells on this point's
// side of its cell's middle on every axis (a cell further along any axis is at least 0.65
// away), so 8 cells are searched instead of 27.
float nearestCell(vec3 p, out float radius) {
    vec3 i = floor(p);
    vec3 f = p - i;
    vec3 o = step(0.5, f) - 1.0;
    float d1 = 8.0;
    radius = 0.0;
    for (int z = 0; z <= 1; ++z)
    for (int y = 0; y <= 1; ++y)
    for (int x = 0; x <= 1; ++x) {
        vec3 g = o + vec3(float(x), float(y), float(z));
        vec3 h = cellHash(ivec3(i + g));
        vec3 r = g + 0.15 + 0.7 * h - f;
        float d = dot(r, r);
        if (d < d1) { d1 = d; radius = h.x; }
    }
    return min(sqrt(d1), 0.65);
}
#endif


// How much of the pattern colour covers this point, anti-aliased by the screen-space rate.
float patternMask() {
    vec3 p = v_pattern * u_patternScale;
#if PATTERN == 1
    // Spots reach 0.42 at most: the nearest point beyond 0.65 needs no exact distance.
    float r;
    float d = nearestCell(p, r);
    float edge = 0.28 + 0.14 * r;
    float w = fwidth(d) + 1e-4;
    return 1.0 - smoothstep(edge - w, edge + w, d);
#elif PATTERN == 2
    // Along the axis, waved by two sines across it (the measures come from the vertices).
    float s = v_pattern.x + 0.18 * sin(v_pattern.y) + 0.12 * sin(v_pattern.z);
    float v = abs(fract(s) - 0.5) * 2.0;  // 0 at a stripe's heart, 1 between stripes
    float w = fwidth(s) * 2.0 + 1e-4;
    return 1.0 - smoothstep(0.45 - w, 0.45 + w, v);
#elif PATTERN == 3
    vec3 n = abs(v_patternNormal);  // only which axis is largest matters
    vec2 d = cells(n.y >= n.x && n.y >= n.z ? p.xz : (n.x >= n.z ? p.yz : p.xy));
    float border = d.y - d.x;
    float w = fwidth(border) + 1e-4;
    return smoothstep(0.12 - w, 0.12 + w, border);
#elif PATTERN == 4
    // Tiles on the plane facing the surface: the ground's checker has no seams at y = 0.
    vec3 n = abs(v_patternNormal);  // only which axis is largest matters
    vec2 q = n.y >= n.x && n.y >= n.z ? p.xz : (n.x >= n.z ? p.yz : p.xy);
    vec2 s = sin(q * 3.14159265);
    float v = s.x * s.y;
    float w = fwidth(v) + 1e-4;
    return smoothstep(-w, w, v);
#else
    return 0.0;
#endif
}

float shadowFactor(float ndl, float dist, float side) {
#if SHADOWS
    if (v_receive < 0.5) return 1.0;
    float fade = clamp((u_shadow.y - dist) / max(0.1 * u_shadow.y, 1e-3), 0.0, 1.0);
    if (fade <= 0.0) return 1.0;
    // Normal offset: lift the lookup off the surface, more at grazing light.
    vec3 c = v_lightPos + v_lightNormal * (side * u_shadow.w * (1.5 - ndl));
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Four bilinear comparisons (each already a 2×2 filter) around the point: soft edges for
    // a fraction of a 3×3 kernel's cost.
    float t = u_shadow.z * 0.9;
    float sum = texture(u_shadowMap, vec3(c.xy + vec2(-t, -t), c.z))
              + texture(u_shadowMap, vec3(c.xy + vec2(t, -t), c.z))
              + texture(u_shadowMap, vec3(c.xy + vec2(-t, t), c.z))
              + texture(u_shadowMap, vec3(c.xy + vec2(t, t), c.z));
    return mix(1.0, sum * 0.25, fade);
#else
    return 1.0;
#endif
}

void main() {
#if VERTEX_LIT && !UNLIT
    vec3 c = v_lit;
#if PATTERN != 0
    c = mix(c, v_patternLit, patternMask());
#endif
    vec3 toCamera = u_cameraPos.xyz - v_world;
    float dist = length(toCamera);
    // The rim light, from how squarely the surface faces the camera: n·v without the normal.
    float r = 1.0 - clamp(v_facing / max(dist, 1e-6), 0.0, 1.0);
    c += u_rimLin.rgb * (r * r * r * 0.12);
#if GLOSSY
    // A sharp highlight would smear between the vertices of a large face.
    vec3 n = normalize(v_normal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 v = toCamera / max(dist, 1e-6);
    vec3 l = -u_lightDir.xyz;
    float gloss = mix(8.0, 96.0, u_smoothness);
    float highlight = dot(n, l) >= 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), gloss) * (u_smoothness * 0.6) : 0.0;
    c += u_lightColor.rgb * highlight;
#endif
    float fog = u_fog.x > 0.5 ? smoothstep(u_fog.y, u_fog.z, dist) : 0.0;
    o_color = vec4(mix(toSrgb(c), u_fogColor.rgb, fog), v_alpha);
#else
    vec3 base = v_base;
#if PATTERN != 0
    base = mix(base, v_patternBase, patternMask() * u_patternAlpha);
#endif
    vec3 toCamera = u_cameraPos.xyz - v_world;
    float dist = length(toCamera);
    float fog = u_fog.x > 0.5 ? smoothstep(u_fog.y, u_fog.z, dist) : 0.0;
#if UNLIT
    o_color = vec4(mix(base + u_emission, u_fogColor.rgb, fog), v_alpha);
#else
    float side = gl_FrontFacing ? 1.0 : -1.0;
    vec3 n = normalize(v_normal) * side;
    vec3 v = toCamera / max(dist, 1e-6);
    vec3 l = -u_lightDir.xyz;
    float ndl = dot(n, l);
    // Wrapped diffuse keeps the dark side soft: the toy-like look wants no black terminator.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    float lit = shadowFactor(max(ndl, 0.0), dist, side);
    float shade = 1.0 - u_shadow.x * (1.0 - lit);
    vec3 ambient = mix(u_skyGroundLin.rgb, u_skyTopLin.rgb, n.y * 0.5 + 0.5) * (u_ambient.x * 0.55);
    vec3 direct = u_lightColor.rgb * (diffuse * shade * 0.9);
    vec3 h = normalize(l + v);
    float gloss = mix(8.0, 96.0, u_smoothness);
    float highlight = ndl >= 0.0 ? pow(max(dot(n, h), 0.0), gloss) * (u_smoothness * 0.6) * lit : 0.0;
    float r = 1.0 - max(dot(n, v), 0.0);
    vec3 color = base * (direct + ambient) + u_lightColor.rgb * highlight
               + u_rimLin.rgb * (r * r * r * 0.12) + u_emissionLin;
    o_color = vec4(mix(toSrgb(color), u_fogColor.rgb, fog), v_alpha);
#endif
#endif
}
)";

// Draws casters into the shadow map, reading the model matrix from the same locations as
// LIT_VERTEX so one instance layout serves both; the flags at location 8 are not needed.
// u_viewProj is a plain uniform here, not the frame block's member of that name. It has to hold
// the same matrix as the block's u_lightViewProj, or the lookups would compare against depths
// taken from another view. With the default depth range, a caster at clip z 0 stores 0.5, which is
// what the lit shader's z × 0.5 + 0.5 yields for the same point. The brackets keep the work to two
// matrix-by-vector products per vertex.
const char* const SHADOW_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
uniform mat4 u_viewProj;
void main() {
    gl_Position = u_viewProj * (mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0));
}
)";

// The body is empty because the depth of a fragment is written without the shader's help, yet a
// program in GL ES needs a fragment stage to link. Nothing is written to a colour output, so
// colour writes have to be masked off whenever a colour buffer is bound, as when the boxes are
// marked over the finished picture; what would land there is otherwise undefined.
const char* const SHADOW_FRAGMENT = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The shadows of what moves, laid over the finished opaque picture. First a box around each
// patch of casters marks the pixels a shadow may fall on (SHADOW_MARK_VERTEX with the empty
// shadow fragment shader); then one triangle over the view finds, for the marked pixels only,
// their surface from the depth buffer, looks it up in the shadow map and darkens the picture.
// Only pixels near a shadow pay for the lookups, however many surfaces were drawn there.
const char* const SHADOW_MARK_VERTEX = "#version 300 es\n" FRAME_BLOCK R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_volume;  // unit cube to world
void main() {
    gl_Position = u_viewProj * (u_volume * vec4(a_position, 1.0));
}
)";

// Needs no vertex buffer: three vertices with ids 0, 1 and 2 give the corners (-1, -1), (3, -1)
// and (-1, 3), a triangle that contains the whole -1 to 1 square, so no diagonal edge runs through
// the picture. It winds counter-clockwise, so culling set up for the meshes' clockwise front faces
// would drop it. Its z of 0 is a constant mid depth unrelated to the surfaces behind it, so the
// marks, not a depth comparison, must choose the pixels that are shaded.
const char* const SHADOW_MASK_VERTEX = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The result is a factor for the picture, so it has to be blended by multiplying. In full shadow
// with strength, diffuse and fade all 1, keep is 0.58; at strength 0.5 it is 0.79. u_depth is
// fetched at the pixel's own coordinates and so must line up with the target, while u_viewport
// only serves to rebuild the clip position. It is marked highp because sampler2D defaults to lowp.
// The normal offset, the 0.9 texel spread and the fade repeat shadowFactor's, so a change to one
// belongs in both. textureLod names the level outright, so depth jumps between neighbouring pixels
// cannot affect it.
const char* const SHADOW_MASK_FRAGMENT =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
    "sampler2DShadow;\n" FRAME_BLOCK R"(
uniform highp sampler2D u_depth;
uniform sampler2DShadow u_shadowMap;
uniform vec4 u_viewport;  // the camera's pixels: x, y, width, height
out vec4 o_color;
void main() {
    float depth = texelFetch(u_depth, ivec2(gl_FragCoord.xy), 0).r;
    vec2 ndc = (gl_FragCoord.xy - u_viewport.xy) / u_viewport.zw * 2.0 - 1.0;
    vec4 w = u_invViewProj * vec4(ndc, depth * 2.0 - 1.0, 1.0);
    vec3 p = w.xyz / w.w;
    // The surface's facing from its neighbours (the course's surfaces are flat).
    vec3 n = cross(dFdx(p), dFdy(p));
    vec3 toCamera = u_cameraPos.xyz - p;
    n = normalize(dot(n, toCamera) < 0.0 ? -n : n);
    float ndl = dot(n, -u_lightDir.xyz);
    // Only the light that reaches a surface can be taken away from it.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 c = (u_lightViewProj * vec4(p, 1.0)).xyz * 0.5 + 0.5;
    c += (mat3(u_lightViewProj) * n) * (0.5 * u_shadow.w * (1.5 - max(ndl, 0.0)));
    float t = u_shadow.z * 0.9;
    float lit = 0.25 * (textureLod(u_shadowMap, vec3(c.xy + vec2(-t, -t), c.z), 0.0)
                      + textureLod(u_shadowMap, vec3(c.xy + vec2(t, -t), c.z), 0.0)
                      + textureLod(u_shadowMap, vec3(c.xy + vec2(-t, t), c.z), 0.0)
                      + textureLod(u_shadowMap, vec3(c.xy + vec2(t, t), c.z), 0.0));
    float dist = length(toCamera);
    float fade = clamp((u_shadow.y - dist) / max(0.1 * u_shadow.y, 1e-3), 0.0, 1.0);
    // The sky (nothing drawn) and points beyond the map keep their colour.
    if (depth >= 1.0 || c.z >= 1.0) fade = 0.0;
    float keep = 1.0 - (1.0 - lit) * u_shadow.x * diffuse * fade * 0.42;
    o_color = vec4(keep, keep, keep, 1.0);
}
)";

// Takes three vertices and no buffers, like SHADOW_MASK_VERTEX, and winds the same way. With z
// equal to w the depth comes out as exactly 1, the value depth is normally cleared to, so the
// depth test has to let equal values pass or the sky would vanish. The corners at 3 lie off
// screen, but the direction is still right inside it: the right edge, x = 1, is halfway from -1 to
// 3 and gets the direction halfway between those corners. v_dir is not of unit length, so the
// fragment shader normalizes it.
const char* const SKY_VERTEX = "#version 300 es\n" FRAME_BLOCK R"(
out vec3 v_dir;
void main() {
    // One triangle covering the screen, at the far plane (drawn after the opaque scene, so the
    // depth test leaves only the pixels nothing covers). Points of the far plane are affine in
    // screen position, so the view direction interpolates exactly.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 far = u_invViewProj * vec4(p, 1.0, 1.0);
    v_dir = far.xyz / far.w - u_cameraPos.xyz;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Above the horizon the blend rises fast: at h = 0.1 the power 0.55 gives 0.28, over a quarter of
// the way to the top colour. Below it the ground colour is reached in full at h = -1/3. The sun is
// two lobes built by repeated squaring: s256 starts as the 64th power and is squared twice. The
// disc uses the 300th power, which falls to 0.32 at 5° off the sun and 0.01 at 10°; the wide glow
// uses the 12th, still 0.18 at 30°. The colours are sRGB already, so none are converted.
// SKY_DOME_VERTEX repeats the gradient and the glow and must be kept in step.
const char* const SKY_FRAGMENT =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n" FRAME_BLOCK R"(
in vec3 v_dir;
out vec4 o_color;
void main() {
    vec3 dir = normalize(v_dir);
    float h = dir.y;
    bool up = h >= 0.0;
    float k = pow(up ? h : min(-h * 3.0, 1.0), up ? 0.55 : 0.6);
    vec3 c = mix(u_skyHorizon.rgb, up ? u_skyTop.rgb : u_skyGround.rgb, k);
    float s = max(dot(dir, -u_lightDir.xyz), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s256 = s32 * s32; s256 *= s256; s256 *= s256;
    c += u_sunColor.rgb * ((s256 * s32 * s8 * s4) * 0.6 + (s8 * s4) * 0.12);
    o_color = vec4(c, 1.0);
}
)";

// The same sky on a dome of directions around the camera, its colours worked out at the
// vertices: rings crowd towards the horizon, where the gradient bends most. The sun's disc is
// too small to live on vertices and stays per pixel (SUN_DISC, when it can be in view).
const char* const SKY_DOME_VERTEX = "#version 300 es\n" FRAME_BLOCK R"(
layout(location = 0) in vec3 a_position;  // a direction, of unit length
out vec3 v_color;
#if SUN_DISC
out vec3 v_dir;
#endif
void main() {
    vec3 dir = a_position;
    float h = dir.y;
    bool up = h >= 0.0;
    float k = pow(up ? h : min(-h * 3.0, 1.0), up ? 0.55 : 0.6);
    vec3 c = mix(u_skyHorizon.rgb, up ? u_skyTop.rgb : u_skyGround.rgb, k);
    float s = max(dot(dir, -u_lightDir.xyz), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    v_color = c + u_sunColor.rgb * ((s8 * s4) * 0.12);
#if SUN_DISC
    v_dir = dir;  // interpolates along the pixel's own ray
#endif
    // A point at infinity in that direction, put on the far plane.
    gl_Position = (u_viewProj * vec4(dir, 0.0)).xyww;
}
)";

// v_color already holds the gradient and the wide glow, so only the narrow disc is added here,
// with the same 300th power and 0.6 weight as SKY_FRAGMENT; adding the glow again would double it.
// The direction has to be normalized per pixel, because blending unit vectors shortens them:
// midway between two that are 10° apart the length is 0.996, and its 300th power would dim the
// centre of the sun to about 0.32. SUN_DISC must be set alike in both stages, since v_dir would
// otherwise be read without being written and the program would not link. Without it the colour
// passes straight through.
const char* const SKY_DOME_FRAGMENT =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n" FRAME_BLOCK R"(
in vec3 v_color;
#if SUN_DISC
in vec3 v_dir;
#endif
out vec4 o_color;
void main() {
    vec3 c = v_color;
#if SUN_DISC
    float s = max(dot(normalize(v_dir), -u_lightDir.xyz), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s256 = s32 * s32; s256 *= s256; s256 *= s256;
    c += u_sunColor.rgb * ((s256 * s32 * s8 * s4) * 0.6);
#endif
    o_color = vec4(c, 1.0);
}
)";

// Positions arrive in world space, with no model matrix applied, so the corners have to be placed
// and turned before upload; v_world is that same position, kept for the fog distance. The frame
// block is not used here: u_viewProj is a plain uniform that has to be set on this program for
// each camera. The colour sits at location 2, where the lit shaders have their texture
// coordinates, so the two vertex layouts cannot be swapped. The round modes of SPRITE_FRAGMENT
// expect a_uv to run from 0 to 1 across the quad, with the centre at 0.5.
const char* const SPRITE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_world = a_position;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// MODE 0 draws the plain vertex colour, 1 multiplies in the texture, 2 is a soft glow and higher
// values a hard disc. In the round modes r is 0 at the centre and 1 at the middle of each side.
// The glow's alpha for an opaque colour is 0.57 at r = 0.5 and would be 1.6 at the centre, hence
// the clamp to 1. The disc fades just inside r = 1, over about a pixel, so its edge is not cut off
// by the quad. Pixels under about half a level of 255 are discarded. Fog changes the colour and
// leaves alpha alone, so a distant sprite keeps its coverage.
const char* const SPRITE_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D u_texture;
uniform vec3 u_fog;  // enabled, start, end
uniform vec3 u_fogColor;
uniform vec3 u_cameraPos;
out vec4 o_color;
void main() {
    vec4 c = v_color;
#if MODE == 1
    c *= texture(u_texture, v_uv);
#elif MODE >= 2
    float r = length(v_uv * 2.0 - 1.0);
#if MODE == 2
    c.a *= pow(clamp(1.0 - r, 0.0, 1.0), 1.5) * 1.6;
#else
    float w = fwidth(r) + 1e-4;
    c.a *= 1.0 - smoothstep(1.0 - w, 1.0, r);
#endif
    c.a = min(c.a, 1.0);
#endif
    if (c.a <= 0.002) discard;
#if FOG
    float f = smoothstep(u_fog.y, u_fog.z, distance(v_world, u_cameraPos));
    c.rgb = mix(c.rgb, u_fogColor, f);
#endif
    o_color = c;
}
)";

}  // namespace engine::gl
