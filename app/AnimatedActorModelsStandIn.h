#pragma once
// The character models of basic animated actors until the animation subsystem exists: a coloured primitive per
// kind of actor (an enemy character a red capsule-like cube 1.8 m tall, an avatar preset such as the abduction's
// civilian a light blue one), handed out at once. Installed by a boot method under IBasicAnimatedActorModels. Main
// thread only.

#include "animation/api/IBasicAnimatedActorModels.h"
#include "engine/Color.h"

namespace Ruvadi::App
{

class AnimatedActorModelsStandIn final : public Animation::IBasicAnimatedActorModels
{
public:
    static constexpr Engine::Color kCharacterColor{0.80f, 0.15f, 0.20f, 1.0f};
    static constexpr Engine::Color kPresetColor{0.55f, 0.75f, 0.95f, 1.0f};

    // The boot method: installs the stand-in under IBasicAnimatedActorModels.
    static void Create();

    void LoadModel(Engine::Runtime& runtime, const Animation::BasicAnimatedActorRequest& request,
                   ReadyFn ready) override;
};

} // namespace Ruvadi::App
