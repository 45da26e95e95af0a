/*
 * Turns the registered components into a drawn frame. They are held as raw pointers in one list
 * per kind, and those other than overlays point back through system_, which removal and the
 * destructor clear. Render picks a camera, gathers the lighting, fills a DrawList through the
 * Collect steps and has Finish sort and count it before the backend draws. DrawOverlays then puts
 * the interface on top, passing 3D insets to DrawModel, which runs Finish on a list of its own.
 * Figures add up in stats_, which Render resets first.
 */
#include "korvel/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "korvel/app/Device.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/core/Log.h"
#include "korvel/render/Camera.h"
#include "korvel/render/DrawList.h"
#include "korvel/render/GlBackend.h"
#include "korvel/render/GlOverlay.h"
#include "korvel/render/LODGroup.h"
#include "korvel/render/Light.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/Shader.h"
#include "korvel/render/StaticBatch.h"
#include "korvel/render/TextureKit.h"
#include "korvel/render/TrailRenderer.h"

namespace korvel {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// Removes in constant time by moving the last entry into the freed slot, so the list's order is
// not kept. Taking B out of [A, B, C] gives [A, C], with C's slot changed from 2 to 1.
template <class T>
void RenderSystem::SwapRemove(std::vector<T*>& list, T* item) {
    const int slot = item->registrySlot_;
    // An item that is not in this list, with a slot of -1 or one that holds another entry, leaves
    // the list untouched.
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() || list[static_cast<std::size_t>(slot)] != item) return;
    list[static_cast<std::size_t>(slot)] = list.back();
    list[static_cast<std::size_t>(slot)]->registrySlot_ = slot;
    list.pop_back();
    // Has to come after the slot update above: when the item is itself the last entry, that update
    // writes its old slot back into it.
    item->registrySlot_ = -1;
}

namespace {

/// A light from high up behind the left shoulder of someone looking down the track.
const Vector3 kDefaultToLight = math::Normalized(Vector3(-0.45f, 0.8f, -0.4f));

}  // namespace

// Works with a null device too: backend_ then stays null, and Render either returns early or only
// records, as the options say. The default materials and the frame registration are set up in
// either case.
RenderSystem::RenderSystem(Engine& engine, Device* device, Options options)
    : PerEngine<RenderSystem>(engine, this),
      engine_(engine),
      device_(device),
      options_(options),
      list_(std::make_unique<DrawList>()),
      overlayList_(std::make_unique<OverlayList>()),
      modelList_(std::make_unique<DrawList>()) {
    if (device_ && device_->hasGraphics()) {
        backend_ = std::make_unique<GlBackend>(device_->isGles());
        if (!backend_->ready()) {
            Log::Error("The renderer could not build its shaders; drawing nothing");
            backend_.reset();
        }
        if (backend_) overlayBackend_ = std::make_unique<GlOverlay>(device_->isGles());
    }
    defaultParticleMaterial_ =
        Material::CreateEffect(Material::BlendMode::Alpha, TextureKit::SoftCircle(32), "Default-Particle");
    defaultTrailMaterial_ = Material::CreateEffect(Material::BlendMode::Alpha, nullptr, "Default-Trail");
    engine_.AddSystem(this);
    // Components that went live before this system existed register now.
    for (Renderer* r : engine_.FindObjectsOfType<Renderer>()) {
        if (r->isActiveAndEnabled()) Add(r);
    }
    for (Camera* c : engine_.FindObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) Add(c);
    }
    for (Light* l : engine_.FindObjectsOfType<Light>()) {
        if (l->isActiveAndEnabled()) Add(l);
    }
    for (ParticleSystem* p : engine_.FindObjectsOfType<ParticleSystem>()) {
        if (p->isActiveAndEnabled()) Add(p);
    }
    for (LODGroup* g : engine_.FindObjectsOfType<LODGroup>()) {
        if (g->isActiveAndEnabled()) Add(g);
    }
}

RenderSystem::~RenderSystem() {
    engine_.RemoveSystem(this);
    // Components outlive the system when the app tears down; they must not reach back into it.
    for (MeshRenderer* r : meshRenderers_) r->system_ = nullptr, r->registrySlot_ = -1;
    for (TrailRenderer* r : trailRenderers_) r->system_ = nullptr, r->registrySlot_ = -1;
    for (Camera* c : cameras_) c->system_ = nullptr;
    for (Light* l : lights_) l->system_ = nullptr;
    for (ParticleSystem* p : particleSystems_) p->system_ = nullptr;
    for (LODGroup* g : lodGroups_) g->system_ = nullptr;
}

// The back pointer stands in for a search: a renderer already registered here returns at once and
// keeps its slot and single entry. A renderer that is neither mesh nor trail gets the pointer but
// enters no list.
void RenderSystem::Add(Renderer* renderer) {
    if (renderer->system_ == this) return;
    renderer->system_ = this;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) {
        mesh->registrySlot_ = static_cast<int>(meshRenderers_.size());
        meshRenderers_.push_back(mesh);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) {
        trail->registrySlot_ = static_cast<int>(trailRenderers_.size());
        trailRenderers_.push_back(trail);
    }
}

void RenderSystem::Remove(Renderer* renderer) {
    if (renderer->system_ != this) return;
    renderer->system_ = nullptr;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) {
        SwapRemove(meshRenderers_, mesh);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) {
        SwapRemove(trailRenderers_, trail);
    }
}

void RenderSystem::Add(Camera* camera) {
    camera->system_ = this;
    AddOnce(cameras_, camera);
}
void RenderSystem::Remove(Camera* camera) {
    camera->system_ = nullptr;
    std::erase(cameras_, camera);
}
void RenderSystem::Add(Light* light) {
    light->system_ = this;
    AddOnce(lights_, light);
}
// Erasing closes the gap and keeps the order, so when the front light leaves, the next oldest
// registration takes over in Render.
void RenderSystem::Remove(Light* light) {
    light->system_ = nullptr;
    std::erase(lights_, light);
}
void RenderSystem::Add(ParticleSystem* system) {
    system->system_ = this;
    AddOnce(particleSystems_, system);
}
void RenderSystem::Remove(ParticleSystem* system) {
    system->system_ = nullptr;
    std::erase(particleSystems_, system);
}
void RenderSystem::Add(LODGroup* group) {
    group->system_ = this;
    AddOnce(lodGroups_, group);
}
void RenderSystem::Remove(LODGroup* group) {
    group->system_ = nullptr;
    std::erase(lodGroups_, group);
}
// The list stores a weak_ptr and so does not keep the batch alive: the geometry lasts only while
// another owner holds it.
void RenderSystem::AddBatch(std::shared_ptr<StaticBatch> batch) { batches_.push_back(std::move(batch)); }

// A camera tagged MainCamera beats an untagged one whatever their depths; among equals the lowest
// depth wins, and on a tie the one registered first. With an untagged camera at depth -1 and a
// tagged one at 5, the tagged one is chosen. Null when no camera is registered.
Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Camera* c : cameras_) {
        const bool tagged = c->gameObject()->CompareTag("MainCamera");
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth < best->depth)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

// At least 1, so a drawable of size zero cannot put a zero divisor into an aspect ratio; without a
// device a fixed 540 x 960 stands in.
int RenderSystem::screenWidth() const { return device_ ? std::max(device_->drawableWidth(), 1) : 540; }
int RenderSystem::screenHeight() const { return device_ ? std::max(device_->drawableHeight(), 1) : 960; }

void RenderSystem::UpdateCameraSizes() {
    for (Camera* c : cameras_) {
        c->pixelWidth_ = screenWidth();
        c->pixelHeight_ = screenHeight();
    }
}

void RenderSystem::WaitForGpu() const {
    if (backend_) backend_->Finish();
}

bool RenderSystem::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) const {
    return backend_ && backend_->ReadPixels(pixels, width, height);
}

// Picks each group's level by the share of the view's height it fills: its world size divided by
// the height visible at its distance, 2 * distance * tan(fov / 2). With a 60 degree field of view,
// a size of 2 seen from 10 units gives 2 / (2 * 10 * 0.577), about 0.17.
void RenderSystem::EvaluateLods(const Camera& camera) {
    const Vector3 eye = camera.transform()->position();
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * math::Deg2Rad);
    for (LODGroup* group : lodGroups_) {
        const Vector3 reference = group->transform()->TransformPoint(group->localReferencePoint);
        // Absolute values, so a mirrored axis counts by its length: a scale of (-3, 1, 1)
        // multiplies the size by 3, not 1.
        const Vector3 scale = glm::abs(group->transform()->lossyScale());
        const float worldSize = group->size * std::max({scale.x, scale.y, scale.z});
        const float distance = math::Distance(eye, reference);
        // An eye practically on the reference point would divide by almost zero; the huge share
        // stands for filling the view.
        const float share = distance > 1e-4f ? worldSize / (2.0f * distance * halfHeight) : 1e9f;
        group->Apply(group->SelectLOD(share));
    }
}

void RenderSystem::Render() {
    const auto started = std::chrono::steady_clock::now();
    UpdateCameraSizes();
    // Cleared before the early return, so a frame that draws nothing reports zeros instead of the
    // previous figures.
    stats_ = Stats{};
    if (!backend_ && !options_.recordWithoutGraphics) return;
    DrawList& list = *list_;
    list.Clear();
    FrameView view;
    view.width = screenWidth();
    view.height = screenHeight();
    FrameLighting frame;
    frame.wrap = lighting.wrap;
    Camera* camera = mainCamera();
    // FrameLighting gets only the raw pointer, so this local reference keeps the texture alive
    // until the overlays are drawn too.
    const TexturePtr sky = Shader::GetGlobalTexture(ShaderIds::SkyTexture);
    frame.sky = sky.get();
    frame.fogStart = Shader::GetGlobalFloat(ShaderIds::FogStart);
    frame.fogEnd = Shader::GetGlobalFloat(ShaderIds::FogEnd);
    frame.cameraRoll = Shader::GetGlobalFloat(ShaderIds::CameraRoll);
    frame.cameraYaw = Shader::GetGlobalFloat(ShaderIds::CameraYaw);
    if (camera) {
        const Transform* eye = camera->transform();
        view.view = camera->worldToCameraMatrix();
        view.projection = camera->projectionMatrix();
        view.viewProjection = view.projection * view.view;
        view.cameraPosition = eye->position();
        view.cameraRight = eye->right();
        view.cameraUp = eye->up();
        view.frustum = Frustum::FromMatrix(view.viewProjection);
        view.curvature = Shader::GetGlobalFloat(ShaderIds::WorldCurvature);
        view.farClip = camera->farClipPlane;
        frame.background = camera->backgroundColor;
        // Where the world's up points on screen, so the sky's horizon rolls with the camera.
        const Vector3 up = glm::inverse(eye->rotation()) * Vector3(0.0f, 1.0f, 0.0f);
        const Vector2 screenUp(up.x, up.y);
        // Looking straight up or down leaves next to nothing to normalize, so the sky falls back
        // to upright.
        frame.skyUp = math::Magnitude(screenUp) > 1e-3f ? math::Normalized(screenUp) : Vector2(0.0f, 1.0f);
        // A full turn slides the sky by 1, so a yaw of 90 degrees gives 0.25.
        frame.skySlide = eye->eulerAngles().y / 360.0f;
    }
    const Color skyTop = sky ? sky->GetPixelBilinear(0.5f, 0.85f) : frame.background;
    const Color horizon = sky ? sky->GetPixelBilinear(0.5f, 0.35f) : frame.background;
    frame.ambientSky = skyTop * lighting.ambientIntensity;
    frame.ambientGround = horizon * lighting.groundTint * lighting.ambientIntensity;
    frame.toLight = kDefaultToLight;
    frame.lightColor = Color(1.0f, 0.94f, 0.84f) * 0.8f;
    // Only the light registered longest is used; it replaces both the default direction and the
    // default colour.
    if (!lights_.empty()) {
        const Light* light = lights_.front();
        frame.toLight = -light->transform()->forward();
        frame.lightColor = light->color * light->intensity;
    }

    if (camera) {
        EvaluateLods(*camera);
        CollectMeshes(view, list);
        CollectBatches(view, list);
        CollectParticles(view, list);
        CollectTrails(view, list);
    }
    Finish(list);
    // Without a camera there is no world to see: no depth to clear and no sky behind it. The interface draws
    // over the window's clear colour instead (a loading screen covers it whole).
    if (backend_ && camera) {
        const auto drawing = std::chrono::steady_clock::now();
        backend_->Draw(view, frame, list);
        stats_.driverMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawing).count();
    } else if (backend_) {
        backend_->SetFrameSize(view.width, view.height);
    }
    DrawOverlays(view.width, view.height, frame);
    stats_.submitMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void RenderSystem::Finish(DrawList& list) {
    // Opaque things nearest first, so the depth test turns away what they hide before it is shaded; the
    // cut-out ones last, as their shader shades every pixel it covers before testing.
    std::sort(list.opaque.begin(), list.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool aCuts = a.material->isCutOut(), bCuts = b.material->isCutOut();
        if (aCuts != bCuts) return bCuts;
        if (a.nearest != b.nearest) return a.nearest < b.nearest;
        if (a.depth != b.depth) return a.depth < b.depth;
        // Addresses only break ties, which puts draws with the same material and mesh side by
        // side; their order carries no other meaning.
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    // Farthest first within a queue, since blending needs what lies behind to be drawn already.
    // The stable sort keeps collection order at equal depth, so such items do not swap places
    // arbitrarily.
    std::stable_sort(list.transparent.begin(), list.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
    for (const auto* items : {&list.opaque, &list.transparent}) {
        for (const DrawItem& item : *items) {
            ++stats_.drawCalls;
            stats_.batchedDrawCalls += item.batched ? 1 : 0;
            stats_.triangles += static_cast<int>(item.indexCount / 3);
        }
    }
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) { AddOnce(overlays_, overlay); }

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) { std::erase(overlays_, overlay); }

// Lets the overlays build one shared list, then draws it in order. It needs no camera and also
// runs without a backend, where it only fills the counts.
void RenderSystem::DrawOverlays(int width, int height, const FrameLighting& frame) {
    OverlayList& list = *overlayList_;
    list.Clear();
    if (overlays_.empty()) return;
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const RenderOverlay* a, const RenderOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
    // Copied: an overlay may register or leave while it builds (a canvas switched off by a click handler).
    const std::vector<RenderOverlay*> overlays = overlays_;
    const auto building = std::chrono::steady_clock::now();
    for (RenderOverlay* overlay : overlays) overlay->BuildOverlay(list, width, height);
    const auto built = std::chrono::steady_clock::now();
    stats_.uiMilliseconds = std::chrono::duration<double, std::milli>(built - building).count();
    for (const OverlayBatch& batch : list.batches) {
        // A batch whose model is 0 or above marks the place of a 3D inset and is counted through
        // DrawModel instead.
        if (batch.indexCount > 0 && batch.model < 0) ++stats_.interfaceDrawCalls;
    }
    if (!overlayBackend_) {
        for (const OverlayModel& model : list.models) DrawModel(model, frame);
        return;
    }
    overlayBackend_->Upload(list);
    // The overlay in runs between its 3D insets, so later UI draws over a model and earlier UI under it.
    std::size_t runStart = 0;
    // For batches [ui, ui, model, ui] this draws 0 up to 2, then the model, and leaves 3 up to 4
    // for the call after the loop; the end index is exclusive.
    for (std::size_t i = 0; i < list.batches.size(); ++i) {
        if (list.batches[i].model < 0) continue;
        overlayBackend_->Draw(list, width, height, runStart, i);
        DrawModel(list.models[static_cast<std::size_t>(list.batches[i].model)], frame);
        runStart = i + 1;
    }
    overlayBackend_->Draw(list, width, height, runStart, list.batches.size());
    stats_.driverMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();
}

// Draws the meshes below one model's root into its own rectangle, with the model's own eye and
// matrices. It neither culls nor looks at visible_: each mesh renderer found with a mesh, a
// material and triangles is drawn.
void RenderSystem::DrawModel(const OverlayModel& model, const FrameLighting& frame) {
    if (!model.root || model.width <= 0 || model.height <= 0) return;
    DrawList& list = *modelList_;
    list.Clear();
    for (MeshRenderer* r : model.root->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->sharedMesh || !r->sharedMaterial || r->sharedMesh->triangles().empty()) continue;
        DrawItem item;
        item.material = r->sharedMaterial.get();
        item.mesh = r->sharedMesh.get();
        item.model = r->transform()->localToWorldMatrix();
        item.indexCount = static_cast<std::uint32_t>(r->sharedMesh->triangles().size());
        // Measured to the renderer's pivot, not its surface. As nearest takes the same value, the
        // depth comparison in Finish never decides between opaque model parts.
        item.depth = math::Distance(model.eye, r->transform()->position());
        item.nearest = item.depth;
        item.queue = item.material->renderQueue;
        (item.material->isTransparent() ? list.transparent : list.opaque).push_back(item);
        ++stats_.renderersDrawn;
    }
    Finish(list);
    if (!backend_) return;
    FrameView view;
    view.view = model.view;
    view.projection = model.projection;
    view.viewProjection = model.projection * model.view;
    view.cameraPosition = model.eye;
    view.width = model.width;
    view.height = model.height;
    const int scissor[] = {model.clipX, model.clipY, model.clipWidth, model.clipHeight};
    backend_->DrawInset(view, frame, list, model.x, model.y, model.clip ? scissor : nullptr);
}

}  // namespace korvel
