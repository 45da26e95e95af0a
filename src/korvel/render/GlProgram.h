#pragma once

#include <string>

namespace korvel {

/// One linked program of the built-in shader and where its uniforms live (-1 for those its variant leaves out).
struct GlProgram {
    unsigned id = 0;
    int perPixel = -1, skyFrame = -1, sky = -1, cameraRoll = -1, cameraYaw = -1;
    int viewProjection = -1, cameraPosition = -1, curvature = -1, model = -1, normalMatrix = -1;
    int textureTransform = -1, mainTex = -1, color = -1, emission = -1, surface = -1, cutOff = -1;
    int toLight = -1, lightColor = -1, ambientSky = -1, ambientGround = -1, wrap = -1, fog = -1;
    /// The drawing pass whose frame uniforms it holds: programs first used late in a frame catch up then.
    unsigned long long pass = 0;

    /// Compiles the shared source with `defines` (preprocessor lines) in front; id 0 when it fails (logged).
    static GlProgram Build(bool gles, const char* label, const std::string& defines);
    void Delete();
};

}  // namespace korvel
