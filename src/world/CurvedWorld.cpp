/*
 * Hands the curvature to all shaders once, on waking.
 */
#include "world/CurvedWorld.h"

#include "korvel/render/Shader.h"

namespace dashvale {

void CurvedWorld::Awake() { korvel::Shader::SetGlobalFloat(korvel::ShaderIds::WorldCurvature, curvature); }

}  // namespace dashvale
