#pragma once
// What the contact import tells whoever watches it (the app's road, tools) on Core::StaticCh streams: a step of
// the onboarding was shown, the read-contacts permission was asked, the discoverability consent was saved. Sent on
// the main thread; a listener must not destroy the sender from inside the call.
//
//     auto subscription = Ruvadi::Core::StaticCh<EvtAbiOnboardingStepShown>::Subscribe(
//         [](const EvtAbiOnboardingStepShown& e) { Print(e.StepName); });

#include "contacts/import/PermissionService.h"
#include "protocol/social/Social.msg.h"

#include <string>

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class AbiOnboardingStep;
}

// A step opened for the player: "introduction", "permission" or "discoverability"; Step lives until it closes.
struct EvtAbiOnboardingStepShown
{
    std::string StepName;
    Internal::AbiOnboardingStep* Step = nullptr;
};

// PermissionService's answer to one RequestPermission.
struct EvtAbiPermissionRequested
{
    RequestPermissionResult Result = RequestPermissionResult::Unset;
};

// The contact-list consent the discoverability step saved (the server accepted it).
struct EvtAbiConsentSaved
{
    Platform::Internal::Protos::SocialSettings::Types::ConsentStatus ContactListConsent =
        Platform::Internal::Protos::SocialSettings::Types::ConsentStatus::UNKNOWN;
};

} // namespace Corvane::Platform::AddressBookImport
