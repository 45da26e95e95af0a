/*
 * Creates two lit materials and hands them out to the parts it places, turning each request into a
 * child object with a local pose and, for meshes, a renderer. Part and TeamPart differ only in the
 * material they pass to Place, and Place builds on Node, so the pose is set in one spot. The
 * engine is held by reference and must outlive the kit.
 */
#include "content/vehicles/ModelKit.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshRenderer.h"

namespace dashvale::content {

ModelKit::ModelKit(korvel::Engine& engine)
    : engine_(engine),
      vertexColoured_(korvel::Material::CreateLit(korvel::Color::white(), "Racer-VertexColour")),
      defaultTeam_(korvel::Material::CreateLit(palette::Sky, "Racer-Team")) {}

korvel::Transform* ModelKit::Node(korvel::Transform* parent, std::string name, const korvel::Vector3& position,
                                  const korvel::Vector3& euler) const {
    korvel::Transform* node = engine_.CreateGameObject(std::move(name), parent)->transform();
    node->SetLocalPosition(position);
    // The angles are in degrees: callers pass 90 for a quarter turn and 180 to turn a cone upside
    // down.
    node->SetLocalRotation(korvel::math::Euler(euler));
    return node;
}

korvel::MeshRenderer* ModelKit::Place(korvel::Transform* parent, std::string name, korvel::MeshPtr mesh,
                                      korvel::MaterialPtr material, const korvel::Vector3& position,
                                      const korvel::Vector3& euler) const {
    korvel::MeshRenderer* renderer = Node(parent, std::move(name), position, euler)->gameObject()->AddComponent<korvel::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    // Parts of one kit point at the same material instead of each making its own.
    renderer->sharedMaterial = std::move(material);
    return renderer;
}

korvel::MeshRenderer* ModelKit::Part(korvel::Transform* parent, std::string name, korvel::MeshPtr mesh,
                                     const korvel::Vector3& position, const korvel::Vector3& euler) const {
    return Place(parent, std::move(name), std::move(mesh), vertexColoured_, position, euler);
}

korvel::MeshRenderer* ModelKit::TeamPart(korvel::Transform* parent, std::string name, korvel::MeshPtr mesh,
                                         const korvel::Vector3& position, const korvel::Vector3& euler) const {
    return Place(parent, std::move(name), std::move(mesh), defaultTeam_, position, euler);
}

}  // namespace dashvale::content
