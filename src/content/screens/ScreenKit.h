#pragma once

#include <string>

#include "korvel/core/GameObject.h"
#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/ui/Sprite.h"
#include "korvel/ui/UiAnimator.h"
#include "korvel/ui/UiBuilder.h"
#include "korvel/ui/UiTween.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace korvel

namespace dashvale::screens {

/// One procedural clip of a screen's animator: its scale, alpha and offset from one value to another.
korvel::UiTween Clip(const char* name, float duration, korvel::UiTween::Ease ease, float scaleFrom, float scaleTo,
                     float alphaFrom = 1.0f, float alphaTo = 1.0f, korvel::Vector2 offsetFrom = korvel::Vector2(0.0f),
                     korvel::Vector2 offsetTo = korvel::Vector2(0.0f), bool loop = false);

/// The house look shared by every screen: one palette, bold rimmed letters, rounded panels and buttons.
namespace palette {
inline constexpr korvel::Color ink = korvel::Color::FromHex(0x1D2540);
inline constexpr korvel::Color night = korvel::Color::FromHex(0x0C1430);
inline constexpr korvel::Color cream = korvel::Color::FromHex(0xFFF4C2);
inline constexpr korvel::Color gold = korvel::Color::FromHex(0xFFC62E);
inline constexpr korvel::Color goldRim = korvel::Color::FromHex(0x8A4B00);
inline constexpr korvel::Color green = korvel::Color::FromHex(0x47D16B);
inline constexpr korvel::Color greenRim = korvel::Color::FromHex(0x1E6B33);
inline constexpr korvel::Color coral = korvel::Color::FromHex(0xFF5C7A);
inline constexpr korvel::Color coralRim = korvel::Color::FromHex(0x7A1F33);
inline constexpr korvel::Color sky = korvel::Color::FromHex(0x4FA8FF);
inline constexpr korvel::Color card = korvel::Color::FromHex(0xEAF4FF);
inline constexpr korvel::Color yellowText = korvel::Color::FromHex(0xFFE36E);
}  // namespace palette

korvel::SpritePtr Sprite(const char* name);

/// White letters with a dark rim and drop shadow, readable over the moving 3D scene.
korvel::Text* Label(korvel::Transform* parent, const std::string& name, const std::string& text, float size,
                    korvel::Vector2 anchor, korvel::Vector2 box, korvel::Vector2 position = korvel::Vector2(0.0f));

/// A big rounded button with a caption; `rim` colours the caption's outline to match the face.
korvel::Button* CaptionButton(korvel::Transform* parent, const std::string& name, const std::string& caption,
                              korvel::Color face, korvel::Color rim, korvel::Vector2 anchor, korvel::Vector2 size,
                              korvel::Vector2 position = korvel::Vector2(0.0f));

/// The caption label a `CaptionButton` carries.
korvel::Text* ButtonCaption(const korvel::Button& button);

/// A light rounded card for dialogs and results.
korvel::Image* Card(korvel::Transform* parent, const std::string& name, korvel::Vector2 size,
                    korvel::Vector2 position = korvel::Vector2(0.0f));

/// A full-screen dimming layer that also keeps touches off what lies behind.
korvel::Image* Backdrop(korvel::Transform* parent, float alpha = 0.55f);

/// A full-screen child with a group and an animator, the object a screen component sits on.
korvel::GameObject* ScreenObject(korvel::Transform* parent, const std::string& name);

template <class T>
T* AddScreen(korvel::Transform* parent, const std::string& name) {
    T* screen = ScreenObject(parent, name)->template AddComponent<T>();
    screen->FindComponents();
    return screen;
}

}  // namespace dashvale::screens
