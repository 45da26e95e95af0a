/*
 * Implements the shared dialog pieces by taking the general parts of the screen kit and restyling
 * what they return. The builders create their widgets under the given parent and return the part a
 * caller goes on to use: the button to attach listeners to, or the text to reword.
 * GiveDialogSounds stands apart and only sets the sounds of a finished screen.
 */
#include "content/screens/DialogKit.h"

#include "content/sound/SoundLibrary.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/MenuScreen.h"

namespace dashvale::screens {

using korvel::UiBuilder;
using korvel::Vector2;

// The ribbon is raised 60 above the card's top edge, so of its 150 height 90 lies over the card;
// content below has to start lower than that. The title has 20 less than the ribbon's width: 500
// for a width of 520.
korvel::Text* Ribbon(korvel::Transform* card, const std::string& text, korvel::Color face, korvel::Color rim, float width) {
    korvel::Image* ribbon = UiBuilder::CreateImage(card, "Ribbon", Sprite("button"), Vector2(0.5f, 1.0f),
                                                   Vector2(width, 150.0f), Vector2(0.0f, 60.0f));
    ribbon->color = face;
    ribbon->borderScale = 0.7f;
    korvel::Text* headline = Label(ribbon->transform(), "Headline", text, 70.0f, Vector2(0.5f), Vector2(width - 20.0f, 140.0f),
                                   Vector2(0.0f, 8.0f));
    headline->outlineColor = rim;
    return headline;
}

korvel::Button* RoundIconButton(korvel::Transform* parent, const std::string& name, const char* icon, korvel::Color face,
                                Vector2 anchor, float size, Vector2 position) {
    korvel::Button* button = UiBuilder::CreateButton(parent, name, Sprite("circle"), anchor, Vector2(size), position);
    button->GetComponent<korvel::Image>()->color = face;
    korvel::Image* glyph = UiBuilder::CreateImage(button->transform(), "Icon", Sprite(icon), Vector2(0.5f),
                                                  Vector2(size * 0.62f));
    // The icon lies on top of the button, so it must let presses through to it.
    glyph->raycastTarget = false;
    return button;
}

korvel::Button* IconCaptionButton(korvel::Transform* parent, const std::string& name, const std::string& caption,
                                  korvel::SpritePtr icon, korvel::Color face, korvel::Color rim, Vector2 anchor,
                                  Vector2 size, Vector2 position) {
    korvel::Button* button = CaptionButton(parent, name, caption, face, rim, anchor, size, position);
    korvel::Text* label = ButtonCaption(*button);
    // Replaces the caption's position to make room for the icon. On a button 130 high the icon
    // takes 91, starting 45.5 from the left end, and the caption moves 45.5 to the right; both sit
    // 6.5 above the middle.
    label->GetComponent<korvel::RectTransform>()->SetAnchoredPosition(Vector2(size.y * 0.35f, size.y * 0.05f));
    // The sprite is moved on here, so it must not be read below this line.
    korvel::Image* glyph = UiBuilder::CreateImage(button->transform(), "Icon", std::move(icon), Vector2(0.0f, 0.5f),
                                                  Vector2(size.y * 0.7f), Vector2(size.y * 0.35f, size.y * 0.05f));
    glyph->raycastTarget = false;
    // The box is square but the caller's sprite may not be; this keeps it from being stretched.
    glyph->preserveAspect = true;
    return button;
}

korvel::Text* CardText(korvel::Transform* parent, const std::string& name, const std::string& text, float size,
                       Vector2 anchor, Vector2 box, Vector2 position) {
    korvel::Text* label = Label(parent, name, text, size, anchor, box, position);
    label->color = palette::ink;
    // Label's own look includes a rim and a shadow; zero width and zero offset are what turn them
    // off.
    label->outlineWidth = 0.0f;
    label->shadowOffset = Vector2(0.0f);
    return label;
}

void GiveDialogSounds(MenuScreen& screen) {
    const sound::SoundLibrary& library = sound::SoundLibrary::Shared();
    // The catalogue's two swishes: a card swinging in, and away.
    if (const auto& clips = library.Clips("fastSwish"); !clips.empty()) screen.openSound = clips.front();
    // As with the opening sound, the first clip is taken, and with no clips in the catalogue the
    // screen keeps the sound it already had.
    if (const auto& clips = library.Clips("awaySwish"); !clips.empty()) screen.closeSound = clips.front();
}

}  // namespace dashvale::screens
