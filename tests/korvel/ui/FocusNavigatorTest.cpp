#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "korvel/core/Transform.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/FocusNavigator.h"
#include "korvel/ui/Image.h"

namespace korvel::testing {
namespace {

/// A menu laid out like the game's: a big play button low in the middle with a button either side of it,
/// one above, and a small close button high on the right. The canvas is 1080x1920 units on a 540x960
/// screen; positions are units from its middle.
class FocusNavigatorTest : public UiTest {
protected:
    FocusNavigatorTest() {
        menu = UiBuilder::CreateFill(root, "Menu")->transform();
        play = At("Play", Vector2(0.0f, -480.0f), Vector2(600.0f, 200.0f), &playClicks);
        left = At("Shop", Vector2(-380.0f, -480.0f), Vector2(220.0f, 220.0f), &otherClicks);
        right = At("Options", Vector2(380.0f, -480.0f), Vector2(220.0f, 220.0f), &otherClicks);
        above = At("Missions", Vector2(-40.0f, 200.0f), Vector2(300.0f, 150.0f), &otherClicks);
        close = At("Close", Vector2(400.0f, 840.0f), Vector2(120.0f, 120.0f), &closeClicks);
        close->backButton = true;
        Run(0.05);
    }

    Button* At(const char* name, Vector2 position, Vector2 size, int* clicks) {
        Button* button = UiBuilder::CreateButton(menu, name, nullptr, Vector2(0.5f), size, position);
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    void Key(KeyCode key) {
        script.HoldKey(key, ScriptedInput::Now(), 0.05);
        Run(0.1);
    }
    std::string Focused() const { return navigator.focused() ? navigator.focused()->gameObject()->name : "none"; }

    FocusNavigator navigator{engine};
    Transform* menu = nullptr;
    int playClicks = 0, otherClicks = 0, closeClicks = 0;
    Button* play = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    Button* above = nullptr;
    Button* close = nullptr;
};

TEST_F(FocusNavigatorTest, TheFirstKeyShowsTheFocusOnTheBiggestButtonAndArrowsMoveByPosition) {
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Play");  // shown only: nothing moved yet
    EXPECT_TRUE(navigator.focusShown());
    struct Move {
        KeyCode key;
        const char* to;
    };
    const Move moves[] = {
        {KeyCode::LeftArrow, "Shop"},    {KeyCode::LeftArrow, "Shop"},  // nothing further left: it stays
        {KeyCode::RightArrow, "Play"},   {KeyCode::RightArrow, "Options"},
        {KeyCode::UpArrow, "Close"},     // straight above, though the middle button is nearer
        {KeyCode::DownArrow, "Options"}, {KeyCode::LeftArrow, "Play"},
        {KeyCode::UpArrow, "Missions"},  {KeyCode::DownArrow, "Play"},
    };
    for (const Move& move : moves) {
        Key(move.key);
        EXPECT_EQ(Focused(), move.to) << "after key " << static_cast<int>(move.key);
    }
    EXPECT_EQ(playClicks + otherClicks + closeClicks, 0);
}

TEST_F(FocusNavigatorTest, ConfirmPressesLikeAClickDownThenUpAndTheStickAndPadDoTheSame) {
    Key(KeyCode::Return);  // shows the focus only
    EXPECT_EQ(playClicks, 0);
    script.KeyDown(KeyCode::Return, ScriptedInput::Now());
    Run(0.1);
    EXPECT_TRUE(play->isPressed());  // the pressed look while held
    EXPECT_EQ(playClicks, 0);
    script.KeyUp(KeyCode::Return, ScriptedInput::Now());
    Run(0.1);
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(playClicks, 1);

    // The pad: the stick leans left to the shop button, A presses it.
    InputEvent lean;
    lean.type = InputEvent::Type::PadAxisMotion;
    lean.axis = PadAxis::LeftX;
    lean.value = -0.9f;
    input.Push(lean);
    Run(0.05);
    lean.value = 0.0f;
    input.Push(lean);
    Run(0.05);
    EXPECT_EQ(Focused(), "Shop");
    InputEvent a;
    a.type = InputEvent::Type::PadButtonDown;
    a.button = PadButton::A;
    input.Push(a);
    a.type = InputEvent::Type::PadButtonUp;
    input.Push(a);
    Run(0.1);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(FocusNavigatorTest, AHeldArrowRepeatsAfterAPauseAndAPressLetGoElsewhereDoesNotClick) {
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "Options");
    script.HoldKey(KeyCode::LeftArrow, ScriptedInput::Now(), 0.3);  // shorter than the repeat delay: one step
    Run(0.4);
    EXPECT_EQ(Focused(), "Play");
    Key(KeyCode::RightArrow);
    script.HoldKey(KeyCode::LeftArrow, ScriptedInput::Now(), 0.5);  // one step, and one more after the delay
    Run(0.6);
    EXPECT_EQ(Focused(), "Shop");

    // Down on the shop button, then the focus moves away before the key comes up: no click, as a finger
    // sliding off a button does not click it.
    script.KeyDown(KeyCode::Space, ScriptedInput::Now());
    Run(0.05);
    Key(KeyCode::RightArrow);
    script.KeyUp(KeyCode::Space, ScriptedInput::Now());
    Run(0.1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(playClicks, 0);
    EXPECT_FALSE(left->isPressed());
}

TEST_F(FocusNavigatorTest, ADialogTakesTheFocusAndBackPressesItsBackButtonOrActsAsTheBackKey) {
    Key(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Play");
    // A dialog over the menu: a backdrop that catches every press, and two answers.
    RectTransform* dialog = UiBuilder::CreateFill(root, "Dialog");
    Image* backdrop = UiBuilder::CreateImage(dialog->transform(), "Backdrop", nullptr, Vector2(0.5f), Vector2(0.0f));
    backdrop->GetComponent<RectTransform>()->Stretch();
    int yes = 0, no = 0;
    AddButton("Yes", Vector2(0.5f, 0.55f), Vector2(500.0f, 140.0f), &yes, dialog->transform());
    Button* cancel = AddButton("No", Vector2(0.5f, 0.45f), Vector2(500.0f, 140.0f), &no, dialog->transform());
    cancel->backButton = true;
    Run(0.3);
    EXPECT_EQ(Focused(), "No");  // followed by itself, and the safe answer wins the tie
    const std::vector<Button*> reach = navigator.ButtonsInReach();
    EXPECT_EQ(reach.size(), 2u);  // the menu under the backdrop is out of reach
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Yes");
    Key(KeyCode::Backspace);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);

    // Gone again, and on the menu no back button is in reach once it is switched off: B is the back key.
    dialog->gameObject()->SetActive(false);
    close->interactable = false;
    Run(0.3);
    EXPECT_EQ(Focused(), "Play");
    InputEvent b;
    b.type = InputEvent::Type::PadButtonDown;
    b.button = PadButton::B;
    input.Push(b);
    Run(1.0 / 60.0);
    EXPECT_FALSE(input.GetBackKeyDown());
    Run(1.0 / 60.0);
    EXPECT_TRUE(input.GetBackKeyDown());
    EXPECT_EQ(closeClicks, 0);
}

TEST_F(FocusNavigatorTest, TheFocusLandsOnButtonsThatShowAfterTheirScreenAndAHeldOverArrowDoesNotStepIt) {
    // A results screen after a race: the menu's buttons are gone, nothing is in reach for a while, then the
    // way on shows, big at the bottom, with a small extra above it.
    struct Case {
        const char* what;
        bool arrowHeldFromTheRace;  ///< else an arrow is pressed while nothing is in reach
    };
    const Case cases[] = {{"an arrow pressed before any button shows", false},
                          {"an arrow held down from the race into the screen", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->gameObject()->SetActive(true);
        Key(KeyCode::DownArrow);
        ASSERT_EQ(Focused(), "Play");
        if (c.arrowHeldFromTheRace) {
            navigator.enabled = false;  // the arrows drive the race
            script.KeyDown(KeyCode::UpArrow, ScriptedInput::Now());
            Run(0.1);
        }
        menu->gameObject()->SetActive(false);
        Run(0.2);
        if (c.arrowHeldFromTheRace) {
            navigator.enabled = true;  // the race is over, the arrow still down
        } else {
            Key(KeyCode::DownArrow);
        }
        Run(0.6);  // past the repeat delay of a held arrow
        EXPECT_FALSE(navigator.focusShown()) << "nothing to show it on yet";

        RectTransform* results = UiBuilder::CreateFill(root, "Results");
        int continues = 0, claims = 0;
        AddButton("Claim", Vector2(0.5f, 0.6f), Vector2(300.0f, 120.0f), &claims, results->transform());
        AddButton("Continue", Vector2(0.5f, 0.2f), Vector2(600.0f, 200.0f), &continues, results->transform());
        Run(0.3);
        EXPECT_EQ(Focused(), "Continue") << "followed to the way on by itself";
        EXPECT_TRUE(navigator.focusShown());
        if (c.arrowHeldFromTheRace) {
            Run(0.6);
            EXPECT_EQ(Focused(), "Continue") << "the race's arrow does not step the focus";
            script.KeyUp(KeyCode::UpArrow, ScriptedInput::Now());
            Run(0.1);
            Key(KeyCode::UpArrow);
            EXPECT_EQ(Focused(), "Claim") << "a fresh press does";
            Key(KeyCode::DownArrow);
        }
        Key(KeyCode::Return);
        EXPECT_EQ(continues, 1);
        EXPECT_EQ(claims, 0);
        engine.Destroy(results->gameObject());
        Run(0.1);
    }
}

TEST_F(FocusNavigatorTest, TheRingShowsForKeysAndGoesForTheMouseOrWhileSwitchedOff) {
    OverlayList list;
    navigator.BuildOverlay(list, 540, 960);
    EXPECT_TRUE(list.vertices.empty());
    Key(KeyCode::RightArrow);
    navigator.BuildOverlay(list, 540, 960);
    ASSERT_FALSE(list.vertices.empty());
    // The ring lies round the focused button's pixels (the canvas has two units a pixel).
    const UiRect at = FocusNavigator::ScreenRect(*play);
    float lowX = 1e9f, highX = -1e9f;
    for (const OverlayVertex& v : list.vertices) {
        lowX = std::min(lowX, v.position.x);
        highX = std::max(highX, v.position.x);
    }
    EXPECT_LT(lowX, at.x);
    EXPECT_GT(highX, at.x + at.width);
    EXPECT_NEAR(at.width, 300.0f, 1.0f);

    script.MoveTo(Vector2(20.0f, 20.0f), ScriptedInput::Now());
    Run(0.05);
    EXPECT_FALSE(navigator.focusShown());
    Key(KeyCode::RightArrow);  // shows again where it was, moving nowhere
    EXPECT_EQ(Focused(), "Play");

    navigator.enabled = false;  // the arrows drive a race now
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    EXPECT_FALSE(navigator.focusShown());
    EXPECT_EQ(playClicks, 0);
    navigator.enabled = true;
    Run(0.05);
    EXPECT_EQ(Focused(), "Play");  // the player still navigates: the focus is back with no key
    EXPECT_TRUE(navigator.focusShown());
}

}  // namespace
}  // namespace korvel::testing
