/*
 * Chooses renderers, groups them by material and cuts each group into batches of limited vertex
 * count. Calls that take only a root first gather the static renderers under it; the one that
 * takes a list uses it as given. Both ways lead to `CombineRenderers`, which passes each full run
 * to `Flush`. There the members get their index ranges and bounds, while the copying of vertices
 * is left to the batch.
 */
#include "korvel/render/StaticBatching.h"

#include <algorithm>
#include <map>

#include "korvel/core/GameObject.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/StaticBatch.h"

namespace korvel {
namespace {

using Batches = std::vector<std::shared_ptr<StaticBatch>>;

// Needs a non-null `root` and a group sharing one material, as the first renderer's material
// stands for all. Without a `system` the batch is still made and bound, just not added. The group
// is left empty for the next run.
void Flush(std::vector<MeshRenderer*>& group, GameObject* root, RenderSystem* system, Batches& made) {
    if (group.empty()) return;
    const MaterialPtr material = group.front()->sharedMaterial;
    const Matrix4 toRoot = root->transform()->worldToLocalMatrix();
    std::vector<StaticBatch::Member> members;
    std::vector<StaticBatch::Source> sources;
    members.reserve(group.size());
    sources.reserve(group.size());
    std::uint32_t indices = 0;
    for (MeshRenderer* renderer : group) {
        const Mesh& mesh = *renderer->sharedMesh;
        // From mesh space to the world, then into the root's space. Bounds and merged vertices use
        // this same matrix, so they agree.
        const Matrix4 local = toRoot * renderer->transform()->localToWorldMatrix();
        StaticBatch::Member member;
        member.renderer = renderer;
        member.firstIndex = indices;
        // Has to equal the number of indices the merge writes for this mesh, or later members
        // would draw the wrong range. Meshes of 2 and 4 triangles start at 0 and 6, and the next
        // one at 18.
        member.indexCount = static_cast<std::uint32_t>(mesh.triangleCount()) * 3;
        member.bounds = mesh.bounds().Transformed(local);
        indices += member.indexCount;
        members.push_back(member);
        sources.push_back(StaticBatch::Source{renderer->sharedMesh, local});
    }
    auto batch = std::make_shared<StaticBatch>(material, root->transform(), std::move(members), std::move(sources));
    StaticBatch::Bind(batch);
    if (system) system->AddBatch(batch);
    made.push_back(std::move(batch));
    group.clear();
}

Batches CombineRenderers(const std::vector<MeshRenderer*>& renderers, GameObject* root,
                         std::uint32_t verticesPerBuffer) {
    Batches made;
    if (!root) return made;
    RenderSystem* system = RenderSystem::Of(root->engine());
    // Grouped by material, each group kept in the given (scene) order.
    std::map<const Material*, std::vector<MeshRenderer*>> groups;
    // The map sorts by address, which can change from run to run; this list keeps materials in
    // order of first appearance.
    std::vector<const Material*> order;
    for (MeshRenderer* renderer : renderers) {
        if (!renderer || renderer->isBatched() || !renderer->sharedMesh || !renderer->sharedMaterial) continue;
        if (renderer->sharedMesh->triangleCount() == 0) continue;
        const Material* key = renderer->sharedMaterial.get();
        // Must come before `groups[key]`, which would itself create the entry.
        if (!groups.count(key)) order.push_back(key);
        groups[key].push_back(renderer);
    }
    for (const Material* key : order) {
        std::vector<MeshRenderer*> batch;
        std::uint32_t vertices = 0;
        for (MeshRenderer* renderer : groups[key]) {
            const auto count = static_cast<std::uint32_t>(renderer->sharedMesh->vertexCount());
            // With a limit of 100, meshes of 60 and 30 vertices share a buffer, and one of 20 more
            // starts the next. The check for an empty batch lets a mesh above the limit have its
            // own buffer.
            if (!batch.empty() && vertices + count > verticesPerBuffer) {
                Flush(batch, root, system, made);
                vertices = 0;
            }
            batch.push_back(renderer);
            vertices += count;
        }
        Flush(batch, root, system, made);
    }
    return made;
}

std::vector<MeshRenderer*> StaticRenderersUnder(GameObject* root) {
    std::vector<MeshRenderer*> chosen;
    if (!root) return chosen;
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->isStatic) chosen.push_back(renderer);
    }
    return chosen;
}

}  // namespace

int StaticBatching::Combine(GameObject* root) {
    return static_cast<int>(CombineInBuffers(root, MAX_VERTICES_PER_BUFFER).size());
}

int StaticBatching::Combine(const std::vector<MeshRenderer*>& renderers, GameObject* root) {
    return static_cast<int>(CombineRenderers(renderers, root, MAX_VERTICES_PER_BUFFER).size());
}

std::vector<std::shared_ptr<StaticBatch>> StaticBatching::CombineInBuffers(GameObject* root,
                                                                           std::uint32_t verticesPerBuffer) {
    // A caller can lower the limit but not raise it above the maximum.
    return CombineRenderers(StaticRenderersUnder(root), root, std::min(verticesPerBuffer, MAX_VERTICES_PER_BUFFER));
}

}  // namespace korvel
