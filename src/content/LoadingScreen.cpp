/*
 * Builds the loading scene's canvas from back to front: backdrop, title, progress bar, consent
 * dialog and fade. Creation order is drawing order here, so each later part covers the earlier
 * ones. The bar's fill image and the fade's animator go to the LoadingUI component, the two
 * handles it gets for driving the screen. The width of the bar is not set by that component
 * directly but follows the fill amount through RoundedBarFill.
 */
#include "content/LoadingScreen.h"

#include <cstdint>

#include "content/ConsentDialogLayout.h"
#include "content/RoundedBarFill.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "korvel/ui/UiBuilder.h"
#include "korvel/ui/UiSprites.h"
#include "startup/LoadingUI.h"

namespace dashvale {
namespace {

using korvel::Color;
using korvel::UiBuilder;
using korvel::Vector2;

// Outline colour of the texts, which take its channels and add their own alpha: 0.95 for the
// title, 0.9 for the caption.
const Color kInk = Color::FromHex(0x1D2540);
constexpr float kBarWidth = 760.0f;  ///< canvas units
constexpr float kBarHeight = 64.0f;
constexpr float kBarInset = 8.0f;

// StartupWarmup starts making this same shared set on a thread of its own, so the first call may
// have to wait for it.
korvel::SpritePtr Sprite(const char* name) { return korvel::UiSprites::Builtin().Get(name); }

/// Soft lights and a horizon band: the downhill run seen at dusk, without any 3D.
void Backdrop(korvel::Transform* root) {
    UiBuilder::CreateFill(root, "Sky")->gameObject()->AddComponent<korvel::Image>()->color = Color::FromHex(0x16224F);
    korvel::Image* horizon =
        UiBuilder::CreateImage(root, "Horizon", Sprite("glow"), Vector2(0.5f, 0.42f), Vector2(2200.0f, 1300.0f));
    horizon->color = Color::FromHex(0x7B5CD6, 0.55f);
    korvel::Image* sun =
        UiBuilder::CreateImage(root, "Sun", Sprite("glow"), Vector2(0.5f, 0.58f), Vector2(1100.0f, 1100.0f));
    sun->color = Color::FromHex(0xFF8A5C, 0.45f);
    // Anchors are fractions of the screen, so the lights keep their places when its shape changes,
    // while their sizes stay in canvas units.
    const struct {
        Vector2 at;
        float size;
        std::uint32_t color;
    } lights[] = {{{0.12f, 0.86f}, 260.0f, 0x4FA8FF},
                  {{0.88f, 0.78f}, 340.0f, 0x3FD6B4},
                  {{0.2f, 0.25f}, 420.0f, 0xFF5C7A},
                  {{0.85f, 0.18f}, 300.0f, 0xFFD166}};
    for (const auto& light : lights) {
        korvel::Image* dot = UiBuilder::CreateImage(root, "Light", Sprite("glow"), light.at, Vector2(light.size));
        dot->color = Color::FromHex(light.color, 0.35f);
    }
    for (const Vector2 dot : {Vector2(0.3f, 0.33f), Vector2(0.72f, 0.36f), Vector2(0.16f, 0.7f), Vector2(0.8f, 0.9f),
                              Vector2(0.6f, 0.8f)}) {
        UiBuilder::CreateImage(root, "Sparkle", Sprite("circle"), dot, Vector2(14.0f))->color =
            Color(1.0f, 1.0f, 1.0f, 0.5f);
    }
}

void Title(korvel::Transform* root) {
    korvel::Text* title =
        UiBuilder::CreateText(root, "Title", "DASHVALE", 170.0f, Vector2(0.5f, 0.6f), Vector2(1040.0f, 240.0f));
    title->color = Color::FromHex(0xFFF4C2);
    title->outlineWidth = 13.0f;
    title->outlineColor = Color(kInk.r, kInk.g, kInk.b, 0.95f);
    title->shadowOffset = Vector2(0.0f, -16.0f);
    title->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
    title->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Idle");
    // The stripe shares the title's anchor, so the two move together. Its top lies 139 units below
    // that point, 19 under the title's 240-unit box.
    korvel::Image* stripe = UiBuilder::CreateImage(root, "Stripe", Sprite("pill"), Vector2(0.5f, 0.6f),
                                                   Vector2(520.0f, 22.0f), Vector2(0.0f, -150.0f));
    stripe->type = korvel::Image::Type::Sliced;
    stripe->color = Color::FromHex(0xFF5C7A);
}

/// The bar: a dark rounded track with a rounded green fill inside, and a caption under it.
korvel::Image* ProgressBar(korvel::Transform* root) {
    // The extra 90 units make room for the caption: the track takes the upper 64 of 154, the
    // caption the lower 70, and 20 stay free between them.
    korvel::RectTransform* holder =
        UiBuilder::CreateRect(root, "LoadingBar", Vector2(0.5f, 0.18f), Vector2(kBarWidth, kBarHeight + 90.0f));
    korvel::Text* caption = UiBuilder::CreateText(holder->transform(), "Caption", "LOADING  加载中", 44.0f,
                                                  Vector2(0.5f, 0.0f), Vector2(kBarWidth, 70.0f));
    caption->outlineWidth = 3.0f;
    caption->outlineColor = Color(kInk.r, kInk.g, kInk.b, 0.9f);
    caption->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");

    korvel::Image* track = UiBuilder::CreateImage(holder->transform(), "Track", Sprite("pill"), Vector2(0.5f, 1.0f),
                                                  Vector2(kBarWidth, kBarHeight));
    track->type = korvel::Image::Type::Sliced;
    track->color = Color::FromHex(0x0C1430, 0.8f);
    // Taking the inset off both sides leaves a fill of at most 744 by 48 inside the 760 by 64
    // track.
    const Vector2 fillSize(kBarWidth - 2.0f * kBarInset, kBarHeight - 2.0f * kBarInset);
    // It starts as a 48-unit square, the narrowest a pill with round ends can be, and is anchored
    // at the left so that it grows to the right.
    korvel::Image* fill = UiBuilder::CreateImage(track->transform(), "Fill", Sprite("pill"), Vector2(0.0f, 0.5f),
                                                 Vector2(fillSize.y), Vector2(kBarInset, 0.0f));
    fill->type = korvel::Image::Type::Sliced;
    fill->color = Color::FromHex(0x5BE36B);
    // The amount is the single input of the bar: RoundedBarFill turns it into a width, and at zero
    // the fill image is not drawn.
    fill->fillAmount = 0.0f;
    fill->gameObject()->AddComponent<RoundedBarFill>()->fullWidth = fillSize.x;
    korvel::Image* shine = UiBuilder::CreateImage(fill->transform(), "Shine", Sprite("pill"), Vector2(0.5f, 1.0f),
                                                  Vector2(0.0f, fillSize.y * 0.3f), Vector2(0.0f, -6.0f));
    shine->type = korvel::Image::Type::Sliced;
    shine->color = Color(1.0f, 1.0f, 1.0f, 0.3f);
    // Stretching ties the highlight to the edges of the fill, so it widens along with it. Of the
    // 48 units of height, 26.4 and 6 are kept clear, leaving a strip of 15.6.
    shine->GetComponent<korvel::RectTransform>()->Stretch(14.0f, fillSize.y * 0.55f, 14.0f, 6.0f);
    // The sled rides the tip of the fill, so the bar reads as a run down the track.
    korvel::Image* sled = UiBuilder::CreateImage(fill->transform(), "Sled", Sprite("vehicle"), Vector2(1.0f, 0.5f),
                                                 Vector2(150.0f), Vector2(36.0f, 74.0f));
    sled->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Idle");
    return fill;
}

/// Black over everything: "OpenGame" lifts it, "CloseGame" lowers it again before the game scene comes in.
korvel::UiAnimator* Fade(korvel::Transform* root) {
    korvel::RectTransform* cover = UiBuilder::CreateFill(root, "Fade");
    korvel::Image* black = cover->gameObject()->AddComponent<korvel::Image>();
    black->color = Color::black();
    // The cover stays in place after it has faded out, so it must let taps through to the consent
    // buttons beneath it.
    black->raycastTarget = false;
    auto* animator = cover->gameObject()->AddComponent<korvel::UiAnimator>();
    korvel::UiTween open;
    // The clip names are LoadingUI's own trigger constants, so a trigger set there finds its clip
    // here.
    open.name = LoadingUI::OPEN_TRIGGER;
    open.duration = LoadingUI::FADE_SECONDS;
    open.ease = korvel::UiTween::Ease::Linear;
    open.alphaFrom = 1.0f;
    open.alphaTo = 0.0f;
    // The copy keeps the duration and the linear ease; only the name and the two alpha ends
    // change, so closing mirrors opening.
    korvel::UiTween close = open;
    close.name = LoadingUI::CLOSE_TRIGGER;
    close.alphaFrom = 0.0f;
    close.alphaTo = 1.0f;
    animator->AddClip(open);
    animator->AddClip(close);
    animator->Play(LoadingUI::OPEN_TRIGGER);  // black from the very first frame, until the trigger fades it in
    return animator;
}

}  // namespace

LoadingUI* BuildLoadingScreen(korvel::Engine& engine) {
    korvel::Canvas* canvas = UiBuilder::CreateCanvas(engine, "LoadingCanvas");
    // Laid out on the portrait reference as the game's screens are: in a landscape window the whole of it
    // shows, at the size the main menu then comes in at.
    canvas->scaleMode = korvel::Canvas::ScaleMode::Expand;
    korvel::Transform* root = UiBuilder::CreateFill(canvas->transform(), "Screen")->transform();
    Backdrop(root);
    Title(root);
    korvel::Image* bar = ProgressBar(root);
    // The returned dialog is not kept, as LoadingUI gets no reference to it from here.
    BuildConsentDialog(root);  // under the fade, which covers it too
    korvel::UiAnimator* fade = Fade(root);

    auto* loading = canvas->gameObject()->AddComponent<LoadingUI>();
    loading->loadingBar = bar;
    loading->fadeAnimator = fade;
    return loading;
}

}  // namespace dashvale
