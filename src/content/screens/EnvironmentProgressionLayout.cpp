#include "content/RoundedBarFill.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/EnvironmentProgressionHudUI.h"

namespace dashvale::screens {

EnvironmentProgressionHudUI* BuildEnvironmentProgressionHud(korvel::Transform* root) {
    using korvel::UiBuilder;
    using korvel::Vector2;
    constexpr float width = 560.0f;
    constexpr float height = 40.0f;
    korvel::RectTransform* holder = UiBuilder::CreateRect(root, "EnvironmentProgression", Vector2(0.5f, 1.0f),
                                                          Vector2(width, 110.0f), Vector2(0.0f, -640.0f));
    korvel::Text* caption = Label(holder->transform(), "Stage", "", 40.0f, Vector2(0.5f, 1.0f), Vector2(width, 56.0f));
    korvel::Image* track = UiBuilder::CreateImage(holder->transform(), "Track", Sprite("pill"), Vector2(0.5f, 0.0f),
                                                  Vector2(width, height));
    track->type = korvel::Image::Type::Sliced;
    track->color = palette::night.WithAlpha(0.7f);
    korvel::Image* fill = UiBuilder::CreateImage(track->transform(), "Fill", Sprite("pill"), Vector2(0.0f, 0.5f),
                                                 Vector2(width - 12.0f, height - 12.0f), Vector2(6.0f, 0.0f));
    fill->color = palette::gold;
    fill->gameObject()->AddComponent<RoundedBarFill>()->fullWidth = width - 12.0f;

    auto* progression = holder->gameObject()->AddComponent<EnvironmentProgressionHudUI>();
    progression->progressionBarRect = track->GetComponent<korvel::RectTransform>();
    progression->levelText = caption;
    progression->progressionFill = fill;
    // The world shows it once it knows the environment's stages.
    progression->Hide();
    return progression;
}

}  // namespace dashvale::screens
