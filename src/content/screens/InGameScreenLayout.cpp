/*
 * Builds the layer of short messages shown during a race: combo, praise and boost captions, and
 * the "+N" coin effect. The captions and the effect's template are created once and left switched
 * off, and InGameScreen gets pointers to them along with the captions' animators. The layer lies
 * over the game, so its canvas group must let touches through.
 */
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/CoinAddEffect.h"
#include "ui/InGameScreen.h"
#include "ui/WorldToCanvasRect.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr float kCoinEffectSeconds = 0.9f;  ///< how long a "+N" floats before it goes

/// A caption with its own animator, hidden until the race calls for it.
korvel::Text* Caption(korvel::Transform* root, const char* name, float size, Vector2 position, korvel::Color color,
                      korvel::Ref<korvel::UiAnimator>& animator) {
    // Box and outline scale with the font size: at 84 the box is 126 high and the outline 7.56
    // wide.
    korvel::Text* text = Label(root, name, "", size, Vector2(0.5f), Vector2(1000.0f, size * 1.5f), position);
    text->color = color;
    text->outlineWidth = size * 0.09f;
    // Written straight into the screen's own field through the reference, while the text goes back
    // as the return value; one call fills both fields of a caption.
    animator = text->gameObject()->AddComponent<korvel::UiAnimator>();
    text->gameObject()->SetActive(false);
    return text;
}

/// The template every "+N" is copied from: amount and coin side by side over the player.
CoinAddEffect* CoinAddTemplate(korvel::Transform* root) {
    korvel::RectTransform* layer = UiBuilder::CreateFill(root, "CoinEffects");
    // The template hangs from the layer's bottom-left corner, while the amount and coin inside it
    // are placed from its own centre.
    korvel::RectTransform* rect = UiBuilder::CreateRect(layer->transform(), "CoinAddEffect", Vector2(0.0f),
                                                        Vector2(300.0f, 100.0f));
    korvel::Text* amount = Label(rect->transform(), "Amount", "+0", 72.0f, Vector2(0.5f), Vector2(200.0f, 100.0f),
                                 Vector2(-40.0f, 0.0f));
    amount->color = palette::yellowText;
    // The amount's box ends 60 right of the centre and the coin begins at 58, so right alignment
    // keeps even a short "+5" against the coin.
    amount->alignment = korvel::TextAnchor::MiddleRight;
    korvel::Image* icon = UiBuilder::CreateImage(rect->transform(), "Icon", Sprite("coin"), Vector2(0.5f),
                                                 Vector2(84.0f), Vector2(100.0f, 0.0f));
    korvel::GameObject* object = rect->gameObject();
    auto* effect = object->AddComponent<CoinAddEffect>();
    effect->anim = object->AddComponent<korvel::UiAnimator>();
    effect->canvasGroup = object->AddComponent<korvel::CanvasGroup>();
    effect->worldToCanvasRect = object->AddComponent<WorldToCanvasRect>();
    effect->text = amount;
    effect->icon = icon;
    effect->lifetime = kCoinEffectSeconds;
    // The template itself stays hidden; only its copies are meant to be seen.
    object->SetActive(false);
    return effect;
}

}  // namespace

InGameScreen* BuildInGameScreen(korvel::Transform* root) {
    // The canvas group used below is not created here, so AddScreen must already have set it.
    auto* screen = AddScreen<InGameScreen>(root, "InGameScreen");
    korvel::Transform* body = screen->transform();
    screen->canvasGroup->blocksRaycasts = false;  // steering drags reach the game through it
    screen->multiplierText = Caption(body, "Combo", 84.0f, Vector2(0.0f, 560.0f), palette::cream, screen->multiplierAnimator);
    screen->congratsText = Caption(body, "Congrats", 110.0f, Vector2(0.0f, 300.0f), palette::yellowText,
                                   screen->congratsAnimator);
    screen->boostText = Caption(body, "Boost", 80.0f, Vector2(0.0f, 170.0f), palette::gold, screen->boostTextAnimator);
    screen->coinAddEffect = CoinAddTemplate(body);
    return screen;
}

}  // namespace dashvale::screens
