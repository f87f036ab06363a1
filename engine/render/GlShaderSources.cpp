/*
 * Holds the GLSL text of the renderer's vertex and fragment stages as string constants, some of
 * them whole stages and some shared preludes. No string carries a #version line, so one has to go
 * ahead of the text, followed by the defines that pick a variant: NO_SHADOW, NO_TEXTURE,
 * TWO_SHADOW_TAPS, SEA. kLitVertexInputs must precede both lit vertex stages, and kLightingCommon
 * both lit fragment stages and the water's, which use its uniforms without declaring them. A pair
 * shares its outputs and inputs by name, so both stages need the same NO_TEXTURE and SEA defines
 * or they won't link.
 */
#include "engine/render/GlShaderSources.h"

// Kept to the GLSL ES 3.00 subset so a phone build can share them.
namespace engine::shaders {

// The shadow helpers return the factor for the sun's share alone: 1 in full light, 1 -
// uShadowStrength in full shadow, so a strength of 0.55 leaves 0.45. Points outside the used
// corner of the map, or past its far depth, count as lit, since no caster was recorded there.
// SunShadow takes its bias in map depth, from 0.0015 facing the sun to 0.0045 edge-on.
// SunShadowBiased expects it already subtracted in clip depth, at twice the size, because the
// remap to 0..1 halves it.
const char* const kLightingCommon = R"(
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform float uShadowSoftness;
uniform vec2 uShadowTexel;
uniform vec2 uShadowBound; // the corner of the map in use
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFog;      // start, end, on, unused
uniform vec3 uFogColor;
uniform vec3 uCameraPos;

float SunShadow(vec4 lightPos, float ndl) {
#ifdef NO_SHADOW
    // A software rasteriser runs both sides of a branch: leaving the lookup out is the saving.
    return 1.0;
#else
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = lightPos.xyz / lightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= uShadowBound.x || p.y <= 0.0 || p.y >= uShadowBound.y || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - ndl);
    vec2 r = uShadowTexel * uShadowSoftness;
#ifdef TWO_SHADOW_TAPS
    // Two hardware-filtered taps (each a 2x2 compare) soften as well as four plain ones at half the cost.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.25) * r, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.25) * r, p.z - bias));
    s *= 0.5;
#else
    // One hardware-filtered 2x2 compare: beside two taps the edge is a shade crisper, no more,
    // and the lookups are most of what a lit pixel costs on a software rasteriser.
    float s = texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
    return mix(1.0, s, uShadowStrength);
#endif
}

// The lookup with the bias already in the position's depth (lit meshes do it per corner).
float SunShadowBiased(vec4 lightPos) {
#ifdef NO_SHADOW
    return 1.0;
#else
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = lightPos.xyz / lightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= uShadowBound.x || p.y <= 0.0 || p.y >= uShadowBound.y || p.z >= 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, p), uShadowStrength);
#endif
}

vec3 Light(vec3 albedo, vec3 n, vec4 lightPos) {
    float ndl = max(dot(n, uSunToward), 0.0);
    float shadow = ndl > 0.0 ? SunShadow(lightPos, ndl) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    return albedo * (ambient + uSunColor * ndl * shadow);
}

)";

// iModel fills locations 4 to 7, one per column, which is why iColor starts at 8. WorldNormal
// holds for rotation times scale without shear: with a scale of 2 along x, a normal's x of 1 is
// divided by 4 and multiplied by 2, giving the 1/2 an inverse transpose would. The floor on s2 and
// the upward fallback keep a zero scale or zero normal from yielding NaN. In FogAmount, start 20
// and end 100 give 0.5 at distance 60; the two must differ even with fog off, as the division
// still runs.
const char* const kLitVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec4 iUv;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uFog; // start, end, on, unused
uniform vec3 uCameraPos;
// Inverse transpose of rotation * scale without a per-vertex inverse: M * S^-2.
vec3 WorldNormal() {
    mat3 m = mat3(iModel);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = m * (aNormal / max(s2, vec3(1e-12)));
    return dot(n, n) > 1e-24 ? normalize(n) : vec3(0.0, 1.0, 0.0);
}
float FogAmount(vec3 world) {
    return clamp((distance(world, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * uFog.z;
}
)";

// iEmission.w weighs the vertex colours: 0 ignores them, 1 multiplies them in fully. For the sea,
// depth over the eye's height is the share of the sight line under water: depth 1, eye 5 above and
// 10 away gives a path of 2. The floor of depth + 1e-3 caps the path near the whole distance when
// the eye is itself submerged. Cover fades in over the first 0.1 of depth, so there is no hard
// line at the surface. vSun is dimmed by fog because the fog colour's share is already in vBase or
// vAdd. The depth bias is scaled by w to survive the later divide.
const char* const kLitVertex = R"(
uniform vec3 uFogColor;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uUnlit;
uniform vec4 uSea;      // level, depth range, shallow and deep cover; a zero range: not in the sea
uniform vec3 uSeaColor; // the deep water as its surface is lit
// Our meshes are faceted (each face its own corners), so light worked out per corner is the
// light of the whole face: the pixels only add the shadow. Fog and glow are folded in here too:
// colour = vBase + vSun * shadow.
out vec3 vBase;
out vec3 vSun;
#ifndef NO_TEXTURE
out vec3 vAdd;
#endif
out float vAlpha;
out vec2 vUv;
out vec4 vLightPos;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = WorldNormal();
    vec4 color = iColor * mix(vec4(1.0), aColor, iEmission.w);
    float ndl = max(dot(n, uSunToward), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float fog = FogAmount(world.xyz);
    vec3 lit = uUnlit > 0.5 ? color.rgb : color.rgb * ambient;
    vec3 sun = uUnlit > 0.5 ? vec3(0.0) : color.rgb * uSunColor * ndl;
    // Things swimming in the sea are drawn over it and veil themselves with its deep colour by
    // the water between them and the eye: their own colours stay, with no foam or sand glow.
    float cover = 0.0;
    if (uSea.y > 0.0) {
        float depth = max(uSea.x - world.y, 0.0);
        vec3 toEye = uCameraPos - world.xyz;
        float path = depth * length(toEye) / max(toEye.y, depth + 1e-3);
        float t = clamp(path / uSea.y, 0.0, 1.0);
        // The sea's cover is tuned over the sand and the floor; a swimmer, lit from above and
        // seen through the clear water over it, shows more of itself.
        const float kSwimmerClarity = 0.6;
        cover = mix(uSea.z, uSea.w, t * (2.0 - t)) * kSwimmerClarity * clamp(depth * 10.0, 0.0, 1.0);
    }
    vec3 veil = uSeaColor * cover;
    lit *= 1.0 - cover;
    sun *= 1.0 - cover;
#ifdef NO_TEXTURE
    vBase = mix(lit + iEmission.rgb * (1.0 - cover) + veil, uFogColor, fog);
#else
    // The texture multiplies the lit part per pixel; glow, the sea's veil and fog are added after it.
    vBase = lit * (1.0 - fog);
    vAdd = mix(iEmission.rgb * (1.0 - cover) + veil, uFogColor, fog);
#endif
    vSun = sun * (1.0 - fog);
    vAlpha = color.a;
    vUv = aUv * iUv.zw + iUv.xy;
    vLightPos = uLightViewProjection * world;
    // The slope bias of the lookup, in the light's clip depth: constant over a face.
    vLightPos.z -= 2.0 * (0.0015 + 0.003 * (1.0 - ndl)) * vLightPos.w;
    gl_Position = uViewProjection * world;
}
)";

// Only vSun is scaled by the shadow, so ambient light, glow and fog stay as they are in the shade.
// vAdd joins after the texture, or the texture would tint the fog and glow.
const char* const kLitFragment = R"(
uniform sampler2D uTexture;
in vec3 vBase;
in vec3 vSun;
#ifndef NO_TEXTURE
in vec3 vAdd;
#endif
in float vAlpha;
in vec2 vUv;
in vec4 vLightPos;
out vec4 fragColor;
void main() {
#ifdef NO_SHADOW
    float shadow = 1.0;
#else
    float shadow = SunShadowBiased(vLightPos);
#endif
#ifdef NO_TEXTURE
    fragColor = vec4(vBase + vSun * shadow, vAlpha);
#else
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(t.rgb * (vBase + vSun * shadow) + vAdd, vAlpha * t.a);
#endif
}
)";

// Fog and cover can't be folded into vLit and vSun as in kLitVertex: those are flat, and the fog
// would step from face to face. vKeep, vVeil and vFog add up to 1, so cover 0.5 with fog 0.2 gives
// 0.4, 0.4 and 0.2. vBias travels apart from vLightPos because a shared corner serves faces with
// other slopes, while the plain position is right for all of them. SEA replaces the run-time test
// on uSea.y, which must then be above zero because it divides the path.
const char* const kLitFlatVertex = R"(
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uUnlit;
uniform vec4 uSea; // level, depth range, shallow and deep cover
// The mesh's corners are shared between faces (see ShareFlatCorners): a face's light comes
// flat from its last corner, which carries that face's normal and colour. Only what changes
// over a face is interpolated: fog, the sea's cover, the shadow lookup. A software rasteriser
// shades a third of the vertices and sets up far fewer blended values per triangle.
flat out vec3 vLit; // ambient light, and glow when untextured
flat out vec3 vSun;
flat out float vAlpha;
flat out float vBias;
#ifndef NO_TEXTURE
flat out vec3 vGlow;
out vec2 vUv;
#endif
out float vFog;
#ifdef SEA
// colour = lit * vKeep + sea colour * vVeil + fog colour * vFog
out float vKeep;
out float vVeil;
#endif
out vec3 vLightPos; // the light's box is orthographic: no w
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = WorldNormal();
    vec4 color = iColor * mix(vec4(1.0), aColor, iEmission.w);
    float ndl = max(dot(n, uSunToward), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vFog = FogAmount(world.xyz);
    vLit = uUnlit > 0.5 ? color.rgb : color.rgb * ambient;
    vSun = uUnlit > 0.5 ? vec3(0.0) : color.rgb * uSunColor * ndl;
#ifdef NO_TEXTURE
    vLit += iEmission.rgb;
#else
    vGlow = iEmission.rgb;
    vUv = aUv * iUv.zw + iUv.xy;
#endif
    vAlpha = color.a;
#ifdef SEA
    // As on faceted meshes: the swimmer veils itself by the water between it and the eye.
    float depth = max(uSea.x - world.y, 0.0);
    vec3 toEye = uCameraPos - world.xyz;
    float path = depth * length(toEye) / max(toEye.y, depth + 1e-3);
    float t = clamp(path / uSea.y, 0.0, 1.0);
    const float kSwimmerClarity = 0.6;
    float cover = mix(uSea.z, uSea.w, t * (2.0 - t)) * kSwimmerClarity * clamp(depth * 10.0, 0.0, 1.0);
    vKeep = (1.0 - cover) * (1.0 - vFog);
    vVeil = cover * (1.0 - vFog);
#endif
    vLightPos = (uLightViewProjection * world).xyz;
    // The slope bias of the lookup, in the light's clip depth: constant over a face.
    vBias = 2.0 * (0.0015 + 0.003 * (1.0 - ndl));
    gl_Position = uViewProjection * world;
}
)";

// The bias is taken off per pixel, with w given as 1 so that the divide in SunShadowBiased changes
// nothing. A face square to the sun has vBias 0.003, which the remap turns into 0.0015 of map
// depth. Under SEA the glow is dimmed by vKeep along with the lit colour.
const char* const kLitFlatFragment = R"(
uniform sampler2D uTexture;
uniform vec3 uSeaColor; // the deep water as its surface is lit
flat in vec3 vLit;
flat in vec3 vSun;
flat in float vAlpha;
flat in float vBias;
#ifndef NO_TEXTURE
flat in vec3 vGlow;
in vec2 vUv;
#endif
in float vFog;
#ifdef SEA
in float vKeep;
in float vVeil;
#endif
in vec3 vLightPos;
out vec4 fragColor;
void main() {
#ifdef NO_SHADOW
    float shadow = 1.0;
#else
    float shadow = SunShadowBiased(vec4(vLightPos.xy, vLightPos.z - vBias, 1.0));
#endif
    float alpha = vAlpha;
#ifdef NO_TEXTURE
    vec3 lit = vLit + vSun * shadow;
#else
    vec4 t = texture(uTexture, vUv);
    vec3 lit = t.rgb * (vLit + vSun * shadow) + vGlow;
    alpha *= t.a;
#endif
#ifdef SEA
    fragColor = vec4(lit * vKeep + uSeaColor * vVeil + uFogColor * vFog, alpha);
#else
    fragColor = vec4(mix(lit, uFogColor, vFog), alpha);
#endif
}
)";

// Position and instance matrix sit at the same locations as in the lit stages, so one vertex
// layout can feed both. The lookups only line up if this uViewProjection is the transform the lit
// stages get as uLightViewProjection.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

// The colour carries no information: the shadow lookups compare against the depth that rasterising
// writes by itself.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// uLevel is a plane equation dotted with a point whose w is 1: (0, 1, 0, -3) puts the water at 3,
// and a point at height 5 gets vHeight 2.
const char* const kSeaFloorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
uniform vec4 uLevel; // height over the water's mean level, as a plane
out float vHeight;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vHeight = dot(uLevel, world);
    gl_Position = uViewProjection * world;
}
)";

// Writes the bake's own window depth, which grows downwards, so a larger value is a deeper floor.
// kWaterFragment subtracts the surface's depth from the r channel: floor 0.4, surface 0.1 and a
// uFloorRange of 20 make 6 metres of water.
const char* const kSeaFloorFragment = R"(
in float vHeight;
out vec4 fragColor;
void main() {
    // Above the water only the waterline matters (the foam ring): a deck or a roof over the
    // sea must not hide the floor under it.
    if (vHeight > 0.0) discard;
    fragColor = vec4(clamp(gl_FragCoord.z, 0.0, 1.0));
}
)";

// uToClip is one over half the sea's size on each axis: for a sea 40 metres wide it is 0.05, and a
// point 10 metres out lands at 0.5. vSegment is flat, so all corners of a quad must carry the same
// piece.
const char* const kFoamRingVertex = R"(
layout(location = 0) in vec2 aPosition; // on the water's plane, metres from its middle
layout(location = 1) in vec4 aSegment;  // the waterline piece this quad surrounds: ends a, b
uniform vec2 uToClip;
out vec2 vPoint;
flat out vec4 vSegment;
void main() {
    vPoint = aPosition;
    vSegment = aSegment;
    gl_Position = vec4(aPosition * uToClip, 0.0, 1.0);
}
)";

// Distance from the pixel to the nearest point of the segment, as a share of uReach. For ends (0,
// 0) and (4, 0) and a point at (5, 0), h is clamped from 1.25 to 1 and the distance is 1; a reach
// of 2 stores 0.5. The 1e-8 lets a zero-length piece act as a point. uReach must equal the
// uRingReach that kWaterFragment multiplies back in.
const char* const kFoamRingFragment = R"(
uniform float uReach;
in vec2 vPoint;
flat in vec4 vSegment;
out vec4 fragColor;
void main() {
    vec2 a = vSegment.xy, ab = vSegment.zw - vSegment.xy;
    float h = clamp(dot(vPoint - a, ab) / max(dot(ab, ab), 1e-8), 0.0, 1.0);
    fragColor = vec4(clamp(length(vPoint - a - ab * h) / uReach, 0.0, 1.0));
}
)";

// Corners arrive in world space, so there is no model matrix. The shape drawn must reach at least
// the radius plus 0.7 of uFoamWidth beyond the segment, or the foam ends in a straight cut. The
// segment and radius are flat and must agree over its corners.
const char* const kFoamMoverVertex = R"(
layout(location = 0) in vec3 aPosition; // world, on the water's mean level
layout(location = 1) in vec4 aSegment;  // the capsule's ends (x, z)
layout(location = 2) in float aRadius;
uniform mat4 uViewProjection;
uniform vec4 uFog; // start, end, on, unused
uniform vec3 uCameraPos;
out vec2 vPoint;
flat out vec4 vSegment;
flat out float vRadius;
out float vFog;
void main() {
    vPoint = aPosition.xz;
    vSegment = aSegment;
    vRadius = aRadius;
    vFog = clamp((distance(aPosition, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * uFog.z;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Anything within the radius counts as full foam, which then fades outwards: radius 1 and
// uFoamWidth 0.5 fade to nothing at 1.35 from the segment. uFoamWidth must be above zero, because
// smoothstep is undefined when its edges meet. Opacity peaks at 0.75, and fog changes the colour
// but not the opacity.
const char* const kFoamMoverFragment = R"(
uniform float uFoamWidth;
uniform vec3 uFogColor;
in vec2 vPoint;
flat in vec4 vSegment;
flat in float vRadius;
in float vFog;
out vec4 fragColor;
void main() {
    vec2 a = vSegment.xy, ab = vSegment.zw - vSegment.xy, p = vPoint - a;
    float h = clamp(dot(p, ab) / max(dot(ab, ab), 1e-6), 0.0, 1.0);
    // The box round a hull is wider than its waterline: a narrower, lighter ring than the shore's.
    float foam = 1.0 - smoothstep(0.0, uFoamWidth * 0.7, max(length(p - ab * h) - vRadius, 0.0));
    fragColor = vec4(mix(vec3(1.0), uFogColor, vFog), foam * 0.75);
}
)";

// Passes the world position on instead of a fog amount: distance isn't linear over a triangle, so
// a long one running past the camera needs its fog worked out per pixel.
const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog mixes into the colour only. Alpha stays the product of vertex and texture alpha, so a
// cut-out keeps its shape in the fog.
const char* const kUnlitFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform vec3 uCameraPos;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float f = clamp((distance(vWorld, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * uFog.z;
    fragColor = vec4(mix(c.rgb, uFogColor, f), c.a);
}
)";

// The grid starts at the first cell in view, and corners past the end cell collapse onto it: first
// 10 and grid corner 6 make 16, held at an end of 14. The wave weights 0.5, 0.3 and 0.2 sum to 1,
// so h stays within -1..1 and uWave.x is the greatest rise. slope is the derivative of those same
// sines; a changed weight, direction or frequency must change in both. The shadow bias isn't
// doubled here, as it comes after the remap. vFloor.w runs from 1 looking straight down to a cap
// of 4 at grazing angles.
const char* const kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat4 uModel;
uniform mat4 uFloorLookup; // world to the sea floor bake's texture coordinates and depth
uniform vec2 uSize;
uniform float uGridCells; // cells each way over the whole sea
uniform vec4 uCellRect;   // first and end cell (x, z) in view
uniform vec3 uWave; // height, length, speed
uniform float uTime;
uniform vec4 uFog; // start, end, on, unused
uniform vec3 uCameraPos;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uFoamWidth;
// Packed four to a slot: a software rasteriser sets up each slot per triangle.
// xyz the shadow map's coordinates and biased depth (the sun's box is orthographic), w the foam's reach.
out vec4 vShadowAt;
// xyz the floor bake's coordinates, affine in the world position so interpolating them is exact;
// w metres of sight through the water per metre of its depth.
out vec4 vFloor;
// The light of the surface, worked out per corner from the waves' own slope (a pixel's share
// of a cell is a few texels of the shadow map): colour = water * (vAmbient + vSun * shadow) + vSpec.
out vec3 vAmbient;
out vec3 vSun;
out vec4 vSpec; // w the fog
void main() {
    vec2 cell = min(aPosition.xz + uCellRect.xy, uCellRect.zw);
    vec2 local = (cell / uGridCells - 0.5) * uSize;
    vec4 world = uModel * vec4(local.x, 0.0, local.y, 1.0);
    float k = 6.2831853 / uWave.y;
    float t = uTime * uWave.z;
    const vec2 da = vec2(0.8, 0.6), db = vec2(-0.4, 0.9), dc = vec2(0.95, -0.3);
    float pa = dot(world.xz, da) * k + t * 1.3;
    float pb = dot(world.xz, db) * k * 1.7 + t * 1.9;
    float pc = dot(world.xz, dc) * k * 0.6 + t * 0.8;
    float h = sin(pa) * 0.5 + sin(pb) * 0.3 + sin(pc) * 0.2;
    vec2 slope = (cos(pa) * 0.5 * da + cos(pb) * 0.3 * 1.7 * db + cos(pc) * 0.2 * 0.6 * dc) * k * uWave.x;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    world.y += h * uWave.x;
    float ndl = max(dot(n, uSunToward), 0.0);
    vAmbient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vSun = uSunColor * ndl;
    vec3 halfway = normalize(normalize(uCameraPos - world.xyz) + uSunToward);
    // A 64th power by squaring.
    float spec = max(dot(n, halfway), 0.0);
    spec *= spec;
    spec *= spec;
    spec *= spec;
    spec *= spec;
    spec *= spec;
    spec *= spec;
    vSpec.xyz = uSunColor * spec * 0.6;
    vShadowAt.xyz = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    vShadowAt.z -= 0.0015 + 0.003 * (1.0 - ndl);
    vShadowAt.w = uFoamWidth * (0.8 + 0.4 * h);
    vFloor.xyz = (uFloorLookup * world).xyz;
    vec3 toEye = uCameraPos - world.xyz;
    vFloor.w = length(toEye) / max(toEye.y, 0.25 * length(toEye));
    // Per corner, as on lit meshes: the cells are small beside the fog's reach.
    vSpec.w = clamp((distance(world.xyz, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * uFog.z;
    gl_Position = uViewProjection * world;
}
)";

const char* const kWaterFragment = R"(
// Seen from above: r the highest still surface under the water, g the distance to the nearest
// still thing standing out of it (a post, a rock, the shore) over uRingReach.
uniform sampler2D uSeaFloor;
uniform float uFloorRange; // metres the bake's depth spans
uniform float uRingReach;
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform float uDepthRange;
uniform float uFoamWidth;
in vec4 vShadowAt;
in vec4 vFloor;
in vec3 vAmbient;
in vec3 vSun;
in vec4 vSpec;
out vec4 fragColor;

void main() {
    // The colour goes by how much water the eye looks through, as it would along the view.
    vec2 floorAt = texture(uSeaFloor, vFloor.xy).rg;
    float ring = floorAt.g * uRingReach;
    // The floor rises to meet a waterline: a steep shore a texel wide must not read deep.
    float depth = min(max(floorAt.r - vFloor.z, 0.0) * uFloorRange, ring / max(1.0 - floorAt.g, 1e-3));
    float t = clamp(depth * vFloor.w / uDepthRange, 0.0, 1.0);
    t = t * (2.0 - t);
    vec4 water = mix(uShallow, uDeep, t);
    // The lookup without the lit meshes' divide and remap, which the corners already did.
    float shadow = 1.0;
    if (uShadowOn > 0.5 && vShadowAt.x > 0.0 && vShadowAt.x < uShadowBound.x && vShadowAt.y > 0.0 &&
        vShadowAt.y < uShadowBound.y && vShadowAt.z < 1.0)
        shadow = mix(1.0, texture(uShadowMap, vShadowAt.xyz), uShadowStrength);
    vec3 c = water.rgb * (vAmbient + vSun * shadow) + vSpec.xyz;
    // Foam where the floor comes near the surface and round whatever stands out of the water:
    // a post is a thin line from above, too thin for the floor's depth to show it.
    float edge = min(depth * vFloor.w, ring);
    float foam = uFoamWidth > 0.0 ? 1.0 - smoothstep(0.0, vShadowAt.w, edge) : 0.0;
    c = mix(c, vec3(1.0), foam * 0.85);
    float alpha = max(water.a, foam * 0.9);
    fragColor = vec4(mix(c, uFogColor, vSpec.w), alpha);
}
)";

// Takes pixels with the origin at the top left and y downwards, hence the flipped y: on an 800 by
// 600 screen (0, 0) becomes (-1, 1) and (400, 300) the middle.
const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// A texture that is white with varying alpha takes its colour wholly from the vertices and lends
// only its shape.
const char* const kScreenFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

} // namespace engine::shaders
