#pragma once
// One quest as the quest tracker's rows show it: a spawn quest accepted from a quest giver, the current mission of
// a campaign, or the placeholder of an empty slot. Built by the tracker (and the daily missions' claim) from the
// player's records and the templates of the moment; immutable and shared between the tracker's list and the row
// that shows it, so that a row tells a new build from the one it shows by identity. Any thread.
//
//     auto task = std::make_shared<const TaskInfoObject>("TA_Walk", walkTemplate, 7);
//     auto quest = std::make_shared<const QuestUIDataWrapper>("FixtureQuest", SourceKind::Spawn, "RB_Potions",
//                                                             task, nullptr);
//     // quest->TaskObject()->TaskProgress() == 7

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/world/CampaignMission.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Progression::QuestTracker
{

// A task with progress: the task template's id, a copy of the template (its Threshold is the goal) and the progress.
class TaskInfoObject
{
public:
    TaskInfoObject(std::string taskId, Protos::Gmt::TaskProto taskProto, int taskProgress)
        : m_taskId(std::move(taskId)), m_taskProto(std::move(taskProto)), m_taskProgress(taskProgress)
    {
    }

    [[nodiscard]] const std::string& TaskId() const { return m_taskId; }
    [[nodiscard]] const Protos::Gmt::TaskProto& TaskProto() const { return m_taskProto; }
    [[nodiscard]] int TaskProgress() const { return m_taskProgress; }
    // A goal of 0 or below is reached by any progress: such a task counts as complete, with a full bar.
    [[nodiscard]] bool IsComplete() const
    {
        return m_taskProto.Threshold <= 0 || m_taskProgress >= m_taskProto.Threshold;
    }

private:
    std::string m_taskId;
    Protos::Gmt::TaskProto m_taskProto;
    int m_taskProgress;
};

// One campaign mission at one difficulty as the campaign manager answered it when the tracker built its lists.
class CampaignInfoObject
{
public:
    CampaignInfoObject(std::string campaignId, int chapterIndex, int missionIndex, int difficultyIndex,
                       bool missionAvailable, bool missionActivated, std::string campaignMissionId, bool rewardClaimed,
                       std::optional<Protos::Gmt::CampaignMissionProto> campaignMissionProto)
        : m_campaignId(std::move(campaignId)), m_chapterIndex(chapterIndex), m_missionIndex(missionIndex),
          m_difficultyIndex(difficultyIndex), m_missionAvailable(missionAvailable),
          m_missionActivated(missionActivated), m_campaignMissionId(std::move(campaignMissionId)),
          m_rewardClaimed(rewardClaimed), m_campaignMissionProto(std::move(campaignMissionProto))
    {
    }

    [[nodiscard]] const std::string& CampaignId() const { return m_campaignId; }
    [[nodiscard]] int ChapterIndex() const { return m_chapterIndex; }
    [[nodiscard]] int MissionIndex() const { return m_missionIndex; }
    [[nodiscard]] int DifficultyIndex() const { return m_difficultyIndex; }
    [[nodiscard]] bool MissionAvailable() const { return m_missionAvailable; }
    [[nodiscard]] bool MissionActivated() const { return m_missionActivated; }
    [[nodiscard]] const std::string& CampaignMissionId() const { return m_campaignMissionId; }
    [[nodiscard]] bool RewardClaimed() const { return m_rewardClaimed; }
    // Null when the mission has no template.
    [[nodiscard]] const Protos::Gmt::CampaignMissionProto* CampaignMissionProto() const
    {
        return m_campaignMissionProto ? &*m_campaignMissionProto : nullptr;
    }

private:
    std::string m_campaignId;
    int m_chapterIndex;
    int m_missionIndex;
    int m_difficultyIndex;
    bool m_missionAvailable;
    bool m_missionActivated;
    std::string m_campaignMissionId;
    bool m_rewardClaimed;
    std::optional<Protos::Gmt::CampaignMissionProto> m_campaignMissionProto;
};

class QuestUIDataWrapper
{
public:
    using SourceKind = Protos::Common::EncounterSource::SourceTypeOneofCase;

    // id: the quest giver record's id (a spawn quest), the campaign id (a campaign quest), empty for an empty slot;
    // source: Spawn or Campaign, or for an empty slot the key of its list (None for the ready-to-collect list).
    QuestUIDataWrapper(std::string id, SourceKind source, std::string rewardBoxId,
                       std::shared_ptr<const TaskInfoObject> taskObject,
                       std::shared_ptr<const CampaignInfoObject> campaignObject)
        : m_id(std::move(id)), m_sourceType(source), m_rewardBoxId(std::move(rewardBoxId)),
          m_taskObject(std::move(taskObject)), m_campaignObject(std::move(campaignObject))
    {
    }

    [[nodiscard]] const std::string& Id() const { return m_id; }
    [[nodiscard]] SourceKind SourceType() const { return m_sourceType; }
    [[nodiscard]] const std::string& RewardBoxId() const { return m_rewardBoxId; }
    [[nodiscard]] const TaskInfoObject* TaskObject() const { return m_taskObject.get(); }
    [[nodiscard]] const CampaignInfoObject* CampaignObject() const { return m_campaignObject.get(); }

private:
    std::string m_id;
    SourceKind m_sourceType;
    std::string m_rewardBoxId;
    std::shared_ptr<const TaskInfoObject> m_taskObject;
    std::shared_ptr<const CampaignInfoObject> m_campaignObject;
};

using QuestUIDataWrapperPtr = std::shared_ptr<const QuestUIDataWrapper>;

} // namespace Ruvadi::Progression::QuestTracker
