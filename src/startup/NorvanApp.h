#pragma once

namespace dashvale {

/// The SDK start-up and the advertisement placements every show or availability call passes.
class NorvanApp {
public:
    NorvanApp() = delete;

    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED_CONTINUE = "ad_interstitial_level_completed_continue";
    static constexpr const char* AD_INTERSTITIAL_SHOP_OPEN = "ad_interstitial_shop_open";
    static constexpr const char* AD_INTERSTITIAL_SHOP_CLOSED = "ad_interstitial_shop_closed";
    static constexpr const char* AD_INTERSTITIAL_SHOP_PLAY = "ad_interstitial_shop_play";
    static constexpr const char* AD_REWARDED_COLLECT_XP_REWARD = "ad_rewarded_xp_reward_unlock";
    static constexpr const char* AD_REWARDED_COLLECT_DOUBLE_XP = "ad_rewarded_collect_double_xp";
    static constexpr const char* AD_REWARDED_COLLECT_MORE_BONUS_LEVEL = "ad_rewarded_collect_more_bonus_level";
    static constexpr const char* AD_REWARDED_SPEED_UPGRADE = "ad_rewarded_speed_upgrade";
    static constexpr const char* AD_REWARDED_COIN_BONUS_UPGRADE = "ad_rewarded_coin_bonus_upgrade";
    static constexpr const char* AD_REWARDED_START_BOOST_UPGRADE = "ad_rewarded_start_boost_upgrade";
    static constexpr const char* AD_REWARDED_CHEST_GAME_KEYS = "ad_rewarded_chest_game_keys";
    static constexpr const char* AD_REWARDED_SHOP_GET_ITEM = "ad_rewarded_shop_get_item";
    static constexpr const char* AD_REWARDED_SKIN_ATTENTION_CLAIM = "ad_rewarded_skin_attention_claim";
    static constexpr const char* AD_REWARDED_SHOP_GEM_OFFER = "ad_rewarded_shop_gem_offer";

    /// Initialises the SDK with the Android application key and shows the banner. Run once by the start-up
    /// hook before the loading screen's first frame; the keys and secrets are build settings.
    static void init();
};

}  // namespace dashvale
