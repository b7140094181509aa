/*
 * Makes a cinematic actor follow the map camera's pose. The action ticks once to subscribe the
 * actor to MapCameraLocation and is then done, while the subscription, held by the actor, goes on
 * writing position and optionally rotation.
 */
#include "map/cameras/SetPosToMapCamAction.h"

#include "cinematics/api/AbstractActorInstance.h"
#include "core/StaticCh.h"
#include "map/api/MapCameraLocation.h"

namespace Ruvadi::Map::Cameras
{

namespace
{

class Instance final : public Cinematics::AbstractActionInstance
{
public:
    explicit Instance(bool useRotation) : m_useRotation(useRotation) {}

protected:
    Cinematics::ActionState DoTick(Cinematics::AbstractActorInstance& dest, int /*frame*/) override
    {
        // The listener writes to dest, so dest holds it: it ends when dest is disposed and cannot outlive it.
        const bool useRotation = m_useRotation;
        // The flag is captured by value instead of through this, because the listener can outlast
        // the action instance.
        dest.KeepUntilDisposed(Core::StaticCh<MapCameraLocation>::Subscribe(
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
    return std::make_unique<Instance>(_useRotation);
}

// Fields are copied by hand, so a new authored field has to be added here or clones fall back to
// its default.
std::shared_ptr<Engine::Component> SetPosToMapCamAction::Clone() const
{
    auto copy = std::make_shared<SetPosToMapCamAction>();
    copy->StartFrame = StartFrame;
    copy->_useRotation = _useRotation;
    return copy;
}

} // namespace Ruvadi::Map::Cameras
