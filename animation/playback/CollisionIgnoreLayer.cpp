#include "animation/playback/CollisionIgnoreLayer.h"

#include "engine/Physics.h"

namespace Ruvadi::Animation::Playback
{

void CollisionIgnoreLayer::Start()
{
    // A layer outside 0..31 is refused, with an error, by the physics.
    Engine::Physics::IgnoreLayerCollision(GetRuntime(), layerToIgnore, layerToAffect, true);
}

} // namespace Ruvadi::Animation::Playback
