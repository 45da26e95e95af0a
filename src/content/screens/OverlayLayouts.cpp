/*
 * Builds three layers straight under the root: the steering hint, the blocker that covers the
 * screen with a message, and the black fade. Each is handed back at rest, the hint inactive, the
 * blocker hidden and the fade transparent, so building them shows nothing. The caller gets the
 * component it needs to bring the layer up.
 */
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiTween.h"
#include "ui/InteractivityBlocker.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr float kFadeSeconds = 0.5f;  ///< real time; the restart waits 0.75 s of game time behind it

// The two fades differ only in name and direction; sharing duration and ease keeps opening and
// closing alike.
korvel::UiTween Fade(const char* name, float from, float to) {
    korvel::UiTween fade;
    fade.name = name;
    fade.duration = kFadeSeconds;
    fade.ease = korvel::UiTween::Ease::Linear;
    fade.alphaFrom = from;
    fade.alphaTo = to;
    return fade;
}

}  // namespace

korvel::CanvasGroup* BuildSteeringHint(korvel::Transform* root) {
    korvel::RectTransform* holder = UiBuilder::CreateRect(root, "SteeringHint", Vector2(0.5f, 0.0f),
                                                          Vector2(1000.0f, 200.0f), Vector2(0.0f, 620.0f));
    auto* group = holder->gameObject()->AddComponent<korvel::CanvasGroup>();
    // The hint must not catch the very drag it asks for, so touches pass through the whole group.
    group->blocksRaycasts = false;
    // The sign picks both sprite and place: -1 gives "arrow_left" at x -400, 1 gives "arrow_right"
    // at x 400.
    for (const float side : {-1.0f, 1.0f}) {
        korvel::Image* arrow = UiBuilder::CreateImage(holder->transform(), "Arrow", Sprite(side < 0.0f ? "arrow_left" : "arrow_right"),
                                                      Vector2(0.5f), Vector2(120.0f), Vector2(side * 400.0f, 0.0f));
        arrow->color = palette::cream;
    }
    Label(holder->transform(), "Text", "Drag to steer  拖动转向", 56.0f, Vector2(0.5f), Vector2(700.0f, 100.0f));
    // Inactive until wanted: raising the returned group's alpha is not enough, its object has to
    // be activated too.
    holder->gameObject()->SetActive(false);
    return group;
}

InteractivityBlocker* BuildInteractivityBlocker(korvel::Transform* root) {
    korvel::Image* image = Backdrop(root, 0.5f);
    image->gameObject()->name = "InteractivityBlocker";
    korvel::Text* text = Label(image->transform(), "Text", "", 64.0f, Vector2(0.5f), Vector2(900.0f, 200.0f));
    auto* blocker = image->gameObject()->AddComponent<InteractivityBlocker>();
    blocker->blockerImage = image;
    blocker->blockerText = text;
    // Called last, once the image and the text it may need are set.
    blocker->Hide();
    return blocker;
}

korvel::UiAnimator* BuildScreenFade(korvel::Transform* root) {
    auto* image = UiBuilder::CreateFill(root, "ScreenFade")->gameObject()->AddComponent<korvel::Image>();
    image->color = palette::night;
    image->raycastTarget = false;  // never in the way of a touch, even while black
    auto* animator = image->gameObject()->AddComponent<korvel::UiAnimator>();
    animator->AddClip(Fade("OpenGame", 1.0f, 0.0f));
    animator->AddClip(Fade("CloseGame", 0.0f, 1.0f));
    // Alpha 0 is where "OpenGame" ends and "CloseGame" begins, so the layer is unseen until a clip
    // plays.
    image->gameObject()->AddComponent<korvel::CanvasGroup>()->alpha = 0.0f;
    return animator;
}

}  // namespace dashvale::screens
