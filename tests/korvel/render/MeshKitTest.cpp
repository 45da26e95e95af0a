/*
 * Checks generated meshes by working out winding, normals, bounds, colours and counts again from
 * their vertex and triangle lists. FaceNormal and Centroid turn a triangle index into geometry,
 * and the tests compare the sign of a dot product with a direction known to point out of the
 * shape. The last two tests build one sweep eagerly as the reference, then count how often the
 * maker of a deferred or lazy mesh runs while its readers are called.
 */
#include "korvel/render/MeshKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "korvel/render/MeshBuilder.h"

namespace korvel {
namespace {

// The cross product of two edges, left unnormalised: its length is twice the triangle's area, so
// only its direction or a near-zero length means anything to callers. Corners (0,0,0), (1,0,0),
// (0,1,0) give (0,0,1); swapping the last two gives (0,0,-1), which is how a wrong winding shows.
Vector3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    const Vector3 a = v[t[triangle * 3]], b = v[t[triangle * 3 + 1]], c = v[t[triangle * 3 + 2]];
    return glm::cross(b - a, c - a);
}

// The mean of the three corners lies strictly within a proper triangle, never on an edge it shares
// with a neighbour, so it tells clearly which face or segment the triangle belongs to.
Vector3 Centroid(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    return (v[t[triangle * 3]] + v[t[triangle * 3 + 1]] + v[t[triangle * 3 + 2]]) / 3.0f;
}

/// Every face of a convex solid must look away from a point inside it, and its stored normals must agree
/// with the winding: a face wound the wrong way is culled on screen, and a normal the wrong way lights it
/// from behind.
void ExpectOutwardFaces(const Mesh& mesh, const Vector3& inside, const std::string& name) {
    // An empty mesh would pass the loop below with no wrong face. The assertion returns from this
    // helper only; the calling test goes on.
    ASSERT_GT(mesh.triangleCount(), 0) << name;
    int wrongWinding = 0, wrongNormal = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(mesh.triangleCount()); ++i) {
        const Vector3 n = FaceNormal(mesh, i);
        // The squared length is compared, so this skips normals shorter than 1e-5. Such a triangle
        // has no usable direction and its dot products would be counted as faults by rounding
        // alone.
        if (math::SqrMagnitude(n) < 1e-10f) continue;  // collapsed corner (a pole)
        const Vector3 out = Centroid(mesh, i) - inside;
        if (glm::dot(n, out) <= 0.0f) ++wrongWinding;
        // Only the first corner's normal is looked at. In a smooth mesh it may be an average over
        // several faces, so it need not equal the face normal, only lie within 90 degrees of it.
        const Vector3 stored = mesh.normals()[mesh.triangles()[i * 3]];
        if (glm::dot(stored, n) <= 0.0f) ++wrongNormal;
    }
    EXPECT_EQ(wrongWinding, 0) << name << ": faces wound inwards";
    EXPECT_EQ(wrongNormal, 0) << name << ": normals against the winding";
}

TEST(MeshKit, SolidsFaceOutwardsFlatAndSmooth) {
    struct Case {
        std::string name;
        std::function<MeshPtr(const MeshKit::Style&)> make;
        // Must lie strictly inside the solid, not on its surface: a face through this point gives
        // a dot product of 0 and counts as wrong. The cylinder, for one, stands on y = 0, so its
        // point is raised to 1.5 instead of being the origin.
        Vector3 inside;
        Vector3 min, max;  // expected bounds
    };
    const Case cases[] = {
        {"box", [](const MeshKit::Style& s) { return MeshKit::Box(Vector3(2, 4, 6), s); }, Vector3(0), Vector3(-1, -2, -3),
         Vector3(1, 2, 3)},
        {"rounded box", [](const MeshKit::Style& s) { return MeshKit::RoundedBox(Vector3(2, 4, 6), 0.5f, 3, s); },
         Vector3(0), Vector3(-1, -2, -3), Vector3(1, 2, 3)},
        {"cylinder", [](const MeshKit::Style& s) { return MeshKit::Cylinder(1.0f, 3.0f, 8, s); }, Vector3(0, 1.5f, 0),
         Vector3(-1, 0, -1), Vector3(1, 3, 1)},
        {"cone", [](const MeshKit::Style& s) { return MeshKit::Cone(1.0f, 2.0f, 7, s); }, Vector3(0, 0.5f, 0),
         Vector3(-1, 0, -1), Vector3(1, 2, 1)},
        {"sphere", [](const MeshKit::Style& s) { return MeshKit::Sphere(2.0f, 8, 5, s); }, Vector3(0), Vector3(-2),
         Vector3(2)},
        {"wedge", [](const MeshKit::Style& s) { return MeshKit::Wedge(Vector3(2, 1, 4), s); }, Vector3(0, 0.2f, 0.8f),
         Vector3(-1, 0, -2), Vector3(1, 1, 2)},
        {"ramp", [](const MeshKit::Style& s) { return MeshKit::Ramp(2, 4, 0.5f, 1.5f, s); }, Vector3(0, 0.4f, 0),
         Vector3(-1, 0, -2), Vector3(1, 1.5f, 2)},
    };
    for (const Case& c : cases) {
        for (bool smooth : {false, true}) {
            const MeshPtr mesh = c.make({Color::red(), smooth});
            const std::string name = c.name + (smooth ? " (smooth)" : " (flat)");
            ExpectOutwardFaces(*mesh, c.inside, name);
            // Round shapes are polygons: they may fall short of their radius by the facets' sag.
            const Bounds b = mesh->bounds();
            // The widest allowance is needed by the shapes with few sides. A seven-sided ring of
            // radius 1 reaches at least cos(180°/7) = 0.901 in any direction, so it falls short by
            // at most 0.099, just within 0.11.
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(b.min()[axis], c.min[axis], 0.11f) << name << " axis " << axis;
                EXPECT_NEAR(b.max()[axis], c.max[axis], 0.11f) << name << " axis " << axis;
            }
            ASSERT_EQ(mesh->colors().size(), mesh->vertices().size()) << name;
            EXPECT_EQ(mesh->colors().front(), Color::red()) << name;
            for (const Vector3& n : mesh->normals()) EXPECT_NEAR(math::Magnitude(n), 1.0f, 1e-3f) << name;
        }
    }
}

TEST(MeshKit, TorusSegmentFacesAwayFromItsTubeAndCapsLookOutOfTheCut) {
    // A quarter from +z (angle 0) towards +x (angle 90): the cuts lie in the planes x = 0 and z = 0.
    const MeshPtr mesh = MeshKit::TorusSegment(3.0f, 0.5f, 0.0f, 90.0f, 6, 6);
    int wrong = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(mesh->triangleCount()); ++i) {
        const Vector3 c = Centroid(*mesh, i);
        const Vector3 n = FaceNormal(*mesh, i);
        Vector3 expectedSide;
        // A cap's corners all lie in its cut plane, and so does its centroid. A triangle of the
        // tube's wall has corners at two different angles, which moves its centroid off both
        // planes, so the two tests pick out the caps alone.
        if (std::fabs(c.x) < 1e-4f) {
            expectedSide = Vector3(-1, 0, 0);
        } else if (std::fabs(c.z) < 1e-4f) {
            expectedSide = Vector3(0, 0, -1);
        } else {
            // The nearest point of the core circle is the centroid flattened to y = 0 and pushed
            // out to radius 3. For c = (2.1, 0.4, 2.1) that is about (2.12, 0, 2.12), which leaves
            // (-0.02, 0.4, -0.02): this part of the wall must face up.
            expectedSide = c - math::Normalized(Vector3(c.x, 0.0f, c.z)) * 3.0f;  // away from the tube's core
        }
        if (glm::dot(n, expectedSide) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // The outer rim is at 3 + 0.5 = 3.5 from the axis, and the quarter starts in the plane x = 0,
    // so nothing may reach below it.
    EXPECT_NEAR(mesh->bounds().max().x, 3.5f, 0.05f);
    EXPECT_NEAR(mesh->bounds().max().z, 3.5f, 0.05f);
    EXPECT_NEAR(mesh->bounds().min().x, 0.0f, 0.05f);
}

TEST(MeshKit, SweepFacesTheLeftOfTheProfileAndColoursEachQuad) {
    // A U traced left top → bottom → right top, swept away from the viewer: every face looks into the U.
    const std::vector<Vector2> profile = {{-2, 2}, {-2, 0}, {2, 0}, {2, 2}};
    std::vector<MeshKit::Frame> frames;
    for (int i = 0; i < 4; ++i) frames.push_back({Vector3(0, 0, static_cast<float>(i) * 2.0f), math::Identity()});
    MeshKit::SweepOptions options;
    options.color = [](int segment, int frame) { return Color(static_cast<float>(segment) / 10.0f, static_cast<float>(frame) / 10.0f, 0); };
    const MeshPtr mesh = MeshKit::Sweep(profile, frames, options);
    ASSERT_EQ(mesh->triangleCount(), 3 * 3 * 2);  // 3 profile segments × 3 frame gaps × 2 triangles
    for (std::size_t i = 0; i < static_cast<std::size_t>(mesh->triangleCount()); ++i) {
        const Vector3 c = Centroid(*mesh, i);
        // The target is at y = 1, half the height of the walls, so it is in front of all three
        // sides. A floor triangle at (0.67, 0, z) gets (-0.67, 1, 0), which agrees only with an
        // upward normal.
        const Vector3 inward = Vector3(0, 1, c.z) - c;  // towards the U's middle at that depth
        EXPECT_GT(glm::dot(FaceNormal(*mesh, i), inward), 0.0f) << "triangle " << i;
        const Color color = mesh->colors()[mesh->triangles()[i * 3]];
        // Wall triangles have x at exactly -2 or 2, while floor triangles mix corners at both ends
        // and average to -0.67 or 0.67. The limit of 1.9 therefore separates them with room for
        // rounding.
        const int segment = c.x < -1.9f ? 0 : (c.x > 1.9f ? 2 : 1);
        EXPECT_NEAR(color.r, static_cast<float>(segment) / 10.0f, 1e-5f);
        // The frames are 2 apart, so a triangle in the second gap has its centroid at about z =
        // 2.67 or 3.33 and floor(z / 2) gives 1. Each quad takes the colour of the frame where its
        // gap starts.
        EXPECT_NEAR(color.g, std::floor(c.z / 2.0f) / 10.0f, 1e-5f);
    }
    // Texture v counts world units along the path.
    float maxV = 0.0f;
    for (const Vector2& uv : mesh->uv()) maxV = std::max(maxV, uv.y);
    EXPECT_NEAR(maxV, 6.0f, 1e-4f);

    // Closing joins the last profile point to the first, which adds a fourth segment: 4 × 3 × 2 =
    // 24 triangles instead of 18.
    options.closed = true;
    EXPECT_EQ(MeshKit::Sweep(profile, frames, options)->triangleCount(), 4 * 3 * 2);
    options.closed = false;
    options.doubleSided = true;
    EXPECT_EQ(MeshKit::Sweep(profile, frames, options)->triangleCount(), 2 * 3 * 3 * 2);
    // A single point makes no segment, so the result is an empty mesh, not a null one.
    EXPECT_EQ(MeshKit::Sweep({{0, 0}}, frames, options)->triangleCount(), 0);
}

TEST(MeshKit, MergeTransformsEachPartAndKeepsFrontsUnderMirroring) {
    const MeshPtr box = MeshKit::Box(Vector3(1.0f), {Color::white()});
    const Matrix4 moved = glm::translate(Matrix4(1.0f), Vector3(10, 0, 0));
    // The scale applies first and the translation after it, so the box is mirrored about its own
    // centre and lands at x from -10.5 to -9.5. With the order reversed it would end up at +10, on
    // top of the other part.
    const Matrix4 mirrored = glm::scale(glm::translate(Matrix4(1.0f), Vector3(-10, 0, 0)), Vector3(-1, 1, 1));
    const MeshPtr merged = MeshKit::Merge({{box.get(), moved, Color::red()}, {box.get(), mirrored, Color::blue()}});
    ASSERT_EQ(merged->vertexCount(), 2 * box->vertexCount());
    EXPECT_NEAR(merged->bounds().min().x, -10.5f, 1e-5f);
    EXPECT_NEAR(merged->bounds().max().x, 10.5f, 1e-5f);
    // Parts are appended in the order given, so the first vertex belongs to the red part and the
    // last to the blue one.
    EXPECT_EQ(merged->colors().front(), Color::red());
    EXPECT_EQ(merged->colors().back(), Color::blue());
    // Each half is a box around its own centre; both must still face outwards.
    for (std::size_t i = 0; i < static_cast<std::size_t>(merged->triangleCount()); ++i) {
        const Vector3 c = Centroid(*merged, i);
        // The two halves are far apart, so the sign of x is enough to tell which box a triangle
        // came from.
        const Vector3 centre(c.x > 0 ? 10.0f : -10.0f, 0, 0);
        // Mirroring one axis reverses the winding of each triangle, so Merge has to turn the order
        // of the corners back for the blue part; without that its faces would all point inwards
        // here.
        EXPECT_GT(glm::dot(FaceNormal(*merged, i), c - centre), 0.0f) << "triangle " << i;
        const Vector3 stored = merged->normals()[merged->triangles()[i * 3]];
        EXPECT_GT(glm::dot(stored, c - centre), 0.0f) << "normal of triangle " << i;
    }
}

TEST(MeshBuilder, SmoothBuildSharesNormalsWhereVerticesAreShared) {
    MeshBuilder b;
    const auto a = b.AddVertex(Vector3(0, 0, 0));
    const auto c = b.AddVertex(Vector3(1, 0, 1));
    const auto left = b.AddVertex(Vector3(0, 1, 1));
    const auto right = b.AddVertex(Vector3(1, 1, 0));
    // Both triangles use a and c by index, while left and right belong to one triangle each.
    // Adding the edge's corners twice would give each face its own normals and no smoothing
    // between them.
    b.AddIndexedTriangle(a, left, c);
    b.AddIndexedTriangle(a, c, right);
    const MeshPtr mesh = b.Build("fold", true);
    // The shared edge's normals average both faces; the outer corners keep their own face's.
    const Vector3 shared = mesh->normals()[a];
    // The faces' cross products are (1, 1, -1) and (-1, 1, 1). They are equally long, so weighting
    // by area changes nothing, and their sum (0, 2, 0) points straight up. The corner normals
    // themselves have a dot product of -1/3, far below the 0.99 that would mean they had been
    // merged.
    EXPECT_NEAR(glm::dot(shared, math::Normalized(mesh->normals()[left] + mesh->normals()[right])), 1.0f, 1e-4f);
    EXPECT_LT(glm::dot(mesh->normals()[left], mesh->normals()[right]), 0.99f);
}

// A deferred mesh must read, through whichever reader comes first, exactly as the mesh it stands for; before
// that it answers counts and bounds without making its lists again.
TEST(Mesh, DeferredMeshReadsAsItsMakerThroughEveryReader) {
    const std::vector<Vector2> profile = {{-2, 2}, {-2, 0}, {2, 0}, {2, 2}};
    std::vector<MeshKit::Frame> frames;
    for (int i = 0; i < 3; ++i) frames.push_back({Vector3(1, 0, static_cast<float>(i) * 3.0f), math::Identity()});
    MeshKit::SweepOptions options;
    options.color = [](int segment, int frame) {
        return Color(0.1f * static_cast<float>(segment), 0.2f * static_cast<float>(frame), 0.5f);
    };
    const MeshPtr eager = MeshKit::Sweep(profile, frames, options);
    const struct {
        const char* reader;
        std::function<void(const Mesh&)> read;
    } cases[] = {{"vertices", [](const Mesh& m) { (void)m.vertices(); }},
                 {"normals", [](const Mesh& m) { (void)m.normals(); }},
                 {"colors", [](const Mesh& m) { (void)m.colors(); }},
                 {"uv", [](const Mesh& m) { (void)m.uv(); }},
                 {"triangles", [](const Mesh& m) { (void)m.triangles(); }}};
    for (const auto& c : cases) {
        int made = 0;
        // The maker captures the locals by reference, made among them, so the mesh must not
        // outlive this pass of the loop.
        const MeshPtr deferred = Mesh::Deferred("Sweep", [&] {
            ++made;
            return MeshKit::Sweep(profile, frames, options);
        });
        // How many runs Deferred needs to learn counts and bounds is left open; the checks below
        // measure only the runs that come after this.
        const int madeToLearn = made;
        EXPECT_EQ(deferred->vertexCount(), eager->vertexCount()) << c.reader;
        EXPECT_EQ(deferred->triangleCount(), eager->triangleCount()) << c.reader;
        EXPECT_EQ(deferred->bounds().min(), eager->bounds().min()) << c.reader;
        EXPECT_EQ(deferred->bounds().max(), eager->bounds().max()) << c.reader;
        EXPECT_EQ(made, madeToLearn) << c.reader << ": counts and bounds made the lists";
        // This is the first read of any list, through a different reader in each case, so each of
        // them has to trigger the making by itself.
        c.read(*deferred);
        const Mesh copy(*deferred);  // a copy carries the lists, not a second maker
        // The braced list needs both elements to have the same pointer type, hence the cast.
        for (const Mesh* mesh : {static_cast<const Mesh*>(deferred.get()), &copy}) {
            EXPECT_EQ(mesh->vertices(), eager->vertices()) << c.reader;
            EXPECT_EQ(mesh->normals(), eager->normals()) << c.reader;
            EXPECT_EQ(mesh->uv(), eager->uv()) << c.reader;
            EXPECT_EQ(mesh->triangles(), eager->triangles()) << c.reader;
            ASSERT_EQ(mesh->colors().size(), eager->colors().size()) << c.reader;
            for (std::size_t i = 0; i < eager->colors().size(); ++i) {
                // Red follows the segment and green the frame, so these two channels show a
                // misplaced vertex; blue is 0.5 throughout.
                EXPECT_EQ(mesh->colors()[i].r, eager->colors()[i].r);
                EXPECT_EQ(mesh->colors()[i].g, eager->colors()[i].g);
            }
        }
        // One run has to serve all five lists of both the mesh and its copy.
        EXPECT_EQ(made, madeToLearn + 1) << c.reader << ": the lists are made once";
    }
}

// A lazy mesh runs its maker for nothing until it is asked: then once to learn its counts and bounds (which
// must match the mesh it stands for) and once more for its lists, or only once when the lists come first.
TEST(Mesh, LazyMeshMakesNothingUntilAskedAndThenAsItsMaker) {
    const std::vector<Vector2> profile = {{-2, 2}, {-2, 0}, {2, 0}, {2, 2}};
    std::vector<MeshKit::Frame> frames;
    for (int i = 0; i < 3; ++i) frames.push_back({Vector3(1, 0, static_cast<float>(i) * 3.0f), math::Identity()});
    const MeshPtr eager = MeshKit::Sweep(profile, frames, {});
    const struct {
        const char* first;
        bool countsFirst;
        int madeInAll;
    } cases[] = {{"counts, then lists", true, 2}, {"lists alone", false, 1}};
    for (const auto& c : cases) {
        int made = 0;
        const MeshPtr lazy = Mesh::Lazy("Sweep", [&] {
            ++made;
            return MeshKit::Sweep(profile, frames, {});
        });
        EXPECT_EQ(made, 0) << c.first << ": made before anything asked";
        if (c.countsFirst) {
            EXPECT_EQ(lazy->vertexCount(), eager->vertexCount()) << c.first;
            EXPECT_EQ(lazy->triangleCount(), eager->triangleCount()) << c.first;
            EXPECT_EQ(lazy->bounds().min(), eager->bounds().min()) << c.first;
            EXPECT_EQ(lazy->bounds().max(), eager->bounds().max()) << c.first;
            EXPECT_EQ(made, 1) << c.first << ": counts and bounds are learnt once";
        }
        // In the "lists alone" case this is the first thing asked of the mesh, and the run it
        // causes must yield the triangles, counts and bounds as well.
        EXPECT_EQ(lazy->vertices(), eager->vertices()) << c.first;
        EXPECT_EQ(lazy->triangles(), eager->triangles()) << c.first;
        // Asked again after the lists exist, counts and bounds must come from what is already
        // there. Another run of the maker would raise made above madeInAll.
        EXPECT_EQ(lazy->vertexCount(), eager->vertexCount()) << c.first;
        EXPECT_EQ(lazy->bounds().max(), eager->bounds().max()) << c.first;
        EXPECT_EQ(made, c.madeInAll) << c.first;
    }
}

}  // namespace
}  // namespace korvel
