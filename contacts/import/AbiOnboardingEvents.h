#pragma once
// What the contact import tells whoever watches it (the app's road, tools) on Core::StaticCh streams: a step of
// the onboarding is being shown, the read-contacts permission was asked, a contact sync or a background refresh
// ended. Sent on the main thread; a listener must not destroy the sender from inside the call.
//
//     auto subscription = Ruvadi::Core::StaticCh<EvtAbiOnboardingStepShown>::Subscribe(
//         [](const EvtAbiOnboardingStepShown& e) { Print(e.Step->StepName()); });

#include "contacts/import/InvitableContact.h"
#include "contacts/import/PermissionService.h"
#include "contacts/import/PhoneNumberFlowType.h"
#include "contacts/import/SyncContactHelperService.h"

#include <string>
#include <vector>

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

// The end of the import screen's sync (Background false) or of a background refresh (Background true).
struct EvtAbiContactSyncFinished
{
    enum class Outcome
    {
        Synced,
        Failed,
        NoPermission,
        Disabled,
        NotDue,
    };
    bool Background = false;
    Outcome Result = Outcome::Failed;
    SyncContactHelperService::Report Report;
    std::vector<InvitableContact> Contacts; // sorted for the list after the import screen's sync
    std::string Error;
};

// PermissionService's answer to one RequestPermission.
struct EvtAbiPermissionRequested
{
    RequestPermissionResult Result = RequestPermissionResult::Unset;
};

// A phone-number verification flow's Show ended with an answer (a failure sends nothing): Verified true when a
// number was registered or, in the existing-number flow, kept.
struct EvtAbiPhoneNumberFlowFinished
{
    Internal::PhoneNumberFlowType Flow = Internal::PhoneNumberFlowType::Unset;
    bool Verified = false;
};

} // namespace Corvane::Platform::AddressBookImport
