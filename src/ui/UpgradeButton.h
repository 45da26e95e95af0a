#pragma once

namespace dashvale {

// Provisional (shop): the one piece of the upgrade buttons the skin offer reads, until the buttons land.
class UpgradeButton {
public:
    /// Main-menu openings the upgrade advertisement offer has lasted; 0 while none runs.
    static inline int upgradeAdShowCount = 0;
};
// End of provisional.

}  // namespace dashvale
