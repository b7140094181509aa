/*
 * Start assigns _rigTypeParams to a runtime-wide extension; an unset pointer is assigned too,
 * replacing the earlier value.
 */
#include "samples/devscenes/SetCharacterParams.h"

#include "animation/api/CharacterParams.h"
#include "engine/Runtime.h"

namespace Ruvadi::App
{

void SetCharacterParams::Start()
{
    GetRuntime().Extension<Animation::CharacterParams>().RigTypeParams = _rigTypeParams;
    SetEnabled(false);
}

} // namespace Ruvadi::App
