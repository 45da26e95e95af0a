/*
 * Lays a sample game menu over the running render demo, to show text, sprites, buttons, animations
 * and a 3D model inside the interface. `BuildUiDemo` builds the 3D scene first, then a canvas with
 * one full-screen root that the widgets hang from. Small helpers make the recurring pieces, such
 * as outlined labels, currency counters, icon buttons and the model card, and callers adjust the
 * returned objects afterwards. The amounts, level and progress shown are fixed text. Clicks on
 * PLAY and the tabs only trigger animations and write to the log.
 */
#include "content/demo/UiDemo.h"

#include <string>

#include "content/demo/DemoMotion.h"
#include "content/demo/RenderDemo.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Material.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "korvel/ui/UiBuilder.h"
#include "korvel/ui/UiModelView.h"
#include "korvel/ui/UiSprites.h"

namespace dashvale::demo {
namespace {

using korvel::Color;
using korvel::UiBuilder;
using korvel::Vector2;

// The rim colour for labels; `Label` takes its red, green and blue and sets its own alpha.
const Color kInk = Color::FromHex(0x1D2540);

// Shorthand for the built-in sprite set; the names used below have to match the ones registered
// there.
korvel::SpritePtr Sprite(const char* name) { return korvel::UiSprites::Builtin().Get(name); }

/// Bold white letters with a dark rim, readable over the moving scene.
korvel::Text* Label(korvel::Transform* parent, const std::string& text, float size, Vector2 anchor, Vector2 box,
                    Vector2 position = Vector2(0.0f)) {
    // Rim and shadow grow with the letter size, so small and large labels look alike: size 50 gets
    // a rim of 3 and a shadow 4 units down. They are plain fields, so a caller can replace them on
    // the returned label, as the title does.
    korvel::Text* label = UiBuilder::CreateText(parent, "Label", text, size, anchor, box, position);
    label->outlineWidth = size * 0.06f;
    label->outlineColor = Color(kInk.r, kInk.g, kInk.b, 0.9f);
    label->shadowOffset = Vector2(0.0f, -size * 0.08f);
    return label;
}

/// A dark pill with a currency amount; the icon comes from the text's own sprite tag.
void Counter(korvel::Transform* bar, const char* name, const std::string& amount, float x) {
    // Anchored to the middle of the bar's left edge, with `x` counted from there.
    korvel::Image* pill = UiBuilder::CreateImage(bar, name, Sprite("pill"), Vector2(0.0f, 0.5f), Vector2(370.0f, 96.0f),
                                                 Vector2(x, -6.0f));
    pill->color = Color::FromHex(0x0C1430, 0.75f);
    pill->borderScale = 1.5f;
    // The text takes 270 of the pill's 370 units, which leaves 100 at the right for the plus
    // button of 70 and its inset of 14.
    korvel::Text* value = Label(pill->transform(), amount, 50.0f, Vector2(0.0f, 0.5f), Vector2(270.0f, 96.0f), Vector2(14.0f, 0.0f));
    // Without an icon set the sprite tag in `amount` would have nothing to draw from.
    value->icons = korvel::Text::CurrencyIcons();
    value->alignment = korvel::TextAnchor::MiddleLeft;
    korvel::Button* plus = UiBuilder::CreateButton(pill->transform(), "Add", Sprite("circle"), Vector2(1.0f, 0.5f),
                                                   Vector2(70.0f, 70.0f), Vector2(-14.0f, 0.0f));
    // `CreateButton` puts an `Image` on the same object, so the button is tinted through that
    // component.
    plus->GetComponent<korvel::Image>()->color = Color::FromHex(0x47D16B);
    Label(plus->transform(), "+", 56.0f, Vector2(0.5f), Vector2(70.0f, 70.0f), Vector2(0.0f, 3.0f));
}

// Border and icon are derived from `size`, so one helper serves different buttons: 190 gives a
// border scale of about 0.73 and an icon of about 125, while 120 gives about 0.46 and 79. Clicks
// are left to the caller.
korvel::Button* IconButton(korvel::Transform* parent, const char* name, const char* icon, Color color, Vector2 anchor,
                           Vector2 position, float size) {
    korvel::Button* button = UiBuilder::CreateButton(parent, name, Sprite("button"), anchor, Vector2(size, size), position);
    auto* image = button->GetComponent<korvel::Image>();
    image->color = color;
    image->borderScale = size / 260.0f;
    // The anchor at 0.54 places the icon slightly above the middle of the button.
    UiBuilder::CreateImage(button->transform(), "Icon", Sprite(icon), Vector2(0.5f, 0.54f), Vector2(size * 0.66f, size * 0.66f));
    return button;
}

/// A card with a turning 3D sled, drawn by the UI itself: its materials sit in the UI model queue, so the
/// main camera leaves the model out wherever it stands.
void ModelCard(korvel::Engine& engine, korvel::Transform* root) {
    auto material = korvel::Material::CreateLit(Color::white(), "Demo-UiModel");
    // The queue belongs to the material and so applies to whatever shares it. The card therefore
    // has a material of its own instead of borrowing one from the scene.
    material->renderQueue = korvel::UI_MODEL_QUEUE;
    korvel::GameObject* sled = engine.CreateGameObject("CardSled");
    // The sled is an ordinary scene object without a parent, not a child of the canvas, and stands
    // 200 units below the origin.
    sled->transform()->SetPosition(korvel::Vector3(0.0f, -200.0f, 0.0f));
    sled->AddComponent<DemoSpinner>()->degreesPerSecond = 50.0f;
    // Parts are parented to the sled and placed locally, so they turn with it as one model. The
    // material is captured by reference and copied into each renderer, so the parts share it.
    auto part = [&](korvel::MeshPtr mesh, korvel::Vector3 at) {
        korvel::GameObject* piece = engine.CreateGameObject("Part", sled->transform());
        piece->transform()->SetLocalPosition(at);
        auto* r = piece->AddComponent<korvel::MeshRenderer>();
        r->sharedMesh = std::move(mesh);
        r->sharedMaterial = material;
    };
    part(korvel::MeshKit::RoundedBox(korvel::Vector3(1.8f, 0.7f, 3.0f), 0.3f, 1, {Color::FromHex(0x7B5CD6)}), korvel::Vector3(0.0f, 0.35f, 0.0f));
    part(korvel::MeshKit::Sphere(0.55f, 10, 6, {Color::FromHex(0xFFD166)}), korvel::Vector3(0.0f, 1.25f, -0.2f));
    part(korvel::MeshKit::Box(korvel::Vector3(2.2f, 0.15f, 0.5f), {Color::FromHex(0xFF5C7A)}), korvel::Vector3(0.0f, 0.9f, -1.3f));

    korvel::Image* card = UiBuilder::CreateImage(root, "NewCard", Sprite("panel_outlined"), Vector2(1.0f, 0.5f),
                                                 Vector2(300.0f, 330.0f), Vector2(-30.0f, 40.0f));
    card->color = Color::FromHex(0xEAF4FF, 0.92f);
    card->borderScale = 0.7f;
    // The model gets its own rect, centred above the card's middle, which leaves the lower edge
    // for the tag.
    korvel::RectTransform* view = UiBuilder::CreateRect(card->transform(), "Model", Vector2(0.5f, 0.6f), Vector2(280.0f, 230.0f));
    auto* modelView = view->gameObject()->AddComponent<korvel::UiModelView>();
    // The view refers to the sled by its transform, so the sled has to exist as long as the card
    // shows it.
    modelView->model = sled->transform();
    modelView->distance = 7.5f;
    // The parts reach from the sled's origin up to 1.8, the top of the head (1.25 + 0.55). Looking
    // at 0.6 aims at the body rather than at its underside.
    modelView->lookOffset = korvel::Vector3(0.0f, 0.6f, 0.0f);
    korvel::Text* tag = Label(card->transform(), "NEW  新车", 46.0f, Vector2(0.5f, 0.0f), Vector2(280.0f, 70.0f), Vector2(0.0f, 18.0f));
    tag->color = Color::FromHex(0xFFE36E);
    card->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Appear");
}

}  // namespace

void BuildUiDemo(korvel::Engine& engine) {
    // Provides the moving background along with its camera, fog and sun, so the UI demo needs no
    // 3D setup except the card's sled.
    BuildRenderDemo(engine);
    korvel::Canvas* canvas = UiBuilder::CreateCanvas(engine, "DemoCanvas");
    korvel::Transform* root = UiBuilder::CreateFill(canvas->transform(), "Screen")->transform();
    // The animator sits on the root, so the opening animation acts on the whole screen rather than
    // on single widgets.
    root->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Open");

    // A darker band at the top so the counters read over the bright sky.
    korvel::RectTransform* band = UiBuilder::CreateRect(root, "TopBand", Vector2(0.5f, 1.0f), Vector2(0.0f, 170.0f));
    // Spreading the anchors from 0 to 1 makes the band follow the screen's width. Its own width of
    // 0 then means no extra beyond that, and the height stays 170. With the pivot at the top it
    // hangs down from the screen's edge.
    band->SetAnchorMin(Vector2(0.0f, 1.0f));
    band->SetAnchorMax(Vector2(1.0f, 1.0f));
    band->SetPivot(Vector2(0.5f, 1.0f));
    band->gameObject()->AddComponent<korvel::Image>()->color = Color::FromHex(0x0B1533, 0.45f);
    // The size tag draws the digits at 60 instead of the label's 50.
    Counter(band->transform(), "Coins", "<sprite=Coins> <size=60>12,450</size>", 36.0f);
    // The coin pill starts at 36 and is 370 wide, so starting here at 430 leaves a gap of 24.
    Counter(band->transform(), "Gems", "<sprite=Gems> <size=60>385</size>", 430.0f);
    IconButton(band->transform(), "Settings", "settings", Color::FromHex(0x5B6B8C), Vector2(1.0f, 0.5f), Vector2(-36.0f, -6.0f), 120.0f);

    // Title and the level's name in Chinese on a ribbon.
    korvel::Text* title = Label(root, "DASHVALE", 150.0f, Vector2(0.5f, 1.0f), Vector2(1000.0f, 200.0f), Vector2(0.0f, -230.0f));
    title->color = Color::FromHex(0xFFF4C2);
    // Replaces the rim of 9 that `Label` works out for size 150; the shadow below likewise goes
    // from 12 to 14.
    title->outlineWidth = 12.0f;
    title->shadowOffset = Vector2(0.0f, -14.0f);
    title->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Idle");
    korvel::Image* ribbon = UiBuilder::CreateImage(root, "Ribbon", Sprite("button"), Vector2(0.5f, 1.0f),
                                                   Vector2(620.0f, 120.0f), Vector2(0.0f, -445.0f));
    ribbon->color = Color::FromHex(0xFF5C7A);
    ribbon->borderScale = 0.6f;
    Label(ribbon->transform(), "练习关卡  Practice", 58.0f, Vector2(0.5f), Vector2(600.0f, 110.0f), Vector2(0.0f, 6.0f));

    // Level progress.
    korvel::RectTransform* progress = UiBuilder::CreateRect(root, "Progress", Vector2(0.5f, 1.0f), Vector2(760.0f, 150.0f),
                                                            Vector2(0.0f, -580.0f));
    // The colour tag tints only the Chinese part; the rest keeps the label's own colour.
    Label(progress->transform(), "LEVEL 7  <color=#FFD54A>第七关</color>", 52.0f, Vector2(0.5f, 1.0f), Vector2(760.0f, 70.0f));
    korvel::Image* track = UiBuilder::CreateImage(progress->transform(), "Track", Sprite("pill"), Vector2(0.5f, 0.0f),
                                                  Vector2(760.0f, 64.0f), Vector2(0.0f, 10.0f));
    track->color = Color::FromHex(0x0C1430, 0.7f);
    // Smaller than the track by 16 both ways, so an even margin of 8 shows around the bar.
    korvel::Image* fill = UiBuilder::CreateImage(track->transform(), "Fill", Sprite("pill"), Vector2(0.5f),
                                                 Vector2(744.0f, 48.0f));
    // A filled image keeps its full rect and draws only a share of it, here 0.65 of 744 or about
    // 484 units. Narrowing the rect instead would squeeze the pill's rounded ends.
    fill->type = korvel::Image::Type::Filled;
    fill->fillAmount = 0.65f;
    fill->color = Color::FromHex(0x5BE36B);
    // This text is not derived from `fillAmount`, so the two must be changed together.
    Label(track->transform(), "65%", 40.0f, Vector2(0.5f), Vector2(300.0f, 64.0f), Vector2(0.0f, 2.0f));

    ModelCard(engine, root);

    // The steering hint: a finger swaying over the track.
    korvel::Image* finger = UiBuilder::CreateImage(root, "Finger", Sprite("finger"), Vector2(0.5f, 0.0f),
                                                   Vector2(180.0f, 180.0f), Vector2(120.0f, 640.0f));
    auto* sway = finger->gameObject()->AddComponent<korvel::UiAnimator>();
    // The finger gets a clip of its own. Its offsets add to the resting x of 120, so it sways
    // between -40 and 200 around the screen's centre line.
    korvel::UiTween swing;
    swing.name = "Idle";
    swing.duration = 1.6f;
    swing.loop = true;
    swing.ease = korvel::UiTween::Ease::Wave;
    swing.offsetFrom = Vector2(-160.0f, 0.0f);
    swing.offsetTo = Vector2(80.0f, 0.0f);
    // The clip is added before the trigger that names it, so "Idle" is there when it is asked for.
    sway->AddClip(swing);
    sway->SetTrigger("Idle");
    Label(root, "Drag to steer  拖动转向", 46.0f, Vector2(0.5f, 0.0f), Vector2(900.0f, 70.0f), Vector2(0.0f, 590.0f));

    // The big PLAY button; a click pops it and counts.
    korvel::Button* play = UiBuilder::CreateButton(root, "Play", Sprite("button"), Vector2(0.5f, 0.0f),
                                                   Vector2(640.0f, 210.0f), Vector2(0.0f, 330.0f));
    play->GetComponent<korvel::Image>()->color = Color::FromHex(0xFFC62E);
    // Icon and text share this rect, so lifting it by 10 moves both together against the button's
    // background.
    korvel::RectTransform* face = UiBuilder::CreateRect(play->transform(), "Face", Vector2(0.5f), Vector2(640.0f, 210.0f),
                                                        Vector2(0.0f, 10.0f));
    UiBuilder::CreateImage(face->transform(), "Icon", Sprite("play"), Vector2(0.0f, 0.5f), Vector2(130.0f, 130.0f),
                           Vector2(70.0f, 0.0f));
    korvel::Text* playLabel = Label(face->transform(), "PLAY", 110.0f, Vector2(0.5f), Vector2(400.0f, 180.0f), Vector2(50.0f, 0.0f));
    // A dark brown rim in place of the usual ink, to suit the yellow button.
    playLabel->outlineColor = Color::FromHex(0x8A4B00);
    auto* pulse = play->gameObject()->AddComponent<korvel::UiAnimator>();
    pulse->SetTrigger("Pulsate");
    // The count lives inside the listener, which is why the lambda is `mutable`; it starts at zero
    // whenever the demo is built. `pulse` is a plain pointer to a component on the button's own
    // object, so the two belong to the same object.
    play->onClick.AddListener([pulse, clicks = 0]() mutable {
        ++clicks;
        // The order matters: the pop comes first, then the pulse is asked for again, so that the
        // button goes on pulsing as it did before the click.
        pulse->SetTrigger("Pop");
        pulse->SetTrigger("Pulsate");
        korvel::Log::Info("UI demo: PLAY clicked (", clicks, ")");
    });

    // The tab row: shop, vehicles, riders, emotes.
    const struct {
        // Plain pointers are enough here because the table is filled from string literals, which
        // outlive it.
        const char* name;
        const char* icon;
        Color color;
    } tabs[] = {{"Shop", "shop", Color::FromHex(0xFF7FA3)},
                {"Vehicles", "vehicle", Color::FromHex(0x4FA8FF)},
                {"Riders", "rider", Color::FromHex(0x9B7BFF)},
                {"Emotes", "emote", Color::FromHex(0x3FD6B4)}};
    // The bound must match the table's four rows. The centres fall at -345, -115, 115 and 345,
    // symmetric about the middle of the screen, and buttons of 190 at a step of 230 leave gaps of
    // 40.
    for (int i = 0; i < 4; ++i) {
        korvel::Button* tab = IconButton(root, tabs[i].name, tabs[i].icon, tabs[i].color, Vector2(0.5f, 0.0f),
                                         Vector2(-345.0f + 230.0f * static_cast<float>(i), 130.0f), 190.0f);
        auto* appear = tab->gameObject()->AddComponent<korvel::UiAnimator>();
        appear->SetTrigger("Appear");
        // The table is gone by the time a click arrives, so the listener keeps its own copy of the
        // name. The animator is captured as a pointer and sits on the tab itself.
        tab->onClick.AddListener([appear, name = std::string(tabs[i].name)] {
            appear->SetTrigger("Select");
            korvel::Log::Info("UI demo: ", name, " clicked");
        });
    }
    korvel::Log::Info("UI demo ready");
}

}  // namespace dashvale::demo
