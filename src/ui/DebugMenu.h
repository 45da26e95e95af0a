#pragma once

#include "korvel/core/Ref.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Text;
}

namespace dashvale {

struct NorvanGameConfig;

/// The testers' panel of shortcuts: restart, reset the save, skip a level, add currency and keys, the frame
/// rate, another vehicle. Only development builds have it, or a release build whose tuning switches it on.
/// It is not part of the screen order: it shows over whatever is open until it is toggled off.
class DebugMenu final : public MenuScreen {
public:
    static constexpr double ADDED_CURRENCY = 1000.0;
    static constexpr int KEY_COUNT = 3;

    korvel::Ref<korvel::Text> vehicleTypeText;

    /// For this build and the tuning record in use.
    static bool IsAvailable();
    static bool IsAvailable(bool developmentBuild, const NorvanGameConfig& config);

    /// It never opens as a screen; `Enable` and `Toggle` show it.
    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Enable();
    void Toggle();
    bool IsShown() const;

    void Restart();
    void ResetSaveData();
    void SkipLevel();
    void AddCoins();
    void AddGems();
    void AddKeys();
    void ToggleFPS();
    void SwitchPlayerVehicle();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
