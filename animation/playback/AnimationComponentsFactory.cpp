/*
 * Adds this library's animation components to game objects on behalf of callers that know only the
 * IAnimationComponents interface. Create puts one factory in the Singleton slot. The add methods
 * return the component already on the object or a new one, and the root motion play builds on
 * them.
 */
#include "animation/playback/AnimationComponentsFactory.h"

#include "animation/playback/AnimatedNavigation.h"
#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"

#include <utility>

namespace Ruvadi::Animation::Playback
{

void AnimationComponentsFactory::Create()
{
    Core::Singleton<IAnimationComponents>::Set(std::make_shared<AnimationComponentsFactory>());
}

// Init runs on every call, also when the component was already there, so it has to bear being
// repeated.
Engine::Component& AnimationComponentsFactory::AddSimpleAnimation(Engine::GameObject& object) const
{
    auto& animation = Core::MiscHelper::GetOrAddComponent<SimpleAnimationComponent>(object);
    animation.Init();
    return animation;
}

Engine::Component& AnimationComponentsFactory::AddScaledRootMotion(Engine::GameObject& object) const
{
    auto& player = Core::MiscHelper::GetOrAddComponent<ScaledRootMotAnimComponent>(object);
    player.Init();
    return player;
}

// The lookup goes by the returned type, so a navigation component already on the object is handed
// back and no second one is added.
Animation::AnimatedNavigation& AnimationComponentsFactory::AddAnimatedNavigation(Engine::GameObject& object) const
{
    if (auto* navigation = object.GetComponent<Animation::AnimatedNavigation>())
        return *navigation;
    return object.AddComponent<AnimatedNavigation>();
}

// The end listener holds the instance weakly because the instance itself stores that listener; a
// strong pointer there would keep it alive through itself.
void AnimationComponentsFactory::PlayWithScalingRootMotion(Engine::GameObject& object,
                                                           std::shared_ptr<const Engine::AnimationClip> clip,
                                                           float blendDuration, const Core::Geometry::Xform& target,
                                                           Engine::Transform* moved, std::function<void()> onEnd) const
{
    // The cast holds because AddScaledRootMotion returns exactly this component type behind the
    // base reference.
    auto& player = static_cast<ScaledRootMotAnimComponent&>(AddScaledRootMotion(object));
    player.SetRootMotionOverride(moved);
    // A null result means that nothing started; the method then returns and onEnd is not called.
    const ClipDataPtr move = player.PlayAnimationWithScalingRootMotion(clip, blendDuration, target, nullptr);
    if (move == nullptr)
        return;
    // Once: a looping clip passes its end again only after a restart, which nobody asks for here.
    move->Events.OnAnimationEnd = [end = std::move(onEnd), weak = std::weak_ptr<AnimationClipData>(move)]
    {
        if (const auto played = weak.lock())
            played->Events.OnAnimationEnd = nullptr;
        if (end)
            end();
    };
}

} // namespace Ruvadi::Animation::Playback
