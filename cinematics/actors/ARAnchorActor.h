#pragma once
// An invisible, animatable anchor of an AR cutscene: an empty object under the playback root on the actor's
// cutscene layer, placed, shown and animated as a card or a model is (without root motion), whose world pose is
// handed to the AR manager as the AR camera's pose whenever Position or Rotation is written. Without an AR camera
// (always, as AR stands here) only the anchor moves. Main thread only.
//
//     auto& anchor = cutsceneObject.AddComponent<ARAnchorActor>();

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/AnimatedActorInstance.h"

#include <memory>

namespace Ruvadi::Cinematics::Actors
{

class ARAnchorActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "ARAnchorActor";

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;

    class Instance;
};

class ARAnchorActor::Instance final : public AnimatedActorInstance
{
public:
    Instance(const ARAnchorActor& actor, IPlaybackContext& ctx);

    using AnimatedActorInstance::Set;
    void Set(Attribute attribute, Engine::Vector3 value) override;
    void Set(Attribute attribute, Engine::Quaternion value) override;

protected:
    void MakeObject(Engine::Transform& root) override;
    [[nodiscard]] bool AppliesRootMotion() const override { return false; }

private:
    const ARAnchorActor& m_actor;
};

} // namespace Ruvadi::Cinematics::Actors
