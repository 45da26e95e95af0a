/*
 * Checks how saves of older versions are brought up to the current one, and how currency balances
 * are read and changed. The version tests feed text and number lists to the comparison, while the
 * migration tests apply a JSON string to the shared save record, run the version step and then
 * inspect both the record and the file on disk. Whether a file exists afterwards is part of the
 * result, since a migration writes the save and currency changes do not. Each case therefore has
 * to start with no save file and a record filled for that case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "save/SaveFixture.h"

namespace dashvale {
namespace {

using korvel::LogLevel;
class MigrationTest : public testing::SaveTest {};
class CurrencyTest : public testing::SaveTest {};
using Balances = std::vector<Var::Currency>;

TEST(VersionSmallerThanTest, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* versionToCompare;
        std::vector<int> real;
        bool smaller;
    };
    // The flag tells whether the number list is smaller than the text. Parts compare as numbers,
    // so {0, 10} is not below "0.3". A list that runs out first counts as smaller even against a
    // zero, as {0, 2} does against "0.2.0", while extra parts in the list are ignored: {0, 2, 5}
    // is not below "0.2". Spaces around a part and a leading plus are accepted.
    const Case cases[] = {
        {"0.2", {0}, true},         {"0.2", {0, 2}, false},     {"0.2", {0, 2, 5}, false},
        {"0.3", {0, 10}, false},    {"0.3", {0, 2}, true},      {"0.3", {0, 2, 9}, true},
        {"0.2", {}, true},          {"1", {0, 9}, true},        {"0.2", {1}, false},
        {"0.2.1", {0, 2}, true},    {"0.2.0", {0, 2}, true},    {"0.2", {0, -1}, true},
        {" 0 . +3 ", {0, 2}, true}, {"-1", {0}, false},         {"2147483647", {2147483647}, false},
    };
    for (const Case& c : cases) {
        korvel::LogCapture log;
        EXPECT_EQ(Var::GameSaveData::VersionSmallerThan(c.versionToCompare, c.real), c.smaller)
            << c.versionToCompare << " against " << ::testing::PrintToString(c.real);
        EXPECT_TRUE(log.entries().empty()) << c.versionToCompare;
    }
}

TEST(VersionSmallerThanTest, AVersionThatDoesNotParseIsAnErrorNotACrash) {
    // Each text has a part that is empty, holds something besides a number, or does not fit:
    // 2147483648 is one more than the largest int. The answer is then false, the same as for "not
    // smaller", so only the logged error tells the two apart.
    for (const char* version : {"0.x", "", "0.", "0..2", ".3", "2147483648", "0.3b", "+", "0.2 1"}) {
        korvel::LogCapture log;
        EXPECT_FALSE(Var::GameSaveData::VersionSmallerThan(version, std::vector<int>{0}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid Game Version, cannot parse")) << version;
    }
}

TEST_F(MigrationTest, Migration) {
    struct Case {
        const char* name;
        const char* file;
        bool written;
        Balances currency;
        bool freshInstall;
        const char* error;
    };
    // Below 0.3 the save is migrated, freshInstall is cleared and the file is written. Only saves
    // below 0.2 also copy the old coins value into the first Coins entry, adding one if the list
    // has none; a 0.2 save with coins 250 and a balance of 40 keeps the 40. A newer version such
    // as 1.0 is rewritten as 0.3 but stays a fresh install. A version that is present but
    // unreadable, whether empty, null or "0.x", stops everything, because treating it as missing
    // would replace a balance of 500 with the old coins value of 0.
    const Case cases[] = {
        {"no version: the single coin balance moves into the list", R"({"coins": 250, "freshInstall": true})",
         true, {{CurrencyType::Coins, 250}}, false, nullptr},
        {"an empty version is not taken for none either",
         R"({"saveVersion": "", "coins": 5, "currency": [{"currencyType": 0, "amount": 4242}]})", false,
         {{CurrencyType::Coins, 4242}}, true, "Invalid Save Version, cannot parse"},
        {"current version is left alone", R"({"saveVersion": "0.3", "coins": 250, "freshInstall": true})", false,
         {{CurrencyType::Coins, 0}}, true, nullptr},
        {"0.2 keeps its balances",
         R"({"saveVersion": "0.2", "coins": 250, "freshInstall": true,
             "currency": [{"currencyType": 0, "amount": 40}, {"currencyType": 1, "amount": 7}]})",
         true, {{CurrencyType::Coins, 40}, {CurrencyType::Gems, 7}}, false, nullptr},
        {"0.1 without a coin balance gets one",
         R"({"saveVersion": "0.1", "coins": 250, "currency": [{"currencyType": 1, "amount": 7}]})", true,
         {{CurrencyType::Gems, 7}, {CurrencyType::Coins, 250}}, false, nullptr},
        {"0.1 sets the first coin balance only",
         R"({"saveVersion": "0.1", "coins": 250,
             "currency": [{"currencyType": 0, "amount": 40}, {"currencyType": 0, "amount": 3}]})",
         true, {{CurrencyType::Coins, 250}, {CurrencyType::Coins, 3}}, false, nullptr},
        {"0.1 with an empty list", R"({"saveVersion": "0.1", "coins": 9, "currency": []})", true,
         {{CurrencyType::Coins, 9}}, false, nullptr},
        {"a newer version is written as the current one", R"({"saveVersion": "1.0", "freshInstall": true})", true,
         {{CurrencyType::Coins, 0}}, true, nullptr},
        {"an unreadable version stops the migration",
         R"({"saveVersion": "0.x", "coins": 250, "freshInstall": true})", false, {{CurrencyType::Coins, 0}}, true,
         "Invalid Save Version, cannot parse"},
        {"a trailing dot does not parse", R"({"saveVersion": "0.", "freshInstall": true})", false,
         {{CurrencyType::Coins, 0}}, true, "Invalid Save Version, cannot parse"},
        {"a version written as a number still names it",
         R"({"saveVersion": 0.3, "coins": 0, "currency": [{"currencyType": 0, "amount": 500}], "freshInstall": true})",
         false, {{CurrencyType::Coins, 500}}, true, nullptr},
        {"a damaged version is not taken for none, which would overwrite the coins",
         R"({"saveVersion": null, "coins": 0, "currency": [{"currencyType": 0, "amount": 500}], "freshInstall": true})",
         false, {{CurrencyType::Coins, 500}}, true, "Invalid Save Version, cannot parse"},
    };
    for (const Case& c : cases) {
        // A file left by the previous case would make the existence check below pass or fail for
        // the wrong reason.
        std::filesystem::remove(GameFile());
        // The log is shared by the whole loop, so without this an error expected in one case would
        // count against the next.
        log.Clear();
        ASSERT_TRUE(Var::gameSaveData.ApplyDataString(c.file)) << c.name;

        Var::GameSaveData::ProcessSaveVersion();

        EXPECT_EQ(std::filesystem::exists(GameFile()), c.written) << c.name;
        EXPECT_EQ(Var::gameSaveData.currency, c.currency) << c.name;
        EXPECT_EQ(Var::gameSaveData.freshInstall, c.freshInstall) << c.name;
        if (c.written) {
            EXPECT_EQ(ReadJson(GameFile())["saveVersion"], "0.3") << c.name;
        }
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.name;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.name;
        }
    }
}

// A bad version is a smaller failure than a bad file: the migration is skipped, but the fields
// that were read stay in use and the record is not reset.
TEST_F(MigrationTest, AnUnreadableVersionStillLetsTheGameLoad) {
    WriteFile(GameFile(), R"({"saveVersion": "beta", "keyCount": 3, "freshInstall": false})");
    Var::gameSaveData.Load();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid Save Version, cannot parse"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "was invalid"));
    EXPECT_EQ(Var::gameSaveData.keyCount, 3);
    // The start-vehicle check still runs and writes the save, now at the current version.
    EXPECT_EQ(Var::gameSaveData.unlockedVehicles, (std::vector<std::string>{"Skateboard", "Wheel"}));
    EXPECT_EQ(ReadJson(GameFile())["keyCount"], 3);
}

TEST_F(CurrencyTest, BalancesPerType) {
    using Operation = std::function<double(Var::GameSaveData&)>;
    // Type and amount are captured by value, because the operation is stored in the table and runs
    // after this call has returned.
    const auto add = [](CurrencyType type, double amount) {
        return Operation([=](Var::GameSaveData& save) { return save.AddCurrency(type, amount); });
    };
    const auto get = [](CurrencyType type) {
        // Takes the save as non-const like the other operations, since reading a type that has no
        // entry adds one with a zero balance.
        return Operation([=](Var::GameSaveData& save) { return save.GetCurrency(type); });
    };
    const CurrencyType coins = CurrencyType::Coins;
    const CurrencyType gems = CurrencyType::Gems;
    struct Case {
        const char* name;
        Balances before;
        std::vector<Operation> operations;
        std::vector<double> results;
        Balances after;
    };
    // Reads round down and go through a float, while the stored double stays exact. So 12.9 reads
    // as 12 and -0.5 as -1, 16777217 reads as 16777216 because a float cannot hold that odd
    // number, and 1e300 is capped at the largest float. A balance may go below zero: 5 minus 8
    // gives -3.
    const Case cases[] = {
        {"add twice", {{coins, 0}}, {add(coins, 10), add(coins, -4)}, {10, 6}, {{coins, 6}}},
        {"a fraction is kept but read rounded down", {{coins, 99.5}}, {get(coins)}, {99}, {{coins, 99.5}}},
        {"rounded down, not to nearest", {{coins, 12.9}}, {get(coins)}, {12}, {{coins, 12.9}}},
        {"a negative fraction rounds away from zero", {{coins, -0.5}}, {get(coins)}, {-1}, {{coins, -0.5}}},
        {"reading a missing balance opens it", {{coins, 5}}, {get(gems)}, {0}, {{coins, 5}, {gems, 0}}},
        {"adding to a missing balance opens it", {{coins, 5}}, {add(gems, 40)}, {40}, {{coins, 5}, {gems, 40}}},
        {"only the first balance of a type counts", {{coins, 1}, {coins, 2}}, {add(coins, 3), get(coins)}, {4, 4},
         {{coins, 4}, {coins, 2}}},
        {"overdrawn", {{coins, 5}}, {add(coins, -8)}, {-3}, {{coins, -3}}},
        {"read in single precision", {{coins, 16777217}}, {get(coins)}, {16777216}, {{coins, 16777217}}},
        {"beyond the float range", {{coins, 1e300}}, {get(coins)}, {std::numeric_limits<float>::max()},
         {{coins, 1e300}}},
    };
    for (const Case& c : cases) {
        Var::gameSaveData.currency = c.before;
        std::vector<double> results;
        // The operations of a case act on the same record in order, so the second one sees what
        // the first left: 0 + 10 gives 10, then 10 - 4 gives 6.
        for (const Operation& operation : c.operations) results.push_back(operation(Var::gameSaveData));
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_EQ(Var::gameSaveData.currency, c.after) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(GameFile())) << "currency changes are saved by their callers";
}

}  // namespace
}  // namespace dashvale
