#pragma once
// The system "campaign_manager": the one authority on the campaign templates and the player's campaign progress.
// It keeps the campaign table (filled from the templates, never shrinking), the current mission of every visible
// campaign (rebuilt on each full inventory, updated on each changed progress record), the active campaign data of
// the mission being played, and the two readiness flags whose pair sends EvtCampaignDataReadyToUse. Every answer on
// missing data is none, false, 0 or -1, never a failure. The mission flow (node starts, the server calls, the
// trigger cinematics) hangs off it. Log group "manager.campaign_manager". Main thread only.
//
//     CampaignManager::Create();   // the boot row: installs ICampaignManager and registers the system
//     Core::Singleton<ICampaignManager>::Require().IsCampaignMissionAvailable("Story", 0, 1, 0);

#include "core/ChList.h"
#include "core/ISystem.h"
#include "progression/api/ICampaignManager.h"
#include "progression/campaign/ActiveCampaignData.h"
#include "protocol/inventory/PlayerCampaign.msg.h"
#include "state/rules/ITriggerListener.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Progression::Campaign
{

class CampaignMissionFlow;

class CampaignManager final : public Ruvadi::Core::ISystem,
                              public ICampaignManager,
                              public State::Rules::ITriggerListener
{
public:
    static constexpr std::string_view kSystemName = "campaign_manager";
    static constexpr std::string_view kDependency = "gmt_manager";
    // Normal and Hard: the values of Difficulty.
    static constexpr int kDifficultyCount = 2;
    static constexpr std::string_view kEnvironmentPrefix = "scene_";
    static constexpr int kDefaultChapter = 0;
    static constexpr int kDefaultDifficulty = 0;

    struct RegisterAsSystem
    {
    };

    // A manager that is no system (tests send it the events themselves).
    CampaignManager();
    // The running game's manager: registers "campaign_manager" after "gmt_manager".
    explicit CampaignManager(RegisterAsSystem);
    CampaignManager(const CampaignManager&) = delete;
    CampaignManager& operator=(const CampaignManager&) = delete;
    ~CampaignManager() override;

    // The boot row: makes the system and installs it under ICampaignManager.
    static void Create();
    // "manager.campaign_manager", from Error.
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

    // --- The system
    Ruvadi::Core::RepeatCall Startup(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    Ruvadi::Core::RepeatCall Shutdown(float deltaTime) override;
    // Clears the table, the active missions, the readiness flags and the active campaign data.
    void Dispose() override;

    // --- ICampaignManager
    [[nodiscard]] int DefaultChapterIdx() const override { return kDefaultChapter; }
    [[nodiscard]] int DefaultDifficultyIdx() const override { return kDefaultDifficulty; }
    void SetActiveCampaign(std::string_view campaignId, int chapterIdx) override;
    [[nodiscard]] const CampaignTable& GetAllCampaignData() const override { return m_campaigns; }
    [[nodiscard]] CampaignTable GetCampaignData(Protos::Gmt::CampaignType campaignType) const override;
    [[nodiscard]] std::vector<int> GetActiveMissionTreePositions() const override;
    [[nodiscard]] std::vector<std::string> GetAvailableCampaigns() const override;
    [[nodiscard]] const Protos::Gmt::CampaignProto* GetCampaignProtoById(std::string_view campaignId) const override;
    [[nodiscard]] int GetCampaignChapterCount(std::string_view campaignId) const override;
    [[nodiscard]] std::vector<CampaignReference> GetAllActiveCampaignMissions() const override;
    [[nodiscard]] const Protos::Gmt::CampaignChapter* GetCampaignChapterData(std::string_view campaignId,
                                                                             int chapterIdx) const override;
    [[nodiscard]] std::optional<std::string> GetCampaignMissionId(std::string_view campaignId, int chapterIdx,
                                                                  int missionIdx) const override;
    [[nodiscard]] const Protos::Gmt::CampaignMissionProto*
    GetCampaignMissionData(std::string_view campaignId, int chapterIdx, int missionIdx) const override;
    [[nodiscard]] const Protos::Gmt::CampaignMissionProto*
    GetCampaignMissionData(std::string_view missionId) const override;
    [[nodiscard]] std::optional<Protos::Inventory::MissionProgress>
    GetCampaignMissionProgress(std::string_view campaignId, int chapterIdx, int missionIdx,
                               int difficultyIdx) const override;
    [[nodiscard]] float GetFractionCampaignMissionsComplete(std::string_view campaignId,
                                                            int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignComplete(std::string_view campaignId, int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignChapterComplete(std::string_view campaignId, int chapterIdx,
                                                 int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignMissionComplete(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                 int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignMissionComplete(const Protos::Inventory::MissionProgress* missionProgress,
                                                 const Protos::Gmt::CampaignMissionProto& missionProto,
                                                 int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignVisible(std::string_view campaignId) const override;
    [[nodiscard]] bool IsCampaignAvailable(std::string_view campaignId) const override;
    [[nodiscard]] bool IsCampaignChapterVisible(std::string_view campaignId, int chapterIdx) const override;
    [[nodiscard]] bool IsCampaignChapterAvailable(std::string_view campaignId, int chapterIdx,
                                                  int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                  int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx,
                                                  const Protos::Gmt::CampaignMissionProto& missionProto,
                                                  int difficultyIdx) const override;
    [[nodiscard]] bool IsCampaignMissionParentCompleted(std::string_view campaignId, int chapterIdx,
                                                        const Protos::Gmt::CampaignMissionProto& missionProto,
                                                        int difficultyIdx) const override;
    [[nodiscard]] std::string GetCampaignName(std::string_view campaignId) const override;
    [[nodiscard]] std::string GetCampaignDescription(std::string_view campaignId) const override;
    [[nodiscard]] std::string GetMissionName(std::string_view missionId) const override;
    [[nodiscard]] std::string GetMissionDescription(std::string_view missionId) const override;
    [[nodiscard]] std::pair<int, int>
    GetMissionConditionalData(const Protos::Gmt::CampaignMissionProto& missionProto) const override;
    [[nodiscard]] int GetPlayerNextMissionIdx(std::string_view campaignId, int chapterIdx,
                                              int difficultyIdx) const override;
    void ResolveTaskNode(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                         OnTaskResolved onSuccess, Action onFailure) override;
    void WatchMissionIntroCinematic(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                                    const Protos::Gmt::CampaignMissionProto& missionProto, Action onSuccess,
                                    Action onFailure, bool isFirstTime, bool isPlayerExperienceQueue) override;
    [[nodiscard]] std::optional<MissionIndex>
    GetCampaignDataFromCampaignAndMission(std::string_view campaignId, std::string_view missionId) const override;

    // --- ITriggerListener: the trigger cinematics of the running encounter node.
    void TriggerAction(const Protos::Common::TriggerProto& triggerProto) override;

    // --- Further operations
    // Ids of the visible campaigns, in table order.
    [[nodiscard]] std::vector<std::string> GetVisibleCampaigns() const;
    [[nodiscard]] const Protos::Gmt::CampaignChaptersProto* GetCampaignChaptersById(std::string_view campaignId) const;
    // The progress record and the completion of a mission named by its id within a chapter.
    [[nodiscard]] std::optional<Protos::Inventory::MissionProgress>
    GetCampaignMissionProgressById(std::string_view campaignId, int chapterIdx, std::string_view missionId,
                                   int difficultyIdx) const;
    [[nodiscard]] bool IsCampaignMissionCompleteById(std::string_view campaignId, int chapterIdx,
                                                     std::string_view missionId, int difficultyIdx) const;
    // The current mission of the campaign; none when it has none (all played, or nothing playable yet).
    [[nodiscard]] std::optional<CampaignReference> GetActiveCampaignMission(std::string_view campaignId) const;
    [[nodiscard]] const ActiveCampaignData& GetActiveCampaignData() const { return m_active; }
    [[nodiscard]] ActiveCampaignData& MutableActiveCampaignData() { return m_active; }
    [[nodiscard]] bool TemplatesReady() const { return m_templatesReady; }
    [[nodiscard]] bool ProgressReady() const { return m_progressReady; }

    // The channel handlers, as the events call them.
    void SyncTemplates();
    void RebuildActiveMissions();
    void UpdateActiveMission(const Protos::Inventory::PlayerCampaignProgress& record);

private:
    // One campaign's data resolved once for a run of rules over it.
    struct CampaignView
    {
        std::string_view Id;
        const Protos::Gmt::CampaignProto* Proto = nullptr;
        const Protos::Gmt::CampaignChaptersProto* Chapters = nullptr;
        const Protos::Inventory::PlayerCampaignProgress* Progress = nullptr;
    };

    [[nodiscard]] CampaignView View(std::string_view campaignId) const;
    [[nodiscard]] static const Protos::Gmt::CampaignChapter* Chapter(const CampaignView& view, int chapterIdx);
    [[nodiscard]] const Protos::Gmt::CampaignChapter* ChapterOrLog(const CampaignView& view, int chapterIdx) const;
    [[nodiscard]] const std::string* MissionIdOrLog(const CampaignView& view, int chapterIdx, int missionIdx) const;
    [[nodiscard]] static const Protos::Inventory::ChapterProgress* ChapterProgress(const CampaignView& view,
                                                                                   int chapterIdx, int difficultyIdx);
    [[nodiscard]] const Protos::Inventory::MissionProgress* ProgressAt(const CampaignView& view, int chapterIdx,
                                                                       int missionIdx, int difficultyIdx) const;
    [[nodiscard]] const Protos::Inventory::MissionProgress*
    ProgressById(const CampaignView& view, int chapterIdx, std::string_view missionId, int difficultyIdx) const;
    [[nodiscard]] bool MissionComplete(const CampaignView& view, int chapterIdx, int missionIdx,
                                       int difficultyIdx) const;
    [[nodiscard]] bool MissionCompleteById(const CampaignView& view, int chapterIdx, std::string_view missionId,
                                           int difficultyIdx) const;
    [[nodiscard]] bool ChapterComplete(const CampaignView& view, int chapterIdx, int difficultyIdx) const;
    [[nodiscard]] bool CampaignAvailable(const CampaignView& view) const;
    [[nodiscard]] bool ChapterAvailable(const CampaignView& view, int chapterIdx) const;
    [[nodiscard]] bool ParentsComplete(const CampaignView& view, int chapterIdx,
                                       const Protos::Gmt::CampaignMissionProto& missionProto, int difficultyIdx) const;
    [[nodiscard]] bool MissionRequirementHolds(const Protos::Gmt::CampaignMissionProto& missionProto,
                                               int difficultyIdx) const;
    [[nodiscard]] std::optional<CampaignReference> FindActiveMission(std::string_view campaignId) const;
    void SetActiveMission(std::string_view campaignId, std::optional<CampaignReference> mission);
    void CheckReadiness() const;
    void Subscribe();

    CampaignTable m_campaigns;
    std::unordered_map<std::string, std::size_t> m_campaignIndex; // id to position in m_campaigns
    std::vector<CampaignReference> m_activeMissions;              // one per campaign, in insertion order
    ActiveCampaignData m_active;
    std::unique_ptr<CampaignMissionFlow> m_flow; // writes m_active as nodes start and complete
    bool m_templatesReady = false;
    bool m_progressReady = false;
    bool m_registeredForTriggers = false;
    Ruvadi::Core::ChList m_channels;
};

} // namespace Ruvadi::Progression::Campaign
