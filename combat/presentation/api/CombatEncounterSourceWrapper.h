#pragma once
// An encounter's source with the fight variant a combat started through it uses. The encounter manager takes every
// source as a State::EncounterSourceWrapper; one of this type carries its game mode along (null: a plain fight),
// also through the copy the manager keeps (Clone).
//
//     CombatEncounterSourceWrapper wrapper(source, 0, gameMode);
//     encounters.HandleEncounter(room.EncounterId, wrapper, onComplete, false, {});

#include "combat/presentation/api/IVisualsGameMode.h"
#include "state/api/EncounterSourceWrapper.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

struct CombatEncounterSourceWrapper : State::EncounterSourceWrapper
{
    CombatEncounterSourceWrapper() = default;
    CombatEncounterSourceWrapper(Protos::Common::EncounterSource source, std::int32_t crLevel,
                                 std::shared_ptr<IVisualsGameMode> gameMode)
        : EncounterSourceWrapper(std::move(source), crLevel), GameMode(std::move(gameMode))
    {
    }
    [[nodiscard]] std::shared_ptr<const State::EncounterSourceWrapper> Clone() const override
    {
        return std::make_shared<const CombatEncounterSourceWrapper>(*this);
    }

    std::shared_ptr<IVisualsGameMode> GameMode;
};

} // namespace Ruvadi::Combat::Presentation
