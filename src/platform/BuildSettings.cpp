/*
 * Reads account and build values from the environment at each call; the application identifier and
 * store address fall back to macros that default to empty text. The NorvanConfig constructor is
 * defined here too, so a new config starts with its attribution key filled in.
 */
#include "platform/BuildSettings.h"

#include <cstdlib>

#include "platform/NorvanConfig.h"

#ifndef DASHVALE_APPLICATION_ID
#define DASHVALE_APPLICATION_ID ""
#endif
#ifndef DASHVALE_STORE_ADDRESS
#define DASHVALE_STORE_ADDRESS ""
#endif

namespace dashvale {
namespace {

std::string Setting(const char* name) {
    // getenv returns null for an unset name, which must not reach the std::string constructor.
    // Unset and set-but-empty look alike to callers, so both take the fallback.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

NorvanConfig::NorvanConfig() : attributionKey(BuildSettings::AttributionKey()) {}

std::string BuildSettings::AndroidAppKey() { return Setting("DASHVALE_ANDROID_APP_KEY"); }

std::string BuildSettings::AndroidAppSecret() { return Setting("DASHVALE_ANDROID_APP_SECRET"); }

std::string BuildSettings::AttributionKey() { return Setting("DASHVALE_ATTRIBUTION_KEY"); }

std::string BuildSettings::ApplicationIdentifier() {
    std::string identifier = Setting("DASHVALE_APPLICATION_ID");
    return identifier.empty() ? std::string(DASHVALE_APPLICATION_ID) : identifier;
}

std::string BuildSettings::StoreAddress() {
    std::string address = Setting("DASHVALE_STORE_ADDRESS");
    return address.empty() ? std::string(DASHVALE_STORE_ADDRESS) : address;
}

bool BuildSettings::IsDevelopmentBuild() {
#if DASHVALE_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

}  // namespace dashvale
