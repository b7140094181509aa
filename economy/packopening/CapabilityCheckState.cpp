/*
 * Gates the AR sequence on two separate answers, the kit's capability check and the camera
 * permission. Activation either advances at once or asks for what is still open; after that Update
 * polls both answers, since neither is delivered here by a callback. Success is tested first, then
 * a refused permission, then a failed check, and a frame that matches none of them simply waits.
 */
#include "economy/packopening/CapabilityCheckState.h"

#include "arkit/CapabilityChecker.h"
#include "boot/PermissionRequestHelper.h"
#include "economy/packopening/SequenceRunner.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Economy::PackOpening
{

bool CapabilityCheckState::HasARPermission() const
{
    return GetRuntime().Extension<Boot::PermissionRequestHelper>().HasARPermission();
}

bool CapabilityCheckState::Passed() const
{
    // The weak pointer is locked for each use, so a checker that is gone reads as not passed.
    const auto checker = m_CapabilityChecker.lock();
    return checker != nullptr && checker->HasSucceeded() && HasARPermission();
}

void CapabilityCheckState::Advance()
{
    if (SequenceRunner* runner = Runner())
        runner->AdvanceState();
}

void CapabilityCheckState::OnActivated()
{
    // Returning here keeps the permission request and the check from starting when nothing is left
    // to ask.
    if (GetRuntime().App().IsEditor || Passed())
    {
        Advance();
        return;
    }
    if (!HasARPermission())
    {
        auto& permissions = GetRuntime().Extension<Boot::PermissionRequestHelper>();
        permissions.AddPermissionRequest(Boot::AndroidPermission::Camera);
        permissions.RequestPermissions();
    }
    if (const auto checker = m_CapabilityChecker.lock())
        checker->CheckCapability();
    else
        SequenceRunner::Log().Error("No capability checker: the device counts as not supporting AR");
}

void CapabilityCheckState::Update()
{
    if (Passed())
    {
        Advance();
        return;
    }
    // A refused camera ends the sequence as a device without AR does: the reveal's caller hears back once.
    if (GetRuntime().Extension<Boot::PermissionRequestHelper>().WasARPermissionRefused())
    {
        SequenceRunner::Log().Error("The camera permission was refused: the sequence ends without the cutscene");
        if (SequenceRunner* runner = Runner())
            runner->ChangeState(SequenceState::SequenceComplete);
        return;
    }
    const auto checker = m_CapabilityChecker.lock();
    // A capable device whose permission is still unanswered has HasSucceeded true, so it does not
    // match and the state keeps waiting; a missing checker ends the sequence.
    if (checker == nullptr || (checker->HasFinished() && !checker->IsChecking() && !checker->HasSucceeded()))
    {
        SequenceRunner::Log().Error("The device cannot run an AR session: the sequence ends without the cutscene");
        if (SequenceRunner* runner = Runner())
            runner->ChangeState(SequenceState::SequenceComplete);
    }
}

} // namespace Ruvadi::Economy::PackOpening
