#pragma once
// The campaigns as every caller asks about them: the campaign, chapter and mission templates, what the player may
// see and play, what is complete, the current mission of each campaign and the mission tree of the active chapter,
// and the two server calls a screen makes on a mission (the task claim and the intro cinematic). Installed as
// Singleton<ICampaignManager> by the system "campaign_manager"; the condition evaluator, the experience queue, the
// quest tracker and the mission tree ask it. Main thread only.
//
// Indices are positions: a chapter in the campaign's chapters template, a mission in its chapter's mission list, a
// difficulty in the mission's per-difficulty list and the progress's per-difficulty list (Normal 0, Hard 1). An
// index outside its list, a missing template or a missing record is "not found": the answer is none, false, 0 or -1,
// never a failure.

#include "progression/api/CampaignReference.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/inventory/PlayerCampaign.msg.h"
#include "protocol/world/Campaign.msg.h"
#include "protocol/world/CampaignChapters.msg.h"
#include "protocol/world/CampaignMission.msg.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Progression
{

class ICampaignManager
{
public:
    // A mission's place in its campaign.
    struct MissionIndex
    {
        int ChapterIndex = 0;
        int MissionIndex = 0;
    };

    // One campaign of the table: its id (template id without the leading "CA_") and its template.
    struct CampaignEntry
    {
        std::string Id;
        Protos::Gmt::CampaignProto Proto;
    };
    // Campaigns in the order their templates arrived; one entry per id.
    using CampaignTable = std::vector<CampaignEntry>;

    using OnTaskResolved = std::function<void(const std::vector<Protos::Rpc::RewardBoxResultsProto>&)>;
    using Action = std::function<void()>;

    virtual ~ICampaignManager() = default;

    // --- Operations in the order of the interface's slots.

    [[nodiscard]] virtual int DefaultChapterIdx() const = 0;    // always 0
    [[nodiscard]] virtual int DefaultDifficultyIdx() const = 0; // always 0
    // The campaign and chapter the mission tree shows.
    virtual void SetActiveCampaign(std::string_view campaignId, int chapterIdx) = 0;
    [[nodiscard]] virtual const CampaignTable& GetAllCampaignData() const = 0;
    // The visible campaigns of one type, in table order.
    [[nodiscard]] virtual CampaignTable GetCampaignData(Protos::Gmt::CampaignType campaignType) const = 0;
    // The number of missions in each row of the active chapter's mission tree, row 0 first; empty without an
    // active campaign.
    [[nodiscard]] virtual std::vector<int> GetActiveMissionTreePositions() const = 0;
    // Ids of the campaigns that are visible and available, in table order.
    [[nodiscard]] virtual std::vector<std::string> GetAvailableCampaigns() const = 0;
    [[nodiscard]] virtual const Protos::Gmt::CampaignProto* GetCampaignProtoById(std::string_view campaignId) const = 0;
    [[nodiscard]] virtual int GetCampaignChapterCount(std::string_view campaignId) const = 0;
    // The current mission of every campaign that has one, in the order the campaigns were first given one.
    [[nodiscard]] virtual std::vector<CampaignReference> GetAllActiveCampaignMissions() const = 0;
    [[nodiscard]] virtual const Protos::Gmt::CampaignChapter* GetCampaignChapterData(std::string_view campaignId,
                                                                                     int chapterIdx) const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetCampaignMissionId(std::string_view campaignId, int chapterIdx,
                                                                          int missionIdx) const = 0;
    [[nodiscard]] virtual const Protos::Gmt::CampaignMissionProto*
    GetCampaignMissionData(std::string_view campaignId, int chapterIdx, int missionIdx) const = 0;
    [[nodiscard]] virtual const Protos::Gmt::CampaignMissionProto*
    GetCampaignMissionData(std::string_view missionId) const = 0;
    // The player's progress record of the mission; none when the server has not listed it.
    [[nodiscard]] virtual std::optional<Protos::Inventory::MissionProgress>
    GetCampaignMissionProgress(std::string_view campaignId, int chapterIdx, int missionIdx,
                               int difficultyIdx) const = 0;
    // Missions complete among those the server lists, 0..1.
    [[nodiscard]] virtual float GetFractionCampaignMissionsComplete(std::string_view campaignId,
                                                                    int difficultyIdx) const = 0;
    [[nodiscard]] virtual bool IsCampaignComplete(std::string_view campaignId, int difficultyIdx) const = 0;
    [[nodiscard]] virtual bool IsCampaignChapterComplete(std::string_view campaignId, int chapterIdx,
                                                         int difficultyIdx) const = 0;
    [[nodiscard]] virtual bool IsCampaignMissionComplete(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                         int difficultyIdx) const = 0;
    // The completion rule of the mission's node kind on its record (nullptr: none); a node without kind is not
    // complete and logs an Error.
    [[nodiscard]] virtual bool IsCampaignMissionComplete(const Protos::Inventory::MissionProgress* missionProgress,
                                                         const Protos::Gmt::CampaignMissionProto& missionProto,
                                                         int difficultyIdx) const = 0;
    [[nodiscard]] virtual bool IsCampaignVisible(std::string_view campaignId) const = 0;
    [[nodiscard]] virtual bool IsCampaignAvailable(std::string_view campaignId) const = 0;
    [[nodiscard]] virtual bool IsCampaignChapterVisible(std::string_view campaignId, int chapterIdx) const = 0;
    // difficultyIdx is not part of the rule.
    [[nodiscard]] virtual bool IsCampaignChapterAvailable(std::string_view campaignId, int chapterIdx,
                                                          int difficultyIdx) const = 0;
    // Campaign, chapter and mission available; visibility is not part of it.
    [[nodiscard]] virtual bool IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                          int difficultyIdx) const = 0;
    // The mission's parents and its own availability requirement at difficultyIdx.
    [[nodiscard]] virtual bool IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx,
                                                          const Protos::Gmt::CampaignMissionProto& missionProto,
                                                          int difficultyIdx) const = 0;
    // Every required parent complete at difficultyIdx; a parent missing from the chapter is looked for one chapter
    // back.
    [[nodiscard]] virtual bool IsCampaignMissionParentCompleted(std::string_view campaignId, int chapterIdx,
                                                                const Protos::Gmt::CampaignMissionProto& missionProto,
                                                                int difficultyIdx) const = 0;
    // Text keys of the tables "Campaign" and "CampaignMission"; screens resolve them.
    [[nodiscard]] virtual std::string GetCampaignName(std::string_view campaignId) const = 0;
    [[nodiscard]] virtual std::string GetCampaignDescription(std::string_view campaignId) const = 0;
    [[nodiscard]] virtual std::string GetMissionName(std::string_view missionId) const = 0;
    [[nodiscard]] virtual std::string GetMissionDescription(std::string_view missionId) const = 0;
    // (the player's level, the level the mission's requirement asks at the active difficulty); (-1, -1) when the
    // requirement has no player-level test.
    [[nodiscard]] virtual std::pair<int, int>
    GetMissionConditionalData(const Protos::Gmt::CampaignMissionProto& missionProto) const = 0;
    // The first mission of the chapter that is not complete (the last one when the chapter is); -1 when all are
    // complete but the chapter is not marked so.
    [[nodiscard]] virtual int GetPlayerNextMissionIdx(std::string_view campaignId, int chapterIdx,
                                                      int difficultyIdx) const = 0;
    // Claims a reward or task node with the server; onSuccess receives the reply's rewards.
    virtual void ResolveTaskNode(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                                 OnTaskResolved onSuccess, Action onFailure) = 0;
    // Plays the mission's intro cinematic and, the first time, activates the mission with the server.
    virtual void WatchMissionIntroCinematic(std::string_view campaignId, int chapterIdx, int missionIdx,
                                            int difficultyIdx, const Protos::Gmt::CampaignMissionProto& missionProto,
                                            Action onSuccess, Action onFailure, bool isFirstTime,
                                            bool isPlayerExperienceQueue) = 0;
    // The chapter and mission indices of missionId within campaignId; nothing when the campaign has no such mission.
    [[nodiscard]] virtual std::optional<MissionIndex>
    GetCampaignDataFromCampaignAndMission(std::string_view campaignId, std::string_view missionId) const = 0;
};

} // namespace Ruvadi::Progression
