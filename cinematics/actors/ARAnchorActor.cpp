/*
 * Builds an animated empty object and mirrors its pose to the AR camera. Position and Rotation
 * writes go through the animated base first, and the object's resulting world pose is then passed
 * to the AR manager if one exists.
 */
#include "cinematics/actors/ARAnchorActor.h"

#include "animation/events/AnimEventHandler.h"
#include "cinematics/api/RootMotionCancel.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "map/api/IARManager.h"

namespace Ruvadi::Cinematics::Actors
{

std::unique_ptr<AbstractActorInstance> ARAnchorActor::DoInstantiate(IPlaybackContext& context)
{
    return std::make_unique<Instance>(*this, context);
}

ARAnchorActor::Instance::Instance(const ARAnchorActor& actor, IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, true), m_actor(actor)
{
    // Called in this body because by now m_actor is bound and virtual calls reach this class, both
    // of which MakeObject depends on.
    Create();
}

void ARAnchorActor::Instance::MakeObject(Engine::Transform& root)
{
    // A disposed instance must not gain a new object that nothing would clean up.
    if (Disposed())
        return;
    Engine::GameObject& anchor = MakeChild(root, m_actor.Owner().Name());
    Core::MiscHelper::SetLayerRecursively(&anchor, ActorLayers::LayerIndex(m_actor));
    Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimEventHandler>(anchor);
    auto& animator = Core::MiscHelper::GetOrAddComponent<Engine::Animator>(anchor);
    UseAnimator(animator);
    Core::MiscHelper::GetOrAddComponent<RootMotionCancel>(anchor);
    UseObject(anchor);
}

void ARAnchorActor::Instance::Set(Attribute attribute, Engine::Vector3 value)
{
    // The base runs first, and for every attribute: the pose read below must already contain this
    // write.
    AnimatedActorInstance::Set(attribute, value);
    Engine::GameObject* anchor = GetRootGameObject();
    if (attribute != Attribute::Position || anchor == nullptr)
        return;
    if (auto* ar = Core::Singleton<Map::IARManager>::Get()) // Get: without an AR manager there is no AR camera
        ar->SetARCameraPosition(anchor->GetTransform().Position());
}

void ARAnchorActor::Instance::Set(Attribute attribute, Engine::Quaternion value)
{
    AnimatedActorInstance::Set(attribute, value);
    Engine::GameObject* anchor = GetRootGameObject();
    if (attribute != Attribute::Rotation || anchor == nullptr)
        return;
    if (auto* ar = Core::Singleton<Map::IARManager>::Get()) // Get: without an AR manager there is no AR camera
        ar->SetARCameraRotation(anchor->GetTransform().Rotation());
}

} // namespace Ruvadi::Cinematics::Actors
