/*
 * Initialises the SDK with the build's application key before asking for the banner; with no SDK
 * it logs an error and does neither.
 */
#include "startup/NorvanApp.h"

#include "korvel/core/Log.h"
#include "platform/BuildSettings.h"
#include "platform/NorvanConfig.h"
#include "platform/NorvanSdk.h"

namespace dashvale {

void NorvanApp::init() {
    NorvanSdk* sdk = NorvanSdk::Instance();
    if (!sdk) {
        korvel::Log::Error("The SDK does not exist; start-up goes on without it");
        return;
    }
    NorvanConfig config;
    config.appKey = BuildSettings::AndroidAppKey();
    sdk->Initialize(config);
    sdk->ShowBanner();
}

}  // namespace dashvale
