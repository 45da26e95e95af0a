#pragma once

namespace dashvale::devtools {

/// The door to the hidden developer menu: a spot on the options screen that does nothing for a player, and
/// opens the menu after `TAPS_TO_OPEN` quick taps in a row. A pause longer than `TAP_GAP_SECONDS` of real time
/// starts the count again, so a stray tap now and then never opens it.
class SecretMenu {
public:
    static constexpr int TAPS_TO_OPEN = 5;
    static constexpr float TAP_GAP_SECONDS = 1.5f;  ///< s of real time between taps of one run

    /// One tap; the menu opens on the last tap of a quick run. Taps while it is open do nothing.
    void Click();
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    int tapsCounted() const { return taps_; }

private:
    bool open_ = false;
    int taps_ = 0;
    double lastTap_ = -1.0e9;  ///< s of real time
};

}  // namespace dashvale::devtools
