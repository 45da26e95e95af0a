/*
 * Tests the guarded JSON parser behind the tuning documents, which gives back a discarded value
 * when text is nested too deeply, too long or not valid UTF-8. Two helpers build the nested texts,
 * and the options passed to Parse set a size limit or ask for bad text to be marked instead of
 * refused. The last test sends one oversized nesting through the tuning record and the readers
 * built on the parser, and checks that each reports an error and falls back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/DashvaleInitializer.h"
#include "config/JsonDocument.h"
#include "config/NorvanGameConfig.h"
#include "config/ScopedGameConfig.h"
#include "korvel/core/Log.h"

namespace dashvale {
namespace {

using korvel::LogLevel;

// Nested(2) gives "[[1]]", which is valid JSON, so a refusal can only be due to its depth.
std::string Nested(int depth, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
}

// ManyShallowLists(2) gives "[[[1]],[[1]],[]]". The closing empty list is there to follow the last
// comma. With a count of 10000 there are 20002 opening brackets, yet the depth never exceeds 3.
std::string ManyShallowLists(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += "[[1]],";
    return text + "[]]";
}

TEST(JsonDocumentTest, NestingPastTheLimitIsRefusedWhereverItSits) {
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    // An enclosing object uses up one level, so only MAX_DEPTH - 1 arrays fit inside it. In the
    // escaped quote row the string goes on after \", and a scan that ended it there would count
    // the hundred braces as nesting.
    const Case cases[] = {
        {"at the limit", Nested(JsonDocument::MAX_DEPTH), true},
        {"one past the limit", Nested(JsonDocument::MAX_DEPTH + 1), false},
        {"objects count as arrays do", "{\"a\": " + Nested(JsonDocument::MAX_DEPTH - 1) + "}", true},
        {"objects past the limit", "{\"a\": " + Nested(JsonDocument::MAX_DEPTH) + "}", false},
        {"a hundred thousand levels", Nested(100000), false},
        {"unclosed brackets", std::string(100000, '['), false},
        {"brackets inside text do not count", "{\"a\": \"" + std::string(100, '[') + "\"}", true},
        {"nor after an escaped quote", "[\"\\\"" + std::string(100, '{') + "\"]", true},
        {"closed levels do not add up", ManyShallowLists(10000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korvel::LogCapture log;
        const nlohmann::json document = JsonDocument::Parse(c.text);
        EXPECT_EQ(document.is_discarded(), !c.read);
    }
}

TEST(JsonDocumentTest, ADocumentOverTheSizeLimitIsRefused) {
    korvel::LogCapture log;
    // The text is 66 bytes long, and whitespace counts. A limit of 66 accepts it and 65 refuses
    // it, so the limit itself is still allowed.
    const std::string text = "[" + std::string(64, ' ') + "]";
    EXPECT_FALSE(JsonDocument::Parse(text, {.maxBytes = text.size()}).is_discarded());
    EXPECT_TRUE(JsonDocument::Parse(text, {.maxBytes = text.size() - 1}).is_discarded());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "over the limit"));
}

TEST(JsonDocumentTest, TextThatIsNotUtf8FailsTheDocumentUnlessMarked) {
    const std::string bad[] = {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ok\xe2\x82"};
    for (const std::string& bytes : bad) {
        // The bad bytes stand directly before the closing quote and another key follows. An
        // incomplete sequence must therefore not swallow the quote: in marking mode keys still
        // reads as 3, and only the name is marked.
        const std::string text = "{\"name\": \"" + bytes + "\", \"keys\": 3}";
        EXPECT_TRUE(JsonDocument::Parse(text).is_discarded()) << text;
        const nlohmann::json marked = JsonDocument::Parse(text, {.markBadText = true});
        ASSERT_TRUE(marked.is_object()) << text;
        EXPECT_TRUE(JsonDocument::HasBadText(marked["name"].get<std::string>())) << text;
        EXPECT_EQ(marked["keys"], 3);
    }
    const std::string good = "{\"name\": \"Zoë 名字 \xf0\x9f\x8f\x81\"}";
    const nlohmann::json marked = JsonDocument::Parse(good, {.markBadText = true});
    ASSERT_TRUE(marked.is_object());
    EXPECT_EQ(marked["name"], "Zoë 名字 \xf0\x9f\x8f\x81");
    // For well-formed text the marking option makes no difference, even with characters of two,
    // three and four bytes.
    EXPECT_EQ(JsonDocument::Parse(good), marked);
}

/// Each document the tuning record carries, and the record itself, given a value nested far too deep: each
/// is refused with its own message, and nothing crashes on the way (the tuning record's message once wrote
/// the value out, which overflowed the stack).
TEST(JsonDocumentTest, EveryTuningReaderTakesADeeplyNestedDocumentAsInvalid) {
    const std::string deep = Nested(100000);
    // Here the envelope has the right key, so it is the depth of its value that gets the document
    // refused.
    const std::string envelope = "{\"Items\": " + deep + "}";
    korvel::LogCapture log;

    NorvanGameConfig record;
    EXPECT_FALSE(record.ApplyJson("{\"pawnSpeedBase\": " + deep + "}"));
    EXPECT_EQ(record, NorvanGameConfig());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The tuning record is not a JSON object"));

    testing::ScopedGameConfig tuning;
    tuning.config.contentSetList = envelope;
    tuning.config.tutorialList = envelope;
    // The coin document needs no call of its own, because GatherAllContentSets reads it after the
    // content sets.
    tuning.config.randomCurrencyAmountJson = "{\"currencyAmount\": " + deep + "}";
    DashvaleInitializer initializer;
    initializer.GatherAllContentSets();
    initializer.GatherAllTutorialLevels();
    EXPECT_TRUE(DashvaleInitializer::GatherRhythms(envelope, "trackRhythmList").empty());
    // One capture serves all the readers, which works because each has its own message.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR PARSING CONTENT SET LIST FROM REMOTE"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR PARSING RHYTHM LIST FROM REMOTE"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR PARSING CURRENCY AMOUNT LIST FROM REMOTE"));
    EXPECT_EQ(DashvaleInitializer::randomCurrency, (std::vector<int>{20, 35, 75, 80, 95, 90, 95, 100}))
        << "the built-in amounts stand in";
    // The list is static and this test has no fixture to reset it.
    DashvaleInitializer::randomCurrency.clear();
}

}  // namespace
}  // namespace dashvale
