#pragma once

#include <memory>
#include <vector>

#include "korvel/app/PerEngine.h"
#include "korvel/core/FrameSystem.h"
#include "korvel/render/Color.h"

namespace korvel {

class Camera;
class Device;
class Engine;
class GlBackend;
class GlOverlay;
class RenderOverlay;
struct OverlayList;
struct OverlayModel;
struct FrameLighting;
class Material;
class LODGroup;
class Light;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class StaticBatch;
class TrailRenderer;
struct DrawList;
struct FrameView;

/// Draws the scene through the main camera after the frame's `LateUpdate`s: opaque things by render queue
/// and material, the sky behind them, then transparent things back to front. Components register themselves
/// while active and enabled, so what is inactive is never considered.
///
/// Without a window (a headless device, or none) every drawing call is skipped and the frame costs nothing;
/// the scene code runs the same. `Options::recordWithoutGraphics` builds the draw list all the same and
/// counts what would be drawn, for tests and benchmarks.
class RenderSystem final : public FrameSystem, public PerEngine<RenderSystem> {
public:
    struct Options {
        bool recordWithoutGraphics = false;
    };

    /// Last frame's figures.
    struct Stats {
        int drawCalls = 0;
        int batchedDrawCalls = 0;  ///< of which merged static geometry
        int interfaceDrawCalls = 0;  ///< the interface overlays' own, apart from the ones above
        int triangles = 0;
        int renderersDrawn = 0;    ///< mesh and trail renderers, batched members included
        int particlesDrawn = 0;
        double submitMilliseconds = 0.0;  ///< CPU time of building and submitting the frame, all of it
        double driverMilliseconds = 0.0;  ///< of which inside the graphics driver's calls (a software
                                          ///< rasteriser draws there)
        double uiMilliseconds = 0.0;      ///< of which laying out and building the interface overlays
    };

    /// Look settings on top of the shader globals.
    struct Lighting {
        float ambientIntensity = 0.6f;  ///< the sky-tinted ambient's strength
        Color groundTint = Color(0.55f, 0.5f, 0.48f);  ///< multiplies the ambient for faces looking down
        float wrap = 0.35f;  ///< how far the light wraps around a face (soft, stylised shading)
    };

    RenderSystem(Engine& engine, Device* device, Options options);
    RenderSystem(Engine& engine, Device* device) : RenderSystem(engine, device, Options{}) {}
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool hasGraphics() const { return backend_ != nullptr; }
    /// Frames are drawn, or recorded as if drawn: what is made for drawing gets read.
    bool recordsFrames() const { return backend_ != nullptr || options_.recordWithoutGraphics; }
    Camera* mainCamera() const;
    const Stats& stats() const { return stats_; }
    int screenWidth() const;
    int screenHeight() const;

    /// Blocks until the GPU has finished everything submitted, so a benchmark can time submission alone.
    void WaitForGpu() const;

    /// The frame drawn last, top row first; false without graphics.
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) const;

    Lighting lighting;

    void Render() override;

    /// Component registration (their OnEnable / OnDisable).
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Light* light);
    void Remove(Light* light);
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Add(LODGroup* group);
    void Remove(LODGroup* group);
    /// Drawn over the scene after it, lowest order first (the UI's canvases).
    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);

    /// Merged static geometry to draw (StaticBatching hands its buffers over here).
    void AddBatch(std::shared_ptr<StaticBatch> batch);

private:
    void UpdateCameraSizes();
    void EvaluateLods(const Camera& camera);
    void CollectMeshes(const FrameView& view, DrawList& list);
    void CollectBatches(const FrameView& view, DrawList& list);
    void CollectParticles(const FrameView& view, DrawList& list);
    void CollectTrails(const FrameView& view, DrawList& list);
    void Finish(DrawList& list);
    void DrawOverlays(int width, int height, const FrameLighting& frame);
    void DrawModel(const OverlayModel& model, const FrameLighting& frame);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item);

    Engine& engine_;
    Device* device_;
    Options options_;
    std::unique_ptr<GlBackend> backend_;
    std::unique_ptr<DrawList> list_;
    std::unique_ptr<GlOverlay> overlayBackend_;
    std::unique_ptr<OverlayList> overlayList_;
    std::unique_ptr<DrawList> modelList_;  ///< one UI model view's draws
    std::vector<RenderOverlay*> overlays_;
    std::vector<MeshRenderer*> meshRenderers_;  ///< a renderer's registry slot is its index in its list
    std::vector<TrailRenderer*> trailRenderers_;
    std::vector<std::weak_ptr<StaticBatch>> batches_;
    std::shared_ptr<Material> defaultParticleMaterial_;
    std::shared_ptr<Material> defaultTrailMaterial_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<LODGroup*> lodGroups_;
    Stats stats_;
};

}  // namespace korvel
