#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Curves.h"
#include "korvel/render/Material.h"
#include "korvel/render/Texture2D.h"
#include "track/Track.h"
#include "world/Environment.h"

namespace korvel {
class GameObject;
class Renderer;
class StaticBatch;
class Transform;
}  // namespace korvel

namespace dashvale {

/// Owns the track and dresses it: chooses the environment and variation from the save, builds the track,
/// scatters distant scenery, applies the palette and track materials, merges static geometry and sets the
/// fog, sky and far clip. Registers itself as `The::world`.
class World : public korvel::Component {
public:
    static constexpr float DEFAULT_FOG_START = 200.0f;  ///< without a variation
    static constexpr float TRANSITION_TITLE_AHEAD = 70.0f;  ///< world units past the first grid slot
    static constexpr float TRANSITION_TITLE_HEIGHT = 12.0f;  ///< above the floor
    static constexpr float DEFAULT_FOG_END = 300.0f;
    static constexpr float SLOW_MOTION_RECOVERY_RATE = 2.0f;  ///< curve time per second of real time
    static constexpr const char* SHADOW_TAG = "Shadow";
    /// Vertices per merged buffer of the level's static geometry: a few pieces of track each, so the buffers
    /// first seen at the start line are all the first frame copies; the rest follow one a frame.
    static constexpr std::uint32_t LEVEL_VERTICES_PER_BUFFER = 1u << 15;

    korvel::Ref<Track> track;
    EnvironmentPtr currentEnvironment;
    EnvironmentVariationPtr currentVariation;
    /// From 0 to 1: how game speed returns to normal after a slow motion.
    korvel::AnimationCurve timeCurve = korvel::Curves::CreateSmoothCurve(1.0f);
    korvel::Ref<korvel::Transform> environmentObjectHolder;  ///< parent of the pieces' side decoration
    bool slowMotionEnabled = false;
    std::vector<korvel::Ref<korvel::GameObject>> backgroundProps;  ///< the scenery made for this level
    double lastBuildMilliseconds = 0.0;  ///< wall-clock time the last `GenerateLevel` took

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void GenerateLevel();
    void SetEnvironment();
    void CreateBackgroundProps();
    void SetPalette();
    void BatchLevel();

    /// `newMaterial` for each renderer whose object is not tagged "Shadow".
    static void ChangeMaterialInRendererList(const std::vector<korvel::Renderer*>& renderers,
                                             const korvel::MaterialPtr& newMaterial);
    /// Stops a running slow motion and starts a new one: `slowDownScale` for `duration` s of real time, then
    /// back to normal along `timeCurve`.
    void SlowMotion(float duration, float slowDownScale);

private:
    korvel::Routine SlowMotionSequence(float duration, float slowDownScale);
    void ApplyFogAndSky();
    /// At debug level: what the build made, with a digest to compare builds of the same level by.
    void LogContents() const;
    /// On a transition level, the title over the track just past the start line.
    void PlaceTransitionTitle();
    void ToggleEnvironmentProgress(bool show);
    /// Makes the copy of one of the level's merged buffers not yet drawn.
    void MergeNextBatch();

    korvel::Coroutine slowMotionSequence_;
    /// The level's merged buffers whose copies are still to be made (where frames are drawn).
    std::vector<std::weak_ptr<korvel::StaticBatch>> unmergedBatches_;
    bool mergeWaitsAFrame_ = false;
    korvel::TexturePtr skyTexture_;  ///< no rule reads it
};

}  // namespace dashvale
