/*
 * Sets camera attributes in one step. Clear flags, freeze and depth pass a float to a shared
 * one-shot instance when instantiated, while switching the active camera has its own instance,
 * because it may have to reach other actors through the playback context.
 */
#include "cinematics/CameraSetterActions.h"

#include "cinematics/AttributeRamp.h"
#include "cinematics/actors/CameraActor.h"
#include "cinematics/api/IPlaybackContext.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> CameraClearSettingAction::InstantiateAction() const
{
    return std::make_unique<SetAttributeOnceInstance>(*this, Attribute::CameraClearFlag,
                                                      static_cast<float>(_clearFlags));
}

std::unique_ptr<AbstractActionInstance> FreezeCameraAction::InstantiateAction() const
{
    return std::make_unique<SetAttributeOnceInstance>(*this, Attribute::FreezeCamera,
                                                      _shouldFreezeCamera ? 1.0f : 0.0f);
}

std::unique_ptr<AbstractActionInstance> SetCameraDepthAction::InstantiateAction() const
{
    return std::make_unique<SetAttributeOnceInstance>(*this, Attribute::CameraDepth, static_cast<float>(_cameraDepth));
}

std::unique_ptr<AbstractActionInstance> SetActiveCameraAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void SetActiveCameraAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

ActionState SetActiveCameraAction::Instance::DoTick(IAttributeList& dest, float /*frame*/)
{
    switch (m_action._mode)
    {
    case Mode::SwitchTo:
    {
        if (_ctx == nullptr)
            return ActionState::Done;
        const AbstractActor* own = m_action.Actor();
        // Walks the actors until the context returns null and shows only the camera whose authored
        // data is this action's actor. Other cameras are hidden in the same pass, and actors that
        // are not cameras keep their visibility.
        for (int k = 0; AbstractActorInstance* actor = _ctx->EnumActors(k); ++k)
            if (dynamic_cast<const Actors::CameraActor*>(&actor->Data()) != nullptr)
                actor->Set(Attribute::Visibility, &actor->Data() == own ? 1.0f : 0.0f);
        return ActionState::Done;
    }
    // Activate and Deactivate write only to the attributes given to this tick, so other cameras
    // stay as they are and several can be visible together.
    case Mode::Activate:
        dest.Set(Attribute::Visibility, 1.0f);
        return ActionState::Done;
    case Mode::Deactivate:
        dest.Set(Attribute::Visibility, 0.0f);
        return ActionState::Done;
    }
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
