#pragma once
// The factory of basic animated actors that the map and other folders before this library make theirs through
// (IBasicAnimatedActor::Instantiate): every actor is a BasicAnimatedActor. Installed by its boot method under
// Core::Singleton<IBasicAnimatedActorFactory>. Main thread only.

#include "animation/api/IBasicAnimatedActor.h"

namespace Ruvadi::Animation::Actor
{

class BasicAnimatedActorFactory final : public IBasicAnimatedActorFactory
{
public:
    // The boot method: installs the factory.
    static void Create();

    IBasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId, Engine::Transform* parent,
                                     Engine::Vector3 localScale,
                                     std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                     ReadyCallback onActorReady, std::string avatarPreset,
                                     std::shared_ptr<const AnimationPrioritySet> animationPrioritySet,
                                     std::optional<int> layerOverride, State::FeatureState featureAnimsToLoad) override;
};

} // namespace Ruvadi::Animation::Actor
