#pragma once
// What reports a fight's outcome to the server once its runner has finished: made by the encounter manager from the
// start-combat request and reply, handed to the combat visuals manager with the fight, called once per fight. The
// reply arrives later; the reporter keeps itself alive until then. Main thread only.
//
//     reporter->OnFinishCombat(won, runner.PrepConsumablesForConsumption(), {}, runner.PlayerHealthDamage(),
//                              runner.PlayerShieldDamage(), visuals.ActiveCombatChosenCharacters());

#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "state/rules/ICharacterData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class ICombatRPCMetaData
{
public:
    using CharacterList = std::vector<std::shared_ptr<const State::Rules::ICharacterData>>;

    virtual ~ICombatRPCMetaData() = default;

    // consumables: one per use, in the order they were used; charactersUsed: the line-up (null for an empty slot).
    virtual void OnFinishCombat(bool didPlayerWin, const std::vector<Protos::Rpc::ConsumableToSpend>& consumables,
                                const std::vector<std::string>& equipablesUsed, std::int32_t playerHealthDam,
                                std::int32_t playerShieldDam, const CharacterList& charactersUsed) = 0;
};

} // namespace Ruvadi::Combat::Presentation
