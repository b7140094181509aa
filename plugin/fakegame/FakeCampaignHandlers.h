#pragma once
// The fake game server's answers to the campaign mission calls. Each checks before it records: the campaign, chapter
// and mission exist, the node exists at the difficulty and every required parent is complete there (a parent its
// chapter does not list belongs to the chapter before). Then RESOLVE_CAMPAIGN_MISSION (154) marks the node's
// MissionProgress complete (a task node's task reward claimed), marks the chapter complete with its last node and
// grants the node's reward box (its vault items in the delta); a node already complete is refused.
// ACTIVATE_CAMPAIGN_MISSION (155) marks it activated. A fight settled by RESOLVE_COMBAT whose source is a campaign
// mission completes that node the same way (SettleEncounter). Each call leaves a line "fake game: {METHOD}
// {mission id} -> {status}" on the server. By script the next call of a code answers a refusal or fails in
// transport. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.
//
//     game.Campaigns().ScriptStatus(FakeCampaignHandlers::kResolveCampaignMission, StatusCode::ERR);

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/inventory/PlayerCampaign.msg.h"
#include "protocol/world/CampaignChapters.msg.h"
#include "protocol/world/CampaignMission.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeCampaignHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kResolveCampaignMission = 154;
    static constexpr std::int32_t kActivateCampaignMission = 155;

    // Reads the campaigns, chapters, missions and reward boxes of data's templates and the player's campaign records,
    // and answers the two codes on server, which must outlive the handlers (it owns them).
    static std::shared_ptr<FakeCampaignHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The records a settled campaign fight changes (the node's progress), serialized; none when the source is no
    // campaign mission, the fight was lost, or the node is not open to the player. Called by the fight handlers.
    [[nodiscard]] std::vector<std::string> SettleEncounter(const Protos::Common::EncounterSource& source,
                                                           Protos::Rpc::SuccessLevel level);

    // The player's record of a campaign as the server holds it now.
    [[nodiscard]] std::optional<Protos::Inventory::PlayerCampaignProgress> Progress(std::string_view campaignId) const;

    explicit FakeCampaignHandlers(FakeGameServer& server) : m_server(server) {}

private:
    struct Position
    {
        std::string CampaignId;
        int ChapterIdx = 0;
        int MissionIdx = 0;
        int DifficultyIdx = 0;
    };
    // Why a node is not open to the player; none when it is.
    [[nodiscard]] std::optional<Protos::StatusCode> Check(const Position& at) const;
    [[nodiscard]] const Protos::Gmt::CampaignMissionProto* Mission(const Position& at) const;
    [[nodiscard]] const std::string* MissionId(const Position& at) const;
    [[nodiscard]] bool Complete(const Position& at, std::string_view missionId, int chapterIdx) const;
    // The node's progress entry, made when the record lacks it.
    [[nodiscard]] Protos::Inventory::MissionProgress& Entry(const Position& at);
    // Marks the node complete and its chapter when every node of it is; the changed records, serialized.
    [[nodiscard]] std::vector<std::string> Record(const Position& at,
                                                  std::vector<Protos::Rpc::RewardBoxResultsProto>* rewards);
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    // Takes the progress records of the server's world as the call's starting point.
    void ReadProgress();
    // Puts the campaign's progress in the world and answers its record.
    std::string KeepProgress(const std::string& campaignId);

    FakeGameServer& m_server;
    std::map<std::string, std::string, std::less<>> m_chaptersOf; // campaign id to its chapters template's name
    std::map<std::string, Protos::Gmt::CampaignChaptersProto, std::less<>> m_chapters;
    std::map<std::string, Protos::Gmt::CampaignMissionProto, std::less<>> m_missions;
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>, std::less<>> m_boxes; // vault items
    // The world's progress records as the call under way reads and changes them (ReadProgress, KeepProgress).
    std::map<std::string, Protos::Inventory::PlayerCampaignProgress, std::less<>> m_progress;
};

} // namespace Ruvadi::Plugin::FakeGame
