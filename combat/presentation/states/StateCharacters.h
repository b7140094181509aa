#pragma once
// What the combat states do with the characters on the board: the quarter-second turns towards a point (about the
// vertical axis, so a character never tilts) or to a rotation, and the visuals that may be driven (set up and with
// their animations ready: a model still loading has no animation layers to play on). Nothing for a character
// without visuals. Main thread only.
//
//     StateCharacters::LookAt(*attacker, defenderPosition);
//     if (auto* visuals = StateCharacters::ReadyVisuals(hero)) visuals->PlayIdleAnimation();

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Combat::Presentation
{

class CharacterVisuals;
class CombatCharacter;

struct StateCharacters
{
    static constexpr double kTurnSeconds = 0.25;

    static void LookAt(CombatCharacter& character, Engine::Vector3 point);
    static void RotateTo(CombatCharacter& character, Engine::Quaternion rotation);
    // Null for none, for visuals not ready yet, and for a character that fights without visuals.
    [[nodiscard]] static CharacterVisuals* ReadyVisuals(const CombatCharacter* character);
};

} // namespace Ruvadi::Combat::Presentation
