// The tuning record as the SDK receives it: any text laid over the built-in defaults.

#include <climits>
#include <cstddef>
#include <cstdint>

#include "config/NorvanGameConfig.h"
#include "track/TrackRhythm.h"
#include "FuzzSupport.h"

using dashvale::NorvanGameConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dashvale::fuzz::QuietLog().Clear();
    NorvanGameConfig config;
    if (!config.ApplyJson(dashvale::fuzz::AsText(data, size)) && !(config == NorvanGameConfig())) {
        dashvale::fuzz::Fail("a refused document changed the record");
    }
    // What the game writes of its tuning reads back as the same tuning.
    if (!(NorvanGameConfig::FromJson(config.ToJson()) == config)) {
        dashvale::fuzz::Fail("the record does not round-trip");
    }
    // The track builder's piece count over any accepted tuning, for every level a player can reach.
    for (const int basicLevel : {0, 1, 4, 5, 99, 10'000, 1'000'000}) {
        for (const bool bonus : {false, true}) {
            if (dashvale::TrackRhythm::PieceCount(config, bonus, basicLevel) < 1) dashvale::fuzz::Fail("no pieces");
        }
    }
    return 0;
}
