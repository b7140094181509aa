#pragma once
// What the contact import tells whoever watches it (the app's road, tools) on Core::StaticCh streams: a step of
// the onboarding is being shown, the read-contacts permission was asked. Sent on the main thread; a listener must not
// destroy the sender from inside the call.
//
//     auto subscription = Ruvadi::Core::StaticCh<EvtAbiOnboardingStepShown>::Subscribe(
//         [](const EvtAbiOnboardingStepShown& e) { Print(e.StepName); });

#include "contacts/import/PermissionService.h"

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class AbiOnboardingStep;
}

// AbiOnboardingManager is about to show the step (it lives until the sequence ends).
struct EvtAbiOnboardingStepShown
{
    Internal::AbiOnboardingStep* Step = nullptr;
};

// PermissionService's answer to one RequestPermission.
struct EvtAbiPermissionRequested
{
    RequestPermissionResult Result = RequestPermissionResult::Unset;
};

} // namespace Corvane::Platform::AddressBookImport
