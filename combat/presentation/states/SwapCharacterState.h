#pragma once
// The visual state that closes a character swap of the friendly side: Init selects the new hero (the old one walks
// out, the new one comes in, the camera follows it); the first frame after entry pops the state, so the state
// underneath carries on, and lets the simulation go on. Enemy swaps are not shown. Main thread only.

#include "combat/presentation/states/CombatVisualState.h"

namespace Ruvadi::Combat::Core
{
class EventSwapCharacter;
}

namespace Ruvadi::Combat::Presentation
{

class SwapCharacterState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;

    void Init(const Core::EventSwapCharacter& eventSwapCharacter);
    void Update(float deltaTime) override;
};

} // namespace Ruvadi::Combat::Presentation
