#pragma once
// A fight variant that may change a fight's data before it starts and follows the fight as it runs: the combat
// visuals manager and the runner call its hooks. The faction-base room fight is the one variant
// (CombatPresentationParts::MakeFactionBaseGameMode). Main thread only.
//
//     auto copy = coreData;
//     gameMode->OnCcodInjection(copy);   // the room's own enemies in the copy

#include "protocol/combat/Combatcore.msg.h"

namespace Ruvadi::Combat::Presentation
{

class IVisualsGameMode
{
public:
    virtual ~IVisualsGameMode() = default;

    // The player's level the variant was made for.
    [[nodiscard]] virtual int PlayerLevel() const = 0;
    // Adjusts a copy of the fight's set-up for this variant before the fight is built from it.
    virtual void OnCcodInjection(Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto) = 0;
    // The fight ended: won, or lost (also when it is left before it was resolved).
    virtual void OnCombatResolution(bool didWin) = 0;
};

} // namespace Ruvadi::Combat::Presentation
