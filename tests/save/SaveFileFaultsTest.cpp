/*
 * Puts damaged, unreadable or unwritable files in the way of the two save records and checks what
 * remains on disk, in memory and in the captured log. The tests work on the shared static records
 * in Var: they prepare a path, call Load or Save, then compare the file with the messages. No
 * SaveWriter is set up here, so the result of a Save is looked for on disk right after the call.
 * The fixture gives each test its own folder, records and log, but a loop over cases has to clear
 * what its previous round left.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "save/SaveFixture.h"

namespace dashvale {
namespace {

namespace fs = std::filesystem;
using korvel::LogLevel;
using Strings = std::vector<std::string>;
using testing::SaveTest;

// Nested(2) gives "[[]]". The depth must not be negative: the cast would turn it into a huge count
// and the string constructor would throw.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST_F(SaveTest, ADeeplyNestedValueMakesTheFileInvalidInsteadOfCrashing) {
    const std::string deep = Nested(100000);  // 200 KB
    struct Case {
        fs::path file;
        std::string text;
        std::function<void()> load;
    };
    // The first three texts nest too deeply in a top-level field, inside a nested object and in
    // the settings. The last has no nesting: it is well-formed JSON with a string of 9 << 20 =
    // 9437184 characters, so its size alone has to make it invalid.
    const Case cases[] = {
        {GameFile(), "{\"saveVersion\": " + deep + "}", [] { Var::gameSaveData.Load(); }},
        {GameFile(), "{\"keyCount\": 2, \"levelPack\": {\"levelBuffer\": " + deep + "}}",
         [] { Var::gameSaveData.Load(); }},
        {SettingsFile(), "{\"audioEnabled\": " + deep + "}", [] { Var::settingsSaveData.Load(); }},
        {GameFile(), "{\"playerName\": \"" + std::string(9 << 20, 'x') + "\"}", [] { Var::gameSaveData.Load(); }},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, as a failure would otherwise print hundreds of kilobytes or more.
        SCOPED_TRACE(c.text.substr(0, 40));
        WriteFile(c.file, c.text);
        // Three cases share the game file's path and so expect the same message; without this, one
        // from an earlier round would satisfy the check.
        log.Clear();
        c.load();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The save file in " + c.file.string() + " was invalid!"));
        std::error_code error;
        // With the error code, a missing copy yields a huge size and a failed check instead of an
        // exception. The game texts differ in length (200017, then 200047 bytes), so a copy left
        // by an earlier case does not match either.
        EXPECT_EQ(fs::file_size(c.file.string() + ".invalid", error), c.text.size()) << "kept aside";
        EXPECT_TRUE(ReadJson(c.file).is_object()) << "and started over";
    }
    // The second text holds keyCount 2 and the test never resets the record between cases, so 0
    // shows that nothing of it survived.
    EXPECT_EQ(Var::gameSaveData.keyCount, 0);
}

TEST_F(SaveTest, AVersionThatIsEmptyOrNotATextKeepsTheSaveAsRead) {
    // Each entry is spliced in as JSON source, so texts bring their own quotes while null and true
    // stay bare literals. "x.y" is a proper text, but has no numbers to read as a version.
    const char* versions[] = {R"("")", "[]", R"({"major": 0})", "null", "true", R"("x.y")"};
    for (const char* version : versions) {
        SCOPED_TRACE(version);
        WriteFile(GameFile(), std::string(R"({"saveVersion": )") + version +
                                  R"(, "freshInstall": false, "keyCount": 2,
                                   "currency": [{"currencyType": 0, "amount": 4242}]})");
        // Every round expects the same numbers, so the record starts afresh; values from the round
        // before would otherwise pass.
        Var::gameSaveData = Var::GameSaveData();
        Var::gameSaveData.Load();

        EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 4242) << "not replaced by the old coin field";
        EXPECT_EQ(Var::gameSaveData.keyCount, 2);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "was invalid"));
        // The test calls no Save: Load itself has to write the file back, now with a version it
        // understands.
        const auto file = ReadJson(GameFile());
        EXPECT_EQ(file["currency"][0]["amount"], 4242);
        EXPECT_EQ(file["saveVersion"], "0.3");
    }
}

TEST_F(SaveTest, ABadByteInTheTextOfAFieldCostsOnlyThatField) {
    // \xc3 opens a two-byte UTF-8 sequence that the closing quote cuts short, and \xff never
    // occurs in UTF-8. A hex escape takes in every hex digit that follows, so "B\xffus" works only
    // because u is not one.
    WriteFile(GameFile(), "{\"saveVersion\": \"0.3\", \"freshInstall\": false, \"playerName\": \"Zo\xc3\", "
                          "\"keyCount\": 3, \"currency\": [{\"currencyType\": 0, \"amount\": 4242}], "
                          "\"unlockedVehicles\": [\"Skateboard\", \"B\xffus\", \"Wheel\"]}");
    Var::gameSaveData.Load();

    const Var::GameSaveData& save = Var::gameSaveData;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "was invalid"));
    EXPECT_EQ(save.playerName, "Player");
    EXPECT_EQ(save.keyCount, 3);
    EXPECT_EQ(save.currency, (std::vector<Var::Currency>{{CurrencyType::Coins, 4242}}));
    // The bad entry is dropped and the later one moves up. The warning below counts from zero in
    // the file's list, so entry 1 is the second of the three.
    EXPECT_EQ(save.unlockedVehicles, (Strings{"Skateboard", "Wheel"}));
    const std::string prefix = "The save file in " + GameFile().string() + " has a bad ";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, prefix + "value for playerName; it keeps its default"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, prefix + "entry 1 in unlockedVehicles; it is left out"));

    // Text that reaches the record some other way is written with the bad bytes replaced, never refused.
    Var::gameSaveData.playerName = "Zo\xc3";
    Var::gameSaveData.Save();
    // The stray byte becomes U+FFFD, which is EF BF BD in UTF-8, and so the file still parses.
    EXPECT_EQ(ReadJson(GameFile())["playerName"], "Zo\xef\xbf\xbd");
}

TEST_F(SaveTest, AFileThatCannotBeReadIsNeitherReplacedNorMoved) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // A plain open and read would fail on the directory and the link loop, wait for a writer on
    // the FIFO, and never reach an end on /dev/zero. Load therefore has to notice what is at the
    // path without trying to read it to the end.
    const Case cases[] = {
        {"a directory", [](const fs::path& at) { fs::create_directory(at); }},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a link loop", [](const fs::path& at) { fs::create_symlink(at, at); }},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
    };
    for (const Case& c : cases) {
        for (const fs::path& file : {GameFile(), SettingsFile()}) {
            SCOPED_TRACE(std::string(c.name) + " as " + file.filename().string());
            // Both paths are cleared because the round before left a file at the other one too.
            // remove_all deletes a link itself, not its target, so the device is not touched.
            fs::remove_all(GameFile());
            fs::remove_all(SettingsFile());
            c.make(file);
            struct stat before {};
            // lstat looks at the link itself; stat would fail on the loop and describe the device
            // for the last case.
            ASSERT_EQ(::lstat(file.c_str(), &before), 0);
            ResetStatics();
            int preferenceClears = 0;
            // Set after ResetStatics, which installs new links. The lambda refers to a counter of
            // this round, and the next ResetStatics, here or in TearDown, drops it.
            Var::links.clearPreferences = [&] { ++preferenceClears; };
            Var::gameSaveData.keyCount = 5;
            Var::settingsSaveData.audioEnabled = false;
            log.Clear();

            Var::gameSaveData.Load();
            Var::settingsSaveData.Load();
            // Play goes on and saves as it always does.
            Var::gameSaveData.keyCount = 2;
            Var::gameSaveData.Save();
            Var::settingsSaveData.Save();

            EXPECT_TRUE(log.Contains(LogLevel::Error, "The save file in " + file.string() + " cannot be read"));
            EXPECT_FALSE(log.Contains(LogLevel::Error, "was invalid"));
            struct stat after {};
            // A file moved away fails here; one put in its place shows in the inode or in the
            // mode, which includes the file type.
            ASSERT_EQ(::lstat(file.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the same thing is still there";
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_FALSE(fs::exists(file.string() + ".invalid"));
            EXPECT_EQ(preferenceClears, 0);
            if (file == GameFile()) {
                EXPECT_EQ(Var::gameSaveData.keyCount, 2) << "the defaults play on in memory";
                // The settings had no file in this round, and the false set before Load is kept
                // and written. In the other branch the settings file is unreadable, and Load
                // returns the field to its default, true.
                EXPECT_EQ(ReadJson(SettingsFile())["audioEnabled"], false) << "the other file is written as usual";
            } else {
                EXPECT_TRUE(Var::settingsSaveData.audioEnabled);
                EXPECT_EQ(ReadJson(GameFile())["keyCount"], 2);
            }
        }
    }
}

TEST_F(SaveTest, AFileWithoutReadPermissionIsNeitherReplacedNorMoved) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file whatever its mode";
    WriteFile(GameFile(), R"({"saveVersion": "0.3", "keyCount": 7})");
    ::chmod(GameFile().c_str(), 0);
    Var::gameSaveData.Load();
    // Mode 0 alone would not protect the file, since a rename over it needs write permission only
    // on the folder. The 7 found below shows that Save itself held back.
    Var::gameSaveData.Save();
    ::chmod(GameFile().c_str(), 0600);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    EXPECT_EQ(ReadJson(GameFile())["keyCount"], 7);
}

TEST_F(SaveTest, AFailedWriteIsSaidOnceAndTriedAgainUntilItWorks) {
    // The directory made here gets a child, because an empty one could be cleared away by a plain
    // remove.
    const fs::path blocker = GameFile().string() + ".tmp";
    const auto block = [&] {
        // A directory where the temporary file must go: every write of the game save fails.
        fs::create_directories(blocker / "inside");
    };
    const auto unblock = [&] { fs::remove_all(blocker); };
    const auto errors = [&] { return log.Count(LogLevel::Error); };

    block();
    for (int keys = 1; keys <= 3; ++keys) {
        Var::gameSaveData.keyCount = keys;
        Var::gameSaveData.Save();
    }
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The save file in " + GameFile().string() + " cannot be written"));
    EXPECT_TRUE(Var::gameSaveData.IsUnsaved());
    EXPECT_EQ(Var::gameSaveData.keyCount, 3) << "the progress stays in memory";
    Var::settingsSaveData.Save();  // a save moment of the other record tries the game save too
    EXPECT_EQ(errors(), 1);

    unblock();
    // Only the settings are saved, yet the waiting game save goes out as well, with the last of
    // the three key counts.
    Var::settingsSaveData.Save();
    EXPECT_FALSE(Var::gameSaveData.IsUnsaved());
    EXPECT_EQ(ReadJson(GameFile())["keyCount"], 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The save file in " + GameFile().string() + " is written again"));

    // The quit is the last chance.
    block();
    Var::gameSaveData.keyCount = 4;
    Var::gameSaveData.Save();
    unblock();
    // Nothing saves between the failed write and this call, so the quit has to try again by
    // itself.
    Var::SaveBeforeQuit();
    EXPECT_EQ(ReadJson(GameFile())["keyCount"], 4);

    block();
    Var::gameSaveData.keyCount = 5;
    Var::gameSaveData.Save();
    // Drops the error of the Save just above, so the count of 1 below belongs to the quit, which
    // speaks up even though the failure was already reported.
    log.Clear();
    Var::SaveBeforeQuit();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could still not be written"));
    EXPECT_EQ(errors(), 1);
}

}  // namespace
}  // namespace dashvale
