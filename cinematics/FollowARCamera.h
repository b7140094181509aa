#pragma once
// Keeps its object at the AR camera's pose: every frame in which the AR manager has a running session, the object's
// world position and rotation become the AR camera's. Without a session (always, as AR stands here) it never moves
// its object. Main thread only.
//
//     prop.AddComponent<FollowARCamera>();

#include "engine/Component.h"

namespace Ruvadi::Cinematics
{

class FollowARCamera final : public Engine::Component
{
public:
    void Update() override;
};

} // namespace Ruvadi::Cinematics
