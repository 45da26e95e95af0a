#pragma once

#include <string>

#include "korvel/math/Math.h"
#include "korvel/ui/Sprite.h"

namespace korvel {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

/// Shorthands for building UI trees in code, the way screens and tests do: each makes a child object with a
/// RectTransform anchored at `anchor` (0..1 of the parent, also the pivot), `size` canvas units big and
/// `position` units away from the anchor.
class UiBuilder {
public:
    static Canvas* CreateCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
    static RectTransform* CreateRect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size,
                                     Vector2 position = Vector2(0.0f));
    /// A rectangle that fills its parent, inset by `margin` on every side.
    static RectTransform* CreateFill(Transform* parent, const std::string& name, float margin = 0.0f);
    static Image* CreateImage(Transform* parent, const std::string& name, SpritePtr sprite, Vector2 anchor, Vector2 size,
                              Vector2 position = Vector2(0.0f));
    static Text* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                            Vector2 anchor, Vector2 size, Vector2 position = Vector2(0.0f));
    /// An image that presses (sliced when the sprite has borders); labels and icons go in as children.
    static Button* CreateButton(Transform* parent, const std::string& name, SpritePtr sprite, Vector2 anchor,
                                Vector2 size, Vector2 position = Vector2(0.0f));
};

}  // namespace korvel
