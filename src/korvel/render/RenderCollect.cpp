// Gathering what one frame draws: mesh renderers, merged static geometry, particles and trails.

#include <algorithm>
#include <cmath>

#include "korvel/core/GameObject.h"
#include "korvel/render/DrawList.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/StaticBatch.h"
#include "korvel/render/TrailRenderer.h"

namespace korvel {
namespace {

/// Merged runs may span this many members that are merely out of view, rather than split into two draws.
constexpr int kMaxBridgedMembers = 16;

/// The box as the curved world shows it: everything drops by curvature × (ground distance)², so the box
/// spans from its bottom at its farthest drop to its top at its nearest.
Bounds Curved(const Bounds& box, const FrameView& view) {
    if (view.curvature == 0.0f) return box;
    const Vector3 lo = box.min(), hi = box.max();
    const Vector2 eye(view.cameraPosition.x, view.cameraPosition.z);
    // The eye clamped to the box's footprint: when the camera is above or below the box this is
    // the eye itself, and the nearest drop is zero.
    const Vector2 nearest(std::clamp(eye.x, lo.x, hi.x), std::clamp(eye.y, lo.z, hi.z));
    const Vector2 farthest(std::fabs(lo.x - eye.x) > std::fabs(hi.x - eye.x) ? lo.x : hi.x,
                           std::fabs(lo.z - eye.y) > std::fabs(hi.z - eye.y) ? lo.z : hi.z);
    const float nearDrop = view.curvature * math::SqrMagnitude(nearest - eye);
    const float farDrop = view.curvature * math::SqrMagnitude(farthest - eye);
    Vector3 newLo = lo, newHi = hi;
    // Taking the larger drop for the bottom and the smaller for the top also holds for a negative
    // curvature. With curvature 0.001 and a footprint 10 to 20 units away along one axis, the
    // drops are 0.1 and 0.4, so a box from y 0 to 2 becomes -0.4 to 1.9.
    newLo.y -= std::max(nearDrop, farDrop);
    newHi.y -= std::min(nearDrop, farDrop);
    return Bounds::FromMinMax(newLo, newHi);
}

// Clamping the eye into the box gives the closest point of the box, so the result is zero when the
// eye is inside.
float NearestDistance(const Vector3& eye, const Bounds& box) {
    return math::Distance(eye, glm::clamp(eye, box.min(), box.max()));
}

// The material decides the list, so it must be set on the item before this call.
void Push(DrawList& list, const DrawItem& item) {
    (item.material->isTransparent() ? list.transparent : list.opaque).push_back(item);
}

// Corners go round the quad, with v rising from a to b and u from a to d; the two triangles share
// the diagonal a-c. Indices count from the start of the shared stream: with 8 vertices already
// there, they are 8, 9, 10 and 8, 10, 11.
void AddQuad(DrawList& list, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color) {
    const auto first = static_cast<std::uint32_t>(list.streamVertices.size());
    const Color32 c32 = Color32::From(color);
    const Vector3 normal(0.0f, 1.0f, 0.0f);  // effects are unlit
    list.streamVertices.push_back(GpuVertex{a, normal, c32, Vector2(0.0f, 0.0f)});
    list.streamVertices.push_back(GpuVertex{b, normal, c32, Vector2(0.0f, 1.0f)});
    list.streamVertices.push_back(GpuVertex{c, normal, c32, Vector2(1.0f, 1.0f)});
    list.streamVertices.push_back(GpuVertex{d, normal, c32, Vector2(1.0f, 0.0f)});
    list.streamIndices.insert(list.streamIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

void RenderSystem::CollectMeshes(const FrameView& view, DrawList& list) {
    for (MeshRenderer* r : meshRenderers_) {
        // Batched renderers are reset here too, and CollectBatches sets the flag again for those
        // in view, so this pass has to come before that one.
        r->visible_ = false;
        if (r->lodHidden_ || !r->sharedMesh || !r->sharedMaterial || r->sharedMesh->triangles().empty()) continue;
        if (r->sharedMaterial->renderQueue == UI_MODEL_QUEUE) continue;  // drawn by a UI model view
        // A renderer whose material was changed after batching no longer matches and is drawn on
        // its own here. CollectBatches leaves it out by the same comparison; the two tests must
        // stay opposites, or it would be drawn twice or not at all.
        if (r->batch_ && r->batch_->material == r->sharedMaterial) continue;  // drawn with its batch
        const Matrix4& world = r->transform()->localToWorldMatrix();
        const Bounds box = r->sharedMesh->bounds().Transformed(world);
        // Only the visibility test uses the curved box; the distances below are measured to the
        // flat one.
        if (!view.frustum.Intersects(Curved(box, view))) continue;
        r->visible_ = true;
        ++stats_.renderersDrawn;
        DrawItem item;
        item.material = r->sharedMaterial.get();
        item.mesh = r->sharedMesh.get();
        item.model = world;
        item.indexCount = static_cast<std::uint32_t>(r->sharedMesh->triangles().size());
        item.depth = math::Distance(view.cameraPosition, box.center);
        item.nearest = NearestDistance(view.cameraPosition, box);
        item.queue = item.material->renderQueue;
        Push(list, item);
    }
}

void RenderSystem::CollectBatches(const FrameView& view, DrawList& list) {
    // Expired entries go first because the loop uses the locked pointer without testing it.
    std::erase_if(batches_, [](const std::weak_ptr<StaticBatch>& b) { return b.expired(); });
    for (const auto& weak : batches_) {
        const std::shared_ptr<StaticBatch> batch = weak.lock();
        const Transform* root = batch->root.Get();
        const Matrix4 rootMatrix = root ? root->localToWorldMatrix() : Matrix4(1.0f);
        // Member bounds are relative to the root, so with an identity matrix they can be used
        // without transforming them.
        const bool rootIsWorld = rootMatrix == Matrix4(1.0f);
        // A run is a stretch of members drawn with one call; -1 means none is open. `bridged`
        // counts the out-of-view members since the last visible one.
        int runStart = -1, runEnd = -1, bridged = 0;
        float runNearest = 0.0f;
        auto close = [&]() {
            if (runStart < 0) return;
            const auto& first = batch->members[static_cast<std::size_t>(runStart)];
            const auto& last = batch->members[static_cast<std::size_t>(runEnd)];
            DrawItem item;
            item.material = batch->material.get();
            item.mesh = batch->mesh().get();
            item.model = rootMatrix;
            item.firstIndex = first.firstIndex;
            // Covers everything from the first to the last visible member, which relies on members
            // lying in the index buffer in list order. A first member at index 300 and a last at
            // 900 with 60 indices give 660. Out-of-view members after the last visible one are not
            // included, as `runEnd` never moved on to them.
            item.indexCount = last.firstIndex + last.indexCount - first.firstIndex;
            // The depth is that of the run's first member alone, while `nearest` covers all its
            // visible members.
            item.depth = math::Distance(view.cameraPosition, Vector3(rootMatrix * Vector4(first.bounds.center, 1.0f)));
            item.nearest = runNearest;
            item.queue = item.material->renderQueue;
            item.batched = true;
            Push(list, item);
            // `runNearest` needs no reset, because the first visible member of the next run
            // overwrites it.
            runStart = runEnd = -1;
            bridged = 0;
        };
        for (std::size_t i = 0; i < batch->members.size(); ++i) {
            const StaticBatch::Member& member = batch->members[i];
            MeshRenderer* r = member.renderer;
            // Hidden members must never be drawn: they end the run. Members merely out of view may be
            // drawn as part of a run; that costs a few triangles and saves a draw call.
            if (!r || r->system_ != this || r->lodHidden_ || r->sharedMaterial != batch->material) {
                close();
                continue;
            }
            const Bounds box = rootIsWorld ? member.bounds : member.bounds.Transformed(rootMatrix);
            if (!view.frustum.Intersects(Curved(box, view))) {
                // Sixteen out-of-view members in a row are bridged and the seventeenth closes the
                // run. Before a run opens they are not counted, so a draw starts at a visible
                // member.
                if (runStart >= 0 && ++bridged > kMaxBridgedMembers) close();
                continue;
            }
            r->visible_ = true;
            ++stats_.renderersDrawn;
            const float nearest = NearestDistance(view.cameraPosition, box);
            runNearest = runStart < 0 ? nearest : std::min(runNearest, nearest);
            if (runStart < 0) runStart = static_cast<int>(i);
            runEnd = static_cast<int>(i);
            bridged = 0;
        }
        // The last run has no later member to end it.
        close();
    }
}

void RenderSystem::CollectParticles(const FrameView& view, DrawList& list) {
    for (ParticleSystem* system : particleSystems_) {
        if (system->particleCount() == 0) continue;
        if (!view.frustum.Intersects(Curved(system->bounds(), view))) continue;
        const Material* material =
            system->renderer.material ? system->renderer.material.get() : defaultParticleMaterial_.get();
        const bool local = system->main.simulationSpace == ParticleSystem::SimulationSpace::Local;
        const Matrix4& toWorld = system->transform()->localToWorldMatrix();
        // Trails force the stretched quad even in Billboard mode, and `rotation` then has no
        // effect.
        const bool stretch =
            system->renderer.renderMode == ParticleSystem::RenderMode::Stretch || system->trails.enabled;
        const auto firstIndex = static_cast<std::uint32_t>(list.streamIndices.size());
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Runs from 0 at birth to 1 at death: 1.5 s left of 2 s gives 0.25.
            const float age = 1.0f - p.remainingLifetime / p.startLifetime;
            Color color = p.startColor;
            if (system->colorOverLifetime.enabled) color = color * system->colorOverLifetime.color.Evaluate(age);
            float size = p.startSize;
            if (system->sizeOverLifetime.enabled && system->sizeOverLifetime.size.length() > 0) {
                size *= system->sizeOverLifetime.size.Evaluate(age);
            }
            const Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
            const float half = size * 0.5f;
            if (stretch) {
                // The 3×3 part turns and scales the velocity without adding the object's position,
                // which the point above does need.
                const Vector3 velocity = local ? glm::mat3(toWorld) * p.velocity : p.velocity;
                const float speed = math::Magnitude(velocity);
                // A particle almost at rest has no usable direction; dividing by its speed would
                // blow up, so the streak follows the camera's up axis.
                const Vector3 axis = speed > 1e-4f ? velocity / speed : view.cameraUp;
                float length = 0.0f;
                if (system->renderer.renderMode == ParticleSystem::RenderMode::Stretch) {
                    length += size * system->renderer.lengthScale + speed * system->renderer.velocityScale;
                }
                if (system->trails.enabled) length += speed * system->trails.lifetime;
                // Perpendicular to both the motion and the line to the eye, so the streak turns
                // its flat side to the camera. Motion straight along that line leaves no such
                // direction, hence the fallback to camera right.
                Vector3 side = math::Normalized(glm::cross(axis, view.cameraPosition - centre));
                if (side == Vector3(0.0f)) side = view.cameraRight;
                side *= half;
                // The particle sits at the head and the quad reaches back from it, never shorter
                // than its size. In Stretch mode with trails, size 0.5, length scale 2, velocity
                // scale 0, speed 4 and trail lifetime 0.2 give 1.0 + 0.8 = 1.8 units.
                const Vector3 tail = centre - axis * std::max(length, size);
                AddQuad(list, tail - side, centre - side, centre + side, tail + side, color);
            } else {
                const float angle = p.rotation * math::Deg2Rad;
                // Both camera axes are turned by the same angle, so the quad stays square and
                // facing the camera; at 90 degrees `right` points along camera up.
                const Vector3 right = (view.cameraRight * std::cos(angle) + view.cameraUp * std::sin(angle)) * half;
                const Vector3 up = (view.cameraUp * std::cos(angle) - view.cameraRight * std::sin(angle)) * half;
                AddQuad(list, centre - right - up, centre - right + up, centre + right + up, centre + right - up, color);
            }
        }
        stats_.particlesDrawn += system->particleCount();
        DrawItem item;
        item.material = material;
        item.firstIndex = firstIndex;
        item.indexCount = static_cast<std::uint32_t>(list.streamIndices.size()) - firstIndex;
        // The whole system is one draw with one depth, taken at its object; particles keep their
        // list order and are not sorted among themselves.
        item.depth = math::Distance(view.cameraPosition, system->transform()->position());
        item.queue = material->renderQueue;
        Push(list, item);
    }
}

void RenderSystem::CollectTrails(const FrameView& view, DrawList& list) {
    for (TrailRenderer* trail : trailRenderers_) {
        trail->visible_ = false;
        const auto& points = trail->points_;
        // A ribbon needs at least one segment, so two points; a skipped trail keeps the cleared
        // visible flag.
        if (points.size() < 2 || trail->lodHidden_) continue;
        if (!view.frustum.Intersects(Curved(trail->bounds(), view))) continue;
        trail->visible_ = true;
        ++stats_.renderersDrawn;
        const Material* material = trail->sharedMaterial ? trail->sharedMaterial.get() : defaultTrailMaterial_.get();
        const auto firstVertex = static_cast<std::uint32_t>(list.streamVertices.size());
        const auto firstIndex = static_cast<std::uint32_t>(list.streamIndices.size());
        // Keeps the division for t valid when the trail time is zero.
        const float lifetime = std::max(trail->time, 1e-4f);
        // Oldest point first; t runs 0 at the head to 1 at the tail.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3 p = points[i].position;
            const float t = std::clamp(points[i].age / lifetime, 0.0f, 1.0f);
            const float width = trail->widthMultiplier * (trail->widthCurve.length() ? trail->widthCurve.Evaluate(t) : 1.0f);
            // Inner points use the direction between their two neighbours, which smooths the bend;
            // the clamped indices make the end points use their single segment.
            const Vector3 tangent = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
            Vector3 side = math::Normalized(glm::cross(tangent, view.cameraPosition - p));
            if (side == Vector3(0.0f)) side = view.cameraRight;
            side *= width * 0.5f;
            const Color32 color = Color32::From(trail->colorGradient.Evaluate(t));
            const Vector3 normal(0.0f, 1.0f, 0.0f);
            list.streamVertices.push_back(GpuVertex{p - side, normal, color, Vector2(0.0f, t)});
            list.streamVertices.push_back(GpuVertex{p + side, normal, color, Vector2(1.0f, t)});
        }
        for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
            // Point i owns vertices 2i and 2i + 1, so neighbouring segments share an edge and
            // leave no gap. Five points give 10 vertices and 4 segments of 6 indices, 24 in all.
            const std::uint32_t a = firstVertex + 2 * i;
            list.streamIndices.insert(list.streamIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        DrawItem item;
        item.material = material;
        item.firstIndex = firstIndex;
        item.indexCount = static_cast<std::uint32_t>(list.streamIndices.size()) - firstIndex;
        // Measured to the object rather than to the ribbon, so a long trail sorts by where its
        // object is now.
        item.depth = math::Distance(view.cameraPosition, trail->transform()->position());
        item.queue = material->renderQueue;
        Push(list, item);
    }
}

}  // namespace korvel
