/*
 * A mark in the player preferences decides whether a request reaches the phone or is answered on
 * the spot. Every outcome that carries a result is sent on the static event channel first and then
 * completes the future, while a failure sends no event. Initialize has to run before the first
 * real request, since it supplies the native service.
 */
#include "contacts/import/PermissionService.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/INativeRequestService.h"
#include "core/StaticCh.h"
#include "engine/PlayerPrefs.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport
{

const char* ToString(RequestPermissionResult result)
{
    switch (result)
    {
    case RequestPermissionResult::Unset:
        return "Unset";
    case RequestPermissionResult::Granted:
        return "Granted";
    case RequestPermissionResult::AlreadyRequested:
        return "AlreadyRequested";
    case RequestPermissionResult::Denied:
        return "Denied";
    }
    return "Unset";
}

PermissionService::PermissionService(Ruvadi::Engine::PlayerPrefs& prefs) : m_prefs(prefs) {}

void PermissionService::Initialize(Internal::ServiceLocator& serviceLocator)
{
    m_nativeRequestService = serviceLocator.TryGet<INativeRequestService>();
}

Promises::Future<RequestPermissionResult> PermissionService::RequestPermission()
{
    // Checked before the native service, so a marked key gives AlreadyRequested even when no
    // service is registered.
    if (GetHasRequestedKey(HasRequestedReadContactsKey))
    {
        Ruvadi::Core::StaticCh<EvtAbiPermissionRequested>::Send({RequestPermissionResult::AlreadyRequested});
        return Promises::PromiseUtil::GetSucceededFuture(RequestPermissionResult::AlreadyRequested);
    }
    if (m_nativeRequestService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<RequestPermissionResult>(
            Promises::MakeException<std::runtime_error>("PermissionService has no native request service"));

    Promises::Future<RequestPermissionResult> result;
    auto promise = Promises::Promise<RequestPermissionResult>::Create(result);
    m_nativeRequestService->RequestReadContactPermission()
        .OnSucceeded(
            [promise, prefs = &m_prefs](bool granted) mutable
            {
                // Marked for a denial as well as a grant, and before the event and the completion:
                // a listener that requests again from either one already gets AlreadyRequested.
                prefs->SetInt(HasRequestedReadContactsKey, 1);
                const auto result = granted ? RequestPermissionResult::Granted : RequestPermissionResult::Denied;
                Ruvadi::Core::StaticCh<EvtAbiPermissionRequested>::Send({result});
                promise.CompleteSucceeded(result);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& e) mutable { promise.CompleteFailed(e); })
        .Dispose();
    return result;
}

bool PermissionService::GetHasRequestedKey(std::string_view key) const
{
    // Only a stored 1 counts as requested; an absent key reads as 0 and any other number, such as
    // 2, is also false.
    return m_prefs.GetInt(key, 0) == 1;
}

void PermissionService::SetHasRequestedKey(std::string_view key, bool hasRequested)
{
    m_prefs.SetInt(key, hasRequested ? 1 : 0);
}

} // namespace Corvane::Platform::AddressBookImport
