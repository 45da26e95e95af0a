/*
 * Checks that a consent answer is carried from one store to the next by a file in the data folder.
 * Each ConsentStore(folder) is a new object, as in a new run, so the answer has to come back from
 * disk.
 */
#include "platform/ConsentStore.h"

#include "korvel/core/Log.h"
#include "TempFolder.h"

namespace dashvale {
namespace {

class ConsentStoreTest : public testing::TempFolderTest {};

TEST_F(ConsentStoreTest, ConsentIsUnansweredAtFirstAndNothingIsWrittenUntilAnswered) {
    EXPECT_EQ(ConsentStore(folder).answer(), ConsentStore::Answer::None);
    EXPECT_FALSE(ConsentStore(folder).IsAnswered());
    EXPECT_FALSE(std::filesystem::exists(folder / ConsentStore::FILE_NAME));
}

TEST_F(ConsentStoreTest, EitherAnswerLastsBeyondTheRunAndOnlyAYesIsConsent) {
    ConsentStore(folder).Grant();
    EXPECT_EQ(ConsentStore(folder).answer(), ConsentStore::Answer::Granted);
    EXPECT_TRUE(ConsentStore(folder).HasConsent());
    // Replaces the earlier yes: the latest answer is the one that counts.
    ConsentStore(folder).Decline();
    const ConsentStore declined(folder);
    EXPECT_EQ(declined.answer(), ConsentStore::Answer::Declined);
    EXPECT_TRUE(declined.IsAnswered()) << "a no is an answer: it is not asked again";
    EXPECT_FALSE(declined.HasConsent());
}

TEST_F(ConsentStoreTest, AnUnreadableAnswerIsAskedAgain) {
    // Cut-off JSON, a text where another type is expected, and JSON that is not an object. Each
    // reads as unanswered and logs one error.
    for (const char* text : {"{", R"({"dataProcessingConsent": "yes"})", "true"}) {
        SCOPED_TRACE(text);
        WriteFile(ConsentStore::FILE_NAME, text);
        korvel::LogCapture log;
        EXPECT_EQ(ConsentStore(folder).answer(), ConsentStore::Answer::None);
        EXPECT_EQ(log.Count(korvel::LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace dashvale
