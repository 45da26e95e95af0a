/*
 * Supplies the basic pieces that screens are assembled from: sprites by name, rimmed letters,
 * buttons, panels, screen roots and animation clips. UiBuilder creates the objects, and these
 * functions then apply the shared palette and proportions. CaptionButton puts its text on with
 * Label, and ButtonCaption finds that text again later. The functions keep no state of their own.
 */
#include "content/screens/ScreenKit.h"

#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiSprites.h"

namespace dashvale::screens {

using korvel::Color;
using korvel::UiBuilder;
using korvel::Vector2;

// The name is an ordinary string, so a misspelt one shows up only at run time.
korvel::SpritePtr Sprite(const char* name) { return korvel::UiSprites::Builtin().Get(name); }

korvel::Text* Label(korvel::Transform* parent, const std::string& name, const std::string& text, float size,
                    Vector2 anchor, Vector2 box, Vector2 position) {
    korvel::Text* label = UiBuilder::CreateText(parent, name, text, size, anchor, box, position);
    // Rim and shadow follow the letter size: at size 100 the rim is 7 wide and the shadow falls 8
    // below. They are worked out once, so changing fontSize afterwards leaves them as they were.
    label->outlineWidth = size * 0.07f;
    label->outlineColor = palette::ink.WithAlpha(0.92f);
    label->shadowOffset = Vector2(0.0f, -size * 0.08f);
    label->wrap = false;
    return label;
}

korvel::Button* CaptionButton(korvel::Transform* parent, const std::string& name, const std::string& caption,
                              Color face, Color rim, Vector2 anchor, Vector2 size, Vector2 position) {
    korvel::Button* button = UiBuilder::CreateButton(parent, name, Sprite("button"), anchor, size, position);
    auto* image = button->GetComponent<korvel::Image>();
    image->color = face;
    // A button 210 high gets a border scale of 1.0 and one 105 high gets 0.5, so corners stay in
    // proportion.
    image->borderScale = size.y / 210.0f;
    // The face sits a little above the centre: the sprite's darker lower lip is the button's thickness.
    korvel::Text* label = Label(button->transform(), "Caption", caption, size.y * 0.42f, Vector2(0.5f), size,
                                Vector2(0.0f, size.y * 0.05f));
    label->outlineColor = rim;
    return button;
}

korvel::Text* ButtonCaption(const korvel::Button& button) {
    // The shop calls this on a buy button that is already switched off, so the search has to
    // include inactive objects. With a second text inside the button, the result would depend on
    // the search order.
    return button.GetComponentInChildren<korvel::Text>(true);
}

korvel::Image* Card(korvel::Transform* parent, const std::string& name, Vector2 size, Vector2 position) {
    korvel::Image* card = UiBuilder::CreateImage(parent, name, Sprite("panel_outlined"), Vector2(0.5f), size, position);
    card->color = palette::card;
    card->borderScale = 0.9f;
    return card;
}

korvel::Image* Backdrop(korvel::Transform* parent, float alpha) {
    // raycastTarget is left alone here, because this layer is meant to catch touches.
    auto* dim = UiBuilder::CreateFill(parent, "Backdrop")->gameObject()->AddComponent<korvel::Image>();
    dim->color = palette::night.WithAlpha(alpha);
    return dim;
}

korvel::GameObject* ScreenObject(korvel::Transform* parent, const std::string& name) {
    korvel::GameObject* object = UiBuilder::CreateFill(parent, name)->gameObject();
    // The group and animator go on first: AddScreen adds the screen component next and calls
    // FindComponents straight away.
    object->AddComponent<korvel::CanvasGroup>();
    object->AddComponent<korvel::UiAnimator>();
    return object;
}

// With only the scales given, alpha stays at 1, the offset at zero and the clip does not loop.
korvel::UiTween Clip(const char* name, float duration, korvel::UiTween::Ease ease, float scaleFrom, float scaleTo,
                     float alphaFrom, float alphaTo, korvel::Vector2 offsetFrom, korvel::Vector2 offsetTo, bool loop) {
    korvel::UiTween clip;
    clip.name = name;
    clip.duration = duration;
    clip.ease = ease;
    clip.scaleFrom = scaleFrom;
    clip.scaleTo = scaleTo;
    clip.alphaFrom = alphaFrom;
    clip.alphaTo = alphaTo;
    clip.offsetFrom = offsetFrom;
    clip.offsetTo = offsetTo;
    clip.loop = loop;
    return clip;
}

}  // namespace dashvale::screens
