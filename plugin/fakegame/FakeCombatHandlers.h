#pragma once
// The fake game server's answers to the fight calls: start combat (80) checks that the encounter is one of its
// world and that the player's own avatar leads the line-up, and hands out the fight with a fresh token; resolve
// combat (81) settles a fight it started once, answering the reported success level, two reward boxes (their
// vault records in the delta) and the player's damage record as reported; ability used (82) answers success; the
// faction-base reports (48) answer POI_ATTACK_SUCCESS and are counted per operation. A fault set for start or
// resolve holds for every later call of it (the scenarios of the road). Installed on a FakeGameServer by Install;
// called on the plug-in's thread, so it locks.
//
//     game.Combat().SetStartFault(FakeCombatHandlers::Fault::Refused);   // every start answers ERR

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
class FakeWorld;
struct FakeGameData;
struct MutatingAnswer;

class FakeCombatHandlers
{
public:
    static constexpr std::int32_t kFactionBaseAttack = 48;
    static constexpr std::int32_t kStartCombat = 80;
    static constexpr std::int32_t kResolveCombat = 81;
    static constexpr std::int32_t kAbilityUsedCombat = 82;
    // The avatar's id in a line-up: the first selected character of every fight the server starts.
    static constexpr const char* kAvatarId = "PlayerAvatar";
    // The boxes every settled fight gives: 20 "Credits", and one "Medkit".
    static constexpr const char* kFightRewardBox = "RB_StreetFight";
    static constexpr const char* kBonusRewardBox = "RB_StreetBonus";

    enum class Fault
    {
        None,
        Refused, // answers ERR, changing nothing
        Down,    // fails in transport: the client hears no reply
    };

    // One faction-base report as the server answered it.
    struct FactionBaseMessage
    {
        std::string PoiId;
        std::int32_t Room = 0;
        Protos::Websocket::POIFactionBaseAttackOperation Operation{};
        bool Attacking = false;
        Protos::Websocket::EnemyPOIAttackResponse Response{};
    };

    // Reads the encounters of data's templates and answers the four codes on server, over the records of its world.
    static std::shared_ptr<FakeCombatHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The records that settling a fight of this encounter source changes besides the fight's own (a campaign
    // mission's progress), serialized.
    using CampaignSettle = std::function<std::vector<std::string>(const Protos::Common::EncounterSource& source,
                                                                  Protos::Rpc::SuccessLevel level)>;
    void SetCampaignSettle(CampaignSettle settle);

    void SetStartFault(Fault fault);
    void SetResolveFault(Fault fault);

    // The calls answered per code (faults included, a transport failure counted as answered).
    [[nodiscard]] std::int32_t Answered(std::int32_t code) const;
    // The faction-base reports of one operation answered so far.
    [[nodiscard]] std::int32_t FactionBaseMessages(Protos::Websocket::POIFactionBaseAttackOperation operation) const;
    // Every faction-base report answered, in order.
    [[nodiscard]] std::vector<FactionBaseMessage> FactionBaseLog() const;
    // The tokens of fights started and not yet settled.
    [[nodiscard]] std::set<std::string> OpenFights() const;

private:
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Start(std::string_view request);
    [[nodiscard]] MutatingAnswer Resolve(std::string_view request);
    [[nodiscard]] MutatingAnswer FactionBase(std::string_view request);

    mutable std::mutex m_lock;
    std::set<std::string> m_encounters; // the encounter names of its world ("ENC_" templates)
    std::set<std::string> m_openFights; // tokens handed out, not yet settled
    std::shared_ptr<FakeWorld> m_world; // the server's world: the fight rewards and the damage go to its records
    std::int64_t m_nextToken = 1;
    Fault m_startFault = Fault::None;
    Fault m_resolveFault = Fault::None;
    std::map<std::int32_t, std::int32_t> m_answered;
    std::vector<FactionBaseMessage> m_factionBaseLog;
    CampaignSettle m_campaignSettle;
};

} // namespace Ruvadi::Plugin::FakeGame
