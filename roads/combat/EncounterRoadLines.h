#pragma once
// The encounter's road as the app prints it: the observer of the encounter road (EncounterRoad::SetObserver), one
// line per step from the start to the end:
//     encounter {id}: {kind} started                  (or "encounter {id}: refused: {text}")
//     combat {ccod}: prepared, CR level {c}, team B {w} waves
//     start combat {id} -> {status}                   (or "-> failed: {message}")
//     combat {ccod}: seed 25, {E} core events in {F} frames, winner team {A|B}
//     resolve combat {id}: {level}, characters [{ids}], damage {h}/{s} -> {status}, {n} reward boxes
//                                                     (or "-> failed: {message}")
//     rewards: {name} x{count}, ...                   (after a SUCCESS: the boxes' items, RewardsLine)
//     encounter {id} resolved {win|loss}              (the fight's outcome; without a fight, the reward's)
// Combat templates are named by template id ("CCOD_" and the name). A component on a persistent object, the
// observer while it lives. Main thread only.
//
//     EncounterRoadLines::Attach(runtime);

#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "engine/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class EncounterRoadLines final : public Engine::Component, public Combat::Presentation::IEncounterRoadObserver
{
public:
    static void Attach(Engine::Runtime& runtime);

    // Where the lines go: the app's log by default; a test takes them.
    void SetPrint(std::function<void(const std::string&)> print) { m_print = std::move(print); }

    void OnEncounterStarted(std::string_view encounterId, Protos::Gmt::EncounterProto::TypeOneofCase kind) override;
    void OnEncounterRefused(std::string_view encounterId, std::string_view text) override;
    void OnCombatPrepared(std::string_view combatCoreProtoId, std::int32_t crLevel, std::int32_t teamBWaves) override;
    void OnStartCombatReply(std::string_view encounterId, std::string_view statusOrMessage, bool failed) override;
    void OnFightSimulated(std::string_view combatCoreProtoId, std::int32_t seed, std::int32_t coreEvents,
                          std::int32_t frames, bool teamAWon) override;
    void OnResolveCombatReply(const ResolveReport& report) override;
    void OnEncounterResolved(std::string_view encounterId,
                             const Combat::Presentation::EvtEncounterResolved& resolved) override;

    // A combat template's id as the lines name it: "CCOD_" and the name (an id that has the prefix stays).
    [[nodiscard]] static std::string CombatTemplateId(std::string_view combatCoreProtoId);

protected:
    void OnDestroy() override;

private:
    void Print(const std::string& line) const;

    std::function<void(const std::string&)> m_print;
    std::optional<bool> m_fightWon; // the outcome of the fight of the encounter under way
};

} // namespace Ruvadi::App
