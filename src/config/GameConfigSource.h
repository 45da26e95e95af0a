#pragma once

#include "config/NorvanGameConfig.h"

namespace dashvale {

/// Where the game reads the tuning record: the SDK delivers one record and hands the same instance out on
/// every call. Readers ask at the moment of use and keep no copy. Until a source is installed (the SDK at
/// start-up, a test with its own values) the built-in defaults are served.
class GameConfigSource {
public:
    virtual ~GameConfigSource() = default;
    virtual const NorvanGameConfig& GetGameConfig() const = 0;

    static const NorvanGameConfig& Current();
    /// The source must outlive its installation; nullptr goes back to the built-in defaults.
    static void Install(const GameConfigSource* source);
};

}  // namespace dashvale
