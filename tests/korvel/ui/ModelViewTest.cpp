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
        r->sharedMaterial->renderQueue = UI_MODEL_QUEUE;
        model = box->transform();
    }
    Engine engine;
    HeadlessDevice device;
    std::unique_ptr<RenderSystem> renderer;
    Camera* camera = nullptr;
    Transform* model = nullptr;
};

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
