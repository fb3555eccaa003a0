#include "engine/render/detail/GLShaders.h"

namespace engine::gl {

const char* const LIT_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec3 u_objectScale;
out vec3 v_world;
out vec3 v_pattern;
out vec3 v_normal;
out vec3 v_patternNormal;
out vec4 v_color;
uniform int u_worldSpace;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = normalize(u_normalMatrix * a_normal);
    // Object-space patterns are measured in world units so a stretched leg keeps round spots.
    v_pattern = u_worldSpace == 1 ? world.xyz : a_position * u_objectScale;
    v_patternNormal = u_worldSpace == 1 ? v_normal : a_normal;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

const char* const LIT_FRAGMENT = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_pattern;
in vec3 v_normal;
in vec3 v_patternNormal;
in vec4 v_color;
uniform vec4 u_color;
uniform vec4 u_patternColor;
uniform int u_pattern;        // 0 none, 1 spots, 2 stripes, 3 patches, 4 checker
uniform float u_patternScale;
uniform vec3 u_patternAxis;
uniform float u_smoothness;
uniform vec3 u_emission;
uniform int u_unlit;
uniform vec3 u_lightDir;      // the way the light travels
uniform vec3 u_lightColor;    // linear colour times intensity, 0 when the light is off
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform float u_ambient;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fog;           // enabled, start, end
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_lightViewProj;
uniform vec4 u_shadow;        // strength (0: off), distance, texel size, normal bias
uniform int u_receiveShadows;
out vec4 o_color;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

vec3 hash3(vec3 p) {
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)),
             dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453123);
}

// Distances to the nearest and second-nearest feature points of a jittered grid.
vec2 cells(vec3 p, out float radius) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    float d1 = 8.0, d2 = 8.0;
    radius = 0.0;
    for (int z = -1; z <= 1; ++z)
    for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
        vec3 g = vec3(float(x), float(y), float(z));
        vec3 h = hash3(i + g);
        vec3 r = g + 0.15 + 0.7 * h - f;
        float d = length(r);
        if (d < d1) { d2 = d1; d1 = d; radius = h.x; }
        else if (d < d2) { d2 = d; }
    }
    return vec2(d1, d2);
}

// How much of the pattern colour covers this point, anti-aliased by the screen-space rate.
float patternMask() {
    vec3 p = v_pattern * u_patternScale;
    if (u_pattern == 1) {
        float r;
        vec2 d = cells(p, r);
        float edge = 0.28 + 0.14 * r;
        float w = fwidth(d.x) + 1e-4;
        return 1.0 - smoothstep(edge - w, edge + w, d.x);
    }
    if (u_pattern == 2) {
        vec3 a = normalize(u_patternAxis);
        float s = dot(p, a);
        s += 0.18 * sin(dot(p, vec3(a.z, a.x, a.y)) * 2.3) + 0.12 * sin(dot(p, a.yzx) * 3.1);
        float v = abs(fract(s) - 0.5) * 2.0;  // 0 at a stripe's heart, 1 between stripes
        float w = fwidth(s) * 2.0 + 1e-4;
        return 1.0 - smoothstep(0.45 - w, 0.45 + w, v);
    }
    if (u_pattern == 3) {
        float r;
        vec2 d = cells(p, r);
        float border = d.y - d.x;
        float w = fwidth(border) + 1e-4;
        return smoothstep(0.12 - w, 0.12 + w, border);
    }
    if (u_pattern == 4) {
        // Tiles on the plane facing the surface: the ground's checker has no seams at y = 0.
        vec3 n = abs(normalize(v_patternNormal));
        vec2 q = n.y >= n.x && n.y >= n.z ? p.xz : (n.x >= n.z ? p.yz : p.xy);
        vec2 s = sin(q * 3.14159265);
        float v = s.x * s.y;
        float w = fwidth(v) + 1e-4;
        return smoothstep(-w, w, v);
    }
    return 0.0;
}

float shadowFactor(vec3 n, float ndl) {
    if (u_shadow.x <= 0.0 || u_receiveShadows == 0) return 1.0;
    float dist = distance(v_world, u_cameraPos);
    float fade = clamp((u_shadow.y - dist) / max(0.1 * u_shadow.y, 1e-3), 0.0, 1.0);
    if (fade <= 0.0) return 1.0;
    // Normal offset: lift the lookup off the surface, more at grazing light.
    vec3 lifted = v_world + n * u_shadow.w * (1.5 - ndl);
    vec4 lp = u_lightViewProj * vec4(lifted, 1.0);
    vec3 c = lp.xyz / lp.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float t = u_shadow.z;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
        sum += texture(u_shadowMap, vec3(c.xy + vec2(float(x), float(y)) * t * 1.25, c.z));
    }
    float lit = sum / 9.0;
    return mix(1.0, lit, fade);
}

void main() {
    vec4 base = u_color * v_color;
    if (u_pattern != 0) {
        base.rgb = mix(base.rgb, u_patternColor.rgb * v_color.rgb, patternMask() * u_patternColor.a);
    }
    if (u_unlit == 1) {
        vec3 c = base.rgb + u_emission;
        if (u_fog.x > 0.5) {
            float f = smoothstep(u_fog.y, u_fog.z, distance(v_world, u_cameraPos));
            c = mix(c, u_fogColor, f);
        }
        o_color = vec4(c, base.a);
        return;
    }
    vec3 albedo = toLinear(base.rgb);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_cameraPos - v_world);
    vec3 l = -u_lightDir;
    float ndl = dot(n, l);
    // Wrapped diffuse keeps the dark side soft: the toy-like look wants no black terminator.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    float lit = shadowFactor(n, max(ndl, 0.0));
    float shade = 1.0 - u_shadow.x * (1.0 - lit);
    vec3 hemi = mix(toLinear(u_skyGround), toLinear(u_skyTop), n.y * 0.5 + 0.5);
    vec3 ambient = hemi * u_ambient * 0.55;
    vec3 direct = u_lightColor * diffuse * shade;
    vec3 h = normalize(l + v);
    float gloss = mix(8.0, 96.0, u_smoothness);
    float highlight = pow(max(dot(n, h), 0.0), gloss) * u_smoothness * 0.6 * step(0.0, ndl) * lit;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 color = albedo * (direct * 0.9 + ambient) + u_lightColor * highlight
               + toLinear(u_skyHorizon) * rim + toLinear(u_emission);
    color = toSrgb(color);
    if (u_fog.x > 0.5) {
        float f = smoothstep(u_fog.y, u_fog.z, distance(v_world, u_cameraPos));
        color = mix(color, u_fogColor, f);
    }
    o_color = vec4(color, base.a);
}
)";

const char* const SHADOW_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * u_model * vec4(a_position, 1.0); }
)";

const char* const SHADOW_FRAGMENT = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const SKY_VERTEX = R"(#version 300 es
out vec2 v_ndc;
void main() {
    // One triangle covering the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
out vec4 o_color;
void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(u_skyHorizon, u_skyTop, pow(h, 0.55))
                      : mix(u_skyHorizon, u_skyGround, pow(min(-h * 3.0, 1.0), 0.6));
    float sun = max(dot(dir, -u_lightDir), 0.0);
    c += u_lightColor * (pow(sun, 300.0) * 0.6 + pow(sun, 12.0) * 0.12);
    o_color = vec4(c, 1.0);
}
)";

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

const char* const SPRITE_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D u_texture;
uniform int u_mode;  // 0 colour, 1 texture, 2 soft disc, 3 hard disc
uniform vec3 u_fog;  // enabled, start, end
uniform vec3 u_fogColor;
uniform vec3 u_cameraPos;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (u_mode == 1) {
        c *= texture(u_texture, v_uv);
    } else if (u_mode >= 2) {
        float r = length(v_uv * 2.0 - 1.0);
        float w = fwidth(r) + 1e-4;
        c.a *= u_mode == 2 ? pow(clamp(1.0 - r, 0.0, 1.0), 1.5) * 1.6
                           : 1.0 - smoothstep(1.0 - w, 1.0, r);
        c.a = min(c.a, 1.0);
    }
    if (c.a <= 0.002) discard;
    if (u_fog.x > 0.5) {
        float f = smoothstep(u_fog.y, u_fog.z, distance(v_world, u_cameraPos));
        c.rgb = mix(c.rgb, u_fogColor, f);
    }
    o_color = c;
}
)";

}  // namespace engine::gl
