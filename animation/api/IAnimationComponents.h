#pragma once
// The animation library's components as the folders built before it use them: a model's animation component and
// the root-motion player that walks a model onto a pose, and the animated navigation of a walking character. The
// animation library installs one at boot as Singleton<IAnimationComponents>; without it (a boot without the animation
// library) models are not animated and nothing walks. Main thread only.
//
//     if (const auto* parts = Core::Singleton<IAnimationComponents>::Get())   // absent: models stay unanimated
//         parts->AddSimpleAnimation(model);

#include "animation/api/AnimatedNavigation.h"
#include "core/geometry/Xform.h"

#include <functional>
#include <memory>

namespace Ruvadi::Engine
{
class AnimationClip;
class Component;
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

class IAnimationComponents
{
public:
    virtual ~IAnimationComponents() = default;

    // The object's animation component (a SimpleAnimationComponent), added and built when it has none.
    virtual Engine::Component& AddSimpleAnimation(Engine::GameObject& object) const = 0;
    // The object's root-motion player (a ScaledRootMotAnimComponent), added and built when it has none.
    virtual Engine::Component& AddScaledRootMotion(Engine::GameObject& object) const = 0;
    // Plays the clip on the object's root-motion player (added when missing) so that the clip ends on the target
    // pose, moving `moved` instead of the model when it is given; onEnd runs once, at the clip's end.
    virtual void PlayWithScalingRootMotion(Engine::GameObject& object,
                                           std::shared_ptr<const Engine::AnimationClip> clip, float blendDuration,
                                           const Core::Geometry::Xform& target, Engine::Transform* moved,
                                           std::function<void()> onEnd) const = 0;
    // The object's animated navigation, added when it has none: the library's blends the target model's movement
    // and turn clips and turns the model towards its heading; this base only keeps the destinations.
    virtual AnimatedNavigation& AddAnimatedNavigation(Engine::GameObject& object) const
    {
        if (auto* navigation = object.GetComponent<AnimatedNavigation>())
            return *navigation;
        return object.AddComponent<AnimatedNavigation>();
    }
};

} // namespace Ruvadi::Animation
