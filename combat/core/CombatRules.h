#pragma once
// The engine's own rules behind the two seams of the lower layers: the filter language, the proc effects and the
// proc tick, the heal, energy, stun and proc actions, the status effects and the passives. Every session installs
// one of its own (a test may install another); stateless, so one instance may serve any number of fights.

#include "combat/core/Actions/IActionRules.h"
#include "combat/core/ICombatRules.h"

namespace Ruvadi::Combat::Core
{

class CombatRules final : public ICombatRules, public Actions::IActionRules
{
public:
    // ICombatRules
    [[nodiscard]] bool IsValid(const Gmt::Filter& filter, const Actor* owner, const Actor* target,
                               const Character* character) override;
    void OnProcAdded(const Gmt::ProcProto& data, IActorState& source, IActorState& target, ProcInstance& proc) override;
    void OnProcRemoved(IActorState& holder, ProcInstance& proc) override;
    void RefreshPassiveStats(Actor& actor, Actor* current) override;
    void OnCurrentForEach(const std::vector<Actor*>& actors, Actor* current) override;
    void OnCharacterChange(const EntityTable& table, std::vector<Actor*>& buffer, Actor* current) override;
    void RaiseBelowHealth(Actor& target, Actor* attacker, const NumberChange& change) override;

    // IActionRules
    void DoAction(const Gmt::Action& action, const Actions::ActionContent& content, int actionIndex,
                  EventResult& eventResult, IActorState& target) override;
    void ProcessStatusEffects(const Actions::ActionContent& content, int actionIndex, EventResult& eventResult,
                              IActorState& target) override;
    void UpdateStatusEffect(Actor& actor, Gmt::TurnOrActionPoint mode, Result* result) override;
    [[nodiscard]] bool LosesActionPoint(const Actor& actor) override;
    void OnTrigger(Actor& actor, Gmt::ProcProto::Types::CCOProcExpiration trigger, Result* result) override;
};

} // namespace Ruvadi::Combat::Core
