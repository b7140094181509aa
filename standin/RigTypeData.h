#pragma once
// The app's rig data, the content "CharacterParameter_RigTypeData": the body measures (arm length, leg length,
// human scale) of the seven rig types, which the system "character_params_loader" hands to the character
// parameters and the animation demo plays its rigs with. Main thread only.
//
//     RegisterRigTypeData(runtime);   // content "CharacterParameter_RigTypeData"

#include <memory>

namespace Ruvadi::Animation
{
struct RigData;
} // namespace Ruvadi::Animation

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

// Medium: arm 0.50, leg 0.80, human scale 1.00; Tall: arm 0.55, leg 0.96, human scale 1.10.
[[nodiscard]] std::shared_ptr<const Animation::RigData> FixtureRigTypeData();
void RegisterRigTypeData(Engine::Runtime& runtime);
// The boot row: registers the content with the runtime of the service locator.
void RegisterRigTypeDataOnBoot();

} // namespace Ruvadi::App
