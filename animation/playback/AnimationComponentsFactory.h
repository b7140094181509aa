#pragma once
// The animation library's components handed to the folders built before it (the map's avatars): made here so
// that those folders never link this library. The boot row "Ruvadi.Animation.Components" installs one as
// Singleton<IAnimationComponents> for the run. Main thread only.

#include "animation/api/IAnimationComponents.h"

namespace Ruvadi::Animation::Playback
{

class AnimationComponentsFactory final : public IAnimationComponents
{
public:
    // Installs a new factory as IAnimationComponents (the boot row).
    static void Create();

    Engine::Component& AddSimpleAnimation(Engine::GameObject& object) const override;
    Engine::Component& AddScaledRootMotion(Engine::GameObject& object) const override;
    void PlayWithScalingRootMotion(Engine::GameObject& object, std::shared_ptr<const Engine::AnimationClip> clip,
                                   float blendDuration, const Core::Geometry::Xform& target, Engine::Transform* moved,
                                   std::function<void()> onEnd) const override;
    Animation::AnimatedNavigation& AddAnimatedNavigation(Engine::GameObject& object) const override;
};

} // namespace Ruvadi::Animation::Playback
