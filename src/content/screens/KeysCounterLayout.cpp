#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/KeysUI.h"

namespace dashvale::screens {

KeysUI* BuildKeysCounter(korvel::Transform* root) {
    using korvel::UiBuilder;
    using korvel::Vector2;
    korvel::Image* pill = UiBuilder::CreateImage(root, "Keys", Sprite("pill"), Vector2(1.0f, 1.0f),
                                                 Vector2(230.0f, 92.0f), Vector2(-40.0f, -330.0f));
    pill->type = korvel::Image::Type::Sliced;
    pill->color = palette::night.WithAlpha(0.78f);
    pill->raycastTarget = false;
    UiBuilder::CreateImage(pill->transform(), "Icon", Sprite("key"), Vector2(0.0f, 0.5f), Vector2(100.0f),
                           Vector2(-20.0f, 0.0f));
    korvel::Text* count = Label(pill->transform(), "Count", "0/3", 52.0f, Vector2(1.0f, 0.5f), Vector2(130.0f, 92.0f),
                                Vector2(-18.0f, 2.0f));
    count->alignment = korvel::TextAnchor::MiddleRight;

    auto* keys = pill->gameObject()->AddComponent<KeysUI>();
    keys->animator = pill->gameObject()->AddComponent<korvel::UiAnimator>();
    keys->keysHolder = pill->GetComponent<korvel::RectTransform>();
    keys->keysText = count;
    return keys;
}

}  // namespace dashvale::screens
