#pragma once

#include <string>

#include "content/screens/ScreenKit.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/UiTween.h"

namespace korvel {
class UiAnimator;
}

namespace dashvale {
class KeyIndicator;
class WatchAdButton;
}  // namespace dashvale

namespace dashvale::screens {

/// Pieces the two reward screens (results, chest game) are built from.
namespace rewards {

/// An animator on `object`'s own object, the built-in clips and these added.
korvel::UiAnimator* Animate(korvel::Component& object, std::initializer_list<korvel::UiTween> clips = {});

/// A picture that keeps its aspect and lets taps through.
korvel::Image* Picture(korvel::Transform* parent, const std::string& name, korvel::SpritePtr sprite,
                       korvel::Vector2 anchor, korvel::Vector2 size, korvel::Vector2 position = korvel::Vector2(0.0f));

/// A label in the screens' bold style, coloured.
korvel::Text* Caption(korvel::Transform* parent, const std::string& name, const std::string& text, float size,
                      korvel::Color colour, korvel::Vector2 anchor, korvel::Vector2 box,
                      korvel::Vector2 position = korvel::Vector2(0.0f));

/// A coloured ribbon with a caption across it.
korvel::Text* Ribbon(korvel::Transform* parent, const std::string& name, const std::string& text,
                     korvel::Color face, korvel::Color rim, korvel::Vector2 anchor, korvel::Vector2 size,
                     korvel::Vector2 position = korvel::Vector2(0.0f));

/// The advertisement offer: a green button with the "watch" badge on its left and `amountText` as its face,
/// followed by `icon` when there is one; dots while no advertisement is ready, and a pulse.
struct AdOffer {
    korvel::Button* button = nullptr;
    WatchAdButton* watch = nullptr;
    korvel::Text* amount = nullptr;
    korvel::UiAnimator* animator = nullptr;
};
AdOffer AdOfferButton(korvel::Transform* parent, const std::string& name, const char* placement,
                      const std::string& amountText, korvel::SpritePtr icon, korvel::Vector2 anchor,
                      korvel::Vector2 size, korvel::Vector2 position = korvel::Vector2(0.0f));

/// The quiet way out under an offer: white letters, no face, fading in when it shows.
korvel::Button* NoThanksButton(korvel::Transform* parent, const std::string& name, const std::string& text,
                               korvel::Vector2 anchor, korvel::Vector2 position);

/// A key slot: the empty key always, the gold key over it when `filled`.
KeyIndicator* KeySlot(korvel::Transform* parent, const std::string& name, korvel::Vector2 anchor, float size,
                      korvel::Vector2 position, bool filled);

/// Runs `action` on a live component when the button is pressed.
template <class T, class F>
void OnClick(korvel::Button& button, T* target, F action) {
    const korvel::Ref<T> ref(target);
    button.onClick.AddListener([ref, action] {
        if (T* live = ref.Get()) (live->*action)();
    });
}

}  // namespace rewards
}  // namespace dashvale::screens
