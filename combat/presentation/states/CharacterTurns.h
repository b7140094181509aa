#pragma once
// The quarter-second turns the combat states give characters on the board: towards a point (about the vertical
// axis, so a character never tilts) or to a rotation. Nothing for a character without visuals. Main thread only.
//
//     CharacterTurns::LookAt(*attacker, defenderPosition);

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;

struct CharacterTurns
{
    static constexpr double kTurnSeconds = 0.25;

    static void LookAt(CombatCharacter& character, Engine::Vector3 point);
    static void RotateTo(CombatCharacter& character, Engine::Quaternion rotation);
};

} // namespace Ruvadi::Combat::Presentation
