/*
 * Holds three kinds of string for quests: patterns that become a text key once an id is filled in,
 * complete text keys, and asset ids for slot backgrounds. They share one type, std::string_view,
 * so the compiler cannot catch one kind passed in place of another.
 */
#pragma once
// Text key formats, text keys and slot asset ids of quests and the quest tracker. Fixed values; text keys and ids are
// case-sensitive and "{0}" marks a positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct QuestConst
{
    // The id replaces "{0}" to form the key: "T1" gives "Task.T1.Name". Its case carries over into
    // the key, so "t1" would name a different entry.
    static constexpr std::string_view TaskNameLocsFormat = "Task.{0}.Name";
    static constexpr std::string_view TaskDescriptionLocsFormat = "Task.{0}.Description";
    // Here the placeholder comes last, and the key belongs to the tracker's group instead of
    // "Task.".
    static constexpr std::string_view TaskCallToActionFormat = "UI.QuestTracker.TaskCallToAction.{0}";
    static constexpr std::string_view QuestCampaignSourceLocsKey = "UI.QuestTracker.QuestCampaignSource";
    static constexpr std::string_view QuestDailiesSourceLocsKey = "UI.QuestTracker.QuestDailiesSource";
    static constexpr std::string_view QuestFactionBaseSourceLocsKey = "UI.QuestTracker.QuestFactionBaseSource";
    static constexpr std::string_view QuestSpawnSourceLocsKey = "UI.QuestTracker.QuestSpawnSource";
    static constexpr std::string_view QuestReadyToCollectLocsKey = "UI.QuestTracker.ReadyToCollect";
    static constexpr std::string_view QuestCampaignInfoLocsKey = "UI.QuestTracker.CampaignInfoText";
    static constexpr std::string_view ActivateNewLocsKey = "UI.QuestTracker.ActivateNewMission";
    // From here the prefix is "UI.Quest.", not "UI.QuestTracker."; the two groups are separate.
    static constexpr std::string_view NewQuestHeaderLocsKey = "UI.Quest.NewQuestHeader";
    static constexpr std::string_view AcceptQuestLocsKey = "UI.Quest.AcceptQuest";
    static constexpr std::string_view EmptySpawnQuestLocsKey = "UI.Quest.EmptySpawnQuest";
    static constexpr std::string_view EmptyCampaignQuestLocsKey = "UI.Quest.EmptyCampaignQuest";
    static constexpr std::string_view EmptyReadyToCollectQuestLocsKey = "UI.Quest.EmptyReadyToCollectQuest";
    static constexpr std::string_view CombatEncounterTypeDescLocsKey = "UI.Quest.CombatEncounterTypeDesc";
    static constexpr std::string_view RiftRescueEncounterTypeDescLocsKey = "UI.Quest.RiftRescueEncounterTypeDesc";
    static constexpr std::string_view CompleteParentMissionLocsKey =
        "UI.QuestTracker.CompleteParentMissionRequirementText";
    // This and the next two are asset ids, not text keys, so they carry no "UI." prefix.
    static constexpr std::string_view QuestDefaultSlotAssetId = "bg_info_default_slot";
    // The complete state maps to the id containing "collect".
    static constexpr std::string_view QuestCompleteSlotAssetId = "bg_info_collect_slot";
    static constexpr std::string_view QuestEmptySlotAssetId = "bg_info_empty_slot";
};

} // namespace Ruvadi::Core::Constants
