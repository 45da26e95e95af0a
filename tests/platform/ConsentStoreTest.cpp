#include "platform/ConsentStore.h"

#include "korvel/core/Log.h"
#include "TempFolder.h"

namespace dashvale {
namespace {

class ConsentStoreTest : public testing::TempFolderTest {};

TEST_F(ConsentStoreTest, ConsentIsAbsentAtFirstAndNothingIsWrittenUntilAnswered) {
    EXPECT_FALSE(ConsentStore(folder).HasConsent());
    EXPECT_FALSE(std::filesystem::exists(folder / ConsentStore::FILE_NAME));
}

TEST_F(ConsentStoreTest, GrantingAndWithdrawingLastBeyondTheRun) {
    ConsentStore(folder).Grant();
    EXPECT_TRUE(ConsentStore(folder).HasConsent());
    ConsentStore(folder).Withdraw();
    EXPECT_FALSE(ConsentStore(folder).HasConsent());
}

TEST_F(ConsentStoreTest, AnUnreadableAnswerCountsAsNoConsent) {
    for (const char* text : {"{", R"({"dataProcessingConsent": "yes"})", "true"}) {
        SCOPED_TRACE(text);
        WriteFile(ConsentStore::FILE_NAME, text);
        korvel::LogCapture log;
        EXPECT_FALSE(ConsentStore(folder).HasConsent());
        EXPECT_EQ(log.Count(korvel::LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace dashvale
