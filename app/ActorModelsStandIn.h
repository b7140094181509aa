#pragma once
// The character models of the map's animated actors until the animation subsystem exists: each model a capsule of
// a person's height (a sphere stretched to 1.8 m, coloured as docs/Map.md lists) with its head attach point at
// 1.7 m, ready within the request. Installed by a boot method under IBasicAnimatedActorModels. Main thread only.

#include "animation/api/IBasicAnimatedActorModels.h"
#include "engine/Color.h"

namespace Ruvadi::App
{

class ActorModelsStandIn final : public Animation::IBasicAnimatedActorModels
{
public:
    static constexpr float kHeadHeightMetres = 1.7f;
    // A character's model; a civilian avatar preset's is lighter.
    static constexpr Engine::Color kCharacterColour{0.85f, 0.65f, 0.50f, 1.0f};
    static constexpr Engine::Color kAvatarColour{0.65f, 0.80f, 0.95f, 1.0f};

    // The boot method: installs the stand-in.
    static void Create();

    void LoadModel(Engine::Runtime& runtime, const Animation::BasicAnimatedActorRequest& request,
                   ReadyFn ready) override;
};

} // namespace Ruvadi::App
