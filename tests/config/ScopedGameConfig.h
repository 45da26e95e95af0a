#pragma once

#include "config/GameConfigSource.h"

namespace dashvale::testing {

/// Serves its own tuning record, as the SDK would, for as long as it lives.
class ScopedGameConfig : public GameConfigSource {
public:
    ScopedGameConfig() { GameConfigSource::Install(this); }
    ~ScopedGameConfig() override { GameConfigSource::Install(nullptr); }
    ScopedGameConfig(const ScopedGameConfig&) = delete;
    ScopedGameConfig& operator=(const ScopedGameConfig&) = delete;

    const NorvanGameConfig& GetGameConfig() const override { return config; }

    NorvanGameConfig config;
};

}  // namespace dashvale::testing
