#include "korvel/render/GlShaderSource.h"

namespace korvel {

const char* const kShaderSource = R"GLSL(
// Shared by every program. "Sky at a screen point" is the one function everything agrees on: the sky pass
// paints it, fog fades towards it, so fogged geometry melts into the sky right behind it.
uniform vec2 uViewport;       // drawable pixels
uniform vec4 uSkyFrame;       // screen-space up (x, y), horizontal slide (z), aspect (w)
uniform sampler2D uSky;
uniform float uHasSky;
uniform vec3 uBackground;
uniform float uCameraRoll;    // the "_CameraRoll" and "_CameraYaw" globals, degrees, for shaders that want them
uniform float uCameraYaw;

vec3 SkyAt(vec2 fragCoord) {
    vec2 p = fragCoord / uViewport * 2.0 - 1.0;
    p.x *= uSkyFrame.w;
    float v = clamp(dot(p, uSkyFrame.xy) * 0.5 + 0.5, 0.0, 1.0);
    float u = fragCoord.x / uViewport.x + uSkyFrame.z;
    return uHasSky > 0.5 ? texture(uSky, vec2(u, v)).rgb : uBackground;
}

#ifdef SURFACE
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uCurvature;     // "_WorldCurvature"
#endif

#if defined(SURFACE) && defined(VERTEX)
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureTransform;  // scale (xy), offset (zw)
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out float vDistance;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // The world bends away below the horizon: the drop grows with the square of the distance on the ground.
    vec2 d = world.xz - uCameraPosition.xz;
    world.y -= uCurvature * dot(d, d);
    gl_Position = uViewProjection * world;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUV = aUV * uTextureTransform.xy + uTextureTransform.zw;
    vDistance = length(world.xyz - uCameraPosition);
}
#endif

#if defined(SURFACE) && defined(FRAGMENT)
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in float vDistance;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uSurface;        // unlit (x), grayscale (y), flash (z), opacity (w)
uniform float uCutOff;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uWrap;
uniform vec3 uFog;            // start (x), end (y), mode (z): 0 none, 1 towards the sky, 2 towards black
layout(location = 0) out vec4 fragColor;

void main() {
    if (vUV.x > uCutOff) discard;
    vec4 albedo = uColor * texture(uMainTex, vUV) * vColor;
    vec3 color = albedo.rgb;
    if (uSurface.x < 0.5) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        // Wrapped diffuse keeps the shadow side soft; the ambient takes the sky's tint from above and a
        // darker bounce from below.
        float diffuse = clamp((dot(n, uToLight) + uWrap) / (1.0 + uWrap), 0.0, 1.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        color *= ambient + uLightColor * diffuse;
        // Pale surfaces in full sun would pass white and lose their bands: roll the highlights off softly
        // instead of clipping them.
        const float knee = 0.75;
        vec3 over = max(color - knee, 0.0);
        color = min(color, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
    }
    color += uEmission;
    color = mix(color, vec3(dot(color, vec3(0.299, 0.587, 0.114))), uSurface.y);
    color = mix(color, vec3(1.0), uSurface.z);
    if (uFog.z > 0.5 && uFog.y > uFog.x) {
        float f = clamp((vDistance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = uFog.z < 1.5 ? mix(color, SkyAt(gl_FragCoord.xy), f) : color * (1.0 - f);
    }
    fragColor = vec4(color, albedo.a * uSurface.w);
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
