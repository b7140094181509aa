#pragma once
// The filter language of the templates: target filters, an action's self conditions and the conditions of stat
// modifiers and auras. A missing filter, a wrapper that holds only a template id and an unset enum value pass.
// Stateless; main thread only.

#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreFilter.msg.h"
#include "protocol/combat/CombatcoreTraits.msg.h"

#include <vector>

namespace Ruvadi::Combat::Core
{

namespace Gmt = ::Ruvadi::Protos::Gmt::Combat;
class Actor;
class Character;
class IActorState;

} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct FilterHelper
{
    // filter none passes; c none reads the target's selected character's traits.
    [[nodiscard]] static bool IsValid(const Gmt::Filter* filter, const Actor& owner, const Actor& target,
                                      const Character* c);
    // The wrapper's inline filter; a wrapper without one passes.
    [[nodiscard]] static bool IsValid(const Gmt::FilterWrapper& wrapper, const Actor& owner, const Actor& target,
                                      const Character* c);
    [[nodiscard]] static bool IsValid(const Gmt::Filter::Types::ActorCheck& test, IActorState& a);
    [[nodiscard]] static bool IsValid(const Gmt::Filter::Types::TraitFilter& t,
                                      const std::vector<Gmt::CombatTraits>& charTraits);
    [[nodiscard]] static bool CheckRelation(Gmt::CCORelationship rel, Gmt::CombatTeam p1, Gmt::CombatTeam p2);
    // 64-bit percentage of health against maximum health: 1 below one percent while alive, 0 when dead.
    [[nodiscard]] static int HealthPercentage(int health, int maxHealth);
};

struct NumberFilterHelper
{
    [[nodiscard]] static bool Test(const Gmt::Filter::Types::NumberFilter& data, int number);
};

} // namespace Ruvadi::Combat::Core::Actions
