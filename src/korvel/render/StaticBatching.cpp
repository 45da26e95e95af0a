#include "korvel/render/StaticBatching.h"

#include <map>
#include <memory>

#include "korvel/core/GameObject.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/StaticBatch.h"

namespace korvel {
namespace {

/// Buffers stay moderate so one upload never stalls a frame and 32-bit indices never come near their limit.
constexpr std::uint32_t kMaxVerticesPerBatch = 1u << 18;

int Flush(std::vector<MeshRenderer*>& group, GameObject* root, RenderSystem* system) {
    if (group.empty()) return 0;
    const MaterialPtr material = group.front()->sharedMaterial;
    const Matrix4 toRoot = root->transform()->worldToLocalMatrix();
    std::vector<StaticBatch::Member> members;
    std::vector<StaticBatch::Source> sources;
    members.reserve(group.size());
    sources.reserve(group.size());
    std::uint32_t indices = 0;
    for (MeshRenderer* renderer : group) {
        const Mesh& mesh = *renderer->sharedMesh;
        const Matrix4 local = toRoot * renderer->transform()->localToWorldMatrix();
        StaticBatch::Member member;
        member.renderer = renderer;
        member.firstIndex = indices;
        member.indexCount = static_cast<std::uint32_t>(mesh.triangles().size() / 3 * 3);
        member.bounds = mesh.bounds().Transformed(local);
        indices += member.indexCount;
        members.push_back(member);
        sources.push_back(StaticBatch::Source{renderer->sharedMesh, local});
    }
    auto batch = std::make_shared<StaticBatch>(material, root->transform(), std::move(members), std::move(sources));
    StaticBatch::Bind(batch);
    if (system) {
        // Where frames are drawn the buffer is merged now, with the level, rather than in the middle of the
        // first frame of the race.
        if (system->recordsFrames()) batch->mesh();
        system->AddBatch(batch);
    }
    group.clear();
    return 1;
}

}  // namespace

int StaticBatching::Combine(GameObject* root) {
    if (!root) return 0;
    std::vector<MeshRenderer*> chosen;
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->isStatic) chosen.push_back(renderer);
    }
    return Combine(chosen, root);
}

int StaticBatching::Combine(const std::vector<MeshRenderer*>& renderers, GameObject* root) {
    if (!root) return 0;
    RenderSystem* system = RenderSystem::Of(root->engine());
    // Grouped by material, each group kept in the given (scene) order.
    std::map<const Material*, std::vector<MeshRenderer*>> groups;
    std::vector<const Material*> order;
    for (MeshRenderer* renderer : renderers) {
        if (!renderer || renderer->isBatched() || !renderer->sharedMesh || !renderer->sharedMaterial) continue;
        if (renderer->sharedMesh->triangles().empty()) continue;
        const Material* key = renderer->sharedMaterial.get();
        if (!groups.count(key)) order.push_back(key);
        groups[key].push_back(renderer);
    }
    int made = 0;
    for (const Material* key : order) {
        std::vector<MeshRenderer*> batch;
        std::uint32_t vertices = 0;
        for (MeshRenderer* renderer : groups[key]) {
            const auto count = static_cast<std::uint32_t>(renderer->sharedMesh->vertexCount());
            if (!batch.empty() && vertices + count > kMaxVerticesPerBatch) {
                made += Flush(batch, root, system);
                vertices = 0;
            }
            batch.push_back(renderer);
            vertices += count;
        }
        made += Flush(batch, root, system);
    }
    return made;
}

}  // namespace korvel
