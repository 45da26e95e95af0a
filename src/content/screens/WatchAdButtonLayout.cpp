/*
 * Builds one clickable button with two stacked layers, a content layer holding icon and caption
 * and a loading layer holding a ring of dots. The loading layer starts inactive, so the content
 * shows first. The parts are then handed to a WatchAdButton component on the button's own object.
 * Most measures are fractions of the button's height, so the layout scales with it.
 */
#include <cmath>

#include "content/screens/MenuSprites.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/LoadingSpinner.h"
#include "ui/WatchAdButton.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr int kSpinnerDots = 8;

// Sine goes to x and cosine to y, so dot 0 sits at (0, radius) and dot 2 of 8 at (radius, 0). The
// order of spinner->dots therefore follows the circle. A size of 100 gives a radius of 36 and dots
// 20 across, reaching 46 from the centre and staying inside the holder's half of 50.
LoadingSpinner* Spinner(korvel::Transform* holder, float size) {
    auto* spinner = holder->gameObject()->AddComponent<LoadingSpinner>();
    const float radius = size * 0.36f;
    for (int i = 0; i < kSpinnerDots; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * korvel::math::Pi / static_cast<float>(kSpinnerDots);
        korvel::Image* dot = UiBuilder::CreateImage(holder, "Dot", Sprite("circle"), Vector2(0.5f), Vector2(size * 0.2f),
                                                    Vector2(std::sin(angle), std::cos(angle)) * radius);
        dot->raycastTarget = false;
        spinner->dots.emplace_back(dot);
    }
    return spinner;
}

}  // namespace

WatchAdButton* BuildWatchAdButton(korvel::Transform* parent, const std::string& name, const std::string& caption,
                                  const std::string& placement, Vector2 anchor, Vector2 size, Vector2 position) {
    korvel::Button* button = UiBuilder::CreateButton(parent, name, Sprite("button"), anchor, size, position);
    auto* face = button->GetComponent<korvel::Image>();
    face->color = palette::green;
    // The border scales with height: 1 at a height of 210, 0.5 at 105.
    face->borderScale = size.y / 210.0f;
    korvel::Transform* body = button->transform();

    korvel::RectTransform* content = UiBuilder::CreateRect(body, "Content", Vector2(0.5f), size, Vector2(0.0f, size.y * 0.05f));
    korvel::Image* icon = UiBuilder::CreateImage(content->transform(), "WatchAdAndroid", MenuSprites::Shared().Get("video"),
                                                 Vector2(0.0f, 0.5f), Vector2(size.y * 0.62f), Vector2(size.y * 0.3f, 0.0f));
    icon->raycastTarget = false;
    // The caption box is the width less one height, so the button must be wider than it is tall.
    // At 400 by 100 the box is 300 wide and shifted 35 along x, away from the icon.
    korvel::Text* label = Label(content->transform(), "Caption", caption, size.y * 0.4f, Vector2(0.5f),
                                Vector2(size.x - size.y, size.y), Vector2(size.y * 0.35f, 0.0f));
    label->outlineColor = palette::greenRim;

    korvel::RectTransform* loading = UiBuilder::CreateRect(body, "Loading", Vector2(0.5f), Vector2(size.y),
                                                           Vector2(0.0f, size.y * 0.05f));
    Spinner(loading->transform(), size.y * 0.7f);
    loading->gameObject()->SetActive(false);

    // The fields are filled after AddComponent returns, so code that runs during the add still
    // finds them unset.
    auto* watchAd = button->gameObject()->AddComponent<WatchAdButton>();
    watchAd->adKey = placement;
    watchAd->button = button;
    watchAd->contentHolder = content;
    watchAd->loadingHolder = loading;
    watchAd->watchAdAndroid = icon->gameObject();
    return watchAd;
}

}  // namespace dashvale::screens
