/*
 * Builds the widgets that reward layouts have in common, from a plain picture up to a whole
 * advertisement offer. Each builder creates its objects under the parent it is given and returns
 * the component, or in one case a small struct of components, that the caller goes on wiring.
 * Picture and Caption serve as bricks for the larger pieces, and Animate puts clips on an object
 * for AdOfferButton and KeySlot. Nothing is remembered between calls, so what a widget becomes
 * depends only on its arguments, the shared palette and the sprites.
 */
#include "content/screens/RewardLayoutKit.h"

#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/KeyIndicator.h"
#include "ui/WatchAdButton.h"

namespace dashvale::screens::rewards {

using korvel::UiBuilder;
using korvel::UiTween;
using korvel::Vector2;
using Ease = korvel::UiTween::Ease;


// Looks for an existing animator first, so repeated calls on one object collect their clips on a
// single animator. With an empty list it only makes sure there is one.
korvel::UiAnimator* Animate(korvel::Component& object, std::initializer_list<UiTween> clips) {
    auto* animator = object.GetComponent<korvel::UiAnimator>();
    if (!animator) animator = object.gameObject()->AddComponent<korvel::UiAnimator>();
    for (const UiTween& clip : clips) animator->AddClip(clip);
    return animator;
}

korvel::Image* Picture(korvel::Transform* parent, const std::string& name, korvel::SpritePtr sprite, Vector2 anchor,
                       Vector2 size, Vector2 position) {
    korvel::Image* image = UiBuilder::CreateImage(parent, name, std::move(sprite), anchor, size, position);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

korvel::Text* Caption(korvel::Transform* parent, const std::string& name, const std::string& text, float size,
                      korvel::Color colour, Vector2 anchor, Vector2 box, Vector2 position) {
    korvel::Text* label = Label(parent, name, text, size, anchor, box, position);
    label->color = colour;
    // Gives the label the currency icon set but leaves iconWords as it is, unlike the shop's price
    // labels.
    label->icons = korvel::Text::CurrencyIcons();
    return label;
}

korvel::Text* Ribbon(korvel::Transform* parent, const std::string& name, const std::string& text, korvel::Color face,
                     korvel::Color rim, Vector2 anchor, Vector2 size, Vector2 position) {
    korvel::Image* band = UiBuilder::CreateImage(parent, name, Sprite("button"), anchor, size, position);
    band->color = face;
    // Scales the sprite's border with the height so the corners keep their proportion: a band 220
    // high gets 1.0, one 110 high gets 0.5.
    band->borderScale = size.y / 220.0f;
    band->raycastTarget = false;
    // The letters are half the band's height and are raised by 6% of it: a 160 high band gives
    // size 80, lifted by 9.6. The box is 30 narrower than the band, which leaves 15 at each end.
    korvel::Text* label = Label(band->transform(), "Caption", text, size.y * 0.5f, Vector2(0.5f), size - Vector2(30.0f, 0.0f),
                                Vector2(0.0f, size.y * 0.06f));
    label->outlineColor = rim;
    return label;
}

AdOffer AdOfferButton(korvel::Transform* parent, const std::string& name, const char* placement,
                      const std::string& amountText, korvel::SpritePtr icon, Vector2 anchor, Vector2 size,
                      Vector2 position) {
    AdOffer offer;
    offer.button = UiBuilder::CreateButton(parent, name, Sprite("button"), anchor, size, position);
    // The colour and border are set on the button's own Image, so CreateButton must have put one
    // on the same object; there is no null check.
    auto* face = offer.button->GetComponent<korvel::Image>();
    face->color = palette::green;
    face->borderScale = size.y / 210.0f;
    korvel::Transform* body = offer.button->transform();

    korvel::Image* badge = UiBuilder::CreateImage(body, "Watch", Sprite("circle"), Vector2(0.0f, 0.5f),
                                                  Vector2(size.y * 0.68f), Vector2(size.y * 0.22f, size.y * 0.05f));
    badge->color = palette::greenRim;
    badge->raycastTarget = false;
    Picture(badge->transform(), "Play", Sprite("play"), Vector2(0.5f), Vector2(size.y * 0.42f), Vector2(size.y * 0.03f, 0.0f));

    // Content gives up one button height of width and moves right to clear the badge. On a 600 by
    // 200 button it is 400 wide and centred 80 right of the middle, so it ends 20 short of the
    // right edge.
    korvel::RectTransform* content = UiBuilder::CreateRect(body, "Content", Vector2(0.5f),
                                                           Vector2(size.x - size.y, size.y), Vector2(size.y * 0.4f, size.y * 0.05f));
    // Zero without an icon, so the amount's box below then takes the full content width. The
    // pointer must be tested before it is moved into Picture.
    const float iconSize = icon ? size.y * 0.62f : 0.0f;
    const float contentWidth = size.x - size.y;
    offer.amount = Caption(content->transform(), "Amount", amountText, size.y * 0.44f, korvel::Color::white(), Vector2(0.5f),
                           Vector2(contentWidth - iconSize, size.y));
    offer.amount->outlineColor = palette::greenRim;
    if (icon) {
        // The amount ends a little right of the middle and the icon follows it, however long the amount is.
        const float textEnd = 0.12f * contentWidth;
        offer.amount->alignment = korvel::TextAnchor::MiddleRight;
        auto* amountRect = offer.amount->GetComponent<korvel::RectTransform>();
        // For a 600 by 200 button contentWidth is 400, iconSize 124 and textEnd 48. The amount's
        // box is 276 wide and centred at 48 - 138 = -90, so its right edge lands on 48. The icon
        // is centred at 48 + 12 + 62 = 122, which leaves a gap of 12.
        amountRect->SetAnchoredPosition(
            Vector2(textEnd - 0.5f * (contentWidth - iconSize), amountRect->anchoredPosition().y));
        Picture(content->transform(), "Icon", std::move(icon), Vector2(0.5f), Vector2(iconSize),
                Vector2(textEnd + 12.0f + 0.5f * iconSize, 0.0f));
    }
    // Takes the same rectangle as Content, so the dots stand where the amount was. Change the two
    // together.
    korvel::RectTransform* loading = UiBuilder::CreateRect(body, "Loading", Vector2(0.5f),
                                                           Vector2(size.x - size.y, size.y), Vector2(size.y * 0.4f, size.y * 0.05f));
    korvel::Text* dots = Caption(loading->transform(), "Dots", ". . .", size.y * 0.44f, korvel::Color::white(), Vector2(0.5f),
                                 Vector2(size.x - size.y, size.y));
    dots->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    // Content stays active while this holder starts hidden, so the offer is built showing its
    // amount.
    loading->gameObject()->SetActive(false);

    offer.watch = offer.button->gameObject()->AddComponent<WatchAdButton>();
    offer.watch->adKey = placement;
    offer.watch->contentHolder = content;
    offer.watch->loadingHolder = loading;
    offer.watch->watchAdAndroid = badge->gameObject();
    // Settles the button from 1.05 to its normal size. Pulsate is not added here and has to come
    // from the animator's built-in clips.
    offer.animator = Animate(*offer.button, {Clip("Reset", 0.15f, Ease::OutCubic, 1.05f, 1.0f)});
    offer.animator->SetTrigger("Pulsate");
    return offer;
}

korvel::Button* NoThanksButton(korvel::Transform* parent, const std::string& name, const std::string& text, Vector2 anchor,
                               Vector2 position) {
    korvel::Button* button = UiBuilder::CreateButton(parent, name, nullptr, anchor, Vector2(520.0f, 110.0f), position);
    auto* face = button->GetComponent<korvel::Image>();
    // The face turns invisible but its Image remains, so the button keeps its 520 by 110 rectangle
    // while only the caption is seen.
    face->color = korvel::Color::clear();
    korvel::Text* label = Label(button->transform(), "Caption", text, 50.0f, Vector2(0.5f), Vector2(520.0f, 110.0f));
    label->color = palette::cream;
    // The same width Label already derives for size 50 (50 * 0.07 = 3.5). If the letter size
    // changes, this fixed value does not follow.
    label->outlineWidth = 3.5f;
    return button;
}

KeyIndicator* KeySlot(korvel::Transform* parent, const std::string& name, Vector2 anchor, float size, Vector2 position,
                      bool filled) {
    korvel::RectTransform* slot = UiBuilder::CreateRect(parent, name, anchor, Vector2(size), position);
    auto* key = slot->gameObject()->AddComponent<KeyIndicator>();
    korvel::Image* empty = Picture(slot->transform(), "Empty", Sprite("key"), Vector2(0.5f), Vector2(size));
    empty->color = palette::night.WithAlpha(0.55f);
    // Same sprite, size and place as the empty key, and created after it, so the gold key covers
    // it exactly.
    korvel::Image* gold = Picture(slot->transform(), "Key", Sprite("key"), Vector2(0.5f), Vector2(size));
    key->inActive = empty->gameObject();
    key->active = gold->gameObject();
    // The clips sit on the gold key alone, so the empty one stays still beneath. Active grows from
    // 0.3 while fading in, Dissapear shrinks and fades while rising 40 units, and Collect comes
    // down from 1.7 to normal size. The names are plain strings, so a trigger must repeat them
    // letter for letter, Dissapear included.
    key->animator = Animate(*gold, {Clip("Active", 0.3f, Ease::OutBack, 0.3f, 1.0f, 0.0f, 1.0f),
                                    Clip("Dissapear", 0.3f, Ease::InBack, 1.0f, 0.2f, 1.0f, 0.0f, Vector2(0.0f), Vector2(0.0f, 40.0f)),
                                    Clip("Collect", 0.35f, Ease::OutBack, 1.7f, 1.0f, 0.0f, 1.0f),
                                    Clip("InactiveIdle", 0.1f, Ease::Linear, 1.0f, 1.0f)});
    // Only the gold key depends on the flag; the dim one stays active either way.
    gold->gameObject()->SetActive(filled);
    return key;
}

}  // namespace dashvale::screens::rewards
