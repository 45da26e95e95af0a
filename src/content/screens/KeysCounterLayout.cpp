/*
 * Builds the keys counter near the top right corner of the screen. BuildKeysCounter makes the dark
 * pill, puts the KeysUI component on it and calls AddSlot once per key, storing the indicators
 * from left to right. AddSlot lays an outline image and a gold image over one rectangle and hands
 * both, with the gold one's animator, to a KeyIndicator.
 */
#include <string>

#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiTween.h"
#include "ui/KeyIndicator.h"
#include "ui/KeysUI.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::UiTween;
using korvel::Vector2;

constexpr int kSlots = 3;  ///< the keys a save holds
constexpr float kSlotSize = 84.0f;
constexpr float kSlotGap = 6.0f;
constexpr float kPad = 14.0f;
constexpr float kPillHeight = 100.0f;

/// An empty key outline with the gold key over it, which its own animator pops in, sends away and bounces.
KeyIndicator* AddSlot(korvel::Transform* pill, int index) {
    // The offsets come out as 14, 104 and 194, one slot plus one gap apart.
    const float x = kPad + (kSlotSize + kSlotGap) * static_cast<float>(index);
    korvel::RectTransform* slotRect =
        UiBuilder::CreateRect(pill, "Key" + std::to_string(index), Vector2(0.0f, 0.5f), Vector2(kSlotSize), Vector2(x, 0.0f));
    korvel::Image* empty = UiBuilder::CreateImage(slotRect->transform(), "Empty", Sprite("key"), Vector2(0.5f),
                                                  Vector2(kSlotSize), Vector2(0.0f));
    empty->color = korvel::Color::FromHex(0x8C9BC7, 0.45f);  // a pale outline on the dark pill
    empty->raycastTarget = false;
    korvel::Image* filled = UiBuilder::CreateImage(slotRect->transform(), "Filled", Sprite("key"), Vector2(0.5f),
                                                   Vector2(kSlotSize), Vector2(0.0f));
    filled->raycastTarget = false;
    auto* animator = filled->gameObject()->AddComponent<korvel::UiAnimator>();
    // Runs on scaled time, so the key animations slow down and stop with the game's time scale.
    animator->useUnscaledTime = false;
    animator->AddClip(Clip("Active", 0.3f, UiTween::Ease::OutBack, 0.3f, 1.0f, 0.0f, 1.0f));
    animator->AddClip(Clip("Dissapear", 0.25f, UiTween::Ease::InCubic, 1.0f, 0.4f, 1.0f, 0.0f));
    // Holds the gold key at alpha 0, so it can stay an active object and still leave just the
    // outline showing.
    animator->AddClip(Clip("InactiveIdle", 0.01f, UiTween::Ease::Linear, 1.0f, 1.0f, 0.0f, 0.0f));
    animator->AddClip(Clip("Collect", 0.45f, UiTween::Ease::Bump, 1.0f, 1.5f, 1.0f, 1.0f));

    auto* indicator = slotRect->gameObject()->AddComponent<KeyIndicator>();
    indicator->active = filled->gameObject();
    indicator->inActive = empty->gameObject();
    indicator->animator = animator;
    return indicator;
}

}  // namespace

KeysUI* BuildKeysCounter(korvel::Transform* root) {
    // Two pads, three slots and the two gaps between them: 28 + 252 + 12 = 292. AddSlot's offsets
    // use the same constants, so the last slot ends one pad short of the right edge.
    const float width = 2.0f * kPad + kSlotSize * kSlots + kSlotGap * (kSlots - 1);
    korvel::Image* pill = UiBuilder::CreateImage(root, "Keys", Sprite("pill"), Vector2(1.0f, 1.0f),
                                                 Vector2(width, kPillHeight), Vector2(-40.0f, -330.0f));
    pill->type = korvel::Image::Type::Sliced;
    pill->color = palette::night.WithAlpha(0.78f);
    pill->raycastTarget = false;

    auto* keys = pill->gameObject()->AddComponent<KeysUI>();
    keys->animator = pill->gameObject()->AddComponent<korvel::UiAnimator>();
    keys->keysHolder = pill->GetComponent<korvel::RectTransform>();
    for (int i = 0; i < kSlots; ++i) keys->keyIndicators.emplace_back(AddSlot(pill->transform(), i));
    return keys;
}

}  // namespace dashvale::screens
