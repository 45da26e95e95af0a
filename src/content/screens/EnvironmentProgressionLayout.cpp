#include <algorithm>

#include "config/GameConfigSource.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/EnvironmentProgressionHudUI.h"
#include "ui/EnvironmentProgressionLevel.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr float kStageMarker = 64.0f;
constexpr float kFinalMarker = 96.0f;
constexpr float kRim = 12.0f;

/// A round marker: a dark rim, the fill that takes the marker's colour and, for the end, a crown on top.
EnvironmentProgressionLevel* Marker(korvel::Transform* holder, const char* name, float side, bool final) {
    korvel::RectTransform* rect = UiBuilder::CreateRect(holder, name, Vector2(0.5f), Vector2(side + kRim));
    korvel::Image* rim = UiBuilder::CreateImage(rect->transform(), "Rim", Sprite("circle"), Vector2(0.5f), Vector2(side + kRim));
    rim->color = palette::ink.WithAlpha(0.9f);
    rim->raycastTarget = false;
    korvel::Image* fill = UiBuilder::CreateImage(rect->transform(), "Fill", Sprite("circle"), Vector2(0.5f), Vector2(side));
    fill->raycastTarget = false;
    if (final) {
        korvel::Image* crown = UiBuilder::CreateImage(rect->transform(), "Crown", Sprite("crown"), Vector2(0.5f),
                                                      Vector2(side * 0.72f), Vector2(0.0f, side * 0.03f));
        crown->raycastTarget = false;
    }
    rect->gameObject()->AddComponent<korvel::UiAnimator>();
    auto* marker = rect->gameObject()->AddComponent<EnvironmentProgressionLevel>();
    marker->rectTransform = rect;
    marker->image = fill;
    marker->incompleteColor = korvel::Color::white();
    marker->completeColor = palette::gold;
    return marker;
}

}  // namespace

EnvironmentProgressionHudUI* BuildEnvironmentProgressionHud(korvel::Transform* root) {
    // One row under the menu's title, clear of the upgrades and offers lower down: the level, then the stages
    // to its right.
    constexpr float width = 900.0f;
    constexpr float barCentre = 170.0f;
    korvel::RectTransform* holder = UiBuilder::CreateRect(root, "EnvironmentProgression", Vector2(0.5f, 1.0f),
                                                          Vector2(width, 140.0f), Vector2(0.0f, -470.0f));
    korvel::Text* caption = Label(holder->transform(), "Level", "", 62.0f, Vector2(0.5f), Vector2(330.0f, 100.0f),
                                  Vector2(barCentre - 420.0f, 0.0f));
    caption->color = palette::cream;
    caption->alignment = korvel::TextAnchor::MiddleRight;
    korvel::RectTransform* bar = UiBuilder::CreateRect(holder->transform(), "Bar", Vector2(0.5f), Vector2(500.0f, 110.0f),
                                                       Vector2(barCentre, 0.0f));
    // The line the markers sit on, as long as the environment's stages reach.
    const int stages = std::clamp(GameConfigSource::Current().environmentStageCount, 1,
                                  EnvironmentProgressionHudUI::MAX_STAGES);
    const float span = EnvironmentProgressionHudUI::MARKER_SPACING * static_cast<float>(stages);
    korvel::Image* track = UiBuilder::CreateImage(bar->transform(), "Track", Sprite("pill"), Vector2(0.5f),
                                                  Vector2(span + 24.0f, 30.0f));
    track->type = korvel::Image::Type::Sliced;
    track->color = palette::night.WithAlpha(0.75f);
    track->raycastTarget = false;

    korvel::RectTransform* templates = UiBuilder::CreateRect(holder->transform(), "Templates", Vector2(0.5f), Vector2(0.0f));
    auto* progression = holder->gameObject()->AddComponent<EnvironmentProgressionHudUI>();
    progression->progressionBarRect = bar;
    progression->levelText = caption;
    progression->templatesHolder = templates->gameObject();
    progression->envProgressionLevelTemplate = Marker(templates->transform(), "StageMarker", kStageMarker, false);
    progression->finalLevelTemplate = Marker(templates->transform(), "FinalMarker", kFinalMarker, true);
    // Never seen, even for the one frame before the bar's first frame hides them.
    templates->gameObject()->SetActive(false);
    // The world shows it once it knows the environment's stages.
    progression->Hide();
    return progression;
}

}  // namespace dashvale::screens
