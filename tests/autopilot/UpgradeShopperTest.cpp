/*
 * Shows a seeded shopper the same menu 400 times and checks how often it taps each offer, since it
 * buys by chance and not on every menu.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "autopilot/UpgradeShopper.h"

namespace dashvale::autopilot {
namespace {

using Offer = UpgradeShopper::Offer;

TEST(UpgradeShopperTest, BuysNowAndThenOnlyWhatTheCoinsPayCheapestFirstAndTakesFreeOffers) {
    constexpr int kMenus = 400;
    const struct {
        const char* name;
        std::vector<Offer> offers;
        double coins;
        // Bounds for 400 menus: one affordable offer is tapped 200 to 300 times; a free one 160 to
        // 240 times, with 80 to 160 for the priced one beside it.
        std::map<int, std::pair<int, int>> taps;  ///< offer index: how many of the menus, at least and at most
    } cases[] = {
        {"nothing on the menu", {}, 1000.0, {}},
        {"too poor", {{200.0, false}, {400.0, false}}, 199.0, {}},
        {"exactly the balance", {{200.0, false}}, 200.0, {{0, {kMenus / 2, kMenus * 3 / 4}}}},
        {"the cheapest affordable", {{400.0, false}, {200.0, false}, {600.0, false}}, 450.0, {{1, {kMenus / 2, kMenus * 3 / 4}}}},
        {"a free offer beside a price", {{200.0, false}, {600.0, true}}, 250.0,
         {{1, {kMenus * 2 / 5, kMenus * 3 / 5}}, {0, {kMenus / 5, kMenus * 2 / 5}}}},
    };
    for (const auto& c : cases) {
        UpgradeShopper shopper(7);
        std::map<int, int> taps;
        for (int menu = 0; menu < kMenus; ++menu) {
            if (const auto choice = shopper.Choose(c.offers, c.coins)) ++taps[static_cast<int>(*choice)];
        }
        for (const auto& [index, count] : taps) {
            // Stops here on an unexpected offer, as at() below would throw for it.
            ASSERT_TRUE(c.taps.count(index)) << c.name << ": tapped offer " << index;
            EXPECT_GE(count, c.taps.at(index).first) << c.name << ", offer " << index;
            EXPECT_LE(count, c.taps.at(index).second) << c.name << ", offer " << index;
        }
        // Catches an expected offer that was never tapped, which has no entry to loop over.
        EXPECT_EQ(taps.size(), c.taps.size()) << c.name;
    }
}

}  // namespace
}  // namespace dashvale::autopilot
