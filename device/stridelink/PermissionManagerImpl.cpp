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

Promises::Future<bool> PromptlessPermissionHandler::PresentFlow(IDevicePermission& permission)
{
    SlLog::Info("PresentFlow for {0}", NameOf(permission));
    const auto manual = permission.TryShouldRequestManually();
    if (!manual)
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(manual.Error().Message));
    if (!*manual)
    {
        SlLog::Info("Requesting permission from OS");
        return permission.RequestFromOs();
    }
    SlLog::Info("Calling manualPermissionHandler.PresentFlow for {0}", NameOf(permission));
    if (m_manual == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(kNoManualHandler));
    Promises::Future<bool> result;
    auto done = Promises::Promise<bool>::Create(result);
    m_manual->PresentFlow(permission)
        .OnSucceeded([&permission, done]() mutable { done.CompleteSucceeded(permission.Granted()); })
        .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(error); })
        .Dispose();
    return result;
}

IPermissionHandler& PermissionHandlerFactory::Make(IManualPermissionHandler* manual)
{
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
    m_deepLinkLife = deepLink.Owner().LifeToken();
    m_deepLink->Initialize();
    Build(bridge, AndroidPermissionContext{.Android = Ruvadi::Engine::PlatformFacts::Of(runtime).Bridge(),
                                           .Prefs = &runtime.Prefs()});
}

PermissionManagerImpl::PermissionManagerImpl(IBackgroundApiService& bridge, IDeepLinkServiceInternal& deepLink,
                                             AndroidPermissionContext android)
    : m_deepLink(&deepLink)
{
    m_deepLink->Initialize();
    Build(bridge, android);
}

void PermissionManagerImpl::Build(IBackgroundApiService& bridge, AndroidPermissionContext android)
{
    IPermissionHandler& handler = m_handlerFactory.Make(nullptr);
    m_inUseLocation = Location::InUseLocationDevicePermissionFactory::Make(*m_deepLink, handler, bridge, android);
    m_location = Location::LocationDevicePermissionFactory::Make(*m_deepLink, handler, bridge, android);
    m_preciseLocation = Location::PreciseLocationDevicePermissionFactory::Make(*m_deepLink, handler, bridge, android);
    m_fitness = Fitness::FitnessDevicePermissionFactory::Make(*m_deepLink, handler, bridge, android);
    m_activity = Activity::ActivityDevicePermissionFactory::Make(*m_deepLink, handler, bridge, android);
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
    if (registered && *registered == static_cast<IDevicePermission*>(m_inUseLocation.get()))
        BackgroundApiTypeExtensions::ClearPermissionLookupInstances();
    if (!m_deepLinkLife || !m_deepLinkLife->expired())
        m_deepLink->Dispose();
}

void PermissionManagerImpl::SetManualPermissionHandler(IManualPermissionHandler* handler)
{
    m_handlerFactory.Make(handler);
}

std::unique_ptr<PermissionManagerImpl>
PermissionManagerFactory::Make(IBackgroundApiService& bridge, Ruvadi::Engine::Runtime& runtime,
                               std::shared_ptr<StrideLinkEntryPoints> entryPoints)
{
    return std::make_unique<PermissionManagerImpl>(bridge, runtime, std::move(entryPoints));
}

} // namespace Corvane::Platform::StrideLink::DevicePermissions
