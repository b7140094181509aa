#pragma once
// A developer hook: the app's road hears an encounter's way from the tap to its end, to print it. Every hook has an
// empty default; the road overrides what it prints. Set class-wide with EncounterRoad::SetObserver (null for none,
// the default; not owned). Main thread only.

#include "combat/presentation/api/EvtEncounterResolved.h"
#include "protocol/world/Encounter.msg.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class IEncounterRoadObserver
{
public:
    virtual ~IEncounterRoadObserver() = default;

    // The encounter manager started the encounter of that kind, or refused it with that log text.
    virtual void OnEncounterStarted(std::string_view encounterId, Protos::Gmt::EncounterProto::TypeOneofCase kind)
    {
        (void)encounterId;
        (void)kind;
    }
    virtual void OnEncounterRefused(std::string_view encounterId, std::string_view text)
    {
        (void)encounterId;
        (void)text;
    }
    // The combat visuals manager prepared the fight of that template.
    virtual void OnCombatPrepared(std::string_view combatCoreProtoId, std::int32_t crLevel, std::int32_t teamBWaves)
    {
        (void)combatCoreProtoId;
        (void)crLevel;
        (void)teamBWaves;
    }
    // The start-combat reply: its status name, or the transport failure's message (failed true).
    virtual void OnStartCombatReply(std::string_view encounterId, std::string_view statusOrMessage, bool failed)
    {
        (void)encounterId;
        (void)statusOrMessage;
        (void)failed;
    }
    // The fight's simulation has resolved (from the app's runner).
    virtual void OnFightSimulated(std::string_view combatCoreProtoId, std::int32_t seed, std::int32_t coreEvents,
                                  std::int32_t frames, bool teamAWon)
    {
        (void)combatCoreProtoId;
        (void)seed;
        (void)coreEvents;
        (void)frames;
        (void)teamAWon;
    }
    // The resolve-combat request as sent, and its reply (the status name and the reward boxes), or the transport
    // failure's message (failed true).
    struct ResolveReport
    {
        std::string EncounterId;
        std::string SuccessLevel; // "STANDARD" or "FAILURE"
        std::vector<std::string> Characters;
        std::int32_t HealthDamage = 0;
        std::int32_t ShieldDamage = 0;
        std::string StatusOrMessage;
        bool Failed = false;
        std::vector<Protos::Rpc::RewardBoxResultsProto> Rewards; // the reply's reward boxes
    };
    virtual void OnResolveCombatReply(const ResolveReport& report) { (void)report; }
    // The encounter manager ended the encounter with that event (before the starter's callback runs).
    virtual void OnEncounterResolved(std::string_view encounterId, const EvtEncounterResolved& resolved)
    {
        (void)encounterId;
        (void)resolved;
    }
};

class EncounterRoad
{
public:
    static void SetObserver(IEncounterRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static IEncounterRoadObserver* Observer() { return s_observer; }

private:
    static inline IEncounterRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
