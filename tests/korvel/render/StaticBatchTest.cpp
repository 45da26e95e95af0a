#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/render/MeshBuilder.h"
#include "korvel/render/StaticBatch.h"

namespace korvel::testing {
namespace {

/// A bent quad with every attribute set, colours not white, so each attribute's copy can be told apart.
MeshPtr PaintedQuad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0.2f), Vector3(1, 1, 0), Vector3(1, 0, -0.3f)});
    mesh->SetNormals({Vector3(0, 0, -1), Vector3(0, 0.6f, -0.8f), Vector3(0.6f, 0, -0.8f), Vector3(0, 0, -1)});
    mesh->SetColors({Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(0.5f, 0.5f, 0.5f, 0.5f)});
    mesh->SetUVs({Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

/// Positions and faces only, and a stray index past the last whole triangle.
MeshPtr BareTriangle() {
    auto mesh = std::make_shared<Mesh>("Bare");
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(0, 2, 0), Vector3(2, 0, 0)});
    mesh->SetTriangles({0, 1, 2, 1});
    return mesh;
}

struct MergeCase {
    std::string name;
    Matrix4 first;
    Matrix4 second;
};

class StaticBatchMergeTest : public ::testing::TestWithParam<MergeCase> {};

// The merged buffer must hold exactly what placing each member's mesh with a mesh builder gives: positions
// through the transform, normals through its inverse transpose and of unit length, the builder's defaults for
// missing attributes, mirrored faces turned back, and every member's indices shifted past the ones before.
TEST_P(StaticBatchMergeTest, HoldsEachMemberPlacedAsAMeshBuilderPlacesIt) {
    const MergeCase& c = GetParam();
    const MeshPtr quad = PaintedQuad(), bare = BareTriangle();
    MeshBuilder reference;
    reference.SetTransform(c.first);
    reference.Append(*quad);
    reference.SetTransform(c.second);
    reference.Append(*bare);
    const MeshPtr expected = reference.Build("Reference");

    StaticBatch batch(nullptr, nullptr, std::vector<StaticBatch::Member>(2),
                      {StaticBatch::Source{quad, c.first}, StaticBatch::Source{bare, c.second}});
    EXPECT_FALSE(batch.isMerged());
    const Mesh& merged = *batch.mesh();
    EXPECT_TRUE(batch.isMerged());
    EXPECT_EQ(merged.vertices(), expected->vertices());
    EXPECT_EQ(merged.normals(), expected->normals());
    EXPECT_EQ(merged.colors(), expected->colors());
    EXPECT_EQ(merged.uv(), expected->uv());
    EXPECT_EQ(merged.triangles(), expected->triangles());
    EXPECT_EQ(batch.mesh().get(), &merged);  // merged once, then kept
}

INSTANTIATE_TEST_SUITE_P(
    Placements, StaticBatchMergeTest,
    ::testing::Values(
        MergeCase{"Identity", Matrix4(1.0f), Matrix4(1.0f)},
        MergeCase{"MovedAndTurned",
                  glm::translate(Matrix4(1.0f), Vector3(5, -2, 40)) * glm::mat4_cast(math::Euler(10, 70, -30)),
                  glm::translate(Matrix4(1.0f), Vector3(0, 3, 0))},
        MergeCase{"StretchedUnevenly", glm::scale(Matrix4(1.0f), Vector3(4, 1, 0.25f)),
                  glm::scale(Matrix4(1.0f), Vector3(1, 3, 1))},
        MergeCase{"Mirrored", glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1)),
                  glm::translate(Matrix4(1.0f), Vector3(1, 0, 0)) * glm::scale(Matrix4(1.0f), Vector3(1, 1, -2))}),
    [](const ::testing::TestParamInfo<MergeCase>& placement) { return placement.param.name; });

}  // namespace
}  // namespace korvel::testing
