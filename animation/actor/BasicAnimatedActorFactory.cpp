/*
 * Bridges the actor interface to its concrete class: Create fills the singleton slot, and
 * Instantiate then hands each request on with its arguments unchanged, so Create has to run before
 * a holder asks for an actor.
 */
#include "animation/actor/BasicAnimatedActorFactory.h"

#include "animation/actor/BasicAnimatedActor.h"

#include <utility>

namespace Ruvadi::Animation::Actor
{

void BasicAnimatedActorFactory::Create()
{
    Core::Singleton<IBasicAnimatedActorFactory>::Set(std::make_shared<BasicAnimatedActorFactory>());
}

IBasicAnimatedActor* BasicAnimatedActorFactory::Instantiate(
    Engine::Runtime& runtime, const std::string& actorId, Engine::Transform* parent, Engine::Vector3 localScale,
    std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig, ReadyCallback onActorReady, std::string avatarPreset,
    std::shared_ptr<const AnimationPrioritySet> animationPrioritySet, std::optional<int> layerOverride,
    State::FeatureState featureAnimsToLoad)
{
    // The config, callback, preset and priority set are moved on, so nothing after this call may
    // read them. A null answer for a null config goes back to the caller as it is.
    return BasicAnimatedActor::Instantiate(runtime, actorId, parent, localScale, std::move(idleFidgetConfig),
                                           std::move(onActorReady), std::move(avatarPreset),
                                           std::move(animationPrioritySet), layerOverride, featureAnimsToLoad);
}

} // namespace Ruvadi::Animation::Actor
