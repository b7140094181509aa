#pragma once
// Reads the player's campaign progress by difficulty, chapter and mission position, and derives completion and
// the completed fraction of a campaign. Positions come from templates and from the server, so every look-up
// checks them against the lists it indexes. Pure functions of the record; any thread.

#include "protocol/inventory/PlayerCampaign.msg.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{

// Difficulty indexes run from 0 up to the number of values of Difficulty.
inline constexpr std::int32_t kDifficultyCount = 2;

// How a mission node's completion is read: task nodes, and encounter nodes whose encounter is a quest-giver
// encounter, complete through their task's claimed reward; every other node through its completion flag.
enum class NodeCompletion
{
    ByCompletedFlag,
    ByTaskReward,
};

// Entries at a position, or null when the record is missing or the position lies outside its list.
[[nodiscard]] const DifficultyProgress* FindDifficulty(const PlayerCampaignProgress* record,
                                                       std::int32_t difficultyIdx) noexcept;
[[nodiscard]] const ChapterProgress* FindChapter(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                                                 std::int32_t chapterIdx) noexcept;
[[nodiscard]] const MissionProgress* FindMission(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                                                 std::int32_t chapterIdx, std::int32_t missionIdx) noexcept;

// The first mission entry of a chapter whose Id is the mission template's name.
[[nodiscard]] const MissionProgress* FindMissionByName(const ChapterProgress& chapter, std::string_view missionName);

[[nodiscard]] bool IsMissionComplete(const MissionProgress* mission, NodeCompletion completion) noexcept;
[[nodiscard]] bool IsChapterComplete(const ChapterProgress* chapter) noexcept;

// Complete when the difficulty's entry has one chapter entry per chapter of the campaign and the last is completed.
[[nodiscard]] bool IsCampaignComplete(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                                      std::size_t chapterCount) noexcept;

// Complete missions over the missions of all chapter entries of one difficulty; every mission of a completed
// chapter counts as complete. 1 when the chapters hold no missions; 0 with no record, no entry for the
// difficulty or no chapter in it. completionOf tells, per chapter and mission position, how the node completes.
using NodeCompletionOf = std::function<NodeCompletion(std::size_t chapterIdx, std::size_t missionIdx)>;
[[nodiscard]] double CompletedFraction(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                                       const NodeCompletionOf& completionOf);

// Whether a mission has been activated: its entry at difficulty index 0, found by name over the chapters.
[[nodiscard]] bool IsMissionActivated(const PlayerCampaignProgress* record, std::string_view missionName);

} // namespace Ruvadi::Protos::Inventory
