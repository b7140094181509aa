/*
 * Asks for the camera permission on construction and then polls the shared permission helper on
 * each tick until it reports success or the time runs out. Stopping is a separate one-tick action
 * that shares no state with the waiting one.
 */
#include "cinematics/StartARModeAction.h"

#include "boot/PermissionRequestHelper.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/IARManager.h"

namespace Ruvadi::Cinematics
{

namespace
{
constexpr float kFramesPerSecond = 30.0f;
}

std::unique_ptr<AbstractActionInstance> StartARModeAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

StartARModeAction::Instance::Instance(const StartARModeAction& action)
    : AbstractActionInstance(action), m_action(action)
{
    // The request is queued first and then sent. Doing this before the first tick means the player
    // may have answered by the time the action starts.
    auto& permissions = action.Owner().GetRuntime().Extension<Boot::PermissionRequestHelper>();
    permissions.AddPermissionRequest(Boot::AndroidPermission::Camera);
    permissions.RequestPermissions();
}

void StartARModeAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_ctx = &context;
}

ActionState StartARModeAction::Instance::DoTick(IAttributeList& /*dest*/, float frame)
{
    if (m_ctx == nullptr || m_ctx->IsSimulation())
        return ActionState::Done;
    const auto& permissions = m_action.Owner().GetRuntime().Extension<Boot::PermissionRequestHelper>();
    // The limit counts cutscene frames from the action's start: with a start at frame 60 it is 60
    // + 10 * 30 = 360, and the first tick past 360 ends the wait even without the permission.
    if (permissions.HasAllPermissions() || frame > StartFrame() + TIME_OUT_TIME * kFramesPerSecond)
        return ActionState::Done;
    return ActionState::Running;
}

std::unique_ptr<AbstractActionInstance> StopARModeAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState StopARModeAction::Instance::DoTick(IAttributeList& /*dest*/, float /*frame*/)
{
    if (auto* ar = Core::Singleton<Map::IARManager>::Get()) // Get: a playback without the AR manager has no session
        ar->StopSession();
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
