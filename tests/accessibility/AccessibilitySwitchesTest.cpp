/*
 * Drives the accessibility switches inside the running desktop scene and judges them by camera,
 * particles, track materials and drawn text. The first test taps each button through scripted
 * input, which changes the shared options, and one judging function per switch looks at the scene
 * before, during and after. The second sets the options directly and follows the camera's field of
 * view through a boost. Input and effects need frames to pass, so time has to run between an
 * action and the check on it.
 */
#include <functional>

#include "accessibility/AccessibilityScreen.h"
#include "content/track/TrackLook.h"
#include "game/DesktopSceneFixture.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "track/Track.h"
#include "track/TrackPieceSkin.h"
#include "ui/GameUI.h"
#include "vehicles/CameraOrientation.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnEffects.h"
#include "world/World.h"

namespace dashvale {
namespace {

using Option = AccessibilityScreen::Option;

/// The accessibility screen of the real game scene, opened as the options screen opens it; each switch is
/// clicked through the real pointer and then judged by what the game shows.
class AccessibilitySwitchesTest : public testing::DesktopSceneTest {
protected:
    AccessibilityScreen& Screen() { return *MenuScreen::FindMenuScreen<AccessibilityScreen>(); }

    // Aims at the centre of the element's rectangle. The layout is run first because the tap
    // position is computed from that rectangle, and 0.2 s then pass so that the tap is handled
    // before the caller checks its result.
    void Click(const korvel::Component& element) {
        korvel::Canvas& canvas = *The::gameUI->canvas;
        canvas.Layout();
        const korvel::Vector2 centre = element.GetComponent<korvel::RectTransform>()->rect().center();
        script.Tap(canvas.CanvasToScreen(centre), korvel::ScriptedInput::Now());
        RunSeconds(0.2);
    }

    /// The speed streaks of the camera and the speed lines of the player.
    std::vector<korvel::ParticleSystem*> SpeedEffects() {
        return {The::camera->speedParticles.Get(), player().effects->speedParticles.Get()};
    }
    /// How far a shake moves the camera off its rest, summed over a few frames.
    float ShakeTravel() {
        The::camera->Shake(0.5f, 0.3f, 15.0f);
        float travel = 0.0f;
        for (int i = 0; i < 20; ++i) {
            Run(1);
            // Magnitudes are summed, so swings to opposite sides cannot cancel out: a total of 0
            // means no offset and no z rotation in any of the 20 frames.
            travel += korvel::math::Magnitude(The::camera->shakeOffset) + std::fabs(The::camera->shakeRot.z);
        }
        return travel;
    }
    /// Of every speed lane in the track, how many wear the chevrons; and how many hole stripes are drawn.
    std::pair<int, int> Patterns() {
        int chevrons = 0, stripes = 0;
        for (const auto& piece : The::world->track->allTrackPieces) {
            const TrackPieceSkin* skin = piece ? piece->trackPieceSkin.Get() : nullptr;
            if (!skin) continue;
            for (const auto& lane : skin->speedBoostFloorLanes) {
                const auto* renderer = lane ? lane->GetComponent<korvel::MeshRenderer>() : nullptr;
                // The comparison counts as 0 or 1, and a lane without a renderer adds 0.
                chevrons += renderer && renderer->sharedMaterial == track::TrackLook::GlowWithChevrons();
            }
            for (const korvel::MeshRenderer* r : skin->GetComponentsInChildren<korvel::MeshRenderer>(true)) {
                stripes += r->sharedMaterial == track::TrackLook::HazardStripes() && r->enabled();
            }
        }
        return {chevrons, stripes};
    }
    /// How much larger than authored the screen's title is drawn.
    float TitleScale() {
        // The canvas is built anew before the scale is read, so that the answer reflects the
        // current text scale and not an earlier drawing. The list itself is thrown away.
        OverlayDraw();
        return Screen().title->appliedScale();
    }
    void OverlayDraw() {
        korvel::OverlayList list;
        The::gameUI->canvas->BuildOverlay(list, 540, 960);
    }
};

TEST_F(AccessibilitySwitchesTest, EachSwitchDoesWhatItSaysAndUndoesItWhenSwitchedBack) {
    struct Case {
        Option option;
        std::function<void(bool on)> judge;
    };
    // Each judge handles both states, so the same function proves the effect present with true and
    // absent with false.
    const Case cases[] = {
        {Option::ReducedMotion,
         [&](bool on) {
             for (korvel::ParticleSystem* effect : SpeedEffects()) EXPECT_EQ(effect->emission.enabled, !on);
             if (on) {
                 EXPECT_FLOAT_EQ(ShakeTravel(), 0.0f);
             } else {
                 EXPECT_GT(ShakeTravel(), 0.1f);
             }
         }},
        {Option::ColorBlindTrack,
         [&](bool on) {
             const auto [chevrons, stripes] = Patterns();
             EXPECT_EQ(chevrons > 0, on);
             EXPECT_EQ(stripes > 0, on);
         }},
        {Option::LargerText,
         [&](bool on) {
             EXPECT_FLOAT_EQ(ui.textScale, on ? AccessibilityOptions::LARGER_TEXT_SCALE : 1.0f);
             if (on) {
                 EXPECT_GT(TitleScale(), 1.1f);
             } else {
                 EXPECT_FLOAT_EQ(TitleScale(), 1.0f);
             }
         }},
    };
    ASSERT_NE(AccessibilityScreen::Show(), nullptr);
    RunSeconds(0.5);
    ASSERT_TRUE(Screen().open);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        AccessibilityScreen::Switch& entry = c.option == Option::ReducedMotion     ? Screen().reducedMotion
                                             : c.option == Option::ColorBlindTrack ? Screen().colorBlindTrack
                                                                                    : Screen().largerText;
        // Judged before the first tap as well: an effect that was there from the start would
        // otherwise go unnoticed until the switch is turned back.
        c.judge(false);
        EXPECT_EQ(entry.state->text, "OFF");
        Click(*entry.button);
        EXPECT_TRUE(AccessibilityScreen::IsOn(accessibility->choices(), c.option));
        EXPECT_EQ(entry.state->text, "ON");
        c.judge(true);
        Click(*entry.button);
        EXPECT_FALSE(AccessibilityScreen::IsOn(accessibility->choices(), c.option));
        c.judge(false);
    }
    Click(*Screen().backButton);
    EXPECT_FALSE(Screen().open);
}

TEST_F(AccessibilitySwitchesTest, WithReducedMotionTheViewKeepsItsWidthWhileABoostWidensItOtherwise) {
    struct Case {
        bool reducedMotion;
        bool widens;
    };
    The::gameLogic->StartGame();
    // Held down for the whole test; no release follows.
    script.KeyDown(korvel::KeyCode::UpArrow, korvel::ScriptedInput::Now());
    RunSeconds(1.0);
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        // Fresh choices have the other two switches off, so the cases differ in reduced motion
        // alone.
        AccessibilityOptions::Choices choices;
        choices.reducedMotion = c.reducedMotion;
        accessibility->Set(choices);
        player().BoostForward(60.0f);
        float widest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Run(1);
            // The peak over 60 frames is kept, since the widening may come and go within them.
            // Equality with DEFAULT_FOV below therefore means that no frame was wider.
            widest = std::max(widest, The::camera->currentOrientation->fieldOfView);
        }
        if (c.widens) {
            EXPECT_GT(widest, GameCamera::DEFAULT_FOV + 5.0f);
        } else {
            EXPECT_FLOAT_EQ(widest, GameCamera::DEFAULT_FOV);
        }
        RunSeconds(3.0);  // the boost dies down before the next case
    }
}

}  // namespace
}  // namespace dashvale
