#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dashvale {

/// The tuning record the remote-configuration SDK delivers at start-up. Flat on purpose: the field names are
/// the keys of the remote document, and readers ask for a field by name at the moment they need it. Switches
/// are ints (1 = on) because that is how the remote side sends them. Nothing writes a field after delivery.
///
/// Units: speeds in pawn speed units, times in seconds, chances in 0..1, distances in world units, levels are
/// 0-based counters of the save (`overallLevel` unless a field says otherwise).
struct NorvanGameConfig {
    /// The values a tuning number may take, wide enough for real tuning and tight enough that no race can hang
    /// or crash. A delivered value outside is clamped to the nearer bound, or replaced by the field's default
    /// where the default already stands for what such a value would mean.
    struct Range {
        enum class OutOfRange { Clamp, UseDefault };
        double lowest;
        double highest;
        OutOfRange fix = OutOfRange::Clamp;
    };

    float adUpgradeHaveCoins = 0.25f;       ///< chance of a watch-ad upgrade when the coins suffice
    float adUpgradeNoCoins = 0.6f;          ///< the same chance when they do not
    int adUpgradeStayCount = 3;             ///< showings a watch-ad offer stays on one upgrade button
    int advancedMainMenuAfterLvl = 2;       ///< overall level from which the main menu shows everything
    float airSteerSensitivity = 0.5f;       ///< carried; nothing reads it
    int autoAccelerate = 0;                 ///< switch: the player accelerates while the screen is untouched
    int bigRewardCurrency = 500;            ///< coins of the chest game's big prize, before the coin bonus
    int bonusBaseAdReward = 1000;           ///< coins added to a bonus level's collected coins
    float chestRewardChanceFirstTry = 0.0f;
    float chestRewardChanceSecondTry = 0.33f;
    float comboModeTime = 3.0f;             ///< s a flip combo stays alive
    std::string contentSetList;             ///< JSON envelope of remote content sets
    float downhillMaxSpeedDegradation = 0.0f;  ///< speed units per s; 0 = the downhill bonus never decays
    int enableDebugMenu = 0;                ///< switch
    int environmentChangeGap = 5;           ///< carried; nothing reads it
    int environmentStageCount = 3;          ///< normal stages per environment before the bonus level
    float flipBoostMultiplierIncrease = 0.2f;
    int flippingEnabled = 1;                ///< switch
    int gemsForAdCount = 40;
    float groundSteerSensitivity = 1.25f;
    int initialFlipCoinReward = 5;
    int keyCollectCapOnTrack = 1;
    int keySpawnLevel = 0;
    float landingBoost = 3.0f;
    float magnetDuration = 8.0f;            ///< s; 0 or less = no time limit
    float magnetRange = 15.0f;              ///< world units along the track ahead of the pawn
    int maxCombo = 100;
    float meleeRingDuration = 0.0f;         ///< s; above 0 it sets the sword count instead of `swordCount`
    int menuAttentionButtonGemCount = 100;
    float menuAttentionButtonShowChance = 0.5f;
    int menuAttentionStayCount = 3;
    float minSpeedDistanceModifier = 0.8f;  ///< opponents' acceleration factor at the end of the track
    float noThanksButtonTimeout = 2.0f;     ///< s
    float opponentAccelerationSpeed = 0.9f;
    float opponentMaxDrag = 1.3f;
    float opponentMinDrag = 1.1f;
    float opponentRespawnTime = 2.5f;       ///< s
    int opponentSpawnGap = 2;               ///< track pieces between hidden opponents
    int opponentSpawnMaxPadding = 9;        ///< exclusive
    int opponentSpawnMinPadding = 8;        ///< inclusive
    float pawnSpeedBase = 100.0f;
    float pawnSpeedDownhillMax = 30.0f;
    float pawnSpeedTempBoost = 10.0f;
    float playerAccelerationSpeed = 1.0f;
    float playerRespawnTime = 0.5f;         ///< s
    float playerSpeedStartBoostMax = 10.0f;
    float playerSpeedStartBoostMultiplier = 7.0f;
    float playerSpeedUpgradeMax = 20.0f;
    float playerSpeedUpgradeMultiplier = 10.0f;
    int powerUpCollectCap = 3;
    int powerUpSpawnGap = 4;                ///< generated pieces between power-up pieces, at least
    int raceXpReward = 20;
    std::string randomCurrencyAmountJson = R"({"currencyAmount": [20,35,75,80,95,90,95,100]})";
    int rate_us_after_level = 1;
    int rate_us_stars = 0;
    int reward1stPlace = 20;                ///< gems
    int reward2ndPlace = 15;
    int reward3rdPlace = 10;
    int rewardGoal = 100;                   ///< experience per reward level
    int shopGemOfferValue = 100;
    int shopCoinOfferValue = 100;
    int shopOfferChangeFrequency = 3;
    float singleSwordDuration = 1.0f;       ///< s; 0 or less counts as 1
    float speedUpgradeModifier = 9.0f;      ///< carried; nothing reads it
    std::string startVehicle = "Wheel";     ///< object name of the vehicle skin every player owns
    int swordCount = 8;
    int trackBonusLength = 20;
    int trackIntroLength = 1;
    int trackLengthIncreaseBy = 1;
    int trackLengthIncreasePeriod = 5;      ///< basic levels per length step; 0 = no growth
    int trackMaxLength = 20;
    int trackMinLength = 20;
    int trackOutroLength = 1;
    std::string trackRhythmList;            ///< JSON envelope of rhythm strings
    std::string trackBonusRhythmList;       ///< JSON envelope of rhythm strings
    int trackSideCollidersEnabled = 1;      ///< carried; nothing reads it
    float tutorialCoins = 150.0f;           ///< coins per tutorial level won
    std::string tutorialList;               ///< JSON envelope of remote tutorial levels
    int waitForGDPR = 0;                    ///< switch: the loading screen waits for consent

    /// Overwrites every field whose key `jsonText` holds and leaves the others as they are, so the remote
    /// document can be laid over the built-in defaults. A value of the wrong type keeps the field's value and
    /// is logged; a number outside its range is brought back into it with one warning; keys the record does
    /// not have are ignored. Returns false (and changes nothing) when the text is not a JSON object.
    bool ApplyJson(std::string_view jsonText);

    /// The range of the number field under `key`; none for the strings and for keys the record does not have.
    static std::optional<Range> RangeOf(std::string_view key);

    /// The defaults with `jsonText` laid over them.
    static NorvanGameConfig FromJson(std::string_view jsonText);

    /// Every field under its key, in declaration order.
    std::string ToJson(bool prettyPrint = false) const;

    friend bool operator==(const NorvanGameConfig&, const NorvanGameConfig&) = default;
};

}  // namespace dashvale
