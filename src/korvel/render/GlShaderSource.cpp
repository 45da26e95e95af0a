/*
 * Holds the GLSL text from which the surface variants and the sky pass are built, cut down to one
 * stage and one feature set by the preprocessor. In a surface program the vertex stage places and
 * bends the geometry, lights it and works out the fog amount; the fragment stage combines these
 * with the texture and fades the result into the sky or to black. PLAIN moves the whole colour
 * calculation into the vertex stage. The sky program uses the same SkyAt as the fog, which keeps
 * the two matched.
 */
#include "korvel/render/GlShaderSource.h"

namespace korvel {

// Each `out` and its matching `in` sit under equal #if conditions; change both or linking fails.
// CUT_OUT compares the texture coordinate's x with uCutOff, not alpha, so even PLAIN cut-outs pass
// vUV. RollOff leaves values up to 0.75 alone and maps 1.0 to about 0.91; Finish adds emission
// afterwards, so glow is not rolled off. Fog from 10 to 30 gives uFog = (10, 0.05), so distance 20
// yields 0.5. With wrap 0.35, a face at right angles to the light still gets 0.35 / 1.35, about
// 0.26. The sky triangle's corners are (-1, -1), (3, -1) and (-1, 3).
const char* const kShaderSource = R"GLSL(
// Shared by every program. "Sky at a screen point" is the one function everything agrees on: the sky pass
// paints it, fog fades towards it, so fogged geometry melts into the sky right behind it.
//
// A software rasteriser runs every line of a fragment shader for every pixel, branches or not, so each
// surface program holds only what its materials use: LIT (else unlit), TWO_SIDED (lit faces seen from either
// side), FOG_SKY or FOG_BLACK (else no fog), TINTED (turned grey or flashed white), CUT_OUT (the only one
// with a discard), PLAIN (no texture: the whole colour is worked out per vertex, so its pixels only blend).
uniform vec2 uPerPixel;       // 1 / drawable pixels: a multiply where a divide would cost more
uniform vec4 uSkyFrame;       // screen-space up (x, y), horizontal slide (z), aspect (w)
uniform sampler2D uSky;       // without a sky texture, one pixel of the background colour
uniform float uCameraRoll;    // the "_CameraRoll" and "_CameraYaw" globals, degrees, for shaders that want them
uniform float uCameraYaw;

vec3 SkyAt(vec2 fragCoord) {
    vec2 screen = fragCoord * uPerPixel;
    vec2 p = screen * 2.0 - 1.0;
    p.x *= uSkyFrame.w;
    float v = clamp(dot(p, uSkyFrame.xy) * 0.5 + 0.5, 0.0, 1.0);
    float u = screen.x + uSkyFrame.z;
    return texture(uSky, vec2(u, v)).rgb;
}

#if defined(FOG_SKY) || defined(FOG_BLACK)
#define FOG
#endif

#ifdef SURFACE
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uCurvature;     // "_WorldCurvature"
#endif

#ifdef SURFACE
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSurface;        // grayscale (x), flash (y), opacity (z)

// Pale surfaces in full sun would pass white and lose their bands: roll the highlights off softly instead
// of clipping them.
vec3 RollOff(vec3 color) {
    const float knee = 0.75;
    vec3 over = max(color - knee, 0.0);
    return min(color, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

// Everything after the albedo and the light, before the fog.
vec3 Finish(vec3 color) {
    color += uEmission;
#ifdef TINTED
    color = mix(color, vec3(dot(color, vec3(0.299, 0.587, 0.114))), uSurface.x);
    color = mix(color, vec3(1.0), uSurface.y);
#endif
    return color;
}
#endif

#if defined(SURFACE) && defined(VERTEX)
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureTransform;  // scale (xy), offset (zw)
out vec4 vColor;
#if defined(PLAIN) && defined(LIT) && defined(TWO_SIDED)
out vec4 vColorBack;
#endif
#if !defined(PLAIN) || defined(CUT_OUT)
out vec2 vUV;
#endif
#ifdef FOG
uniform vec2 uFog;            // start (x), 1 / (end - start) (y)
// How far into the fog, 0..1: linear in distance, so it is worked out per vertex. The sky behind stays
// per pixel: big far scenery spans a stretch of the gradient that corners alone would flatten.
out float vFog;
#endif
#ifdef LIT
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uWrap;
#ifndef PLAIN
out vec3 vLight;
#ifdef TWO_SIDED
out vec3 vLightBack;
#endif
#endif

// Lit per vertex: on a faceted mesh (one normal per face) every pixel of a face gets just this; across a
// smooth one the light blends between its corners.
vec3 LightFacing(vec3 n) {
    // Wrapped diffuse keeps the shadow side soft; the ambient takes the sky's tint from above and a
    // darker bounce from below.
    float diffuse = clamp((dot(n, uToLight) + uWrap) / (1.0 + uWrap), 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    return ambient + uLightColor * diffuse;
}
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // The world bends away below the horizon: the drop grows with the square of the distance on the ground.
    vec2 d = world.xz - uCameraPosition.xz;
    world.y -= uCurvature * dot(d, d);
    gl_Position = uViewProjection * world;
#if !defined(PLAIN) || defined(CUT_OUT)
    vUV = aUV * uTextureTransform.xy + uTextureTransform.zw;
#endif
#ifdef LIT
    vec3 n = normalize(uNormalMatrix * aNormal);
#endif
#ifdef PLAIN
    vec4 albedo = uColor * aColor;
#ifdef LIT
    vColor = vec4(Finish(RollOff(albedo.rgb * LightFacing(n))), albedo.a * uSurface.z);
#ifdef TWO_SIDED
    vColorBack = vec4(Finish(RollOff(albedo.rgb * LightFacing(-n))), vColor.a);
#endif
#else
    vColor = vec4(Finish(albedo.rgb), albedo.a * uSurface.z);
#endif
#else
    vColor = aColor;
#ifdef LIT
    vLight = LightFacing(n);
#ifdef TWO_SIDED
    vLightBack = LightFacing(-n);
#endif
#endif
#endif
#ifdef FOG
    vFog = clamp((length(world.xyz - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
#endif
}
#endif

#if defined(SURFACE) && defined(FRAGMENT)
in vec4 vColor;
#if defined(PLAIN) && defined(LIT) && defined(TWO_SIDED)
in vec4 vColorBack;
#endif
#if !defined(PLAIN) || defined(CUT_OUT)
in vec2 vUV;
#endif
#ifdef FOG
in float vFog;
#endif
#if defined(LIT) && !defined(PLAIN)
in vec3 vLight;
#ifdef TWO_SIDED
in vec3 vLightBack;
#endif
#endif
#ifndef PLAIN
uniform sampler2D uMainTex;
#endif
#ifdef CUT_OUT
uniform float uCutOff;
#endif
layout(location = 0) out vec4 fragColor;

void main() {
#ifdef CUT_OUT
    // Only cut-out materials carry the discard: a shader that may discard has its depth test after it
    // runs, so every covered pixel would be shaded even when something nearer hides it.
    if (vUV.x > uCutOff) discard;
#endif
#ifdef PLAIN
#if defined(LIT) && defined(TWO_SIDED)
    vec4 surface = gl_FrontFacing ? vColor : vColorBack;
#else
    vec4 surface = vColor;
#endif
    vec3 color = surface.rgb;
    float alpha = surface.a;
#else
    vec4 albedo = uColor * texture(uMainTex, vUV) * vColor;
    vec3 color = albedo.rgb;
#ifdef LIT
#ifdef TWO_SIDED
    color *= gl_FrontFacing ? vLight : vLightBack;
#else
    color *= vLight;
#endif
    color = RollOff(color);
#endif
    color = Finish(color);
    float alpha = albedo.a * uSurface.z;
#endif
#ifdef FOG_SKY
    color = mix(color, SkyAt(gl_FragCoord.xy), vFog);
#elif defined(FOG_BLACK)
    color *= 1.0 - vFog;  // additive things fade to nothing
#endif
    fragColor = vec4(color, alpha);
}
#endif

#if defined(SKY) && defined(VERTEX)
void main() {
    // One triangle over the whole screen, at the far plane so everything drawn stays in front.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
#endif

#if defined(SKY) && defined(FRAGMENT)
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(SkyAt(gl_FragCoord.xy), 1.0); }
#endif
)GLSL";

}  // namespace korvel
