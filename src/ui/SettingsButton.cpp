/*
 * Shows and flips one of two game switches, picked by `settingType`. The running state lives in
 * `Vibration` and `Audio`, not in the button: `IsOn` reads it there, `Click` changes it there and
 * copies the result into the settings save data, and `Refresh` redraws from it.
 */
#include "ui/SettingsButton.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/ui/Image.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/Vibration.h"
#include "ui/GameUI.h"

namespace dashvale {

bool SettingsButton::IsOn() const {
    return settingType == SettingType::Vibration ? Vibration::enabled : Audio::Enabled();
}

void SettingsButton::Click() {
    Var::SettingsSaveData& settings = Var::settingsSaveData;
    if (settingType == SettingType::Vibration) {
        Vibration::enabled = !Vibration::enabled;
        settings.vibrationsEnabled = Vibration::enabled;
    } else {
        // The saved value is read back from `Audio` after the change, so the file records what the
        // service reports.
        Audio::SetEnabled(!Audio::Enabled());
        settings.audioEnabled = Audio::Enabled();
    }
    // After the switch: turning the sound off is silent, turning it on is heard.
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    Refresh();
    Var::settingsSaveData.Save();
}

void SettingsButton::Refresh() { ToggleBackground(IsOn()); }

void SettingsButton::ToggleBackground(bool toggle) {
    if (korvel::Image* background = backgroundImage.Get()) {
        const ResourceManager* resources = The::resources.Get();
        // The nullptr arm makes the conditional produce a temporary, which this const reference
        // keeps alive to the end of the block.
        const korvel::SpritePtr& sprite =
            resources ? (toggle ? resources->sprites.settingsButtonEnabled : resources->sprites.settingsButtonDisabled)
                      : nullptr;
        // Without the catalogue's sprites the button keeps its look; the icon still tells on from off.
        if (sprite) background->sprite = sprite;
    }
    if (korvel::Image* image = icon.Get()) image->color.a = toggle ? 1.0f : ICON_ALPHA_OFF;
}

// The switch may have changed while the button was disabled, so it is redrawn on each enable.
void SettingsButton::OnEnable() { Refresh(); }

void SettingsButton::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(backgroundImage);
    visit(icon);
}

}  // namespace dashvale
