/*
 * Holds the GLSL text of the toon, sky, billboard and sprite programs. The strings have no
 * #version line and test switches such as PASS_OUTLINE, UNLIT and SHADOWS without defining them,
 * so both must be put in front before compiling. In the toon pair, the vertex stage fetches an
 * object's record by slot and passes it on as flat values. With 227 records of 9 texels per row,
 * slot 500 starts at texel 414 of row 2; these literals must agree with the constants
 * Batch::Record uses. Outputs and inputs of a pair must match by name and type, or linking fails.
 */
#include "engine/gfx/ShaderSources.h"

namespace engine::gfx::glsl {

// Every batched object owns kObjectTexels texels of u_objects:
// 0-2 model rows, 3 _Color, 4 _HighlightColor,
// 5 (_HighlightValue, _HighlightScale, _HighlightPower, _Opacity), 6 _OutlineColor,
// 7 (_OutlineWidth, _HueShift, blend shape weight, receives shadows),
// 8 (_Contrast, _Brightness, _Saturation, _Gamma).
// The model rows place the object in its batch's group, u_group the group in the world.
const char* const kToonVertex = R"(
precision highp float;
precision highp int;
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_smooth;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
layout(location = 5) in vec3 a_delta;
layout(location = 6) in float a_slot;
uniform highp sampler2D u_objects;
uniform mat4 u_group;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform vec3 u_cameraPos;
uniform vec2 u_outline; // x: world size of one pixel per unit of distance, y: 1 for orthographic
out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_shadowPos;
flat out vec4 v_objColor;
flat out vec4 v_hlColor;
flat out vec4 v_hl;
flat out vec4 v_misc;
flat out vec4 v_grade;

void main() {
    int slot = int(a_slot + 0.5);
    ivec2 b = ivec2((slot % 227) * 9, slot / 227);
    vec4 r0 = texelFetch(u_objects, b, 0);
    vec4 r1 = texelFetch(u_objects, b + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(u_objects, b + ivec2(2, 0), 0);
    v_misc = texelFetch(u_objects, b + ivec2(7, 0), 0);
    vec4 lp = vec4(a_pos + a_delta * v_misc.z, 1.0);
    mat3 g = mat3(u_group);
    vec3 wp = (u_group * vec4(dot(r0, lp), dot(r1, lp), dot(r2, lp), 1.0)).xyz;
    vec3 n = g * vec3(dot(r0.xyz, a_normal), dot(r1.xyz, a_normal), dot(r2.xyz, a_normal));
#ifdef PASS_OUTLINE
    vec3 sn = g * vec3(dot(r0.xyz, a_smooth), dot(r1.xyz, a_smooth), dot(r2.xyz, a_smooth));
    float len = length(sn);
    sn = len > 1e-6 ? sn / len : vec3(0.0);
    float dist = mix(distance(u_cameraPos, wp), 1.0, u_outline.y);
    wp += sn * v_misc.x * u_outline.x * dist;
    v_objColor = texelFetch(u_objects, b + ivec2(6, 0), 0);
#else
    v_objColor = texelFetch(u_objects, b + ivec2(3, 0), 0);
#endif
    v_hlColor = texelFetch(u_objects, b + ivec2(4, 0), 0);
    v_hl = texelFetch(u_objects, b + ivec2(5, 0), 0);
    v_grade = texelFetch(u_objects, b + ivec2(8, 0), 0);
    v_worldPos = wp;
    v_normal = n;
    v_color = a_color;
    v_shadowPos = u_shadowMatrix * vec4(wp, 1.0);
    gl_Position = u_viewProj * vec4(wp, 1.0);
}
)";

// SHADOWS needs a number in each variant, since GLSL ES does not read an undefined name as 0.
// Lighting is one ramp over half-Lambert: threshold 0.5 and smoothness 0.12 blend from 0.44 to
// 0.56. The cast shadow multiplies that ramp, so shadowed points take the same tint as sides
// turned from the light, and points outside the map count as lit. The small floors keep smoothstep
// edges apart and pow away from undefined inputs. Fog comes after grading and leaves alpha alone:
// with start 10 and end 30, a point at distance 15 keeps 0.75 of its colour.
const char* const kToonFragment = R"(
precision highp float;
precision highp int;
precision highp sampler2DShadow;
in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
in vec4 v_shadowPos;
flat in vec4 v_objColor;
flat in vec4 v_hlColor;
flat in vec4 v_hl;
flat in vec4 v_misc;
flat in vec4 v_grade;
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;     // towards the light
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_fog;          // enabled, start, end, unused
uniform vec3 u_fogColor;
uniform vec4 u_global[5];
uniform vec4 u_mat[6];
uniform vec4 u_shadowColor;
uniform vec4 u_specColor;
uniform vec4 u_rimColor;
uniform float u_time;
uniform vec2 u_shadowTexel;
uniform highp sampler2DShadow u_shadowMap;
out vec4 o_color;

vec3 HueShift(vec3 c, float turns) {
    const mat3 toYiq = mat3(0.299, 0.596, 0.211, 0.587, -0.274, -0.523, 0.114, -0.322, 0.312);
    const mat3 toRgb = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.621, -0.647, 1.703);
    vec3 yiq = toYiq * c;
    float a = turns * 6.2831853;
    float cs = cos(a), sn = sin(a);
    yiq.yz = vec2(yiq.y * cs - yiq.z * sn, yiq.y * sn + yiq.z * cs);
    return toRgb * yiq;
}

vec3 Grade(vec3 c, float contrast, float brightness, float saturation, float gamma) {
    c = pow(max(c, vec3(0.0)), vec3(1.0 / max(gamma, 0.01)));
    c = (c - 0.5) * contrast + 0.5 + brightness;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    return mix(vec3(l), c, saturation);
}

float CastShadow() {
#if SHADOWS > 0
    if (v_misc.w < 0.5) return 1.0;
    vec3 p = v_shadowPos.xyz / v_shadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS > 1
    float s = 0.0;
    s += texture(u_shadowMap, p + vec3(-0.7, -0.7, 0.0) * vec3(u_shadowTexel, 0.0));
    s += texture(u_shadowMap, p + vec3(0.7, -0.7, 0.0) * vec3(u_shadowTexel, 0.0));
    s += texture(u_shadowMap, p + vec3(-0.7, 0.7, 0.0) * vec3(u_shadowTexel, 0.0));
    s += texture(u_shadowMap, p + vec3(0.7, 0.7, 0.0) * vec3(u_shadowTexel, 0.0));
    return s * 0.25;
#else
    return texture(u_shadowMap, p);
#endif
#else
    return 1.0;
#endif
}

void main() {
#ifdef PASS_SHADOW
    o_color = vec4(1.0);
#else
    vec3 col;
    float alpha;
#ifdef PASS_OUTLINE
    col = v_objColor.rgb;
    alpha = v_objColor.a * v_hl.w;
#else
    vec3 albedo = v_color.rgb * v_objColor.rgb;
    alpha = v_color.a * v_objColor.a * v_hl.w;
#ifdef UNLIT
    col = albedo;
#else
    vec3 N = normalize(v_normal);
    vec3 V = normalize(u_cameraPos - v_worldPos);
    vec3 L = normalize(u_lightDir);
    float ndl = dot(N, L);
    float halfLambert = ndl * 0.5 + 0.5;
    float ndv = max(dot(N, V), 0.0);

    float threshold = u_mat[0].x + u_global[0].x * 0.5;
    float smoothness = max(u_mat[0].y * u_global[0].y, 0.002);
    float ramp = smoothstep(threshold - smoothness * 0.5, threshold + smoothness * 0.5, halfLambert);
    ramp *= mix(1.0, CastShadow(), clamp(u_global[0].z * u_mat[0].z, 0.0, 1.0));
    float shade = clamp(u_global[0].w * u_mat[0].w, 0.0, 1.0);
    vec3 shadowTint = mix(vec3(1.0), u_shadowColor.rgb, shade);
    vec3 light = mix(shadowTint, u_lightColor, ramp);
    col = albedo * light * 0.86 + albedo * u_ambient * (0.22 + 0.12 * N.y);

    vec3 H = normalize(L + V);
    float specular = pow(max(dot(N, H), 0.0), max(u_global[1].y * u_mat[1].y, 1.0));
    float specEdge = clamp(0.5 - (u_global[1].x + u_mat[1].x) * 0.5, 0.0, 1.0);
    float specSmooth = max(u_global[1].z + u_mat[1].z, 0.002);
    specular = smoothstep(specEdge - specSmooth, specEdge + specSmooth, specular);
    col += u_specColor.rgb * specular * u_global[1].w * u_specColor.a * ramp;

    float rimBase = pow(1.0 - ndv, max(u_global[2].y * u_mat[2].y, 0.01));
    float rimEdge = clamp(u_mat[2].x + u_global[2].x, 0.0, 1.0) * 0.5;
    float rimSmooth = max(u_global[2].z + u_mat[2].z, 0.002);
    float rim = smoothstep(rimEdge - rimSmooth, rimEdge + rimSmooth, rimBase);
    float rimShadow = pow(clamp(halfLambert + u_global[2].w * u_mat[2].w - 1.0, 0.0, 1.0), max(u_global[3].x * u_mat[3].x, 0.01));
    rim *= mix(rimShadow, 1.0, 0.35) * u_global[3].y * u_mat[3].y * u_rimColor.a;
    float rimBlend = clamp(u_global[3].z + u_mat[1].w, 0.0, 1.0);
    col = mix(col + u_rimColor.rgb * rim, mix(col, u_rimColor.rgb, clamp(rim, 0.0, 1.0)), rimBlend);
#endif
    float edge = 1.0 - max(dot(normalize(v_normal), normalize(u_cameraPos - v_worldPos)), 0.0);
    float glow = clamp(v_hl.y * pow(max(edge, 1e-4), v_hl.z), 0.0, 1.0);
    if (u_mat[3].w != 0.0) {
        float a = u_mat[4].x * 0.0174533;
        float coord = dot(v_worldPos.xy, vec2(cos(a), sin(a))) * u_mat[4].y + u_time * u_mat[3].w;
        glow *= 0.5 + 0.5 * sin(coord * 6.2831853);
    }
    float amount = clamp(glow * v_hl.x * v_hlColor.a, 0.0, 1.0);
    vec3 graded = Grade(col, u_mat[4].z, 0.0, u_mat[4].w, u_mat[5].x);
    col = mix(col, graded, amount);
    col = mix(mix(col, v_hlColor.rgb, amount), col + v_hlColor.rgb * amount, clamp(u_mat[3].z, 0.0, 1.0));
#endif
    col = Grade(col, v_grade.x * u_global[4].x, v_grade.y + u_global[4].y, v_grade.z * u_global[4].z, v_grade.w * u_global[4].w);
    if (v_misc.y != 0.0) col = HueShift(col, v_misc.y);
    if (u_fog.x > 0.5) {
        float d = distance(u_cameraPos, v_worldPos);
        float f = clamp((u_fog.z - d) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
        col = mix(u_fogColor, col, f);
    }
    o_color = vec4(clamp(col, 0.0, 1.0), alpha);
#endif
}
)";

// Covers the screen with one triangle made from gl_VertexID alone, so it needs a draw of three
// vertices and no attributes. Ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3); the parts beyond
// 1 are clipped, and there is no diagonal seam as with two triangles. With z equal to w the depth
// is 1, the far end of the range, so a strict less-than depth test against a buffer cleared to 1
// would reject the sky.
const char* const kSkyVertex = R"(
precision highp float;
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view direction runs from the pixel's near-plane point to its far-plane point, which works
// for perspective and orthographic matrices alike. The split at the horizon keeps the base of pow
// from going negative. An exponent of 1.2 at height 0.5 gives about 0.56 of the top colour, and
// larger exponents leave the horizon colour faster. u_sunColor.a scales a tight and a wide glow,
// and 0 turns both off; u_sunDir must not have zero length, as it is normalized. The last step
// adds noise of at most half an 8-bit level to break up banding.
const char* const kSkyFragment = R"(
precision highp float;
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec4 u_top;
uniform vec4 u_horizon;
uniform vec4 u_bottom;
uniform float u_exponent;
uniform vec4 u_sunDir;
uniform vec4 u_sunColor;
out vec4 o_color;
void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec4 near = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float h = dir.y;
    float e = max(u_exponent, 0.01);
    vec3 col = h >= 0.0 ? mix(u_horizon.rgb, u_top.rgb, pow(h, 1.0 / e)) : mix(u_horizon.rgb, u_bottom.rgb, pow(-h, 1.0 / e));
    float sun = max(dot(dir, normalize(u_sunDir.xyz)), 0.0);
    col += u_sunColor.rgb * u_sunColor.a * (pow(sun, 64.0) * 0.6 + pow(sun, 6.0) * 0.15);
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    col += (n - 0.5) / 255.0;
    o_color = vec4(col, 1.0);
}
)";

// Corners arrive already placed in world space, so turning a quad towards the camera has to be
// done before its vertices are uploaded; only the view-projection is applied here. The fixed
// locations 0 to 2 let one vertex array serve both builds of the fragment stage, and its attribute
// setup must follow the same order: position, texture coordinate, colour.
const char* const kBillboardVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)";

// In the text build the texture holds a distance field with the glyph's edge at 0.5. fwidth
// measures how fast the distance changes per pixel, so the soft edge stays about a pixel wide at
// any scale, and its floor keeps the smoothstep edges apart where the field is flat. An outline
// width of 0.2 moves the outer edge to 0.3, so a sample of 0.4 shows the outline colour. The tint
// multiplies fill and outline alike, and the vertex alpha fades both. Nearly invisible pixels are
// discarded, so they write neither colour nor depth.
const char* const kBillboardFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform vec4 u_tint;
uniform vec4 u_outline; // rgb colour, a width (text only)
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
#ifdef SDF_TEXT
    float d = t.r; // the text atlas's one channel (WebGL 2 has no swizzle to read it as alpha)
    float aa = max(fwidth(d) * 0.75, 1e-3);
    float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
    float outer = smoothstep(0.5 - u_outline.a - aa, 0.5 - u_outline.a + aa, d);
    vec3 col = mix(u_outline.rgb, v_color.rgb, fill);
    o_color = vec4(col, outer * v_color.a) * vec4(u_tint.rgb, u_tint.a);
#else
    o_color = t * v_color * u_tint;
#endif
    if (o_color.a <= 0.002) discard;
}
)";

// Positions are in pixels from the top left with y pointing down, hence the flipped y. On a 1920
// by 1080 screen, (480, 270) becomes (-0.5, 0.5). u_screen must be in the same units as the
// positions and must not be zero. A u_flipV of 1 mirrors the texture's v, so 0.25 reads 0.75,
// while 0 leaves it alone. v_pixel keeps the untouched pixel position, which the fragment stage
// measures its holes against. Depth is constant, so it cannot order overlapping sprites.
const char* const kSpriteVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_effect;
uniform vec2 u_screen;
uniform float u_flipV;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_effect;
out vec2 v_pixel;
void main() {
    v_uv = vec2(a_uv.x, mix(a_uv.y, 1.0 - a_uv.y, u_flipV));
    v_color = a_color;
    v_effect = a_effect;
    v_pixel = a_pos;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Holes are cut first by signed distance, where negative means inside; u_holeCount must not exceed
// the 8 array entries. A circle uses only the half width as its radius. A box's corner radius is
// capped by its smaller half size: with half size (50, 20) and radius 30 the cap gives 20, so an
// offset of (45, 15) yields about 1.2 and stays, while (40, 10) yields about -5.9 and is cut. An
// effect of (0, 1, 1, 0) is neutral and skips the HSV round trip. Otherwise hue wraps, saturation
// is clamped, and value is scaled without a clamp before the fade to grey.
const char* const kSpriteFragment = R"(
precision highp float;
precision highp int;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_effect;
in vec2 v_pixel;
uniform sampler2D u_tex;
uniform int u_sdf;
uniform vec4 u_style;        // softness, outline width, unused, unused
uniform vec4 u_outlineColor;
uniform int u_holeCount;
uniform vec4 u_holes[8];      // centre, half size
uniform vec4 u_holeShape[8];  // corner radius, circle flag
out vec4 o_color;

vec3 Rgb2Hsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
}
vec3 Hsv2Rgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
    for (int i = 0; i < u_holeCount; ++i) {
        vec2 d = abs(v_pixel - u_holes[i].xy);
        float inside;
        if (u_holeShape[i].y > 0.5) {
            inside = length(d) - u_holes[i].z;
        } else {
            float r = min(u_holeShape[i].x, min(u_holes[i].z, u_holes[i].w));
            vec2 q = d - u_holes[i].zw + r;
            inside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        }
        if (inside < 0.0) discard;
    }
    vec4 t = texture(u_tex, v_uv);
    vec4 c;
    if (u_sdf != 0) {
        float d = t.r; // the glyph atlas's one channel
        float aa = max(fwidth(d) * u_style.x * 0.75, 1e-4);
        float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
        float outer = u_style.y > 0.0 ? smoothstep(0.5 - u_style.y - aa, 0.5 - u_style.y + aa, d) : fill;
        vec4 inner = v_color;
        vec4 ring = vec4(u_outlineColor.rgb, u_outlineColor.a * v_color.a);
        c = mix(ring, inner, fill);
        c.a *= outer;
    } else {
        c = t * v_color;
    }
    if (v_effect != vec4(0.0, 1.0, 1.0, 0.0)) {
        vec3 hsv = Rgb2Hsv(c.rgb);
        hsv.x = fract(hsv.x + v_effect.x);
        hsv.y = clamp(hsv.y * v_effect.y, 0.0, 1.0);
        hsv.z = hsv.z * v_effect.z;
        vec3 rgb = Hsv2Rgb(hsv);
        float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = mix(rgb, vec3(grey), clamp(v_effect.w, 0.0, 1.0));
    }
    o_color = c;
}
)";

} // namespace engine::gfx::glsl
