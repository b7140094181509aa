#pragma once
// A combat character has taken its killing blow: sent on its StaticCh by the hit reaction that lands it and by the
// visual states; the health bars listen. DyingCharacter is not kept alive by the event. Main thread only.
//
//     Ruvadi::Core::StaticCh<OnCharacterDeath>::Send(OnCharacterDeath{&target});

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;

struct OnCharacterDeath
{
    CombatCharacter* DyingCharacter = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
