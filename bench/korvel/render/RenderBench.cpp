// Cost of drawing a level-sized scene: 2,000 static renderers (4 materials) along a 1,000-unit corridor and
// 100 moving ones, seen down the corridor with a 300-unit far plane, before and after static batching.
// Reported per frame: CPU milliseconds spent building and submitting the frame (RenderSystem::Render),
// draw calls and triangles. "record" runs without a window (the engine's own cost: culling, batching runs,
// sorting); "window" submits to a real GL context when there is a display (Xvfb will do). Each windowed
// frame waits for the GPU before the next starts, so submit_ms is submission, not the previous frame's
// drawing; with a software rasteriser the driver's own CPU share is still far above a phone GPU's.

#include <benchmark/benchmark.h>

#include <memory>

#include "korvel/app/HeadlessDevice.h"
#include "korvel/app/SdlDevice.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/render/Camera.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/Shader.h"
#include "korvel/render/StaticBatching.h"

namespace {

using namespace korvel;

constexpr int kStatic = 2000;
constexpr int kMoving = 100;

/// Bobs and turns every frame, so its renderer can never be merged.
class Mover final : public Component {
public:
    float phase = 0.0f;
    Vector3 home{0.0f};
    void Start() override { home = transform()->position(); }
    void Update() override {
        transform()->SetPosition(home + Vector3(0.0f, std::sin(Time::time * 2.0f + phase), 0.0f));
        transform()->Rotate(Vector3(0.0f, 90.0f * Time::deltaTime, 0.0f));
    }
};

void BuildScene(Engine& engine, bool batch) {
    Shader::SetGlobalFloat("_FogStart", 100.0f);
    Shader::SetGlobalFloat("_FogEnd", 300.0f);
    Shader::SetGlobalFloat("_WorldCurvature", 0.0003f);
    const MeshPtr meshes[4] = {MeshKit::Box(Vector3(2.0f)), MeshKit::Cone(1.0f, 3.0f, 8),
                               MeshKit::Cylinder(0.8f, 2.5f, 8), MeshKit::RoundedBox(Vector3(2.0f), 0.3f, 1)};
    const MaterialPtr materials[4] = {Material::CreateLit(Color::red()), Material::CreateLit(Color::green()),
                                      Material::CreateLit(Color::blue()), Material::CreateLit(Color::yellow())};
    GameObject* world = engine.CreateGameObject("World");
    for (int i = 0; i < kStatic; ++i) {
        // In scene order along the corridor, as a level is built piece after piece.
        GameObject* object = engine.CreateGameObject("Prop", world->transform());
        object->transform()->SetPosition(Vector3(static_cast<float>(i % 10) * 4.0f - 18.0f, 0.0f,
                                                 static_cast<float>(i / 10) * 5.0f));
        auto* r = object->AddComponent<MeshRenderer>();
        r->sharedMesh = meshes[i % 4];
        r->sharedMaterial = materials[(i / 10 + i) % 4];
        r->isStatic = true;
    }
    for (int i = 0; i < kMoving; ++i) {
        GameObject* object = engine.CreateGameObject("Mover");
        object->transform()->SetPosition(Vector3(static_cast<float>(i % 5) * 6.0f - 12.0f, 4.0f,
                                                 10.0f + static_cast<float>(i / 5) * 12.0f));
        auto* r = object->AddComponent<MeshRenderer>();
        r->sharedMesh = meshes[i % 4];
        r->sharedMaterial = materials[i % 4];
        object->AddComponent<Mover>()->phase = static_cast<float>(i);
    }
    GameObject* eye = engine.CreateGameObject("Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPositionAndRotation(Vector3(0.0f, 8.0f, -10.0f), math::Euler(12.0f, 0.0f, 0.0f));
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;
    camera->farClipPlane = 300.0f;
    if (batch) StaticBatching::Combine(world);
}

void RunFrames(benchmark::State& state, Device* device, bool recordOnly) {
    const bool batch = state.range(0) != 0;
    Shader::ResetGlobals();
    Engine engine;
    RenderSystem renderer(engine, device, RenderSystem::Options{recordOnly});
    BuildScene(engine, batch);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);  // uploads and first-frame work out of the way
    double submit = 0.0;
    double draws = 0.0;
    double triangles = 0.0;
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        if (device && device->hasGraphics()) {
            device->Present();
            renderer.WaitForGpu();  // the next frame's submission must not wait for this one's pixels
        }
        submit += renderer.stats().submitMilliseconds;
        draws += renderer.stats().drawCalls;
        triangles += renderer.stats().triangles;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["submit_ms"] = submit / frames;
    state.counters["draw_calls"] = draws / frames;
    state.counters["triangles"] = triangles / frames;
    state.SetLabel(batch ? "batched" : "unbatched");
}

void Record(benchmark::State& state) {
    HeadlessDevice device;
    device.Open(WindowSettings{});
    RunFrames(state, &device, true);
}
BENCHMARK(Record)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

SdlDevice* window = nullptr;

void Window(benchmark::State& state) {
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run for the windowed figures");
        return;
    }
    RunFrames(state, window, false);
}
BENCHMARK(Window)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    korvel::Log::SetMinimumLevel(korvel::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    auto device = std::make_unique<korvel::SdlDevice>();
    if (device->Open(korvel::WindowSettings{540, 960, "render bench"})) window = device.get();
    benchmark::RunSpecifiedBenchmarks();
    window = nullptr;
    device.reset();
    benchmark::Shutdown();
    return 0;
}
