#pragma once
// The character screens' content the app carries in code: the character info screen's camera template
// "CharacterInfoCamera" (a camera description and a look-at virtual camera tagged "CharacterInfoLookAt", which the
// screen points at the centre model's rig), addressable through the asset loader. Main thread only.

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

void RegisterCharacterInfoCamera(Engine::Runtime& runtime);

} // namespace Ruvadi::App
