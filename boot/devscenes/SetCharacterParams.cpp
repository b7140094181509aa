/*
 * Copies this component's rig parameters into the runtime's shared CharacterParams once at start,
 * then switches itself off.
 */
#include "boot/devscenes/SetCharacterParams.h"

#include "animation/api/CharacterParams.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::DevScenes
{

void SetCharacterParams::Start()
{
    GetRuntime().Extension<Animation::CharacterParams>().RigTypeParams = _rigTypeParams;
    SetEnabled(false);
}

} // namespace Ruvadi::Boot::DevScenes
