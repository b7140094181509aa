/*
 * Hides the beacon and then starts the reveal; without a runner it does nothing, without a beacon
 * it still plays.
 */
#include "economy/packopening/PlaySequenceState.h"

#include "economy/packopening/SequenceRunner.h"
#include "engine/GameObject.h"

namespace Ruvadi::Economy::PackOpening
{

void PlaySequenceState::OnActivated()
{
    SequenceRunner* runner = Runner();
    if (runner == nullptr)
        return;
    if (Engine::GameObject* beacon = runner->Beacon())
        beacon->SetActive(false);
    runner->PlaySequence();
}

} // namespace Ruvadi::Economy::PackOpening
