/*
 * Builds the race HUD on a layer that fills the root: the progress bar with its level badge, the
 * player's place, the tutorial finger and a debug panel. BuildHud creates the HudUI first, and the
 * helpers then build their widgets and store pointers to them in its fields. Setup() follows once
 * those fields are filled, and the progress bar and place are hidden last.
 */
#include "content/RoundedBarFill.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiTween.h"
#include "ui/HudUI.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr float kBarWidth = 620.0f;
constexpr float kBarHeight = 46.0f;
// The rim of track left visible around the fill, taken off on both sides: the fill is 606 by 32
// inside a track of 620 by 46.
constexpr float kBarInset = 7.0f;
constexpr float kBadgeSize = 104.0f;

/// The race's progress: a rounded track between the level badge and a finish star.
void AddProgressBar(HudUI& hud, korvel::Transform* root) {
    // Wider than the track by one badge, 724 in all, so the badge at the left end is centred
    // exactly where the track begins, at 52.
    korvel::RectTransform* holder = UiBuilder::CreateRect(root, "ProgressBar", Vector2(0.5f, 1.0f),
                                                          Vector2(kBarWidth + kBadgeSize, kBadgeSize), Vector2(0.0f, -190.0f));
    korvel::Image* track = UiBuilder::CreateImage(holder->transform(), "Track", Sprite("pill"), Vector2(0.5f),
                                                  Vector2(kBarWidth, kBarHeight));
    track->type = korvel::Image::Type::Sliced;
    track->color = palette::night.WithAlpha(0.75f);
    // Anchored to the track's left end, so that the bar grows to the right from there.
    korvel::Image* fill = UiBuilder::CreateImage(track->transform(), "Fill", Sprite("pill"), Vector2(0.0f, 0.5f),
                                                 Vector2(kBarWidth - 2.0f * kBarInset, kBarHeight - 2.0f * kBarInset),
                                                 Vector2(kBarInset, 0.0f));
    fill->color = palette::green;
    fill->fillAmount = 0.0f;
    // This image is not set to Filled as the debug speed bar is; RoundedBarFill goes with it
    // instead. Its full width repeats the 606 the fill was created with, so the two have to change
    // together.
    fill->gameObject()->AddComponent<RoundedBarFill>()->fullWidth = kBarWidth - 2.0f * kBarInset;

    // Created after the track, so the badge, like the star below, is drawn over the track's end.
    korvel::Image* badge = UiBuilder::CreateImage(holder->transform(), "LevelBadge", Sprite("circle"),
                                                  Vector2(0.0f, 0.5f), Vector2(kBadgeSize));
    badge->color = palette::sky;
    korvel::Text* level = Label(badge->transform(), "Level", "1", 50.0f, Vector2(0.5f), Vector2(kBadgeSize), Vector2(0.0f, 2.0f));
    korvel::Image* finish = UiBuilder::CreateImage(holder->transform(), "Finish", Sprite("star"), Vector2(1.0f, 0.5f),
                                                   Vector2(kBadgeSize * 0.95f));
    finish->preserveAspect = true;

    hud.progressBar = fill;
    hud.levelText = level;
    // The holder and not the track: hiding it takes the badge and the star along.
    hud.progressBarObject = holder->gameObject();
}

/// A finger swaying over the road until the player has had time to see it.
void AddTutorialFinger(HudUI& hud, korvel::Transform* root) {
    korvel::Image* finger = UiBuilder::CreateImage(root, "TutorialFinger", Sprite("finger"), Vector2(0.5f, 0.0f),
                                                   Vector2(190.0f), Vector2(0.0f, 420.0f));
    auto* animator = finger->gameObject()->AddComponent<korvel::UiAnimator>();
    korvel::UiTween sway;
    sway.name = "Idle";
    sway.duration = 1.4f;
    sway.loop = true;
    sway.ease = korvel::UiTween::Ease::Wave;
    // Offsets count from the finger's resting place at the bottom centre, so it swings 170 to
    // either side, 340 in all.
    sway.offsetFrom = Vector2(-170.0f, 0.0f);
    sway.offsetTo = Vector2(170.0f, 0.0f);
    animator->AddClip(sway);
    // The trigger goes by the clip's name, so it must match sway.name, and the clip has to be
    // added before it.
    animator->SetTrigger("Idle");
    hud.tutorialFinger = finger->gameObject();
    hud.tutorialFingerAnimator = animator;
}

/// Speed read-outs for tuning the pawn, shown in development builds only.
void AddDebugPanel(HudUI& hud, korvel::Transform* root) {
    korvel::Image* panel = UiBuilder::CreateImage(root, "Debug", Sprite("panel"), Vector2(0.0f, 0.0f),
                                                  Vector2(520.0f, 230.0f), Vector2(24.0f, 24.0f));
    panel->color = palette::night.WithAlpha(0.6f);
    panel->borderScale = 0.4f;
    // Keeps the panel's background from catching touches meant for what lies behind it.
    panel->raycastTarget = false;
    korvel::Image* bar = UiBuilder::CreateImage(panel->transform(), "SpeedBar", Sprite("pill"), Vector2(0.5f, 1.0f),
                                                Vector2(480.0f, 26.0f), Vector2(0.0f, -20.0f));
    bar->type = korvel::Image::Type::Filled;
    bar->color = palette::gold;
    bar->fillAmount = 0.0f;
    // Rows are 50 high and 52 apart, from just under the speed bar, which ends at 46, down to 214
    // of the panel's 230. The lambda captures by reference, which is fine only because it is used
    // up within this function.
    const auto line = [&](const char* name, float y) {
        korvel::Text* text = Label(panel->transform(), name, "", 34.0f, Vector2(0.0f, 1.0f), Vector2(480.0f, 50.0f),
                                   Vector2(20.0f, y));
        text->alignment = korvel::TextAnchor::MiddleLeft;
        return text;
    };
    hud.speedBarImage = bar;
    hud.speedText = line("Speed", -60.0f);
    hud.AddedDownHillText = line("Downhill", -112.0f);
    hud.addedTempMaxText = line("Boost", -164.0f);
    // The panel is created unconditionally, so this object is the one handle for switching all of
    // it on or off.
    hud.debugContent = panel->gameObject();
}

}  // namespace

HudUI* BuildHud(korvel::Transform* root) {
    korvel::RectTransform* holder = UiBuilder::CreateFill(root, "HUD");
    auto* hud = holder->gameObject()->AddComponent<HudUI>();
    AddProgressBar(*hud, holder->transform());
    // A rich-text tag sets the ending at 60 beside a number at 130; a new place text needs the
    // same tag to keep that look.
    korvel::Text* place = Label(holder->transform(), "Place", "1<size=60>st</size>", 130.0f, Vector2(0.0f, 1.0f),
                                Vector2(360.0f, 170.0f), Vector2(50.0f, -270.0f));
    place->alignment = korvel::TextAnchor::MiddleLeft;
    place->color = palette::yellowText;
    hud->placeText = place;
    AddTutorialFinger(*hud, holder->transform());
    AddDebugPanel(*hud, holder->transform());
    // Has to stay below the helpers, since a field filled after this call would not be there for
    // Setup() to find.
    hud->Setup();
    // The race start shows these; the menu has its own level read-out.
    hud->HideProgressBar();
    hud->HidePlaceText();
    return hud;
}

}  // namespace dashvale::screens
