#pragma once
// The base of the contexts that tell projectiles and beams where to aim: a model finds the one it has through
// GetContextObject<ProjectileTargetContext>(true), which answers the derived (combat) context. Offers no tags.
// Main thread only.

#include "animation/events/IAnimEventContext.h"
#include "engine/Component.h"

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class ProjectileTargetContext : public Engine::Component, public IAnimEventContext
{
public:
    // Where projectiles and beams of this model aim; none when there is no target now.
    [[nodiscard]] virtual Engine::Transform* Target() const = 0;
};

} // namespace Ruvadi::Animation::Events
