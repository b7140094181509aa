/*
 * Plays the portal glide tick by tick: DoTick hands MoveToAction::Glide the elapsed frames and the
 * resolved target, and once Glide answers Done it moves the actor's object under the target's.
 * Fixup has to run before the first tick, because it resolves the target and stores the context
 * that DoTick consults.
 */
#include "cinematics/IntroCinematicPortalAction.h"

#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> IntroCinematicPortalAction::InstantiateAction() const
{
    // The instance keeps a reference to this action, so the action must outlive it.
    return std::make_unique<Instance>(*this);
}

void IntroCinematicPortalAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_ctx = &context;
    _target = m_action._target.Instantiate(context);
}

ActionState IntroCinematicPortalAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const IntroCinematicPortalAction& a = m_action;
    // A negative _prevFrame means no tick yet: a first tick at frame 12 gives delta 0, the next at
    // 14 gives 2.
    if (_prevFrame < 0.0f)
        _prevFrame = frame;
    const float delta = frame - _prevFrame;
    _prevFrame = frame;
    const ActionState state =
        MoveToAction::Glide({.Mode = a._moveMode,
                             .LerpFactor = a._lerpFactor.Get(0.0f),
                             .Speed = a._speed.Get(0.0f),
                             .DeltaDone = a._deltaDone,
                             .Rotate = a._rotateMode,
                             .SlerpFactor = a._slerpFactor.Get(0.0f),
                             .Duration = a._duration},
                            dest, dest.GetVector3(Attribute::Position), _target.Position(), delta, frame, StartFrame());
    // A simulation reports Done too, but leaves the scene hierarchy as it is.
    if (state == ActionState::Done && m_ctx != nullptr && !m_ctx->IsSimulation())
        ParentToTarget();
    return state;
}

void IntroCinematicPortalAction::Instance::ParentToTarget() const
{
    Engine::GameObject* root = Actor() != nullptr ? Actor()->GetRootGameObject() : nullptr;
    if (root == nullptr)
        return;
    Engine::Transform& transform = root->GetTransform();
    // Read before SetParent, since the pose written back has to be the one from before the move.
    const Engine::Vector3 position = transform.Position();
    const Engine::Quaternion rotation = transform.Rotation();
    if (transform.SetParent(_target.Transform()))
        transform.SetPositionAndRotation(position, rotation);
}

} // namespace Ruvadi::Cinematics
