/*
 * Compile-time lookup keys for campaign texts, grouped under the "UI.Campaign." prefix. Each value
 * is a view of a string literal, so it lives for the whole program and can be kept without
 * copying.
 */
#pragma once
// Text keys of the campaign screens. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct CampaignsLocsKeyConst
{
    // Despite Format in the name, this value is a plain key with no "{0}" in it; filling it in
    // directly would change nothing.
    static constexpr std::string_view ChapterShortLabelFormatLocsKey = "UI.Campaign.txt_chapter_short_label";
    static constexpr std::string_view ChapterFullLabelFormatLocsKey = "UI.Campaign.txt_chapter_full_label";
    static constexpr std::string_view RequirementsLabelKey = "UI.Campaign.Label.requirements";
    static constexpr std::string_view AutoUnlockLabelKey = "UI.Campaign.Label.auto_unlock";
    static constexpr std::string_view WatchCineLabelKey = "UI.Campaign.Label.watch_cine";
    static constexpr std::string_view CompleteTaskLabelKey = "UI.Campaign.Label.complete_task";
    static constexpr std::string_view AccomplishedLabelKey = "UI.Campaign.Label.accomplished";
    static constexpr std::string_view TaskGoToMapKey = "UI.Campaign.Label.go_to_map";
    static constexpr std::string_view TaskCollectRewardsKey = "UI.Campaign.Label.collect_rewards";
    // The key ends in "completed", not "collected", so searching the texts for the constant's name
    // misses it.
    static constexpr std::string_view TaskCollectedKey = "UI.Campaign.Label.completed";
    static constexpr std::string_view ReqPlayerLevel = "UI.Campaign.Label.req_player_level";
    static constexpr std::string_view ReqCampaignUnlock = "UI.Campaign.Label.req_campaign_unlock";
    static constexpr std::string_view ReqNumber = "UI.Campaign.Label.req_num";
};

} // namespace Ruvadi::Core::Constants
