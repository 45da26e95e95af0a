/*
 * Checks that the start-up hook sets the SDK going and that a live SDK object supplies the tuning
 * values. The first test steps the engine by hand, so the time the driver sees is known. The
 * second writes a tuning record to a temporary folder and compares the current config during and
 * after the SDK's lifetime.
 */
#include "startup/NorvanApp.h"

#include <fstream>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "config/GameConfigSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "platform/NorvanSdk.h"
#include "platform/RemoteConfigFile.h"

namespace dashvale {
namespace {

TEST(NorvanAppTest, InitStartsTheSdkWhoseProgressThenRisesInRealTime) {
    korvel::LogCapture log;
    ::setenv("DASHVALE_ANDROID_APP_KEY", "abcdefg", 1);
    korvel::Engine engine;
    NorvanSdk sdk(NorvanSdk::Options{});
    NorvanSdkDriver driver(engine, sdk);
    // A full second passes here, more than the 0.7 seconds that later complete the progress, so
    // elapsed time alone must not start it.
    for (int i = 0; i < 10; ++i) engine.Frame(0.1);
    EXPECT_EQ(sdk.GetInitializationProgress(), 0.0f) << "nothing happens before the start-up hook";

    NorvanApp::init();
    ::unsetenv("DASHVALE_ANDROID_APP_KEY");
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Info, "application key set"));
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Info, "banner"));
    // The log may say that a key is set, but must not contain the key itself.
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("abcdefg"), std::string::npos);

    engine.Frame(0.3);
    EXPECT_GT(sdk.GetInitializationProgress(), 0.0f);
    EXPECT_LT(sdk.GetInitializationProgress(), 1.0f);
    engine.Frame(0.4);
    EXPECT_EQ(sdk.GetInitializationProgress(), 1.0f);
}

TEST(NorvanAppTest, TheSdkServesItsTuningRecordOnlyWhileItLives) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dashvale-sdk-tuning";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / RemoteConfigFile::FILE_NAME) << R"({"trackMinLength": 33})";
    {
        // The inner block ends the SDK's life before the last checks, which expect the default
        // tuning value and no instance.
        NorvanSdk sdk(NorvanSdk::Options{folder, {}, NorvanSdk::Ads::Instant});
        EXPECT_EQ(GameConfigSource::Current().trackMinLength, 33);
        EXPECT_EQ(NorvanSdk::Instance(), &sdk);
    }
    EXPECT_EQ(GameConfigSource::Current().trackMinLength, NorvanGameConfig().trackMinLength);
    EXPECT_EQ(NorvanSdk::Instance(), nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dashvale
