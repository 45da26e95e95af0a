/*
 * Builds a level and runs the effects that outlast the build. Start calls GenerateLevel, which
 * picks the environment, makes the track, scatters scenery, swaps materials and batches the
 * result, in that order because each stage reads what earlier ones left in `track`,
 * `currentVariation` and `backgroundProps`. Update then works through the merged buffers that
 * BatchLevel queued, at most one copy a frame. SlowMotion runs apart from all this as a coroutine
 * that drives the global time scale.
 */
#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/math/Random.h"
#include "korvel/render/Camera.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/Shader.h"
#include "korvel/render/StaticBatch.h"
#include "korvel/render/StaticBatching.h"
#include "props/Prop.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "startup/GameInitializer.h"
#include "track/StartTrackPiece.h"
#include "track/Surface.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "ui/EnvironmentProgressionHudUI.h"
#include "ui/GameUI.h"
#include "vehicles/GameCamera.h"
#include "world/BackgroundProps.h"
#include "world/BackgroundScatter.h"
#include "world/BuildStopwatch.h"
#include "world/EnvironmentChoice.h"
#include "world/LevelDigest.h"
#include "world/TransitionLevelTitle.h"

namespace dashvale {

void World::Awake() { The::world = this; }

void World::Start() {
    // Applied before the build, which reads the save and the configuration.
    if (GameInitializer* initializer = GameInitializer::Instance()) initializer->ApplyData();
    GenerateLevel();
}

void World::OnDestroy() {
    // A slow motion cut short by the scene going must not leave the next scene slowed down.
    if (slowMotionEnabled) korvel::Time::timeScale = 1.0f;
}

void World::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(track);
    visit(environmentObjectHolder);
    visit(backgroundProps);
}

// Replaces the track, if there is one, and runs the build stages with a stopwatch lap after each
// group. The `track` reference must be set before the later stages, which go through it.
void World::GenerateLevel() {
    BuildStopwatch stopwatch;
    if (track) engine().Destroy(track->gameObject());
    SetEnvironment();
    korvel::GameObject* trackObject = engine().CreateGameObject("Track", transform());
    trackObject->transform()->SetLocalPosition(korvel::Vector3(0.0f));
    trackObject->transform()->SetLocalRotation(korvel::math::Identity());
    trackObject->transform()->SetLocalScale(korvel::Vector3(1.0f));
    track = trackObject->AddComponent<Track>();
    stopwatch.Lap("environment");
    track->Initialize();
    // Has to follow Initialize: the title is placed from the start piece and its spawn points.
    if (track->type == Track::TrackType::Bonus) PlaceTransitionTitle();
    stopwatch.Lap("track");
    CreateBackgroundProps();
    // Comes after the scenery exists, since the palette is applied to the objects already in the
    // lists.
    SetPalette();
    stopwatch.Lap("scenery and palette");
    // Comes last of the stages that create objects or swap materials, so that it works on the
    // finished level.
    BatchLevel();
    stopwatch.Lap("batching");
    // Without an environment the fog, sky and far clip stay as they were.
    if (currentEnvironment) ApplyFogAndSky();
    // The whole build is one hitch between races; the log keeps its size for the benchmarks to read.
    lastBuildMilliseconds = stopwatch.totalMilliseconds();
    char total[32];
    std::snprintf(total, sizeof total, "%.2f", lastBuildMilliseconds);
    korvel::Log::Info("Level built in ", total, " ms");
    korvel::Log::Debug("Level build stages: ", stopwatch.stages());
    // The digests walk the whole level, so they are only worked out when the log would show them.
    if (korvel::Log::MinimumLevel() <= korvel::LogLevel::Debug) LogContents();
}

// Needs a built track, as it reads the track's lists unchecked; a missing decoration holder is
// logged as "none".
void World::LogContents() const {
    korvel::Log::Debug("Level content: ", track->allTrackPieces.size(), " pieces, ", track->coins.size(), " coins, ",
                       track->props.size(), " props, ", track->obstacles.size(), " obstacles, ",
                       track->powerUps.size(), " power-ups, ", track->keys.size(), " keys, ", backgroundProps.size(),
                       " scenery; world ", LevelDigest::Of(*transform()).ToString(), "; decorations ",
                       environmentObjectHolder ? LevelDigest::Of(*environmentObjectHolder).ToString() : "none");
}

void World::PlaceTransitionTitle() {
    StartTrackPiece* start = track->startPiece.Get();
    if (!start) return;
    // Far enough ahead of the grid to be read at the start, near enough to fade out as the racers pass under it.
    korvel::Vector3 at(0.0f, TRANSITION_TITLE_HEIGHT, TRANSITION_TITLE_AHEAD);
    // Only the slot's z counts, measured in the start piece's own space because the title becomes
    // its child. A first slot at z = 5 puts the title at 70 + 5 = 75; without a slot it stands at
    // 70.
    if (!start->spawnPoints.empty() && start->spawnPoints[0]) {
        at.z += start->transform()->InverseTransformPoint(start->spawnPoints[0]->position()).z;
    }
    TransitionLevelTitle::Build(start->transform(), at);
}

void World::ApplyFogAndSky() {
    const float fogStart = currentVariation ? currentVariation->fogStart : DEFAULT_FOG_START;
    const float fogEnd = currentVariation ? currentVariation->fogEnd : DEFAULT_FOG_END;
    skyTexture_ = currentVariation ? currentVariation->backgroundTexture : nullptr;
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::FogStart, fogStart);
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::FogEnd, fogEnd);
    korvel::Shader::SetGlobalTexture(korvel::ShaderIds::SkyTexture, skyTexture_);
    if (const GameCamera* gameCamera = The::camera.Get()) {
        // The camera stops drawing where the fog ends, so both limits move together when a
        // variation changes the fog.
        if (auto* camera = gameCamera->GetComponentInChildren<korvel::Camera>(true)) camera->farClipPlane = fogEnd;
    }
}

// Takes the environment and variation from the bonus list on a transition level, otherwise from
// the saved environment and stage. With no catalogue it logs an error and leaves the current
// choice alone, and the build goes on.
void World::SetEnvironment() {
    const ResourceManager* resources = The::resources.Get();
    if (!resources) {
        korvel::Log::Error("The world has no catalogue to take its environment from");
        return;
    }
    const Var::GameSaveData& save = Var::gameSaveData;
    const EnvironmentChoice choice =
        save.transitionLevelActive
            ? EnvironmentChoice::Bonus(resources->bonusEnvironments)
            : EnvironmentChoice::Stage(resources->environments, save.environmentId, save.environmentStageId);
    currentEnvironment = choice.environment;
    currentVariation = choice.variation;
    if (currentVariation) korvel::Log::Info("Environment variation \"", currentVariation->Name, "\"");
    if (save.transitionLevelActive) {
        ToggleEnvironmentProgress(false);
        return;
    }
    // At tutorial level 0 or below the bar is left as it is, neither shown nor hidden.
    if (save.levelPack.tutorialLevel > 0) ToggleEnvironmentProgress(true);
}

void World::CreateBackgroundProps() {
    std::vector<korvel::Transform*> points;
    if (const BackgroundProps* places = The::backgroundProps.Get()) {
        for (const auto& point : places->envPropSpawnPoints) {
            if (point) points.push_back(point.Get());
        }
        // Done before the points are counted and shuffled, so that both work on the outcome.
        if (track) BackgroundScatter::KeepClearOf(points, *track, places->trackClearance);
    }
    if (!currentVariation || currentVariation->backgroundProps.empty() || points.empty()) return;
    // The count must not exceed the number of points, because the loop below uses it to index
    // them.
    const int count =
        BackgroundScatter::Count(currentVariation->minBackgroundPropCount, currentVariation->maxBackgroundPropCount,
                                 static_cast<int>(points.size()));
    // After the shuffle, taking the first `count` points amounts to a random choice without
    // repeats.
    BackgroundScatter::Shuffle(points);
    // A working copy to draw from without putting back, so a prop repeats only once all the others
    // have had a turn. With three choices and five points, the first three picks are three
    // different entries and the last two come from a fresh copy.
    std::vector<korvel::Ref<korvel::GameObject>> choices = currentVariation->backgroundProps;
    for (int i = 0; i < count; ++i) {
        // The upper bound has to be exclusive, as the result is used as an index.
        const int pick = korvel::Random::Range(0, static_cast<int>(choices.size()));
        if (const korvel::GameObject* scenery = choices[static_cast<std::size_t>(pick)].Get()) {
            korvel::Transform* point = points[static_cast<std::size_t>(i)];
            backgroundProps.push_back(
                engine().Instantiate(scenery, point->position(), korvel::math::Identity(), point));
        }
        // An empty entry is used up as well, so it costs its point and leaves it bare.
        choices.erase(choices.begin() + pick);
        if (choices.empty()) choices = currentVariation->backgroundProps;
    }
}

// Works in two independent halves: the variation's palette goes on scenery, obstacles and props,
// then each track piece gets a material picked by its shape. A variation without a palette skips
// only the first half.
void World::SetPalette() {
    if (!track) return;
    const korvel::MaterialPtr palette = currentVariation ? currentVariation->palette : nullptr;
    if (palette) {
        for (const auto& scenery : backgroundProps) {
            if (scenery) ChangeMaterialInRendererList(scenery->GetComponentsInChildren<korvel::Renderer>(), palette);
        }
        for (const auto& obstacle : track->obstacles) {
            if (obstacle) ChangeMaterialInRendererList(obstacle->GetComponentsInChildren<korvel::Renderer>(), palette);
        }
        for (const auto& prop : track->props) {
            if (prop) prop->SetupPalette(palette);
        }
    }
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return;
    for (const auto& piece : track->allTrackPieces) {
        if (!piece || !piece->trackPieceSkin || !piece->trackPieceSkin->geometryHolder) continue;
        const korvel::MaterialPtr trackMaterial = resources->GetTrackPieceMaterialFromSkinPool(piece->shape);
        // A shape with no material in the pool keeps the one its skin came with.
        if (!trackMaterial) continue;
        ChangeMaterialInRendererList(
            piece->trackPieceSkin->geometryHolder->gameObject()->GetComponentsInChildren<korvel::Renderer>(),
            trackMaterial);
    }
}

void World::BatchLevel() {
    // Buffers queued for an earlier level must not take up frames of this one.
    unmergedBatches_.clear();
    // The decoration holder is a separate root and may be absent, which the null entry stands for.
    for (korvel::GameObject* root : {gameObject(), environmentObjectHolder ? environmentObjectHolder->gameObject() : nullptr}) {
        if (!root) continue;
        for (const auto& batch : korvel::StaticBatching::CombineInBuffers(root, LEVEL_VERTICES_PER_BUFFER)) {
            // Held weakly, so the queue does not keep a buffer alive once the level drops it.
            unmergedBatches_.push_back(batch);
        }
    }
    // Taken from the back: the buffers nearest the start, which the racers reach first, come last in.
    std::reverse(unmergedBatches_.begin(), unmergedBatches_.end());
    // The frame that built the level also draws it, copying the buffers in view; it makes no others.
    mergeWaitsAFrame_ = true;
}

void World::Update() { MergeNextBatch(); }

void World::MergeNextBatch() {
    if (unmergedBatches_.empty()) return;
    // Uses up the one-frame delay set by BatchLevel, so the first call after a build only clears
    // the flag.
    if (mergeWaitsAFrame_) {
        mergeWaitsAFrame_ = false;
        return;
    }
    const korvel::RenderSystem* renderer = korvel::RenderSystem::Of(engine());
    if (!renderer || !renderer->recordsFrames()) {
        unmergedBatches_.clear();  // nothing draws: the copies are never needed
        return;
    }
    // The first frame has copied the buffers it drew; the rest, one a frame while the racers wait at the
    // start, so that neither the build nor a frame of the race makes them all at once.
    while (!unmergedBatches_.empty()) {
        const std::shared_ptr<korvel::StaticBatch> batch = unmergedBatches_.back().lock();
        // Removed before it is looked at, so each buffer gets one try whatever its state.
        unmergedBatches_.pop_back();
        // Buffers that are gone or already copied do not cost a frame: if the next two are merged
        // and the third is not, this same call passes over the two and copies the third.
        if (batch && !batch->isMerged()) {
            // Called for its effect, the making of the copy; the result is not needed here.
            batch->mesh();
            return;
        }
    }
}

void World::ChangeMaterialInRendererList(const std::vector<korvel::Renderer*>& renderers,
                                         const korvel::MaterialPtr& newMaterial) {
    for (korvel::Renderer* renderer : renderers) {
        // Shadow objects keep their own material, since the palette or track material would
        // replace the shadow's look.
        if (renderer && !renderer->gameObject()->CompareTag(SHADOW_TAG)) renderer->sharedMaterial = newMaterial;
    }
}

void World::SlowMotion(float duration, float slowDownScale) {
    // Two sequences at once would both write the time scale.
    if (slowMotionSequence_.IsRunning()) StopCoroutine(slowMotionSequence_);
    slowMotionSequence_ = StartCoroutine(SlowMotionSequence(duration, slowDownScale));
}

// Drops the time scale at once, holds it, then eases it back to 1. The pause state is asked for
// again after each wait, so the sequence writes no time scale while the game is paused.
korvel::Routine World::SlowMotionSequence(float duration, float slowDownScale) {
    const auto paused = [] {
        const GameLogic* gameLogic = The::gameLogic.Get();
        return gameLogic && gameLogic->paused;
    };
    if (paused()) co_return;
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.slowMotion);
    slowMotionEnabled = true;
    korvel::Time::timeScale = slowDownScale;
    // Real time, because the scaled clock is slowed as well: at a scale of 0.25, two scaled
    // seconds would last eight.
    co_await korvel::WaitForSecondsRealtime{duration};
    float t = 0.0f;
    while (!paused() && t < 1.0f) {
        // Also unscaled, so the recovery takes about half a second (1 / 2.0) however deep the slow
        // motion was.
        t += SLOW_MOTION_RECOVERY_RATE * korvel::Time::unscaledDeltaTime;
        // Blends from the slow scale up to 1: with a scale of 0.2 and a curve value of 0.5 this
        // gives 0.2 + 0.8 * 0.5 = 0.6.
        korvel::Time::timeScale = slowDownScale + (1.0f - slowDownScale) * timeCurve.Evaluate(t);
        co_await korvel::NextFrame{};
    }
    // Sets exactly 1, whatever value the last step of the curve left.
    if (!paused()) korvel::Time::timeScale = 1.0f;
    // Cleared only at the end, so OnDestroy can tell whether a sequence was cut short.
    slowMotionEnabled = false;
}

void World::ToggleEnvironmentProgress(bool show) {
    const GameUI* gameUI = The::gameUI.Get();
    EnvironmentProgressionHudUI* bar = gameUI ? gameUI->environmentProgressionHud.Get() : nullptr;
    // A scene without the game UI or without this bar simply shows no progress.
    if (!bar) return;
    if (show) {
        bar->Show(GameConfigSource::Current().environmentStageCount, Var::gameSaveData.environmentStageId);
    } else {
        bar->Hide();
    }
}

}  // namespace dashvale
