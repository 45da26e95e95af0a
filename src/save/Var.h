#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/storage/AtomicFile.h"
#include "save/CurrencyType.h"
#include "save/UpgradeType.h"
#include "save/VarLinks.h"

namespace dashvale {

class SaveWriter;

/// The game's shared constants, its two save records and the progression rules that move the records on.
/// Everything is static and lives for the whole process, while the game scene is rebuilt every race.
/// Readers go through `Var::gameSaveData` and `Var::settingsSaveData` at the moment of use: loading and
/// resetting replace a record's contents wholesale. Main thread only; not for use from static initialisers.
class Var {
public:
    Var() = delete;

    static constexpr std::string_view DEFAULT_TRACK_RYTHM = "COOJVcoore";
    static constexpr std::string_view DEFAULT_BONUS_TRACK_RYTHM = "ce";
    static constexpr std::string_view SAVE_VERSION = "0.3";
    static constexpr float OPPONENT_ATTENTION_DISTANCE = 300.0f;  ///< world units; also the effects range
    static constexpr float OPPONENT_SPAWN_DISTANCE = 250.0f;      ///< world units
    static constexpr float DRAW_DISTANCE = 350.0f;                ///< world units ahead of the player
    static constexpr float BACK_DRAW_DISTANCE = 50.0f;            ///< world units behind the player
    static constexpr int RANDOMIZED_CONTENT_SET_CHANGE_PERIOD = 3;  ///< levels per randomized content set
    static constexpr float MIN_PLAYER_SKILL = 0.5f;
    static constexpr float MAX_PLAYER_SKILL = 1.0f;
    static constexpr float PLAYER_SKILL_INCREASE_VALUE = 0.025f;  ///< per race won
    static constexpr float PLAYER_SKILL_DECREASE_VALUE = 0.05f;   ///< per race lost

    /// Level counters, nested under `levelPack` in the game save.
    struct LevelPack {
        int overallLevel = 0;  ///< levels completed; the level shown to the player is one more
        int tutorialLevel = 0;  ///< index of the next tutorial level
        bool allTutorialsFinished = false;
        int basicLevel = 0;  ///< normal stages won after the tutorials
        int lostInARow = 0;
        std::vector<std::string> levelBuffer;

        friend bool operator==(const LevelPack&, const LevelPack&) = default;
    };

    struct Currency {
        Currency() = default;
        Currency(CurrencyType type, double value) : currencyType(type), amount(value) {}

        CurrencyType currencyType = CurrencyType::Coins;  ///< written as its number
        double amount = 0.0;  ///< may be fractional

        friend bool operator==(const Currency&, const Currency&) = default;
    };

    /// A record kept as one pretty-printed JSON file in the data folder, keys in declaration order. A read
    /// fills a fresh record: missing keys keep their defaults, unknown keys are ignored.
    class SaveData {
    public:
        virtual ~SaveData() = default;

        /// Writes the whole record through a temporary file and a rename, so a crash leaves the old file or
        /// the new one, never a torn one. A write that fails (a full or read-only disk) leaves the record
        /// unsaved: it is said once, and every later save moment of either record tries again, until one
        /// succeeds or the game quits (`SaveBeforeQuit`). While a `SaveWriter` runs, the record's text is
        /// taken now and the file is written off the frame (see there); otherwise before this returns.
        virtual void Save();
        /// Reads the file if there is one. A file whose text is not a record is logged, kept beside the save
        /// as "<name>.invalid" for inspection, and the record is reset. A file that cannot be read at all
        /// (no permission, a directory or FIFO in its place) is left exactly as it is: the record starts from
        /// its defaults in memory and is never written over that file during this run.
        virtual void Load();
        virtual void Reset() = 0;
        /// Parses `dataString` into a new record and makes it Var's. A value of the wrong type keeps that
        /// field's default and is logged. False, with nothing changed, when the text is not a JSON object.
        virtual bool ApplyDataString(std::string_view dataString) = 0;

        const std::string& GetSavePath() const { return savePath; }
        /// The last write failed, so the file is behind the record.
        bool IsUnsaved() const { return unsaved; }

    protected:
        explicit SaveData(std::string_view fileName);
        SaveData(const SaveData&) = default;
        SaveData(SaveData&&) = default;
        SaveData& operator=(const SaveData&) = default;
        SaveData& operator=(SaveData&&) = default;

        /// The file's text: pretty-printed, keys in declaration order.
        virtual std::string ToJsonText() const = 0;
        /// Makes a default record Var's, as Reset does, but neither writes it nor touches anything else: for
        /// a file that could not be read, which it must not replace.
        virtual void UseDefaultsKeepingFile() = 0;

        std::string savePath;  ///< full path of the file; empty while there is no data folder. Not saved.
        bool unsaved = false;   ///< the last write failed. Not saved.
        bool keepFile = false;  ///< the file could not be read, so it is never written over. Not saved.

    private:
        friend class Var;
        friend class SaveWriter;
        /// One attempt at the file, now or through the save writer.
        void Write();
        /// Takes in how an attempt went: says so the first time one fails and when one works again.
        void Report(const korvel::AtomicFile::WriteResult& written);
    };

    class GameSaveData : public SaveData {
    public:
        static constexpr std::string_view FILE_NAME = "SaveData.json";

        GameSaveData();

        double coins = 0.0;       ///< balance of saves older than 0.2; only the migration reads it
        std::string saveVersion;  ///< empty in a new record; SAVE_VERSION in every file written
        LevelPack levelPack;
        std::string playerName = "Player";
        std::string currentSkinName = "Skateboard";
        std::string currentCharSkinName = "Stickman";
        int experience = 0;  ///< towards the next reward level
        int xpLevel = 0;
        bool freshInstall = true;
        int chestGamesPlayed = 0;
        int keyCount = 0;
        bool chestGameFirstPlay = true;
        int environmentStageId = 0;
        int environmentId = 0;
        bool transitionLevelActive = false;  ///< the next race is the bonus level
        std::vector<Currency> currency{Currency(CurrencyType::Coins, 0.0)};
        std::vector<std::string> unlockedAdSkins;  ///< reward items earned, waiting to be claimed for an ad
        std::vector<std::string> unlockedVehicles{"Skateboard"};
        std::vector<std::string> unlockedCharSkins{"Stickman"};
        std::vector<std::string> unlockedEmotes{"DefaultEmote"};
        std::vector<std::string> randomizedContentSets;  ///< queue of content-set keys
        bool showedRateUs = false;
        int speedUpgradeLevel = 1;
        int flipRewardUpgradeLevel = 1;
        int startBoostUpgradeLevel = 1;
        float playerSkill = 1.0f;  ///< MIN_PLAYER_SKILL .. MAX_PLAYER_SKILL

        /// Stamps SAVE_VERSION, then writes.
        void Save() override;
        /// Reads the file, migrates it, then makes sure the start vehicle is owned.
        void Load() override;
        /// A new record becomes Var's and is written at once.
        void Reset() override;
        bool ApplyDataString(std::string_view dataString) override;

        /// Adds `amount` (negative to take away) to the first balance of that type, or opens one; returns
        /// the new balance. Nothing stops a balance going negative: callers check first.
        double AddCurrency(CurrencyType currencyType, double amount);
        /// The balance rounded down in single precision (so 12.9 gives 12); opens an empty balance of that
        /// type when there is none.
        double GetCurrency(CurrencyType currencyType);

        /// Brings `Var::gameSaveData` up to SAVE_VERSION and writes it; a record already there is left
        /// alone. A version that does not parse is logged and stops the migration, leaving the record as read.
        static void ProcessSaveVersion();
        /// Whether `realVersionNumbers` is an older version than `versionToCompare`, part by part as numbers
        /// (0.10 is newer than 0.3); a version with fewer parts is older when the parts it has are equal.
        /// A part of `versionToCompare` that does not parse is logged and gives false.
        static bool VersionSmallerThan(std::string_view versionToCompare, std::span<const int> realVersionNumbers);

    protected:
        std::string ToJsonText() const override;
        void UseDefaultsKeepingFile() override;
    };

    class SettingsSaveData : public SaveData {
    public:
        static constexpr std::string_view FILE_NAME = "Settings.json";

        SettingsSaveData();

        bool audioEnabled = true;
        bool vibrationsEnabled = false;

        /// Writes, then applies the switches.
        void Save() override;
        /// Reads, then applies the switches.
        void Load() override;
        /// Empties the preference store; a new record becomes Var's and is written at once.
        void Reset() override;
        bool ApplyDataString(std::string_view dataString) override;

    protected:
        std::string ToJsonText() const override;
        void UseDefaultsKeepingFile() override;
    };

    static GameSaveData gameSaveData;
    static SettingsSaveData settingsSaveData;
    static bool firstRunInSession;  ///< true until the first race of the run starts
    static bool loggedIn;
    static std::string androidLeaderboardLevels;
    static std::string iOSLeaderboardLevels;
    static std::string androidLeaderboardScore;
    static std::string iOSLeaderboardScore;

    /// Systems the save code reads from; see VarLinks.
    static VarLinks links;

    /// The persistent data folder the app picked (`--data-dir` or the platform's); both records' files live
    /// in it. Until it is set nothing is read and a save is refused with an error.
    static void SetDataFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& GetDataFolder();
    /// Waits for the writes under way, then writes each record whose last write failed once more; what still
    /// fails is logged as lost. Called when the game quits (nothing else is saved on the way out).
    static void SaveBeforeQuit();

    /// Makes sure the start vehicle of the tuning record is owned (and equipped on a fresh install), then
    /// writes the game save.
    static void AddDefaultsSkinToList();
    static void RefreshSettingsValues();
    /// Whether `position` is near enough the game camera for sounds and small effects to be worth playing.
    static bool WithinEffectsRange(const korvel::Vector3& position);

    // Progression. Each operation that changes the game save writes it before returning.

    /// After a race won: the content-set queue, the stage or bonus level, the environment and tutorials.
    static void AdvanceLevel();
    static void IncreasePlayerSkill();
    static void DecreasePlayerSkill();
    /// When the experience bar fills: grants the next reward item not yet owned or pending.
    static void AdvanceRewardLevel();
    static int GetNextRewardGoal();
    static int GetRaceXPReward();
    static int GetRaceGemReward(int place);
    static int GetUpgradeLevel(UpgradeType type);
    static double GetUpgradePrice(int lvl);  ///< coins
    static float GetUpgradeValue(UpgradeType type);
    static bool ShouldShowRateUs();

private:
    friend class SaveWriter;
    /// The record whose file is `path`; none for any other path.
    static SaveData* RecordAt(const std::string& path);
    /// Writes everything the save writer holds and waits for it; nothing when saves are written at once.
    static void FinishWrites();

    static SaveWriter* writer_;  ///< set while a `SaveWriter` runs
};

}  // namespace dashvale
