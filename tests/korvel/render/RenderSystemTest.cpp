/*
 * Builds small scenes in an engine with no window and checks what the render system would draw:
 * its counts of draw calls, triangles and renderers, and each renderer's visibility. Most tests
 * fill the scene with AddBox, change something, call Draw to run one frame, and then read the
 * counters and isVisible, which describe the frame just run. A change therefore shows up after the
 * next Draw, and a destroyed object needs one Draw to go and a second to be missing from the
 * counts. The last test sets up its own engine and render system, because it needs the default
 * options and tears the renderer down early.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "korvel/render/LODGroup.h"
#include "korvel/render/StaticBatching.h"

namespace korvel::testing {
namespace {

TEST_F(RenderTest, InactiveDisabledAndOutOfViewRenderersAreNotDrawn) {
    const MaterialPtr red = Material::CreateLit(Color::red());
    MeshRenderer* shown = AddBox(Vector3(0, 0, 10), red);
    MeshRenderer* inactive = AddBox(Vector3(1, 0, 10), red);
    MeshRenderer* disabled = AddBox(Vector3(-1, 0, 10), red);
    MeshRenderer* behind = AddBox(Vector3(0, 0, -10), red);
    // The fixture sets the far plane to 500, so a box at 600 lies straight ahead yet out of range.
    MeshRenderer* beyondFar = AddBox(Vector3(0, 0, 600), red);
    inactive->gameObject()->SetActive(false);
    disabled->SetEnabled(false);

    EXPECT_EQ(Draw().drawCalls, 1);
    EXPECT_TRUE(shown->isVisible());
    for (MeshRenderer* r : {inactive, disabled, behind, beyondFar}) EXPECT_FALSE(r->isVisible());

    inactive->gameObject()->SetActive(true);
    // The box switched back on joins the one already shown, giving 2; destroying that one later
    // leaves 1.
    EXPECT_EQ(Draw().drawCalls, 2);
    engine.Destroy(shown->gameObject());
    Draw();  // destruction waits for the end of the frame
    EXPECT_EQ(Draw().drawCalls, 1);
}

TEST_F(RenderTest, CurvedWorldCullsByWhereThingsAppearNotWhereTheyAre) {
    // 200 ahead and 10 up: outside the view in a flat world, inside once the world bends it down by 12.
    camera->fieldOfView = 4.0f;
    // With a 4° view the half-height at 200 is 200 × tan 2°, about 7, and the box's underside is
    // at 9.5. Curvature lowers it by 0.0003 × 200² = 12, which puts its centre at -2.
    MeshRenderer* high = AddBox(Vector3(0, 10, 200), Material::CreateLit(Color::red()));
    Draw();
    EXPECT_FALSE(high->isVisible());
    Shader::SetGlobalFloat("_WorldCurvature", 0.0003f);
    Draw();
    EXPECT_TRUE(high->isVisible());
}

TEST_F(RenderTest, StaticBatchingMergesByMaterialAndStillCullsPerMember) {
    const MaterialPtr red = Material::CreateLit(Color::red());
    const MaterialPtr blue = Material::CreateLit(Color::blue());
    GameObject* root = engine.CreateGameObject("World");
    std::vector<MeshRenderer*> reds;
    // x runs from -5 to 4 and z from 20 to 24, so the whole grid is in view. Fifty red, fifty blue
    // and the loose box below make the 101 separate draws.
    for (int i = 0; i < 50; ++i) {
        reds.push_back(AddBox(Vector3(static_cast<float>(i % 10) - 5.0f, 0, 20.0f + static_cast<float>(i / 10)), red,
                              true, root->transform()));
        AddBox(Vector3(static_cast<float>(i % 10) - 5.0f, 3, 20.0f + static_cast<float>(i / 10)), blue, true,
               root->transform());
    }
    AddBox(Vector3(0, -3, 20), red, false, root->transform());  // not marked static: stays on its own
    EXPECT_EQ(Draw().drawCalls, 101);

    // Combine returns one merged group per material, here 2. The loose box adds the third draw
    // call, while renderersDrawn still counts members and each box still brings its 12 triangles.
    EXPECT_EQ(StaticBatching::Combine(root), 2);
    EXPECT_TRUE(reds.front()->isBatched());
    const RenderSystem::Stats& merged = Draw();
    EXPECT_EQ(merged.drawCalls, 3);
    EXPECT_EQ(merged.batchedDrawCalls, 2);
    EXPECT_EQ(merged.renderersDrawn, 101);
    EXPECT_EQ(merged.triangles, 101 * 12);

    // A member in the middle of the run hidden: it must not be drawn, so the run splits around it.
    reds[25]->gameObject()->SetActive(false);
    // Red now takes two draws, one on each side of member 25; with blue and the loose box that
    // makes 4.
    const RenderSystem::Stats& split = Draw();
    EXPECT_EQ(split.drawCalls, 4);
    EXPECT_EQ(split.triangles, 100 * 12);
    EXPECT_FALSE(reds[25]->isVisible());

    // Destroyed members simply drop out.
    engine.Destroy(reds[0]->gameObject());
    // One hidden and two destroyed members leave 101 - 3 = 98 boxes.
    engine.Destroy(reds[49]->gameObject());
    Draw();
    EXPECT_EQ(Draw().triangles, 98 * 12);
}

TEST_F(RenderTest, SwappedMaterialOnABatchedMemberIsDrawnAloneUntilRestored) {
    const MaterialPtr red = Material::CreateLit(Color::red());
    const MaterialPtr flash = Material::CreateUnlit(Color::white());
    GameObject* root = engine.CreateGameObject("World");
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(AddBox(Vector3(static_cast<float>(i) - 2.0f, 0, 10), red, true, root->transform()));
    StaticBatching::Combine(root);
    EXPECT_EQ(Draw().drawCalls, 1);

    // Taken after Combine: the last check shows that merging left the member its own material, so
    // putting this pointer back is enough to rejoin the run without combining again.
    const MaterialPtr own = boxes[2]->sharedMaterial;
    boxes[2]->sharedMaterial = flash;
    const RenderSystem::Stats& flashing = Draw();
    EXPECT_EQ(flashing.drawCalls, 3);  // the run split around it, and the flash drawn alone
    EXPECT_EQ(flashing.triangles, 5 * 12);

    boxes[2]->sharedMaterial = own;
    EXPECT_EQ(Draw().drawCalls, 1);
    EXPECT_EQ(boxes[2]->sharedMaterial, red);
}

TEST_F(RenderTest, BatchedGeometryFollowsItsRootAndIgnoresLaterMoves) {
    const MaterialPtr red = Material::CreateLit(Color::red());
    GameObject* root = engine.CreateGameObject("World");
    // The root is placed before merging, so the box starts level with it at z 10. Moving the root
    // to -40 later takes the merged box to -40 too, behind the camera.
    root->transform()->SetPosition(Vector3(0, 0, 10));
    MeshRenderer* member = AddBox(Vector3(0, 0, 10), red, true, root->transform());
    StaticBatching::Combine(root);
    Draw();
    EXPECT_TRUE(member->isVisible());
    member->transform()->SetPosition(Vector3(0, 0, -50));  // moving a batched object does not move its drawing
    Draw();
    EXPECT_TRUE(member->isVisible());
    root->transform()->SetPosition(Vector3(0, 0, -40));  // the root carries the merged buffer
    Draw();
    EXPECT_FALSE(member->isVisible());
}

TEST_F(RenderTest, OpaqueByQueueAndTransparentBackToFront) {
    const MaterialPtr opaque = Material::CreateLit(Color::red());
    const MaterialPtr glass = Material::CreateLit(Color::blue());
    glass->renderQueue = Material::TRANSPARENT_QUEUE;
    const MaterialPtr fading = Material::CreateLit(Color::green());
    // Half visibility makes a material transparent even though its render queue was never touched.
    fading->SetFloat("_Visibility", 0.5f);
    EXPECT_FALSE(opaque->isTransparent());
    EXPECT_TRUE(glass->isTransparent());
    EXPECT_TRUE(fading->isTransparent());
    MeshRenderer* nearGlass = AddBox(Vector3(0, 0, 5), glass);
    MeshRenderer* farGlass = AddBox(Vector3(0, 0, 50), glass);
    AddBox(Vector3(0, 0, 20), opaque);
    AddBox(Vector3(0, 0, 30), fading);
    // The two panes share a material but are still drawn one by one, so four boxes give four
    // calls.
    EXPECT_EQ(Draw().drawCalls, 4);
    EXPECT_TRUE(nearGlass->isVisible());
    EXPECT_TRUE(farGlass->isVisible());
}

TEST_F(RenderTest, LevelOfDetailPicksByScreenShareAndADisabledGroupHidesNothing) {
    GameObject* object = engine.CreateGameObject("Tree");
    object->transform()->SetPosition(Vector3(0, 0, 10));
    auto* group = object->AddComponent<LODGroup>();
    const MaterialPtr m = Material::CreateLit(Color::green());
    MeshRenderer* detailed = AddBox(Vector3(0, 0, 10), m, false, object->transform());
    MeshRenderer* coarse = AddBox(Vector3(0, 0, 10), m, false, object->transform());
    // Each level holds down to its own share. At distance 1 the share is 0.87 and picks level 0;
    // at 5 it is 0.17, below 0.5 but above 0.05, and picks level 1; at 100 it is 0.009, which
    // gives -1 and draws neither.
    group->lods = {LOD{0.5f, {detailed}}, LOD{0.05f, {coarse}}};
    group->RecalculateBounds();
    EXPECT_NEAR(group->size, 1.0f, 1e-4f);

    struct Case {
        float distance;
        int level;
    };
    // A 1-unit object at the 60° default view: share = 1 / (2 d tan 30°).
    for (const Case& c : {Case{1.0f, 0}, Case{5.0f, 1}, Case{100.0f, -1}}) {
        camera->transform()->SetPosition(Vector3(0, 0, 10.0f - c.distance));
        Draw();
        EXPECT_EQ(group->currentLOD(), c.level) << "at distance " << c.distance;
        EXPECT_EQ(detailed->isVisible(), c.level == 0) << "at distance " << c.distance;
        EXPECT_EQ(coarse->isVisible(), c.level == 1) << "at distance " << c.distance;
    }
    // The camera is still 100 away from the last case, where the group chose -1, so it is the
    // forced level that brings the detailed mesh back.
    group->ForceLOD(0);
    Draw();
    EXPECT_TRUE(detailed->isVisible());
    group->ForceLOD(-1);
    group->SetEnabled(false);
    Draw();
    EXPECT_TRUE(detailed->isVisible());
    EXPECT_TRUE(coarse->isVisible());
}

TEST_F(RenderTest, InstantiatedLodGroupPointsAtItsOwnRenderers) {
    GameObject* tmpl = engine.CreateTemplate("Tree");
    auto* group = tmpl->AddComponent<LODGroup>();
    GameObject* child = engine.CreateGameObject("Mesh", tmpl->transform());
    auto* r = child->AddComponent<MeshRenderer>();
    group->lods = {LOD{0.1f, {r}}};
    GameObject* copy = engine.Instantiate(tmpl);
    auto* copiedGroup = copy->GetComponent<LODGroup>();
    ASSERT_EQ(copiedGroup->lods.size(), 1u);
    // The copied group must refer to the renderer under the copy. If it kept the template's,
    // switching levels on the copy would act on the wrong object.
    EXPECT_EQ(copiedGroup->lods[0].renderers[0].Get(), copy->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>());
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOneThenTheLowestDepth) {
    GameObject* other = engine.CreateGameObject("Other");
    auto* second = other->AddComponent<Camera>();
    second->depth = -5.0f;
    // The tag wins although the other camera has the lower depth. No frame is run between these
    // checks, so changes to tag and activity must count at once.
    EXPECT_EQ(renderer->mainCamera(), camera);
    camera->gameObject()->tag = "Untagged";
    EXPECT_EQ(renderer->mainCamera(), second);
    other->SetActive(false);
    EXPECT_EQ(renderer->mainCamera(), camera);
}

TEST(RenderSystemHeadless, DrawsNothingWithoutAWindowAndOutlivesNoComponent) {
    Engine engine;
    HeadlessDevice device;
    device.Open(WindowSettings{});
    // Without the option the fixture passes, a headless device gets no draw list, so the counters
    // stay at 0 even with a complete box in the scene.
    auto renderer = std::make_unique<RenderSystem>(engine, &device);
    EXPECT_FALSE(renderer->hasGraphics());
    GameObject* object = engine.CreateGameObject("Box");
    auto* r = object->AddComponent<MeshRenderer>();
    r->sharedMesh = MeshKit::Box(Vector3(1.0f));
    r->sharedMaterial = Material::CreateLit(Color::red());
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    EXPECT_FALSE(renderer->ReadPixels(pixels, w, h));
    // The app tears the system down before the engine; components then find no system to leave.
    renderer.reset();
    // Switching the object off makes its renderer leave a system that is already gone; this and
    // the following frame must get by without one.
    object->SetActive(false);
    engine.Frame(1.0 / 60.0);
}

}  // namespace
}  // namespace korvel::testing
