#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "PhysicsFixture.h"
#include "korvel/physics/MeshCollider.h"
#include "korvel/physics/ShapeFrame.h"

namespace korvel::testing {
namespace {

/// Where the collider sits: a grandparent and parent above it (the parent often mirrored) and its own local pose.
/// Rolled props on the pipe walls of mirrored contents are the case that went wrong.
struct Placement {
    const char* name;
    Vector3 grandEuler;
    Vector3 parentScale;
    Vector3 parentEuler;
    Vector3 localPosition;
    Vector3 localEuler;
    Vector3 localScale;
};

enum class ShapeKind { Box, ConvexMesh, ConcaveMesh, BoxOnBody };

// An off-centre block, so a mirror that went missing moves the shape and does not just turn it.
constexpr Vector3 kLow(0.5f, -0.25f, -1.0f);
constexpr Vector3 kHigh(2.0f, 0.75f, 0.5f);

std::array<Vector3, 8> Corners() {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[i] = Vector3(i & 1 ? kHigh.x : kLow.x, i & 2 ? kHigh.y : kLow.y, i & 4 ? kHigh.z : kLow.z);
    }
    return corners;
}

class MirroredColliderTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Placement, ShapeKind>> {
protected:
    /// Builds the collider and returns its object; the block lies between kLow and kHigh in its local axes.
    GameObject* Build() {
        const auto& [place, kind] = GetParam();
        GameObject* grand = engine.CreateGameObject("grand");
        grand->transform()->SetLocalPosition(Vector3(3, -2, 40));
        grand->transform()->SetLocalEulerAngles(place.grandEuler);
        GameObject* parent = engine.CreateGameObject("parent", grand->transform());
        parent->transform()->SetLocalScale(place.parentScale);
        parent->transform()->SetLocalEulerAngles(place.parentEuler);
        GameObject* block = engine.CreateGameObject("block", parent->transform());
        block->transform()->SetLocalPosition(place.localPosition);
        block->transform()->SetLocalEulerAngles(place.localEuler);
        block->transform()->SetLocalScale(place.localScale);
        if (kind == ShapeKind::ConvexMesh || kind == ShapeKind::ConcaveMesh) {
            const auto c = Corners();
            auto* mesh = block->AddComponent<MeshCollider>();
            mesh->SetConvex(kind == ShapeKind::ConvexMesh);
            // Twelve triangles wound to face outwards (corner bits: 1 = x, 2 = y, 4 = z).
            mesh->SetSharedMesh(PhysicsMesh::Create(
                {c.begin(), c.end()}, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5}));
        } else {
            auto* box = block->AddComponent<BoxCollider>();
            box->SetSize(kHigh - kLow);
            box->SetCenter((kHigh + kLow) * 0.5f);
        }
        if (kind == ShapeKind::BoxOnBody) AddBody(block, 1.0f, true);
        physics.SyncTransforms();
        return block;
    }
};

// Every face of the block, seen through the full world matrix (which is what is drawn): a ray aimed at the middle
// of the face meets it there with the face's own normal, and a ray just past the face's edge misses.
TEST_P(MirroredColliderTest, RaysMeetTheBlockWhereItIsDrawn) {
    const Transform& at = *Build()->transform();
    // A hull is rounded outwards by Bullet's collision margin; a box keeps its margin inside.
    const float slack = std::get<1>(GetParam()) == ShapeKind::ConvexMesh ? 0.05f : 2e-3f;
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(at.localToWorldMatrix())));
    const Vector3 middle = (kHigh + kLow) * 0.5f;
    const Vector3 half = (kHigh - kLow) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 outward(0.0f);
            outward[axis] = side;
            const Vector3 face = middle + outward * half;
            const Vector3 target = at.TransformPoint(face);
            const Vector3 origin = at.TransformPoint(face + outward);
            const std::optional<RaycastHit> hit = physics.Raycast(origin, target - origin, 10.0f);
            SCOPED_TRACE(::testing::Message() << "face " << axis << (side > 0 ? "+" : "-"));
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(glm::distance(hit->point, target), 0.0f, slack);
            EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(normals * outward)), 1.0f, 1e-3f);

            Vector3 past = face;
            const int across = (axis + 1) % 3;
            past[across] = middle[across] + half[across] + 0.25f;
            const Vector3 passOrigin = at.TransformPoint(past + outward);
            const std::optional<RaycastHit> pass =
                physics.Raycast(passOrigin, at.TransformPoint(past) - passOrigin, 10.0f);
            EXPECT_FALSE(pass.has_value()) << "hit " << glm::distance(pass->point, at.TransformPoint(past));
        }
    }
}

const Placement kPlacements[] = {
    {"Plain", {0, 20, 0}, {1, 1, 1}, {0, 0, 0}, {1, 2, 3}, {0, 0, 50}, {1, 1, 1}},
    {"MirroredParentRolledChild", {0, 0, 0}, {-1, 1, 1}, {0, 0, 0}, {4, 1, 0}, {0, 0, 60}, {1, 1, 1}},
    {"MirroredTurnedParentScaledChild", {10, 30, 0}, {-1, 1, 1}, {0, 45, 0}, {2, 0, 1}, {15, 0, -70},
     {1.5f, 0.5f, 2.0f}},
    {"MirroredChild", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}, {30, 0, 40}, {-2, 1, 1}},
    {"TwoMirrorsCancel", {0, 0, 25}, {-1, -1, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 35}, {1, 1, 1}},
    {"MirrorAboveAndBelow", {0, 90, 0}, {1, 1, -1}, {20, 0, 0}, {0, 0, 2}, {0, 10, 80}, {1, -1.5f, 1}},
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Placement, ShapeKind>>& param) {
    static const char* const kinds[] = {"Box", "ConvexMesh", "ConcaveMesh", "BoxOnBody"};
    return std::string(std::get<0>(param.param).name) + kinds[static_cast<int>(std::get<1>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(Frames, MirroredColliderTest,
                         ::testing::Combine(::testing::ValuesIn(kPlacements),
                                            ::testing::Values(ShapeKind::Box, ShapeKind::ConvexMesh,
                                                              ShapeKind::ConcaveMesh, ShapeKind::BoxOnBody)),
                         CaseName);

// The frame read from a matrix puts any mirror on the x scale and keeps a proper rotation.
TEST(ShapeFrameTest, MirrorGoesToTheScaleAndTheRestToTheRotation) {
    const Quaternion turn = math::Euler(20.0f, -35.0f, 70.0f);
    struct Case {
        Vector3 scale;
        Vector3 expectedScale;
    };
    for (const Case& c : {Case{{2, 3, 4}, {2, 3, 4}}, Case{{-2, 3, 4}, {-2, 3, 4}}, Case{{2, -3, 4}, {-2, 3, 4}},
                          Case{{-2, -3, 4}, {2, 3, 4}}}) {
        const glm::mat3 linear = glm::mat3_cast(turn) * glm::mat3(glm::scale(Matrix4(1.0f), c.scale));
        const ShapeFrame frame = ShapeFrame::Of(linear);
        SCOPED_TRACE(::testing::Message() << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(frame.scale[i], c.expectedScale[i], 1e-4f);
        const glm::mat3 rebuilt = glm::mat3_cast(frame.rotation) * glm::mat3(glm::scale(Matrix4(1.0f), frame.scale));
        for (int col = 0; col < 3; ++col) EXPECT_NEAR(glm::distance(rebuilt[col], linear[col]), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace korvel::testing
