#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Image;
}

namespace dashvale {

/// One switch of the options screen: sound or vibration. A click flips the game's switch, keeps it in the
/// settings file and shows the new state: the catalogue's "on" or "off" background and a dimmed icon when off.
class SettingsButton final : public korvel::Component {
public:
    enum class SettingType { Audio = 0, Vibration = 1 };

    static constexpr float ICON_ALPHA_OFF = 0.7f;

    SettingType settingType = SettingType::Audio;
    korvel::Ref<korvel::Image> backgroundImage;
    korvel::Ref<korvel::Image> icon;

    /// The switch as the game runs with it now.
    bool IsOn() const;
    /// Flips the switch, stores it, plays the click (heard only when sound is now on) and saves the settings.
    void Click();
    void Refresh();
    void ToggleBackground(bool toggle);

    void OnEnable() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
