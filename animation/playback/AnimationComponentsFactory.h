#pragma once
// The animation library's components handed to the folders built before it (the map's avatars): made here so
// that those folders never link this library. The boot row "Ruvadi.Animation.Components" installs one as
// Singleton<AnimationComponents> for the run. Main thread only.

#include "animation/api/AnimationComponents.h"

namespace Ruvadi::Animation::Playback
{

class AnimationComponentsFactory final : public AnimationComponents
{
public:
    // Installs a new factory as AnimationComponents (the boot row).
    static void Create();

    Engine::Component& AddSimpleAnimation(Engine::GameObject& object) const override;
    Engine::Component& AddScaledRootMotion(Engine::GameObject& object) const override;
    void PlayWithScalingRootMotion(Engine::GameObject& object, std::shared_ptr<const Engine::AnimationClip> clip,
                                   float blendDuration, const Core::Geometry::Xform& target, Engine::Transform* moved,
                                   std::function<void()> onEnd) const override;
};

} // namespace Ruvadi::Animation::Playback
