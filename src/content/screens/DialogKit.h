#pragma once

#include <string>

#include "content/screens/ScreenKit.h"

namespace dashvale {
class MenuScreen;
}

namespace dashvale::screens {

/// Pieces the dialog-like screens (options, rate-us, debug, missions) share on top of the house look.

/// The coloured banner across the top edge of a card, with its title.
korvel::Text* Ribbon(korvel::Transform* card, const std::string& text, korvel::Color face, korvel::Color rim,
                     float width = 700.0f);

/// A round button with an icon in it (close, back), at `position` from `anchor` of `parent`.
korvel::Button* RoundIconButton(korvel::Transform* parent, const std::string& name, const char* icon, korvel::Color face,
                                korvel::Vector2 anchor, float size, korvel::Vector2 position);

/// A caption button with an icon at its left.
korvel::Button* IconCaptionButton(korvel::Transform* parent, const std::string& name, const std::string& caption,
                                  korvel::SpritePtr icon, korvel::Color face, korvel::Color rim, korvel::Vector2 anchor,
                                  korvel::Vector2 size, korvel::Vector2 position);

/// A label in the card's dark ink, without rim or shadow.
korvel::Text* CardText(korvel::Transform* parent, const std::string& name, const std::string& text, float size,
                       korvel::Vector2 anchor, korvel::Vector2 box, korvel::Vector2 position);

/// The open and close sounds the dialogs share.
void GiveDialogSounds(MenuScreen& screen);

}  // namespace dashvale::screens
