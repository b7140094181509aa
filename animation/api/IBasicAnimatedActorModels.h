#pragma once
// Where a basic animated actor's character model comes from: installed under
// Core::Singleton<IBasicAnimatedActorModels> (by app/ with coloured stand-in models until the animation subsystem
// exists). A request hands back a new root object (or null when the model cannot be made) once the model and its
// animations are ready, possibly within the call; the actor adopts it, or destroys it when the actor is gone by
// then. Main thread only.

#include "animation/api/BAA_AnimCriteriaState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

struct BasicAnimatedActorRequest
{
    std::string ActorId;      // a character id, or "PlayerAvatar" for an avatar preset
    std::string AvatarPreset; // empty for a character
    std::uint32_t FeatureAnimations = 0;
};

class IBasicAnimatedActorModels
{
public:
    using ReadyFn = std::function<void(Engine::GameObject* model)>;

    virtual ~IBasicAnimatedActorModels() = default;
    virtual void LoadModel(Engine::Runtime& runtime, const BasicAnimatedActorRequest& request, ReadyFn ready) = 0;
};

} // namespace Ruvadi::Animation
