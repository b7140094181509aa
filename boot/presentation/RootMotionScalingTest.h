#pragma once
// The settings of the root-motion scaling test: the character and the object whose root motion it overrides, the
// idle clip and the clip to play, the scaled root-motion component under test, the time scale and the blend time.
// It has no behaviour of its own; content reads the settings. Main thread only.

#include "animation/api/ScaledRootMotAnimComponent.h"
#include "engine/Component.h"

namespace Ruvadi::Engine
{
class AnimationClip;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Presentation
{

class RootMotionScalingTest final : public Engine::Component
{
public:
    // Borrowed from the test scene, which holds them while the script lives.
    Engine::GameObject* target = nullptr;
    Engine::GameObject* rootMotionOverride = nullptr;
    const Engine::AnimationClip* idleClip = nullptr;
    const Engine::AnimationClip* clipToPlay = nullptr;
    Animation::Playback::ScaledRootMotAnimComponent* testComponent = nullptr;
    float timeScale = 1.0f;
    float blendTime = 0.25f; // seconds
};

} // namespace Ruvadi::Boot::Presentation
