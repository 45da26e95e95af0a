#include "content/screens/UiCatalogue.h"

#include <optional>

#include "catalogue/ResourceManager.h"
#include "content/screens/MenuSprites.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiSprites.h"

namespace dashvale::screens {
namespace {

constexpr float FLYING_ICON_SIZE = 96.0f;   ///< canvas units
/// s between two landing sounds of a payout: forty icons land within a second and would drown each other.
constexpr float LANDING_SOUND_COOLDOWN = 0.06f;

korvel::GameObject* FlyingIcon(korvel::Engine& engine, const char* name, const char* sprite) {
    korvel::GameObject* root = engine.CreateTemplate(name);
    auto* rect = root->AddComponent<korvel::RectTransform>();
    rect->SetSizeDelta(korvel::Vector2(FLYING_ICON_SIZE));
    auto* image = root->AddComponent<korvel::Image>();
    image->sprite = korvel::UiSprites::Builtin().Get(sprite);
    image->raycastTarget = false;  // the icons fly over buttons that must stay pressable
    return root;
}

/// The flying icons of this engine, built on first use: templates live as long as their engine.
struct FlyingIcons {
    korvel::Ref<korvel::GameObject> coin, gem;

    static const FlyingIcons& For(korvel::Engine& engine) {
        static std::optional<FlyingIcons> cached;
        const korvel::GameObject* coin = cached ? cached->coin.Get() : nullptr;
        if (!coin || &coin->engine() != &engine) {
            cached = FlyingIcons{FlyingIcon(engine, "UICoin", "coin"), FlyingIcon(engine, "UIGem", "gem")};
        }
        return *cached;
    }
};

}  // namespace

void FillUiCatalogue(korvel::Engine& engine, ResourceManager& resources) {
    const FlyingIcons& icons = FlyingIcons::For(engine);
    resources.templates.UICoin = icons.coin;
    resources.templates.UIGem = icons.gem;
    const MenuSprites& menu = MenuSprites::Shared();
    resources.sprites.activeUpgradeButton = menu.Get("upgrade_active");
    resources.sprites.inactiveUpgradeButton = menu.Get("upgrade_inactive");
    resources.sprites.adUpgradeButton = menu.Get("upgrade_ad");
    resources.sprites.coinIcon = korvel::UiSprites::Builtin().Get("coin");
    resources.sprites.inactiveCoinIcon = menu.Get("coin_grey");
    resources.sounds.currencyAnimationAudioCooldown = LANDING_SOUND_COOLDOWN;
}

}  // namespace dashvale::screens
