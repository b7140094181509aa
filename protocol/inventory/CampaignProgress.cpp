/*
 * Walks the nested progress lists from difficulty to chapter to mission and derives completion
 * from what it finds. The positional finders build on one another, each passing a null from the
 * level above straight through, so callers need to check only the final result. The pointers they
 * return lead into the record and last only while its lists are unchanged.
 */
#include "protocol/inventory/CampaignProgress.h"

#include <vector>

namespace Ruvadi::Protos::Inventory
{
namespace
{

// The negative test must come first, because the cast would turn -1 into a huge index.
template <class T> const T* At(const std::vector<T>& list, std::int32_t index) noexcept
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

} // namespace

const DifficultyProgress* FindDifficulty(const PlayerCampaignProgress* record, std::int32_t difficultyIdx) noexcept
{
    return record == nullptr ? nullptr : At(record->CampaignProgress, difficultyIdx);
}

const ChapterProgress* FindChapter(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                                   std::int32_t chapterIdx) noexcept
{
    const DifficultyProgress* difficulty = FindDifficulty(record, difficultyIdx);
    return difficulty == nullptr ? nullptr : At(difficulty->ChapterProgress, chapterIdx);
}

const MissionProgress* FindMission(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                                   std::int32_t chapterIdx, std::int32_t missionIdx) noexcept
{
    const ChapterProgress* chapter = FindChapter(record, difficultyIdx, chapterIdx);
    return chapter == nullptr ? nullptr : At(chapter->MissionProgress, missionIdx);
}

const MissionProgress* FindMissionByName(const ChapterProgress& chapter, std::string_view missionName)
{
    for (const MissionProgress& mission : chapter.MissionProgress)
    {
        if (mission.Id == missionName)
        {
            return &mission;
        }
    }
    return nullptr;
}

bool IsMissionComplete(const MissionProgress* mission, NodeCompletion completion) noexcept
{
    if (mission == nullptr)
    {
        return false;
    }
    using Case = MissionProgress::CompletionOneofCase;
    // The two readings do not mix: a mission holding a task case is incomplete when read by flag,
    // even with its reward claimed, and the reverse holds too. The case is checked before its
    // accessor is read.
    if (completion == NodeCompletion::ByTaskReward)
    {
        return mission->CompletionCase() == Case::TaskProgress && mission->TaskProgress().RewardClaimed;
    }
    return mission->CompletionCase() == Case::Completed && mission->Completed();
}

bool IsChapterComplete(const ChapterProgress* chapter) noexcept
{
    return chapter != nullptr && chapter->Completed;
}

bool IsCampaignComplete(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                        std::size_t chapterCount) noexcept
{
    const DifficultyProgress* difficulty = FindDifficulty(record, difficultyIdx);
    if (difficulty == nullptr || chapterCount == 0 || difficulty->ChapterProgress.size() != chapterCount)
    {
        return false;
    }
    // Only the last chapter's flag decides; earlier chapters are not examined. The list is not
    // empty here, since its size equals a nonzero chapterCount.
    return difficulty->ChapterProgress.back().Completed;
}

double CompletedFraction(const PlayerCampaignProgress* record, std::int32_t difficultyIdx,
                         const NodeCompletionOf& completionOf)
{
    const DifficultyProgress* difficulty = FindDifficulty(record, difficultyIdx);
    if (difficulty == nullptr || difficulty->ChapterProgress.empty())
    {
        return 0.0;
    }
    std::size_t missions = 0;
    std::size_t complete = 0;
    for (std::size_t c = 0; c < difficulty->ChapterProgress.size(); ++c)
    {
        const ChapterProgress& chapter = difficulty->ChapterProgress[c];
        for (std::size_t m = 0; m < chapter.MissionProgress.size(); ++m)
        {
            ++missions;
            // A completed chapter short-circuits the test, so completionOf is not called for its
            // missions. Otherwise it must be callable, as an empty std::function throws.
            if (chapter.Completed || IsMissionComplete(&chapter.MissionProgress[m], completionOf(c, m)))
            {
                ++complete;
            }
        }
    }
    // A completed chapter of 3 missions plus an open one with 1 of 2 complete gives 4 / 5 = 0.8.
    // Chapters without missions would divide by zero, so they return 1 instead.
    return missions == 0 ? 1.0 : static_cast<double>(complete) / static_cast<double>(missions);
}

bool IsMissionActivated(const PlayerCampaignProgress* record, std::string_view missionName)
{
    const DifficultyProgress* difficulty = FindDifficulty(record, 0);
    if (difficulty == nullptr)
    {
        return false;
    }
    for (const ChapterProgress& chapter : difficulty->ChapterProgress)
    {
        if (const MissionProgress* mission = FindMissionByName(chapter, missionName))
        {
            // The first entry with the name settles the answer; a later chapter's entry of the
            // same name is not consulted.
            return mission->Activated;
        }
    }
    return false;
}

} // namespace Ruvadi::Protos::Inventory
