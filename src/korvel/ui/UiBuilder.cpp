/*
 * Builds UI objects in layers: CreateRect makes the child object and places it, CreateImage and
 * CreateText add a graphic to such a rectangle, and CreateButton adds a press handler to an image.
 * Each call returns the component it added last, as a plain pointer to something living on an
 * object the engine created.
 */
#include "korvel/ui/UiBuilder.h"

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"

namespace korvel {

// The object is created without a parent; the other helpers hang their objects below a transform
// such as this canvas's.
Canvas* UiBuilder::CreateCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject* object = engine.CreateGameObject(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* UiBuilder::CreateRect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size,
                                     Vector2 position) {
    // The engine is reached through the parent, so parent must not be null.
    GameObject* object = parent->gameObject()->engine().CreateGameObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Anchor(anchor, size, position);
    return rect;
}

RectTransform* UiBuilder::CreateFill(Transform* parent, const std::string& name, float margin) {
    // The anchor and zero size only satisfy CreateRect; Stretch then sets the insets on all four
    // sides.
    RectTransform* rect = CreateRect(parent, name, Vector2(0.5f), Vector2(0.0f));
    rect->Stretch(margin, margin, margin, margin);
    return rect;
}

Image* UiBuilder::CreateImage(Transform* parent, const std::string& name, SpritePtr sprite, Vector2 anchor,
                              Vector2 size, Vector2 position) {
    RectTransform* rect = CreateRect(parent, name, anchor, size, position);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    // Tests the image's own pointer, because the parameter has been moved from. A null sprite or
    // one with an all-zero border keeps the image's default type.
    if (image->sprite && image->sprite->border != Vector4(0.0f)) image->type = Image::Type::Sliced;
    return image;
}

Text* UiBuilder::CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                            Vector2 anchor, Vector2 size, Vector2 position) {
    // The size given is the label's rectangle, independent of how much room the text needs.
    RectTransform* rect = CreateRect(parent, name, anchor, size, position);
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

Button* UiBuilder::CreateButton(Transform* parent, const std::string& name, SpritePtr sprite, Vector2 anchor,
                                Vector2 size, Vector2 position) {
    Image* image = CreateImage(parent, name, std::move(sprite), anchor, size, position);
    auto* button = image->gameObject()->AddComponent<Button>();
    // Image and button share one object, and the button is told which graphic is its own.
    button->targetGraphic = image;
    return button;
}

}  // namespace korvel
