/*
 * Checks when the SDK asks for consent and what ends the question. RequestConsent opens it only
 * while no answer is known, and an answer closes it and is stored for the next SDK object on the
 * same folder. The second test follows an answer from the command line through the options into
 * the stored file.
 */
#include "platform/NorvanSdk.h"

#include <string>
#include <vector>

#include "korvel/app/CommandLine.h"
#include "korvel/core/Log.h"
#include "platform/ConsentOption.h"
#include "TempFolder.h"

namespace dashvale {
namespace {

class NorvanSdkConsentTest : public testing::TempFolderTest {
protected:
    NorvanSdk::Options Options(NorvanSdk::Consent consent = NorvanSdk::Consent::Ask) const {
        return NorvanSdk::Options{folder, {}, NorvanSdk::Ads::Instant, consent};
    }

    korvel::LogCapture log;
};

TEST_F(NorvanSdkConsentTest, TheQuestionStaysOpenUntilAnsweredAndANextRunDoesNotAskAgain) {
    {
        NorvanSdk sdk(Options());
        EXPECT_FALSE(sdk.IsAskingForConsent()) << "nothing is asked before the game asks";
        sdk.RequestConsent();
        // Asking again while the question is open leaves it open.
        sdk.RequestConsent();
        EXPECT_TRUE(sdk.IsAskingForConsent());
        EXPECT_TRUE(log.Contains(korvel::LogLevel::Info, "--consent accept|decline")) << "says how to answer headless";
        sdk.DeclineConsent();
        EXPECT_FALSE(sdk.IsAskingForConsent());
        EXPECT_TRUE(sdk.IsConsentAnswered());
        EXPECT_FALSE(sdk.HasConsent());
    }
    // The first SDK ended with its block, so this one learns the answer from the folder.
    NorvanSdk next(Options());
    EXPECT_TRUE(next.IsConsentAnswered());
    next.RequestConsent();
    EXPECT_FALSE(next.IsAskingForConsent());
}

TEST_F(NorvanSdkConsentTest, TheCommandLineAnswersTheQuestionAheadAndStoresTheAnswer) {
    const struct {
        const char* value;
        bool accepted;  ///< the option is valid
        ConsentStore::Answer stored;
    } cases[] = {
        {"accept", true, ConsentStore::Answer::Granted},
        {"decline", true, ConsentStore::Answer::Declined},
        {"yes", false, ConsentStore::Answer::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The rows share one folder. Without this, "decline" would start with the stored yes of
        // "accept".
        std::filesystem::remove(folder / ConsentStore::FILE_NAME);
        NorvanSdk::Consent consent = NorvanSdk::Consent::Ask;
        korvel::CommandLine commandLine("dashvale", "test");
        // Ties the option to `consent`, which Parse then fills in, so both must come before the
        // SDK is built from it.
        AddConsentOption(commandLine, consent);
        const korvel::CommandLine::Result parsed =
            commandLine.Parse(std::vector<std::string>{"--consent", c.value});
        EXPECT_EQ(parsed.ok, c.accepted) << parsed.error;
        if (!parsed.ok) continue;
        {
            NorvanSdk sdk(Options(consent));
            sdk.RequestConsent();
            EXPECT_FALSE(sdk.IsAskingForConsent());
        }
        EXPECT_EQ(ConsentStore(folder).answer(), c.stored);
    }
}

}  // namespace
}  // namespace dashvale
