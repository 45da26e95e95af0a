/*
 * Checks how a 3D model gets into the UI and how world points map onto a canvas. The fixture
 * builds a scene whose box sits in the UI model queue; the tests then add a canvas and either run
 * engine frames and read the renderer's counters, or call the canvas directly and inspect the
 * overlay list or the mapped point. The counters are read after a frame, so a change to the scene
 * needs another `engine.Frame` before it shows in them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "korvel/app/HeadlessDevice.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/render/Material.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiBuilder.h"
#include "korvel/ui/UiModelView.h"

namespace korvel::testing {
namespace {

/// A headless renderer that records what it would draw, a camera at the origin looking along +z, and a box in
/// front of it whose material is in the UI model queue.
class ModelViewTest : public ::testing::Test {
protected:
    // The device is opened before the renderer is built on it. `renderer` is declared after
    // `engine` and `device`, so it is destroyed before the two objects it was given.
    ModelViewTest() {
        device.Open(WindowSettings{});
        renderer = std::make_unique<RenderSystem>(engine, &device, RenderSystem::Options{true});
        GameObject* eye = engine.CreateGameObject("Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        GameObject* box = engine.CreateGameObject("Model");
        box->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        auto* r = box->AddComponent<MeshRenderer>();
        r->sharedMesh = MeshKit::Box(Vector3(1.0f));
        r->sharedMaterial = Material::CreateLit(Color::white(), "UiModel");
        // This queue is what the first test relies on: it keeps the box out of the main camera's
        // picture although the box stands right in front of it.
        r->sharedMaterial->renderQueue = UI_MODEL_QUEUE;
        model = box->transform();
    }
    Engine engine;
    HeadlessDevice device;
    std::unique_ptr<RenderSystem> renderer;
    Camera* camera = nullptr;
    Transform* model = nullptr;
};

// Three frames over one scene: no view gives 0 drawn, an active view gives 1, and a view switched
// off gives 0 again, so the model depends on the view's object being active.
TEST_F(ModelViewTest, AModelInTheUiQueueIsDrawnOnlyByItsModelView) {
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().renderersDrawn, 0) << "the main camera leaves UI models out";

    Canvas* canvas = UiBuilder::CreateCanvas(engine, "Canvas");
    auto* view = UiBuilder::CreateRect(canvas->transform(), "View", Vector2(0.5f), Vector2(300.0f, 300.0f))
                     ->gameObject()->AddComponent<UiModelView>();
    view->model = model;
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().renderersDrawn, 1);
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    view->gameObject()->SetActive(false);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().renderersDrawn, 0);
}

// Runs no engine frame; `BuildOverlay` gets the screen size itself. The reference resolution
// equals that size, so canvas units and pixels agree and the expected numbers can be read off
// directly.
TEST_F(ModelViewTest, AModelViewInAClippingParentIsCutToItAndLeftOutWhenOutside) {
    Canvas* canvas = UiBuilder::CreateCanvas(engine, "Canvas");
    canvas->referenceResolution = Vector2(540.0f, 960.0f);
    RectTransform* window = UiBuilder::CreateRect(canvas->transform(), "Window", Vector2(0.5f), Vector2(400.0f, 400.0f));
    window->SetClipChildren(true);
    auto* view = UiBuilder::CreateRect(window->transform(), "View", Vector2(0.5f), Vector2(200.0f, 200.0f))
                     ->gameObject()->AddComponent<UiModelView>();
    view->model = model;
    // The window spans 70..470 by 280..680 pixels of a 540x960 screen.
    const struct {
        Vector2 offset;  ///< of the view from the window's middle
        bool drawn;
        int clipHeight;  ///< pixels of the 200 high view left inside the window
    } cases[] = {{{0.0f, 0.0f}, true, 200}, {{0.0f, 150.0f}, true, 150}, {{0.0f, -190.0f}, true, 110},
                 {{0.0f, 320.0f}, false, 0}};
    // The view is 200 high around y 480. Moved by 150 it spans 530..730 and loses the 50 beyond
    // 680, leaving 150; moved by -190 it spans 190..390 and keeps the 110 from 280 up; moved by
    // 320 it spans 700..900, wholly outside, and no model is emitted.
    for (const auto& c : cases) {
        view->GetComponent<RectTransform>()->SetAnchoredPosition(c.offset);
        OverlayList list;
        canvas->BuildOverlay(list, 540, 960);
        ASSERT_EQ(list.models.size(), c.drawn ? 1u : 0u) << "offset " << c.offset.y;
        // `front()` on an empty list is undefined, so the case that is left out ends here.
        if (!c.drawn) continue;
        const OverlayModel& inset = list.models.front();
        // Cutting is carried in the separate clip fields. Shrinking the box instead would squash
        // or shift the model.
        EXPECT_EQ(inset.height, 200) << "the projection keeps the whole box";
        EXPECT_TRUE(inset.clip);
        EXPECT_EQ(inset.clipHeight, c.clipHeight) << "offset " << c.offset.y;
        EXPECT_GE(inset.clipY, 280);
        EXPECT_LE(inset.clipY + inset.clipHeight, 680);
    }
}

// The point on the camera's axis lands in the middle of the canvas, within half a unit. A point to
// the right and above gets larger x and y, so canvas y grows upwards, and the sign of z tells
// front from behind.
TEST_F(ModelViewTest, AWorldPointMapsToWhereTheCameraShowsItOnTheCanvas) {
    Canvas* canvas = UiBuilder::CreateCanvas(engine, "Canvas");
    canvas->Layout(540, 960);
    engine.Frame(1.0 / 60.0);
    const Vector3 ahead = canvas->WorldToCanvas(*camera, Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_NEAR(ahead.x, canvas->size().x * 0.5f, 0.5f);
    EXPECT_NEAR(ahead.y, canvas->size().y * 0.5f, 0.5f);
    EXPECT_GT(ahead.z, 0.0f);
    const Vector3 right = canvas->WorldToCanvas(*camera, Vector3(2.0f, 1.0f, 10.0f));
    EXPECT_GT(right.x, ahead.x);
    EXPECT_GT(right.y, ahead.y);
    EXPECT_LT(canvas->WorldToCanvas(*camera, Vector3(0.0f, 0.0f, -10.0f)).z, 0.0f) << "behind the camera";
}

}  // namespace
}  // namespace korvel::testing
