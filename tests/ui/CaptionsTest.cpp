/*
 * Pins the exact text of the captions for places, levels, currency gains, boosts and combos,
 * markup tags included. The caption functions are called directly, without building a screen, so
 * each check is plain input against an expected string.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ui/HudUI.h"
#include "ui/InGameScreen.h"
#include "ui/OrdinalSuffix.h"

namespace dashvale {
namespace {

// The last two digits decide: 111 ends in 11 and takes "th", while 101 ends in 01 and takes "st".
TEST(OrdinalSuffixTest, TheTeensTakeThEvenWhenTheirLastDigitIsOneTwoOrThree) {
    const struct {
        int place;
        const char* shown;
    } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},
                 {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {111, "111th"}, {112, "112th"},
                 {101, "101st"}, {20, "20th"}, {0, "0th"}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::to_string(c.place) + std::string(OrdinalSuffix(c.place)), c.shown) << c.place;
    }
}

TEST(HudCaptionTest, ThePlaceShowsItsSuffixSmallerAndThePracticeRaceShowsItsCaption) {
    EXPECT_EQ(HudUI::PlaceCaption(3, false), "3<size=60>rd</size>");
    EXPECT_EQ(HudUI::PlaceCaption(12, false), "12<size=60>th</size>");
    // With the flag set the caption replaces the whole place, number included, so the 3 must not
    // appear.
    EXPECT_EQ(HudUI::PlaceCaption(3, true), "<size=60>练习关卡</size>");
    EXPECT_EQ(HudUI::LevelCaption(0), "1") << "the level shown is one more than the levels completed";
    // Adding one to the highest int does not fit in an int, so the sum has to be made in a wider
    // type.
    EXPECT_EQ(HudUI::LevelCaption(std::numeric_limits<int>::max()), "2147483648") << "even for the last one";
}

// 1500.5 gives "+1500": this caption writes the amount out in full, without a K.
TEST(InGameCaptionTest, TheCurrencyAmountIsRoundedDown) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {{12.9, "+12"}, {12.0, "+12"}, {0.99, "+0"}, {1500.5, "+1500"}};
    for (const auto& c : cases) EXPECT_EQ(InGameScreen::CurrencyAddCaption(c.value), c.shown) << c.value;
}

TEST(InGameCaptionTest, EachBoostHasItsCaptionAndAMultiplierAboveOneIsAdded) {
    using BoostType = GameLogic::BoostType;
    // A type of 7 falls back to the plain caption. Multipliers of 0.5 and 1 add nothing, and 2.0
    // is written as "x2" without decimals.
    const struct {
        BoostType type;
        float multiplier;
        const char* shown;
    } cases[] = {{BoostType::Speed, 1.0f, "SPEED BOOST!"},
                 {BoostType::Start, 1.0f, "START BOOST!"},
                 {BoostType::Flip, 0.5f, "FLIP BOOST!"},
                 {static_cast<BoostType>(7), 1.0f, "BOOST!"},
                 {BoostType::Flip, 2.0f, "FLIP BOOST! x2"}};
    for (const auto& c : cases) EXPECT_EQ(InGameScreen::BoostCaption(c.type, c.multiplier), c.shown);
    EXPECT_EQ(InGameScreen::MultiplierCaption(4), "<size=50>COMBO</size> <size=55>x</size>4");
}

}  // namespace
}  // namespace dashvale
