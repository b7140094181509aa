/*
 * Wires the device permissions, their shared handler and the deep-link service together, and
 * decides the route of each request in PresentFlow. The manual handler, the observer and the
 * settings-page count all sit on the shared handler, so setting one there reaches every
 * permission. The deep-link service is wrapped in a counter, and a count that rises during a
 * manual flow marks the settings page as the route. Both constructors initialize the deep-link
 * service and then run Build; Dispose undoes the registration and the service.
 */
#include "device/stridelink/PermissionManagerImpl.h"

#include "device/stridelink/AndroidDeepLinkService.h"
#include "device/stridelink/BackgroundApiTypeExtensions.h"
#include "device/stridelink/DeviceServiceErrors.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "engine/GameObject.h"
#include "engine/PlatformFacts.h"
#include "engine/Runtime.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::StrideLink::DevicePermissions
{
namespace
{

[[nodiscard]] std::string NameOf(const IDevicePermission& permission)
{
    return ToString(permission.Permission());
}

} // namespace

const char* NameOf(PermissionRoute route)
{
    switch (route)
    {
    case PermissionRoute::Os:
        return "os";
    case PermissionRoute::Manual:
        return "manual";
    case PermissionRoute::SettingsPage:
        return "settings";
    }
    // Reached only by a value outside the enumerators. Without a default case, a compiler can warn
    // when a new route is not handled above.
    return "os";
}

Promises::Future<bool> PromptlessPermissionHandler::PresentFlow(IDevicePermission& permission)
{
    SlLog::Info("PresentFlow for {0}", NameOf(permission));
    // Holds either an error or a bool, so the error test must come before the value is read.
    const auto manual = permission.TryShouldRequestManually();
    if (!manual)
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(manual.Error().Message));
    if (!*manual)
    {
        SlLog::Info("Requesting permission from OS");
        // With no observer to tell, the OS future goes back unwrapped.
        if (!m_observer)
            return permission.RequestFromOs();
        Promises::Future<bool> result;
        auto done = Promises::Promise<bool>::Create(result);
        // The observer and the permission's kind are copied into the handler, so it touches
        // neither this object nor the permission later. The observer hears the answer before the
        // requester does.
        permission.RequestFromOs()
            .OnSucceeded(
                [observer = m_observer, kind = permission.Permission(), done](bool granted) mutable
                {
                    observer(kind, PermissionRoute::Os, granted);
                    done.CompleteSucceeded(granted);
                })
            .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(error); })
            .Dispose();
        return result;
    }
    SlLog::Info("Calling manualPermissionHandler.PresentFlow for {0}", NameOf(permission));
    if (m_manual == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(kNoManualHandler));
    Promises::Future<bool> result;
    auto done = Promises::Promise<bool>::Create(result);
    // Read before the flow starts, so only openings during it count: 2 before and 3 after gives
    // SettingsPage, 2 and 2 gives Manual. Without a counter the route is Manual.
    const int openingsBefore = m_settingsOpenings ? m_settingsOpenings() : 0;
    // The permission is captured by reference and must live until the manual flow has ended.
    m_manual->PresentFlow(permission)
        .OnSucceeded(
            [&permission, observer = m_observer, openings = m_settingsOpenings, openingsBefore, done]() mutable
            {
                // The manual flow's success carries no value, so the grant is read from the
                // permission itself.
                const bool granted = permission.Granted();
                if (observer)
                    observer(permission.Permission(),
                             openings && openings() > openingsBefore ? PermissionRoute::SettingsPage
                                                                     : PermissionRoute::Manual,
                             granted);
                done.CompleteSucceeded(granted);
            })
        .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(error); })
        .Dispose();
    return result;
}

IPermissionHandler& PermissionHandlerFactory::Make(IManualPermissionHandler* manual)
{
    // The handler is created once and never replaced, so the reference given to the permissions in
    // Build stays valid when a later call changes the manual handler.
    if (m_handler == nullptr)
        m_handler = std::make_unique<PromptlessPermissionHandler>();
    m_handler->SetManualPermissionHandler(manual);
    return *m_handler;
}

Ruvadi::Core::Result<PromptlessPermissionHandler*> PermissionHandlerFactory::Instance()
{
    if (m_handler == nullptr)
        return InvalidOperationError(kMakeFirst);
    return m_handler.get();
}

PermissionManagerImpl::PermissionManagerImpl(IBackgroundApiService& bridge, Ruvadi::Engine::Runtime& runtime,
                                             std::shared_ptr<StrideLinkEntryPoints> entryPoints)
{
    auto& deepLink = DeepLinkServiceFactory::Make(runtime, std::move(entryPoints));
    m_deepLink = &deepLink;
    // The component lives on the host object, which may go before this manager; the token lets
    // Dispose find that out.
    m_deepLinkLife = deepLink.Owner().LifeToken();
    m_deepLink->Initialize();
    Build(bridge, AndroidPermissionContext{.Android = Ruvadi::Engine::PlatformFacts::Of(runtime).Bridge(),
                                           .Prefs = &runtime.Prefs()});
}

PermissionManagerImpl::PermissionManagerImpl(IBackgroundApiService& bridge, IDeepLinkServiceInternal& deepLink,
                                             AndroidPermissionContext android)
    : m_deepLink(&deepLink)
{
    // m_deepLinkLife stays empty on this path, so Dispose calls the service without a life check.
    m_deepLink->Initialize();
    Build(bridge, android);
}

void PermissionManagerImpl::Build(IBackgroundApiService& bridge, AndroidPermissionContext android)
{
    // Must come first: Instance holds an error until Make has run, and it is dereferenced below
    // and in SetRequestObserver.
    IPermissionHandler& handler = m_handlerFactory.Make(nullptr);
    // Declared before the handler factory and the permissions, so it is destroyed after them; the
    // raw pointer in the lambda relies on that order.
    m_settingsPage = std::make_unique<SettingsPageCounter>(*m_deepLink);
    (*m_handlerFactory.Instance())->SetSettingsPageOpenings([page = m_settingsPage.get()] { return page->Openings(); });
    // The permissions get the counter instead of the service itself, or their settings-page
    // openings would go uncounted.
    auto& link = *m_settingsPage;
    m_inUseLocation = Location::InUseLocationDevicePermissionFactory::Make(link, handler, bridge, android);
    m_location = Location::LocationDevicePermissionFactory::Make(link, handler, bridge, android);
    m_preciseLocation = Location::PreciseLocationDevicePermissionFactory::Make(link, handler, bridge, android);
    m_fitness = Fitness::FitnessDevicePermissionFactory::Make(link, handler, bridge, android);
    m_activity = Activity::ActivityDevicePermissionFactory::Make(link, handler, bridge, android);
    // Registered last, once all the permissions exist to be looked up.
    BackgroundApiTypeExtensions::SetPermissionLookupInstances(*this);
}

PermissionManagerImpl::~PermissionManagerImpl()
{
    Dispose();
}

void PermissionManagerImpl::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // The table is the process's: clear it only while it is this manager's (a later manager's stays).
    const auto registered = BackgroundApiTypeExtensions::LookupInstance(BgPermission::Location);
    // One entry stands for the whole table: the address found under Location is compared with this
    // manager's in-use location permission.
    if (registered && *registered == static_cast<IDevicePermission*>(m_inUseLocation.get()))
        BackgroundApiTypeExtensions::ClearPermissionLookupInstances();
    // An expired token means the component is gone and m_deepLink dangles, so it is left alone. No
    // token, or a live one, means the service is still there to dispose.
    if (!m_deepLinkLife || !m_deepLinkLife->expired())
        m_deepLink->Dispose();
}

void PermissionManagerImpl::SetManualPermissionHandler(IManualPermissionHandler* handler)
{
    m_handlerFactory.Make(handler);
}

// Affects requests started from now on; a running one keeps the observer it copied at its start.
void PermissionManagerImpl::SetRequestObserver(RequestObserver observer)
{
    (*m_handlerFactory.Instance())->SetObserver(std::move(observer));
}

std::unique_ptr<PermissionManagerImpl>
PermissionManagerFactory::Make(IBackgroundApiService& bridge, Ruvadi::Engine::Runtime& runtime,
                               std::shared_ptr<StrideLinkEntryPoints> entryPoints)
{
    return std::make_unique<PermissionManagerImpl>(bridge, runtime, std::move(entryPoints));
}

} // namespace Corvane::Platform::StrideLink::DevicePermissions
