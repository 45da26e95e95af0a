// Draws small scenes in a real window (run under Xvfb) and checks pixels that only a working renderer gets
// right. Compared with tolerances: software rasterisers differ in the last bits between machines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvel/app/SdlDevice.h"
#include "korvel/render/SharedWindow.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/render/Camera.h"
#include "korvel/render/Light.h"
#include "korvel/render/MeshBuilder.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/ScreenshotCapture.h"
#include "korvel/render/Shader.h"
#include "korvel/render/StaticBatching.h"
#include "korvel/render/TextureKit.h"

#include "StbImageRead.h"

namespace korvel::testing {
namespace {

// A portrait window with an aspect of 0.5625. Frame checks the read-back size against these, since
// the tests work out their pixel positions from them.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The ends of the sky gradient differ by up to 208 steps in a channel (0xF0 against 0x20), so a
// tolerance of 10 allows an error of about 5 % of the gradient.
const Color kSkyTop = Color::FromHex(0x2060C0);
const Color kSkyBottom = Color::FromHex(0xF0B080);

// The largest difference in any one of red, green and blue, in steps of 0 to 255; alpha is left
// out. The expected colour is turned into bytes first, so both sides carry the same rounding. For
// example, (250, 5, 0) against pure red gives 5.
int Distance(const Color32& a, const Color& b) {
    const Color32 c = Color32::From(b);
    return std::max({std::abs(a.r - c.r), std::abs(a.g - c.g), std::abs(a.b - c.b)});
}

std::string Describe(const Color32& c) {
    // std::to_string widens the byte channels to int, so they print as numbers; streaming a byte
    // straight into a message could print it as a character.
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Shares one window between the tests but gives each a fresh engine, render system and camera. A
// test fills the scene with Add, calls Frame to draw it and copy the picture into memory, and then
// samples that copy with At. The camera starts at the origin looking along +z, with a sky texture
// set.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SharedWindow::Open(kWidth, kHeight, "render tests"); }
    static void TearDownTestSuite() { SharedWindow::Close(); }

    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs, with the
        // pointers empty; resetting an empty unique_ptr does nothing.
        if (!SharedWindow::device) GTEST_SKIP() << "no window (run under xvfb-run)";
        // Shader globals live outside the engine, so fog, curvature or sky from an earlier test
        // would carry over into this one's pixels.
        Shader::ResetGlobals();
        engine = std::make_unique<Engine>();
        renderer = std::make_unique<RenderSystem>(*engine, SharedWindow::device);
        ASSERT_TRUE(renderer->hasGraphics());
        GameObject* eye = engine->CreateGameObject("Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        camera->farClipPlane = 400.0f;
        // Position 0 is the bottom of the sky and 1 the top. The tests rebuild the expected sky
        // with Color::Lerp from kSkyBottom to kSkyTop in the same direction.
        const Gradient sky({{kSkyBottom, 0.0f}, {kSkyTop, 1.0f}}, {{1.0f, 0.0f}});
        Shader::SetGlobalTexture("_SkyTexture", TextureKit::VerticalGradient(sky, 256));
    }
    void TearDown() override {
        // The render system was built on the engine, so it goes first.
        renderer.reset();
        engine.reset();
        Shader::ResetGlobals();
    }

    // Sets the position in the world, not relative to the parent, so the tests can give camera
    // distances directly even under a scaled root. The engine owns the object; the returned
    // pointer is good until that object is destroyed.
    MeshRenderer* Add(MeshPtr mesh, MaterialPtr material, const Vector3& position, Transform* parent = nullptr) {
        GameObject* object = engine->CreateGameObject("Thing", parent);
        object->transform()->SetPosition(position);
        auto* r = object->AddComponent<MeshRenderer>();
        r->sharedMesh = std::move(mesh);
        r->sharedMaterial = std::move(material);
        return r;
    }

    /// Runs a frame and reads back what it drew.
    void Frame() {
        engine->Frame(1.0 / 60.0);
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
    }
    /// x from the left, y from the top.
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> renderer;
    Camera* camera = nullptr;
    // The picture from the latest Frame, row by row from the top. Each Frame replaces it, so a
    // test that compares two frames must keep the Color32 values it took from the first.
    std::vector<Color32> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(WindowTest, SkyFillsTheScreenFromItsBottomToItsTopColour) {
    Frame();
    // Samples sit two rows in from the edges, where the gradient has hardly left its end colours.
    EXPECT_LE(Distance(At(kWidth / 2, 2), kSkyTop), 8) << Describe(At(kWidth / 2, 2));
    EXPECT_LE(Distance(At(kWidth / 2, kHeight - 3), kSkyBottom), 8) << Describe(At(kWidth / 2, kHeight - 3));
    // The camera looks level, so the middle of the screen is the horizon, halfway up the gradient.
    EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::Lerp(kSkyBottom, kSkyTop, 0.5f)), 10);

    // Rolled a quarter turn about its view, the camera's right points up the world: the horizon stands
    // upright with the sky's top to the right. Across the narrow side the gradient spans aspect × its height.
    camera->transform()->SetRotation(math::Euler(0, 0, 90));
    Frame();
    // Half the screen's width measured in screen heights: 0.5 × 540 / 960 = 0.28. The right edge
    // should thus show the gradient at 0.78 and the left edge at 0.22.
    const float reach = 0.5f * static_cast<float>(kWidth) / static_cast<float>(kHeight);
    EXPECT_LE(Distance(At(kWidth - 1, kHeight / 2), Color::Lerp(kSkyBottom, kSkyTop, 0.5f + reach)), 10)
        << Describe(At(kWidth - 1, kHeight / 2));
    EXPECT_LE(Distance(At(0, kHeight / 2), Color::Lerp(kSkyBottom, kSkyTop, 0.5f - reach)), 10)
        << Describe(At(0, kHeight / 2));
    // After the roll the vertical centre line follows the horizon, so even the top row shows the
    // halfway colour.
    EXPECT_LE(Distance(At(kWidth / 2, 2), Color::Lerp(kSkyBottom, kSkyTop, 0.5f)), 10);
}

TEST_F(WindowTest, UnlitRedBoxInFrontReadsRedAndNearThingsAreNotFogged) {
    Shader::SetGlobalFloat("_FogStart", 50.0f);
    Shader::SetGlobalFloat("_FogEnd", 100.0f);
    // The front face is at distance 5, far short of the fog's start at 50, so the red must arrive
    // unmixed.
    Add(MeshKit::Box(Vector3(2.0f)), Material::CreateUnlit(Color::red()), Vector3(0, 0, 6));
    Frame();
    EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::red()), 4) << Describe(At(kWidth / 2, kHeight / 2));
    EXPECT_LE(Distance(At(kWidth / 2, 2), kSkyTop), 8);  // around it, still the sky
}

TEST_F(WindowTest, FarObjectFadesTowardsTheSkyBehindIt) {
    Shader::SetGlobalFloat("_FogStart", 20.0f);
    Shader::SetGlobalFloat("_FogEnd", 100.0f);
    const MaterialPtr green = Material::CreateUnlit(Color::green());
    Add(MeshKit::Box(Vector3(1.0f)), green, Vector3(0, -1.2f, 8));     // near, below the middle
    Add(MeshKit::Box(Vector3(20.0f)), green, Vector3(0, 30.0f, 90));  // far, above the middle
    Frame();
    // The near box's front face covers roughly 78 to 188 pixels below the middle, so 90 lands on
    // it and misses its top face.
    const Color32 near = At(kWidth / 2, kHeight / 2 + 90);
    EXPECT_LE(Distance(near, Color::green()), 6) << Describe(near);
    // The far box sits 80 units into the fog: 80 % of the way from green to the sky at its screen spot.
    const int y = static_cast<int>((1.0f - camera->WorldToViewportPoint(Vector3(0, 30, 80)).y) * kHeight);
    // y counts down from the top while the gradient counts up from the bottom, hence the 1 minus.
    // The point (0, 30, 80) projects to row 168, which is the gradient at about 0.825.
    const Color sky = Color::Lerp(kSkyBottom, kSkyTop, 1.0f - static_cast<float>(y) / kHeight);
    const Color32 far = At(kWidth / 2, y);
    EXPECT_LE(Distance(far, Color::Lerp(Color::green(), sky, 0.8f)), 14) << Describe(far);
    // Rules out a box drawn in its plain green, apart from how exact the fog colour is.
    EXPECT_GT(Distance(far, Color::green()), 120);
}

TEST_F(WindowTest, SwappedMaterialShowsThenItsOwnComesBack) {
    // Both ways a game object is drawn: on its own and merged into static geometry.
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "alone");
        GameObject* world = engine->CreateGameObject("World");
        const MaterialPtr red = Material::CreateUnlit(Color::red());
        MeshRenderer* box = Add(MeshKit::Box(Vector3(2.0f)), red, Vector3(0, 0, 6), world->transform());
        // A second member, so that the merged case has a run to split. It sits above the first box
        // and stays clear of the middle pixel sampled below.
        Add(MeshKit::Box(Vector3(2.0f)), red, Vector3(0, 3, 6), world->transform())->isStatic = true;
        // Must be set before Combine, which leaves renderers not marked static on their own.
        box->isStatic = true;
        if (batched) StaticBatching::Combine(world);
        Frame();
        EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::red()), 4);

        // Holding the original pointer lets the test restore the very same material, which a
        // batched member needs to return to its run.
        const MaterialPtr own = box->sharedMaterial;
        box->sharedMaterial = Material::CreateUnlit(Color::white(), "WhiteFlash");
        Frame();
        EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::white()), 4) << Describe(At(kWidth / 2, kHeight / 2));
        box->sharedMaterial = own;
        Frame();
        EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::red()), 4) << Describe(At(kWidth / 2, kHeight / 2));
        // Destruction waits for the end of a frame. Without the extra Frame, the old boxes would
        // still be drawn in the next round's first picture, at the same place as the new ones.
        engine->Destroy(world);
        Frame();
    }
}

// A single quad has no other faces behind it, so when its visible side is culled the sky shows
// through. The sky at the middle is far enough from blue to pass the "greater than 60" check.
TEST_F(WindowTest, OneSidedFacesShowTheirFrontOnly) {
    MeshBuilder b;
    b.AddQuad(Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0));  // clockwise from -z
    const MeshPtr quad = b.Build("Quad");
    MeshRenderer* r = Add(quad, Material::CreateUnlit(Color::blue()), Vector3(0, 0, 4));
    Frame();
    EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::blue()), 4) << Describe(At(kWidth / 2, kHeight / 2));
    r->transform()->SetRotation(math::Euler(0, 180, 0));  // now its back faces the camera
    Frame();
    EXPECT_GT(Distance(At(kWidth / 2, kHeight / 2), Color::blue()), 60);
    // The setting is read from the material when drawing, so the next frame shows the back without
    // anything being rebuilt.
    r->sharedMaterial->doubleSided = true;
    Frame();
    EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::blue()), 4);
}

TEST_F(WindowTest, MirroredObjectsShowTheirFrontsAloneAndMerged) {
    // A negative scale mirrors the shape, which also reverses the winding its faces show on screen: drawn
    // with the usual front winding it would be culled from the front and seen from behind (a box inside out).
    struct Case {
        const char* name;
        // rootScale goes on the parent and scale on the quad itself. When merged, the quad's own
        // mirroring is part of what Combine gathers, while the root's is applied to the merged
        // buffer as a whole, so the last two cases cover different places where the winding must
        // be turned round.
        Vector3 rootScale;
        Vector3 scale;
        float yaw;
        bool batched;
        bool shown;
    } cases[] = {
        {"plain", Vector3(1), Vector3(1), 0.0f, false, true},
        {"mirrored", Vector3(1), Vector3(-1, 1, 1), 0.0f, false, true},
        {"mirrored and turned away", Vector3(1), Vector3(-1, 1, 1), 180.0f, false, false},
        {"mirrored and merged", Vector3(1), Vector3(-1, 1, 1), 0.0f, true, true},
        {"merged under a mirrored root", Vector3(-1, 1, 1), Vector3(1), 0.0f, true, true},
    };
    MeshBuilder b;
    // The quad is symmetrical in x, so mirroring leaves its outline unchanged and any difference
    // in the picture comes from the winding alone.
    b.AddQuad(Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0));  // clockwise from -z
    const MeshPtr quad = b.Build("Quad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* world = engine->CreateGameObject("World");
        world->transform()->SetLocalScale(c.rootScale);
        MeshRenderer* r = Add(quad, Material::CreateUnlit(Color::blue()), Vector3(0, 0, 4), world->transform());
        r->transform()->SetLocalScale(c.scale);
        r->transform()->SetRotation(math::Euler(0, c.yaw, 0));
        r->isStatic = true;
        // Scale and rotation have to be in place by now: once merged, moving a member no longer
        // moves what is drawn for it.
        if (c.batched) StaticBatching::Combine(world);
        Frame();
        const Color32 middle = At(kWidth / 2, kHeight / 2);
        if (c.shown) {
            EXPECT_LE(Distance(middle, Color::blue()), 4) << Describe(middle);
        } else {
            EXPECT_GT(Distance(middle, Color::blue()), 60) << Describe(middle);
        }
        // The frame after Destroy clears the quad away; otherwise a blue one left over could hide
        // a failure in the next case.
        engine->Destroy(world);
        Frame();
    }
}

TEST_F(WindowTest, LitFacesAreBrighterTowardsTheLight) {
    MeshBuilder b;
    b.AddQuad(Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0));
    Add(b.Build("Quad"), Material::CreateLit(Color::white()), Vector3(0, 0, 4));
    GameObject* sun = engine->CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>();
    sun->transform()->SetRotation(math::Euler(0, 0, 0));  // shining along +z, onto the quad's front
    Frame();
    // One channel is enough, as only the same channel under different lighting is compared.
    const int lit = At(kWidth / 2, kHeight / 2).g;
    sun->transform()->SetRotation(math::Euler(0, 180, 0));  // from behind the quad
    Frame();
    const int shaded = At(kWidth / 2, kHeight / 2).g;
    EXPECT_GT(lit, shaded + 60) << lit << " against " << shaded;
    EXPECT_GT(shaded, 20);  // the ambient keeps the shadow side from going black
    // With the light at zero the quad must look as it did when lit from behind. That shows the
    // light adds nothing to a face turned away, and that the ambient does not depend on its
    // intensity.
    light->intensity = 0.0f;
    Frame();
    EXPECT_NEAR(At(kWidth / 2, kHeight / 2).g, shaded, 4);
}

TEST_F(WindowTest, CutOutMaterialsShowWhatIsBehindTheirCutPart) {
    // The quad's texture u runs from 0 on the left to 1 on the right: past "_CutOff" it is cut away and the
    // red box behind shows through; a plain quad beside it in the same frame stays whole.
    MeshBuilder b;
    b.AddQuad(Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0));
    const MeshPtr quad = b.Build("Quad");
    const MaterialPtr ring = Material::CreateUnlit(Color::blue(), "Ring");
    Add(quad, ring, Vector3(0, 0.8f, 4));
    Add(quad, Material::CreateUnlit(Color::green()), Vector3(0, -1.4f, 4));
    // Its front face, at z 6.5, reaches about 190 pixels to either side of the middle, so it lies
    // behind both sample points of the cut quad.
    Add(MeshKit::Box(Vector3(3.0f)), Material::CreateUnlit(Color::red()), Vector3(0, 0.8f, 8));
    // Turns the quads' centres into rows counted from the top: 0.8 up at distance 4 gives row 313,
    // and 1.4 down gives row 770.
    const int top = static_cast<int>((1.0f - camera->WorldToViewportPoint(Vector3(0, 0.8f, 4)).y) * kHeight);
    const int bottom = static_cast<int>((1.0f - camera->WorldToViewportPoint(Vector3(0, -1.4f, 4)).y) * kHeight);
    // At distance 4 one unit is about 208 pixels, so 60 pixels either side of the middle are u
    // 0.36 and 0.64. A cut at 0.5 falls between them, which is why the middle case keeps the left
    // sample and loses the right.
    const int left = kWidth / 2 - 60, right = kWidth / 2 + 60;
    struct Case {
        float cutOff;
        Color left, right;
    } cases[] = {
        {1.0f, Color::blue(), Color::blue()},
        {0.5f, Color::blue(), Color::red()},
        {0.0f, Color::red(), Color::red()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutOff);
        ring->SetFloat("_CutOff", c.cutOff);
        Frame();
        EXPECT_LE(Distance(At(left, top), c.left), 4) << Describe(At(left, top));
        EXPECT_LE(Distance(At(right, top), c.right), 4) << Describe(At(right, top));
        // The green quad has its own material and never gets a "_CutOff", so it must stay whole
        // whatever the blue one is set to.
        EXPECT_LE(Distance(At(right, bottom), Color::green()), 4) << Describe(At(right, bottom));
    }
}

TEST_F(WindowTest, GrayscaleAndFlashTurnAColourGreyAndWhite) {
    const MaterialPtr red = Material::CreateUnlit(Color::red());
    Add(MeshKit::Box(Vector3(2.0f)), red, Vector3(0, 0, 6));
    // Pure red has no green or blue to add, so full grayscale turns it into 0.299 in each channel,
    // about 76 of 255. At half strength red becomes 0.5 + 0.5 × 0.299 = 0.65 and the other two
    // 0.15.
    const float grey = 0.299f;  // red's share of the brightness
    struct Case {
        float grayscale, flash;
        Color expected;
    } cases[] = {
        {0.0f, 0.0f, Color::red()},
        {1.0f, 0.0f, Color(grey, grey, grey, 1.0f)},
        {0.5f, 0.0f, Color(0.5f + 0.5f * grey, 0.5f * grey, 0.5f * grey, 1.0f)},
        {0.0f, 1.0f, Color::white()},
        {0.0f, 0.5f, Color(1.0f, 0.5f, 0.5f, 1.0f)},
        {0.0f, 0.0f, Color::red()},  // and back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "grayscale " << c.grayscale << ", flash " << c.flash);
        // Both values are set in each round, so nothing carries over from the case before; the
        // last case checks that the effects leave no trace on the material.
        red->SetFloat("_Grayscale", c.grayscale);
        red->SetFloat("_Flash", c.flash);
        Frame();
        EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), c.expected), 4) << Describe(At(kWidth / 2, kHeight / 2));
    }
}

TEST_F(WindowTest, UntexturedSurfacesMatchTheSameSurfaceWithAWhiteTexture) {
    // Without a texture the whole colour is worked out per vertex; on a flat quad lit by one light that
    // must give what the per-pixel path gives under a plain white texture, highlights rolled off and all.
    Shader::SetGlobalFloat("_FogStart", 2.0f);
    // The quads stand about 5 units away, roughly 30 % into this fog, so its mixing is part of
    // what the two paths must agree on.
    Shader::SetGlobalFloat("_FogEnd", 12.0f);
    MeshBuilder b;
    b.AddQuad(Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0));
    const MeshPtr quad = b.Build("Quad");
    GameObject* sun = engine->CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>();
    const MaterialPtr plain = Material::CreateLit(Color::white(), "Plain");
    const MaterialPtr textured = Material::CreateLit(Color::white(), "Textured");
    // White texels leave the colour unchanged when multiplied in, so having a texture changes the
    // path taken but not the expected result.
    textured->mainTexture = std::make_shared<Texture2D>(4, 4, Color::white());
    Add(quad, plain, Vector3(-1.1f, 0, 5));
    // Mirrors the first quad's place about the view axis. Both are then equally far from the
    // camera and at the same height on screen, so they get the same fog and the same sky colour
    // behind it.
    Add(quad, textured, Vector3(1.1f, 0, 5));
    const Vector3 leftPoint = camera->WorldToViewportPoint(Vector3(-1.1f, 0, 5));
    const Vector3 rightPoint = camera->WorldToViewportPoint(Vector3(1.1f, 0, 5));
    // Both quads are at height 0, so one row serves for both samples.
    const int y = static_cast<int>((1.0f - leftPoint.y) * kHeight);
    const int left = static_cast<int>(leftPoint.x * kWidth), right = static_cast<int>(rightPoint.x * kWidth);
    struct Case {
        const char* what;
        Color color, emission;
        float intensity, grayscale, yaw;
        bool doubleSided;
    } cases[] = {
        {"pale in full sun (rolled off)", Color(0.95f, 0.9f, 0.8f, 1.0f), Color::black(), 1.6f, 0.0f, 0.0f, false},
        {"dark in shade", Color(0.3f, 0.5f, 0.9f, 1.0f), Color::black(), 1.0f, 0.0f, 180.0f, false},
        {"glowing", Color(0.2f, 0.2f, 0.2f, 1.0f), Color(0.3f, 0.1f, 0.0f, 1.0f), 1.0f, 0.0f, 0.0f, false},
        {"greyed", Color(0.9f, 0.2f, 0.1f, 1.0f), Color::black(), 1.0f, 1.0f, 30.0f, false},
        {"both sides", Color(0.6f, 0.8f, 0.4f, 1.0f), Color::black(), 1.2f, 0.0f, 150.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both materials receive the same settings before the frame is drawn; a value given to
        // just one would show up as a difference between the paths.
        for (const MaterialPtr& m : {plain, textured}) {
            m->color = c.color;
            m->emissionColor = c.emission;
            m->SetFloat("_Grayscale", c.grayscale);
            m->doubleSided = c.doubleSided;
        }
        light->intensity = c.intensity;
        // The yaw chooses the side lit: 0 and 30 shine onto the front, 150 and 180 come from
        // behind. The pitch of 20 keeps the light from falling squarely on the face.
        sun->transform()->SetRotation(math::Euler(20, c.yaw, 0));
        Frame();
        const Color32 a = At(left, y), t = At(right, y);
        // Compares the two samples with each other rather than with a fixed colour, so the test
        // holds if the lighting formula changes in both paths alike.
        EXPECT_LE(std::max({std::abs(a.r - t.r), std::abs(a.g - t.g), std::abs(a.b - t.b)}), 3)
            << Describe(At(left, y)) << " against " << Describe(At(right, y));
    }
}

TEST_F(WindowTest, TwoSidedLitFacesAreLitOnTheSideTheyShow) {
    // A two-sided quad turned away shows its back: the light must fall on that side as it would on a front.
    MeshBuilder b;
    b.AddQuad(Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0));
    const MaterialPtr white = Material::CreateLit(Color::white());
    // Without this the two cases with the quad turned away would show the sky instead of its back.
    white->doubleSided = true;
    MeshRenderer* r = Add(b.Build("Quad"), white, Vector3(0, 0, 4));
    GameObject* sun = engine->CreateGameObject("Sun");
    sun->AddComponent<Light>();
    struct Case {
        const char* name;
        float quadYaw, sunYaw;
        bool bright;
    } cases[] = {
        {"front, lit from the camera", 0.0f, 0.0f, true},
        {"front, lit from behind", 0.0f, 180.0f, false},
        {"back, lit from the camera", 180.0f, 0.0f, true},
        {"back, lit from behind", 180.0f, 180.0f, false},
    };
    // "darkest" collects the dimmest lit sample and "brightest" the brightest shaded one, each
    // starting at the opposite end of the range so that the first sample replaces it. With lit
    // values 200 and 190 and shaded ones 60 and 70, the gap checked is 190 - 70 = 120.
    int brightest = 0, darkest = 255;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->transform()->SetRotation(math::Euler(0, c.quadYaw, 0));
        sun->transform()->SetRotation(math::Euler(0, c.sunYaw, 0));
        Frame();
        const int g = At(kWidth / 2, kHeight / 2).g;
        if (c.bright) darkest = std::min(darkest, g);
        if (!c.bright) brightest = std::max(brightest, g);
    }
    EXPECT_GT(darkest, brightest + 60) << "the dimmest lit side " << darkest << ", the brightest shaded " << brightest;
}

TEST_F(WindowTest, WithoutASkyTheBackgroundColourFillsAndTakesTheFog) {
    // With no sky texture, the background colour has to serve both as the fill and as the colour
    // the fog fades to.
    Shader::SetGlobalTexture("_SkyTexture", nullptr);
    Shader::SetGlobalFloat("_FogStart", 20.0f);
    Shader::SetGlobalFloat("_FogEnd", 100.0f);
    Add(MeshKit::Box(Vector3(20.0f)), Material::CreateUnlit(Color::green()), Vector3(0, 0, 90));
    // Two colours in one scene show that the fog follows the camera's current background and does
    // not keep an earlier one.
    for (const Color background : {Color::FromHex(0x804020), Color::FromHex(0x2080C0)}) {
        camera->backgroundColor = background;
        Frame();
        EXPECT_LE(Distance(At(kWidth / 2, 2), background), 4) << Describe(At(kWidth / 2, 2));
        // Fog reads the distance at the corners: each of the box's front corners is √(10² + 10² + 80²) away,
        // 61.2 units into the fog's 80.
        const Color32 far = At(kWidth / 2, kHeight / 2);
        // 61.2 / 80 gives the 0.765. The front face's four corners are equally far away, so its
        // middle carries that same value, not the 0.75 its own distance of 80 would give.
        EXPECT_LE(Distance(far, Color::Lerp(Color::green(), background, 0.765f)), 6) << Describe(far);
    }
}

TEST_F(WindowTest, CurvatureBendsFarThingsDown) {
    const MaterialPtr green = Material::CreateUnlit(Color::green());
    Add(MeshKit::Box(Vector3(6.0f)), green, Vector3(0, 0, 100));
    Frame();
    EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color::green()), 6);
    Shader::SetGlobalFloat("_WorldCurvature", 0.001f);  // 10 units down at 100
    Frame();
    EXPECT_GT(Distance(At(kWidth / 2, kHeight / 2), Color::green()), 60);
    // The drop of 10 divided by the half-height of the view at distance 100, which is 57.7, gives
    // 0.173 half-screens.
    const float drop = 10.0f / (100.0f * std::tan(30.0f * math::Deg2Rad));  // in half-screens
    // Works out to row 563, 83 below the middle. The box covers only about 26 rows either side of
    // its centre, so it has cleared the middle and lies under this row.
    const int y = static_cast<int>(kHeight * 0.5f * (1.0f + drop));
    EXPECT_LE(Distance(At(kWidth / 2, y), Color::green()), 6) << Describe(At(kWidth / 2, y));
}

TEST_F(WindowTest, ParticlesDrawAndTheScreenshotFileHoldsTheFrame) {
    GameObject* effect = engine->CreateGameObject("Sparks");
    effect->transform()->SetPosition(Vector3(0, 0, 10));
    auto* sparks = effect->AddComponent<ParticleSystem>();
    sparks->main.startColor = Color::white();
    sparks->main.startSize = 3.0f;
    // Without speed or an emitting shape the particles stay at the effect's position straight
    // ahead, where the middle pixel is sampled.
    sparks->main.startSpeed = 0.0f;
    sparks->shape.enabled = false;
    sparks->emission.bursts = {{0.0f, 5, 1, 0.01f}};
    const std::string path = ::testing::TempDir() + "/korvel_window_test.png";
    // Removes any file left by an earlier run, which could otherwise pass for the new screenshot.
    std::remove(path.c_str());
    ScreenshotCapture capture(*engine, *renderer, path, 0.0);
    Frame();
    Frame();
    EXPECT_TRUE(capture.done());
    EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 230) << Describe(At(kWidth / 2, kHeight / 2));

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels fixes the layout at red, green, blue, alpha whatever the file holds,
    // so index 2 is blue.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << "no PNG at " << path;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The file is the first captured frame, top row first, as the screen shows it.
    EXPECT_NEAR(png[0], At(0, 0).r, 3);
    // The corner shows just sky, which does not change between frames, so the file can be compared
    // with the later picture still in memory. A file saved upside down would start with the bottom
    // colour, about 208 away in red.
    EXPECT_NEAR(png[2], At(0, 0).b, 3);
    stbi_image_free(png);
}

}  // namespace
}  // namespace korvel::testing
