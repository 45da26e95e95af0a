/*
 * Builds the consent question as a tree of UI objects and hands its parts to a ConsentDialog
 * component. A full-size layer holds the dimmed backdrop and the frame, and inside the frame an
 * animated layer carries the card with its badge, words and buttons. The buttons only forward
 * their clicks to the component. The question is left inactive, so nothing shows until it is
 * activated.
 */
#include "content/ConsentDialogLayout.h"

#include "content/screens/ScreenKit.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "korvel/ui/UiBuilder.h"
#include "platform/ConsentDialog.h"

namespace dashvale {
namespace {

using korvel::Color;
using korvel::UiBuilder;
using korvel::Vector2;
namespace palette = screens::palette;

constexpr Vector2 kBoxSize(920.0f, 960.0f);    ///< canvas units, the card itself
constexpr float kBadgeSize = 176.0f;           ///< the round lock badge riding the card's top edge
constexpr float kRim = 8.0f;
// Two of these and a gap of 40 take 820 units of the 904-unit card face.
constexpr Vector2 kButtonSize(390.0f, 150.0f);

const char* const kTitle = "YOUR DATA, YOUR CALL";
const char* const kMessage =
    "Dashvale and its advertising and analytics partners process data about your device and how you play, "
    "to show ads, count what happens in the game and make it better.\n\nMay we? The game plays just the same "
    "either way.";

// Sliced drawing keeps the sprite's corners and stretches its middle, so the sprites fit a card of
// 920 by 960 as well as a stripe of 300 by 16.
korvel::Image* Sliced(korvel::Transform* parent, const char* name, const char* sprite, Vector2 anchor, Vector2 size,
                      Color color, Vector2 position = Vector2(0.0f)) {
    korvel::Image* image = UiBuilder::CreateImage(parent, name, screens::Sprite(sprite), anchor, size, position);
    image->type = korvel::Image::Type::Sliced;
    image->color = color;
    return image;
}

/// The card: a violet rim around a night-blue face under the loading screen's dusk glow, like the bar.
korvel::Transform* Card(korvel::Transform* frame) {
    // The glow is 1380 by 1440. Moving it down by 240, half of its extra height, keeps it even
    // around the card.
    korvel::Image* glow = UiBuilder::CreateImage(frame, "Glow", screens::Sprite("glow"), Vector2(0.5f, 0.0f),
                                                 kBoxSize * 1.5f, Vector2(0.0f, -kBoxSize.y * 0.25f));
    glow->color = Color::FromHex(0x7B5CD6, 0.5f);
    glow->raycastTarget = false;
    korvel::Image* rim = Sliced(frame, "Rim", "panel", Vector2(0.5f, 0.0f), kBoxSize, Color::FromHex(0x8C6CF0));
    // Twice the rim comes off each dimension, giving 904 by 944 and a border of 8 units on every
    // side.
    korvel::Image* face = Sliced(rim->transform(), "Face", "panel", Vector2(0.5f), kBoxSize - Vector2(2.0f * kRim),
                                 Color::FromHex(0x18255A));
    face->borderScale = 0.92f;
    return face->transform();
}

void Badge(korvel::Transform* card) {
    // The parent is the face, whose top lies kRim below the card's outer edge, so kRim is added to
    // half the badge: 88 + 8 = 96 units up.
    korvel::Image* ring = UiBuilder::CreateImage(card, "Badge", screens::Sprite("circle"), Vector2(0.5f, 1.0f),
                                                 Vector2(kBadgeSize), Vector2(0.0f, kBadgeSize * 0.5f + kRim));
    ring->color = Color::FromHex(0x8C6CF0);
    korvel::Image* disc = UiBuilder::CreateImage(ring->transform(), "Disc", screens::Sprite("circle"), Vector2(0.5f),
                                                 Vector2(kBadgeSize - 2.0f * kRim));
    disc->color = palette::coral;
    UiBuilder::CreateImage(disc->transform(), "Lock", screens::Sprite("lock"), Vector2(0.5f), Vector2(96.0f),
                           Vector2(0.0f, 4.0f));
}

void Words(korvel::Transform* card) {
    korvel::Text* title = screens::Label(card, "Title", kTitle, 68.0f, Vector2(0.5f, 1.0f),
                                         Vector2(kBoxSize.x - 80.0f, 100.0f), Vector2(0.0f, -100.0f));
    title->color = palette::cream;
    Sliced(card, "Stripe", "pill", Vector2(0.5f, 1.0f), Vector2(300.0f, 16.0f), palette::coral,
           Vector2(0.0f, -214.0f));
    // The box runs from 262 to 662 units below the top of the 944-unit face. The buttons reach 222
    // up from its bottom, which leaves 60 units between them; a longer text has to fit that.
    korvel::Text* message = UiBuilder::CreateText(card, "Message", kMessage, 42.0f, Vector2(0.5f, 1.0f),
                                                  Vector2(kBoxSize.x - 120.0f, 400.0f), Vector2(0.0f, -262.0f));
    message->color = Color::FromHex(0xDCE4FF);
    message->lineSpacing = 1.12f;
    message->wrap = true;
}

// Both answers share one size and height, so they differ only in side, caption and colours.
korvel::Button* Choice(korvel::Transform* card, const char* name, const char* caption, Color face, Color rim,
                       float across) {
    return screens::CaptionButton(card, name, caption, face, rim, Vector2(0.5f, 0.0f), kButtonSize,
                                  Vector2(across, 72.0f));
}

}  // namespace

ConsentDialog* BuildConsentDialog(korvel::Transform* root) {
    auto* dialog = UiBuilder::CreateFill(root, "ConsentDialog")->gameObject()->AddComponent<ConsentDialog>();
    korvel::GameObject* shown = UiBuilder::CreateFill(dialog->transform(), "Question")->gameObject();
    screens::Backdrop(shown->transform(), 0.6f);
    // The frame holds the card and the badge above it; it is what shrinks to fit a small screen.
    korvel::RectTransform* frame = UiBuilder::CreateRect(shown->transform(), "Frame", Vector2(0.5f, 0.56f),
                                                         kBoxSize + Vector2(0.0f, kBadgeSize * 0.5f + kRim));
    // The animation has its own layer, apart from the frame that is resized to the screen.
    korvel::RectTransform* pop = UiBuilder::CreateFill(frame->transform(), "Pop");
    auto* appear = pop->gameObject()->AddComponent<korvel::UiAnimator>();
    korvel::Transform* card = Card(pop->transform());
    Badge(card);
    Words(card);
    // Half a button plus half the gap: (390 + 40) / 2 = 215 units to either side of the middle.
    const float apart = (kButtonSize.x + 40.0f) * 0.5f;
    korvel::Button* accept = Choice(card, "Accept", "ACCEPT", palette::green, palette::greenRim, apart);
    korvel::Button* decline =
        Choice(card, "Decline", "DECLINE", Color::FromHex(0x5E6FA8), palette::ink, -apart);

    // The listeners test the reference at each click, so a click does nothing once it is empty.
    const korvel::Ref<ConsentDialog> target(dialog);
    accept->onClick.AddListener([target] {
        if (target) target->Accept();
    });
    decline->onClick.AddListener([target] {
        if (target) target->Decline();
    });
    dialog->dialog = shown;
    dialog->frame = frame;
    dialog->appear = appear;
    dialog->acceptButton = accept;
    dialog->declineButton = decline;
    // Only the question is switched off; the object carrying the component stays active and can
    // bring it back.
    shown->SetActive(false);
    return dialog;
}

}  // namespace dashvale
