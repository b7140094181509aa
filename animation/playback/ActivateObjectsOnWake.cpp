/*
 * Activates the borrowed object when the component wakes; a null pointer does nothing.
 */
#include "animation/playback/ActivateObjectsOnWake.h"

#include "engine/GameObject.h"

namespace Ruvadi::Animation::Playback
{

void ActivateObjectsOnWake::Awake()
{
    if (ObjectToShow != nullptr)
        ObjectToShow->SetActive(true);
}

} // namespace Ruvadi::Animation::Playback
