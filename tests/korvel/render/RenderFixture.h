#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "korvel/app/HeadlessDevice.h"
#include "korvel/core/Engine.h"
#include "korvel/render/Camera.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/Shader.h"

namespace korvel::testing {

/// A headless engine whose render system builds its draw list all the same, so what would be drawn can be
/// counted. The camera sits at the origin looking along +z.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        Shader::ResetGlobals();
        device.Open(WindowSettings{});
        renderer = std::make_unique<RenderSystem>(engine, &device, RenderSystem::Options{true});
        GameObject* eye = engine.CreateGameObject("Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        camera->farClipPlane = 500.0f;
    }
    ~RenderTest() override { Shader::ResetGlobals(); }

    MeshRenderer* AddBox(const Vector3& position, MaterialPtr material, bool isStatic = false,
                         Transform* parent = nullptr) {
        GameObject* object = engine.CreateGameObject("Box", parent);
        object->transform()->SetPosition(position);
        auto* r = object->AddComponent<MeshRenderer>();
        r->sharedMesh = box;
        r->sharedMaterial = std::move(material);
        r->isStatic = isStatic;
        return r;
    }

    const RenderSystem::Stats& Draw() {
        engine.Frame(1.0 / 60.0);
        return renderer->stats();
    }

    Engine engine;
    HeadlessDevice device;
    std::unique_ptr<RenderSystem> renderer;
    Camera* camera = nullptr;
    MeshPtr box = MeshKit::Box(Vector3(1.0f));
};

}  // namespace korvel::testing
