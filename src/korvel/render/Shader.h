#pragma once

#include <string>
#include <string_view>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Texture2D.h"

namespace korvel {

/// Shader property names and the global values every shader reads. Property names resolve to small ids
/// once ("_Visibility" → id), so hot code passes ids. The globals are process-wide, like the GPU state they
/// stand for: they keep their values across scene loads until written again.
///
/// Globals the built-in shader reads:
///   "_FogStart", "_FogEnd"  linear fog between these camera distances (world units); off when end <= start
///   "_SkyTexture"           the sky gradient, drawn behind everything and used as the fog and ambient colour
///   "_WorldCurvature"       vertices drop by curvature × (horizontal distance from the camera)²
///   "_CameraRoll", "_CameraYaw"  degrees; the sky turns with the roll and slides with the yaw
class Shader {
public:
    Shader() = delete;

    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalColor(PropertyToID(name), value); }
    static Color GetGlobalColor(int id);
    static void SetGlobalTexture(int id, TexturePtr texture);
    static void SetGlobalTexture(std::string_view name, TexturePtr texture) {
        SetGlobalTexture(PropertyToID(name), std::move(texture));
    }
    static TexturePtr GetGlobalTexture(int id);
    static TexturePtr GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }

    /// Every global back to unset (0, black, no texture); for tests and a fresh engine.
    static void ResetGlobals();
};

/// Ids of the properties the built-in shader knows, resolved once. They are set during static initialisation,
/// so a static initialiser elsewhere should call `Shader::PropertyToID` itself rather than copy these.
struct ShaderIds {
    static const int FogStart;
    static const int FogEnd;
    static const int SkyTexture;
    static const int WorldCurvature;
    static const int CameraRoll;
    static const int CameraYaw;
    static const int Color;          ///< "_Color": the material's base colour
    static const int MainTex;        ///< "_MainTex"
    static const int EmissionColor;  ///< "_EmissionColor"
    static const int Grayscale;      ///< "_Grayscale": 0 = own colours, 1 = gray (the shop's locked look)
    static const int Visibility;     ///< "_Visibility": opacity 0..1 (models fading with their UI screen)
    static const int DistanceVisibility;  ///< "_DistanceVisibility": opacity 0..1 kept for content that sets it
    static const int Flash;          ///< "_Flash": 0..1 towards plain white (the hit flash)
    static const int CutOff;         ///< "_CutOff": 0..1, texture u up to this is drawn (a filling ring); 1 = all
};

}  // namespace korvel
