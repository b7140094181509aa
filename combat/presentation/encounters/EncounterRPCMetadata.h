#pragma once
// Reports the outcome of a fight the server started. The encounter manager makes one from the start-combat request,
// its reply and the encounter's kind; the combat visuals manager calls OnFinishCombat once when the runner finishes.
// The resolve-combat request (RESOLVE_COMBAT, inventory-changing) is prepared here and completed with the fight's
// numbers; its reply, or a transport failure, ends the encounter with EvtEncounterResolved (a reward wrapper of the
// reply's fields, whatever its status, for a source other than a campaign or a faction base; none after a transport
// failure), and a successful reply of such a source with rewards shows the simple reward sequence. Log group
// "combat.encounter_rpc_metadata". The reply's callback holds what it needs by value, so the reporter may go before the
// reply comes. Main thread only.
//
//     auto reporter = std::make_shared<EncounterRPCMetadata>(request, reply,
//     EncounterProto::TypeOneofCase::RefEncoCombat); visuals.StartCombat(..., reporter);
//
// DebugCombatRPCMetadata reports a fight started outside encounters from its own start request and reply: the
// request's own instance, no encounter data, and on success only the simple reward sequence.

#include "combat/presentation/api/ICombatRPCMetaData.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/world/Encounter.msg.h"

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class EncounterRPCMetadata : public ICombatRPCMetaData
{
public:
    EncounterRPCMetadata(const Protos::Rpc::StartCombatRequestProto& start,
                         const Protos::Rpc::StartCombatResponseProto& response,
                         Protos::Gmt::EncounterProto::TypeOneofCase encounterType);

    void OnFinishCombat(bool didPlayerWin, const std::vector<Protos::Rpc::ConsumableToSpend>& consumables,
                        const std::vector<std::string>& equipablesUsed, std::int32_t playerHealthDam,
                        std::int32_t playerShieldDam, const CharacterList& charactersUsed) override;

    // The request as prepared so far (completed by OnFinishCombat).
    [[nodiscard]] const Protos::Rpc::ResolveCombatRequestProto& Request() const { return m_resolve; }
    [[nodiscard]] Protos::Gmt::EncounterProto::TypeOneofCase EncounterType() const { return m_encounterType; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    Protos::Rpc::ResolveCombatRequestProto m_resolve;
    Protos::Gmt::EncounterProto::TypeOneofCase m_encounterType;
    bool m_finished = false;
};

class DebugCombatRPCMetadata : public ICombatRPCMetaData
{
public:
    DebugCombatRPCMetadata(const Protos::Rpc::StartCombatRequestProto& start,
                           const Protos::Rpc::StartCombatResponseProto& response);

    void OnFinishCombat(bool didPlayerWin, const std::vector<Protos::Rpc::ConsumableToSpend>& consumables,
                        const std::vector<std::string>& equipablesUsed, std::int32_t playerHealthDam,
                        std::int32_t playerShieldDam, const CharacterList& charactersUsed) override;

    [[nodiscard]] const Protos::Rpc::ResolveCombatRequestProto& Request() const { return m_resolve; }

private:
    Protos::Rpc::ResolveCombatRequestProto m_resolve;
    bool m_finished = false;
};

} // namespace Ruvadi::Combat::Presentation
