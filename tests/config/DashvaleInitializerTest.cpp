/*
 * Covers how the tuning documents become game data: rhythm lists, content sets, tutorial levels
 * and coin amounts, all carried as JSON text inside the tuning config. A test puts a document into
 * the config or passes it directly, runs a gathering method, and checks the static lists, the
 * recording catalogue and the log. Records travel from the envelope's "Items" array to the
 * catalogue, while rhythms are returned and coin amounts go to a static list. The last tests cover
 * the envelope's round trip and the step after loading, which reads the game save.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/ContentSetStruct.h"
#include "config/DashvaleInitializer.h"
#include "config/JsonHelper.h"
#include "config/RemoteContentCatalogue.h"
#include "config/RemoteLevel.h"
#include "config/ScopedGameConfig.h"
#include "korvel/core/Log.h"
#include "save/SaveFixture.h"

namespace dashvale {
namespace {

using korvel::LogLevel;
using Strings = std::vector<std::string>;

constexpr const char* kRhythmError = "ERROR PARSING RHYTHM LIST FROM REMOTE";
constexpr const char* kContentSetError = "ERROR PARSING CONTENT SET LIST FROM REMOTE";
constexpr const char* kTutorialError = "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE";

/// Records what the initializer hands over; can be told to fail on a given content set.
class RecordingCatalogue : public RemoteContentCatalogue {
public:
    void AddContentSet(const ContentSetStruct& remote) override {
        // Throwing before the push keeps the failing set out of the recording, as with a catalogue
        // that could not take it.
        if (remote.startLevel == failOnStartLevel) throw std::runtime_error("unresolvable");
        contentSets.push_back(remote);
    }
    void AddTutorialLevel(const RemoteLevel& remote) override { tutorialLevels.push_back(remote); }

    // No document in these tests uses start level -1, so by default nothing fails.
    int failOnStartLevel = -1;
    std::vector<ContentSetStruct> contentSets;
    std::vector<RemoteLevel> tutorialLevels;
};

// The lists and the catalogue pointer are static members, so they outlast each test and have to be
// reset by the fixture.
class DashvaleInitializerTest : public ::testing::Test {
protected:
    void SetUp() override { ClearLists(); }
    void TearDown() override {
        ClearLists();
        // Tests point this at a catalogue on their own stack, which is gone by now, so the pointer
        // must not reach the next test.
        DashvaleInitializer::remoteContentCatalogue = nullptr;
    }
    static void ClearLists() {
        DashvaleInitializer::trackRhythms.clear();
        DashvaleInitializer::bonusTrackRhythms.clear();
        DashvaleInitializer::randomCurrency.clear();
    }

    // The initializer reads its documents from this config, so a test has to fill the fields
    // before it calls a gathering method.
    testing::ScopedGameConfig tuning;
    korvel::LogCapture log;
    DashvaleInitializer initializer;
};

// An empty document is reported differently from a malformed one, while an envelope with an empty
// list is valid and logs nothing. Blank entries are dropped and repeats kept. A single entry of
// the wrong type discards the whole list: ["ce", 5] gives no rhythms rather than just "ce".
TEST_F(DashvaleInitializerTest, RhythmLists) {
    struct Case {
        const char* document;
        Strings rhythms;
        const char* error;  ///< nullptr: nothing logged
    };
    const Case cases[] = {
        {"", {}, "RHYTHM LIST FROM REMOTE IS EMPTY"},
        {R"({"Items": ["", "ce"]})", {"ce"}, nullptr},
        {R"({"Items": ["COOJVcoore", "ce", "COOJVcoore"]})", {"COOJVcoore", "ce", "COOJVcoore"}, nullptr},
        {R"({"Items": []})", {}, nullptr},
        {R"({"Items": ["ce"], "Extra": 1})", {"ce"}, nullptr},
        {R"({})", {}, kRhythmError},
        {R"({"items": ["ce"]})", {}, kRhythmError},
        {R"({"Items": "ce"})", {}, kRhythmError},
        {R"({"Items": null})", {}, kRhythmError},
        {R"({"Items": ["ce", 5]})", {}, kRhythmError},
        {R"(["ce"])", {}, kRhythmError},
        {R"({"Items": ["ce")", {}, kRhythmError},
        {"\x01\x02garbage", {}, kRhythmError},
    };
    for (const Case& c : cases) {
        // The capture belongs to the fixture and collects across rows, so without this an error
        // from an earlier row could satisfy or spoil a later check.
        log.Clear();
        EXPECT_EQ(DashvaleInitializer::GatherRhythms(c.document, "trackRhythmList"), c.rhythms) << c.document;
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.document;
        } else {
            EXPECT_TRUE(log.entries().empty()) << c.document;
        }
    }
}

// Codes are accepted in either case. One unknown code empties the whole result, so the valid COOJ
// and ce around "co-o" are lost too, and the empty list stands for falling back on the built-in
// rhythm. Only the offending rhythm and its first unknown code are named.
TEST_F(DashvaleInitializerTest, ARhythmWithAnUnknownCodeGivesTheBuiltInRhythmWithOneWarning) {
    struct Case {
        const char* document;
        Strings rhythms;
        const char* warning;  ///< nullptr: nothing logged
    };
    const Case cases[] = {
        {R"({"Items": ["123CJORSTVE", "cjorstve"]})", {"123CJORSTVE", "cjorstve"}, nullptr},
        {R"({"Items": ["zzz"]})", {}, R"(holds the rhythm "zzz" with the unknown code "z")"},
        {R"({"Items": ["COOJ", "co-o", "ce"]})", {}, R"(holds the rhythm "co-o" with the unknown code "-")"},
        {R"({"Items": ["c\u0001"]})", {}, R"(holds the rhythm "c\u0001" with the unknown code "\u0001")"},
        {R"({"Items": ["ce "]})", {}, R"(holds the rhythm "ce " with the unknown code " ")"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(DashvaleInitializer::GatherRhythms(c.document, "trackBonusRhythmList"), c.rhythms) << c.document;
        if (!c.warning) {
            EXPECT_TRUE(log.entries().empty()) << c.document;
            continue;
        }
        ASSERT_EQ(log.entries().size(), 1u) << c.document;
        EXPECT_EQ(log.entries().front().level, LogLevel::Warning);
        // The field name passed to GatherRhythms is used only to word the warning, so the caller
        // has to pass the name of the field the document came from.
        EXPECT_EQ(log.entries().front().message, std::string("Tuning field trackBonusRhythmList ") + c.warning +
                                                     "; the built-in rhythm is used");
    }
}

// The content set and tutorial fields are left empty. Each logs one message and the steps after it
// still run.
TEST_F(DashvaleInitializerTest, BeforeLoadingReadsTheDocumentsInOrderAndKeepsGoingPastEmptyOnes) {
    tuning.config.trackRhythmList = R"({"Items": ["COOJ"]})";
    tuning.config.trackBonusRhythmList = R"({"Items": ["ce", "cc"]})";
    initializer.InitializeGameBeforeLoading();

    EXPECT_EQ(DashvaleInitializer::trackRhythms, Strings{"COOJ"});
    EXPECT_EQ(DashvaleInitializer::bonusTrackRhythms, (Strings{"ce", "cc"}));
    // These amounts come from the default document of the config. Had the built-in list stood in
    // after a failure, an error would appear among the messages compared below.
    EXPECT_EQ(DashvaleInitializer::randomCurrency, (std::vector<int>{20, 35, 75, 80, 95, 90, 95, 100}));
    Strings messages;
    for (const auto& entry : log.entries()) messages.push_back(entry.message);
    // Comparing all messages in order shows both the sequence of the steps and that the rhythm and
    // coin documents logged nothing.
    EXPECT_EQ(messages, (Strings{"CONTENT SET LIST FROM REMOTE IS EMPTY", "TUTORIAL LEVEL LIST FROM REMOTE IS EMPTY"}));
}

// A missing startLevel reads as 0, a missing useInRandomizedList as true and missing contents as
// an empty list. Two records with start level 10 are both passed on; the initializer does not
// merge them.
TEST_F(DashvaleInitializerTest, ContentSetsReachTheCatalogueInOrderWithTheirDefaults) {
    RecordingCatalogue catalogue;
    DashvaleInitializer::remoteContentCatalogue = &catalogue;
    tuning.config.contentSetList = R"({"Items": [
        {"startLevel": 10, "useInRandomizedList": false, "contents": ["Coins", "Ramp", "Coins"]},
        {"contents": ["Ramp"]},
        {"startLevel": 10}]})";
    initializer.GatherAllContentSets();

    ASSERT_EQ(catalogue.contentSets.size(), 3u);
    EXPECT_EQ(catalogue.contentSets[0].startLevel, 10);
    EXPECT_FALSE(catalogue.contentSets[0].useInRandomizedList);
    EXPECT_EQ(catalogue.contentSets[0].contents, (Strings{"Coins", "Ramp", "Coins"}));
    EXPECT_EQ(catalogue.contentSets[1].startLevel, 0);
    EXPECT_TRUE(catalogue.contentSets[1].useInRandomizedList);
    EXPECT_TRUE(catalogue.contentSets[2].contents.empty());
    EXPECT_TRUE(log.entries().empty());
}

// Sets are handed over one at a time: 0 is already recorded when 5 throws, and 9 is never offered.
// The exception is caught inside the gathering method and logged with the same message as a parse
// failure.
TEST_F(DashvaleInitializerTest, AFailingContentSetKeepsTheEarlierOnesAndTheCoinAmountsAreStillRead) {
    RecordingCatalogue catalogue;
    catalogue.failOnStartLevel = 5;
    DashvaleInitializer::remoteContentCatalogue = &catalogue;
    tuning.config.contentSetList = R"({"Items": [{"startLevel": 0}, {"startLevel": 5}, {"startLevel": 9}]})";
    initializer.GatherAllContentSets();

    ASSERT_EQ(catalogue.contentSets.size(), 1u);
    EXPECT_EQ(catalogue.contentSets[0].startLevel, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, kContentSetError));
    // SetUp emptied this list, so the eight amounts show that the coin document was read after the
    // failure.
    EXPECT_EQ(DashvaleInitializer::randomCurrency.size(), 8u);
}

// Omitted piece fields read as no roof and no content name. A record without pieces is still
// handed over, because judging whether a level can be raced is left to the catalogue.
TEST_F(DashvaleInitializerTest, TutorialLevelsReachTheCatalogueWithTheirPieces) {
    RecordingCatalogue catalogue;
    DashvaleInitializer::remoteContentCatalogue = &catalogue;
    tuning.config.tutorialList = R"({"Items": [
        {"trackPieces": [{"shape": 0}, {"shape": 4, "enableRoof": true, "contentKey": "Coins"}, {"shape": 1}]},
        {}]})";
    initializer.GatherAllTutorialLevels();

    ASSERT_EQ(catalogue.tutorialLevels.size(), 2u);
    const auto& pieces = catalogue.tutorialLevels[0].trackPieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].shape, 0);
    EXPECT_FALSE(pieces[0].enableRoof);
    EXPECT_EQ(pieces[0].contentKey, "");
    EXPECT_EQ(pieces[1].shape, 4);
    EXPECT_TRUE(pieces[1].enableRoof);
    EXPECT_EQ(pieces[1].contentKey, "Coins");
    EXPECT_TRUE(catalogue.tutorialLevels[1].trackPieces.empty());
    EXPECT_TRUE(log.entries().empty());
}

// The same text is fed to both readers. The first four rows break the envelope itself and fail for
// both, while the others have one badly typed field that only one record type knows. For example,
// {"startLevel": "one"} fails as a content set, but as a tutorial level it has just an unknown key
// and reads as a level without pieces.
TEST_F(DashvaleInitializerTest, AContentDocumentThatIsNotAnEnvelopeOfItsRecordsIsOneError) {
    struct Case {
        const char* document;
        bool badContentSets;
        bool badTutorialLevels;
    };
    const Case cases[] = {
        {R"({"items": []})", true, true},
        {R"({"Items": {"startLevel": 1}})", true, true},
        {R"({"Items": [7]})", true, true},
        {"{\"Items\": [", true, true},
        {R"({"Items": [{"startLevel": "one"}]})", true, false},
        {R"({"Items": [{"contents": "Coins"}]})", true, false},
        {R"({"Items": [{"contents": ["Coins", null]}]})", true, false},
        {R"({"Items": [{"trackPieces": [{"shape": "Flat"}]}]})", false, true},
        {R"({"Items": [{"trackPieces": [{"enableRoof": 1}]}]})", false, true},
        {R"({"Items": [{"trackPieces": {"shape": 2}}]})", false, true},
    };
    for (const Case& c : cases) {
        // A new catalogue for each row makes the emptiness checks below speak for that row alone,
        // and the static pointer has to be aimed at it again each time.
        RecordingCatalogue catalogue;
        DashvaleInitializer::remoteContentCatalogue = &catalogue;
        tuning.config.contentSetList = c.document;
        tuning.config.tutorialList = c.document;
        log.Clear();
        initializer.GatherAllContentSets();
        initializer.GatherAllTutorialLevels();

        EXPECT_EQ(log.Contains(LogLevel::Error, kContentSetError), c.badContentSets) << c.document;
        EXPECT_EQ(log.Contains(LogLevel::Error, kTutorialError), c.badTutorialLevels) << c.document;
        EXPECT_EQ(catalogue.contentSets.empty(), c.badContentSets) << c.document;
        EXPECT_EQ(catalogue.tutorialLevels.empty(), c.badTutorialLevels) << c.document;
    }
}

// The fixture leaves the catalogue pointer null here. A valid document then causes no parsing
// error, and the misspelled "Itemz" is still reported.
TEST_F(DashvaleInitializerTest, WithoutACatalogueTheDocumentsAreStillChecked) {
    tuning.config.contentSetList = R"({"Items": [{"startLevel": 3}]})";
    tuning.config.tutorialList = R"({"Itemz": []})";
    initializer.GatherAllContentSets();
    initializer.GatherAllTutorialLevels();
    EXPECT_FALSE(log.Contains(LogLevel::Error, kContentSetError));
    EXPECT_TRUE(log.Contains(LogLevel::Error, kTutorialError));
}

// Fractions are cut toward zero, so 2.7 becomes 2, and negative amounts pass unchanged. An empty
// document, a missing key or an empty array gives an empty list without an error. A wrong type or
// a number too large for an int, such as 1e12, replaces the whole list with the built-in one, so
// [1, "two"] does not keep its 1.
TEST_F(DashvaleInitializerTest, CoinAmounts) {
    const std::vector<int> builtIn{20, 35, 75, 80, 95, 90, 95, 100};
    struct Case {
        const char* document;
        std::vector<int> amounts;
        bool error;
    };
    const Case cases[] = {
        {R"({"currencyAmount": [20,35,75,80,95,90,95,100]})", builtIn, false},
        {R"({"currencyAmount": [5, 2.7, -3]})", {5, 2, -3}, false},
        {R"({"currencyAmount": []})", {}, false},
        {R"({"otherKey": [1]})", {}, false},
        {"", {}, false},
        {"not json", builtIn, true},
        {R"({"currencyAmount": 40})", builtIn, true},
        {R"({"currencyAmount": [1, "two"]})", builtIn, true},
        {R"({"currencyAmount": [1, 1e12]})", builtIn, true},
        {R"([1, 2])", builtIn, true},
    };
    for (const Case& c : cases) {
        // The result lands in a static list rather than a return value, so the previous row's
        // amounts are removed first.
        DashvaleInitializer::randomCurrency.clear();
        log.Clear();
        DashvaleInitializer::GatherRandomCurrency(c.document);
        EXPECT_EQ(DashvaleInitializer::randomCurrency, c.amounts) << c.document;
        EXPECT_EQ(log.Contains(LogLevel::Error, "ERROR PARSING CURRENCY AMOUNT LIST FROM REMOTE"), c.error)
            << c.document;
    }
}

TEST(JsonHelperTest, WritesTheEnvelopeItReads) {
    // The second set is left at its defaults, to check that they survive being written and read
    // back.
    const std::vector<ContentSetStruct> sets{{3, false, {"Coins", "Ramp"}}, {}};
    for (const bool pretty : {false, true}) {
        const auto read = JsonHelper::FromJson<ContentSetStruct>(JsonHelper::ToJson(sets, pretty));
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->size(), 2u);
        EXPECT_EQ((*read)[0].startLevel, 3);
        EXPECT_FALSE((*read)[0].useInRandomizedList);
        EXPECT_EQ((*read)[0].contents, (Strings{"Coins", "Ramp"}));
        EXPECT_TRUE((*read)[1].useInRandomizedList);
    }
    // Without the second argument the output is compact, with no spaces. A list of plain strings
    // gets the same "Items" envelope as a list of records.
    EXPECT_EQ(JsonHelper::ToJson(Strings{"ce", "COOJ"}), R"({"Items":["ce","COOJ"]})");

    // From the outside in, the braces open the list of levels, one level, its trackPieces and the
    // first piece.
    const std::vector<RemoteLevel> levels{{{{4, true, "Coins"}, {1, false, ""}}}};
    const auto read = JsonHelper::FromJson<RemoteLevel>(JsonHelper::ToJson(levels, true));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    ASSERT_EQ((*read)[0].trackPieces.size(), 2u);
    EXPECT_EQ((*read)[0].trackPieces[0].contentKey, "Coins");
    EXPECT_TRUE((*read)[0].trackPieces[0].enableRoof);
    EXPECT_EQ((*read)[0].trackPieces[1].shape, 1);
}

// Uses the save fixture instead of the tuning one, because this step reads a save file.
class DashvaleInitializerLoadTest : public testing::SaveTest {};

TEST_F(DashvaleInitializerLoadTest, AfterLoadingLoadsTheGameSaveAndMarksTheGameInitialized) {
    WriteFile(GameFile(), R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 5}, "freshInstall": false})");
    // The flag is static, so it is lowered first to make sure that the call below is what raises
    // it, and lowered again at the end for later tests.
    DashvaleInitializer::initialized = false;
    DashvaleInitializer initializer;
    initializer.InitializeGameAfterLoading();
    EXPECT_TRUE(DashvaleInitializer::initialized);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 5);
    DashvaleInitializer::initialized = false;
}

}  // namespace
}  // namespace dashvale
