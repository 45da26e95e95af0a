#pragma once

#include <string>

namespace dashvale {

/// Values that belong to the publisher's account or to one build rather than to the code: read from the
/// environment of the process (a packaging step sets them), empty when unset. Secrets are read here and
/// handed to the SDK only; nothing logs or stores them.
class BuildSettings {
public:
    BuildSettings() = delete;

    static std::string AndroidAppKey();      ///< DASHVALE_ANDROID_APP_KEY
    static std::string AndroidAppSecret();   ///< DASHVALE_ANDROID_APP_SECRET
    static std::string AttributionKey();     ///< DASHVALE_ATTRIBUTION_KEY
    /// DASHVALE_APPLICATION_ID, falling back to the identifier the build was configured with.
    static std::string ApplicationIdentifier();
    /// DASHVALE_STORE_ADDRESS, falling back to the store the build was configured with: the scheme and host
    /// whose app pages the rate-us screen links to.
    static std::string StoreAddress();
    /// The build's configured flag (DASHVALE_DEVELOPMENT_BUILD at configure time).
    static bool IsDevelopmentBuild();
};

}  // namespace dashvale
