/*
 * Makes an actor follow the map camera. The authored component only carries the rotation flag and
 * creates an Instance for a play; the Instance's tick subscribes to the camera location and leaves
 * that subscription with the actor instance, so the following goes on after the action itself is
 * done.
 */
#include "map/screens/cutscenes/SetPosToMapCamAction.h"

#include "cinematics/AbstractActorInstance.h"
#include "core/StaticCh.h"
#include "map/api/MapCameraLocation.h"

namespace Ruvadi::Map::Screens::Cutscenes
{

namespace
{

class Instance final : public Cinematics::AbstractActionInstance
{
public:
    Instance(const SetPosToMapCamAction& action, bool useRotation)
        : AbstractActionInstance(action), m_useRotation(useRotation)
    {
    }

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& dest, float /*frame*/) override
    {
        // The listener writes to the actor's instance, so the instance holds it: it ends when the instance is
        // disposed and cannot outlive it.
        auto* holder = dynamic_cast<Cinematics::AbstractActorInstance*>(&dest);
        // A destination that is not an actor instance cannot hold the subscription, so nothing is
        // followed.
        if (holder == nullptr)
            return Cinematics::ActionState::Done;
        // Copied to a local so that the listener does not capture this: the actor instance holds
        // the listener, not this action instance.
        const bool useRotation = m_useRotation;
        holder->KeepUntilDisposed(Core::StaticCh<MapCameraLocation>::Subscribe(
            [&dest, useRotation](const MapCameraLocation& pose)
            {
                dest.Set(Cinematics::Attribute::Position, pose.Location());
                if (useRotation)
                    dest.Set(Cinematics::Attribute::Rotation, pose.Rotation());
            }));
        return Cinematics::ActionState::Done;
    }

private:
    bool m_useRotation;
};

} // namespace

std::unique_ptr<Cinematics::AbstractActionInstance> SetPosToMapCamAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this, _useRotation);
}

std::shared_ptr<Engine::Component> SetPosToMapCamAction::Clone() const
{
    auto copy = std::make_shared<SetPosToMapCamAction>();
    copy->CopyAuthoredFrom(*this);
    // This class's own field is copied by hand; a new authored field needs a line here too.
    copy->_useRotation = _useRotation;
    return copy;
}

} // namespace Ruvadi::Map::Screens::Cutscenes
