#pragma once

#include <string>

namespace dashvale {

/// What the SDK is initialised with. The keys belong to the publisher's account, so they come from build
/// settings (see `BuildSettings`) and are never written into the code.
struct NorvanConfig {
    NorvanConfig();

    std::string appKey;                ///< set by the start-up hook
    std::string bannerAdUnitId;        ///< empty: the SDK uses its remote settings
    std::string interstitialAdUnitId;  ///< empty: the SDK uses its remote settings
    std::string rewardedAdUnitId;      ///< empty: the SDK uses its remote settings
    std::string attributionKey;        ///< preset from the build setting
};

}  // namespace dashvale
