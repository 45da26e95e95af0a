#include "korvel/render/StaticBatching.h"

#include <map>
#include <memory>

#include "korvel/core/GameObject.h"
#include "korvel/render/MeshBuilder.h"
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
    MeshBuilder builder;
    std::vector<StaticBatch::Member> members;
    for (MeshRenderer* renderer : group) {
        const Mesh& mesh = *renderer->sharedMesh;
        const Matrix4 local = toRoot * renderer->transform()->localToWorldMatrix();
        const std::size_t before = builder.indexCount();
        builder.SetTransform(local);
        builder.Append(mesh);
        StaticBatch::Member member;
        member.renderer = renderer;
        member.firstIndex = static_cast<std::uint32_t>(before);
        member.indexCount = static_cast<std::uint32_t>(builder.indexCount() - before);
        member.bounds = mesh.bounds().Transformed(local);
        members.push_back(member);
    }
    auto batch = std::make_shared<StaticBatch>(material, builder.Build("StaticBatch"), root->transform(),
                                               std::move(members));
    StaticBatch::Bind(batch);
    if (system) system->AddBatch(batch);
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
