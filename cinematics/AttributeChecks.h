#pragma once
// What an actor instance refuses of the values its actions write: a value with a NaN or infinite component (a
// position, rotation, field of view, viewport, fade, light intensity or colour) never reaches a camera, a light,
// a transform or the renderer. The refusal is logged as an Error naming the actor and the attribute; the caller
// keeps the old value. Main thread only.
//
//     if (!AcceptsFinite(Data(), attribute, value))
//         return;

#include "cinematics/api/CutsceneAttribute.h"
#include "cinematics/api/MaskSetting.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace Ruvadi::Cinematics
{

class AbstractActor;

// "cinematics.attributes", from Error.
[[nodiscard]] bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, float value);
[[nodiscard]] bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, Engine::Vector3 value);
[[nodiscard]] bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, Engine::Vector4 value);
[[nodiscard]] bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, Engine::Quaternion value);
// Every number of the panel: border size and colour, curtain, starts, angles and offsets.
[[nodiscard]] bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, const MaskSetting& value);

} // namespace Ruvadi::Cinematics
