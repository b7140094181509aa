/*
 * Answers whether a device service has what it needs and asks for what is missing. The checks read
 * live state and keep none. The walk keeps itself alive: Step sends one request and returns, the
 * answer arrives in Answered, and that calls Step again until the list runs out. The service and
 * its permissions are held by reference and pointer, so they must outlive a walk in flight.
 */
#include "device/stridelink/DeviceServiceExtensions.h"

#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/IDeviceService.h"
#include "device/stridelink/SlClientTelemetry.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <memory>

namespace Corvane::Platform::StrideLink
{
namespace
{

[[nodiscard]] std::string NameOfPermission(const IDevicePermission& permission)
{
    return ToString(permission.Permission());
}

// The walk's state, kept alive by the handler of the request in flight.
class PermissionWalk final : public std::enable_shared_from_this<PermissionWalk>
{
public:
    PermissionWalk(IDeviceService& service, PermissionList permissions, DeviceServiceExtensions::PostAction postAction,
                   Promises::Promise<bool> done)
        : m_service(service), m_permissions(std::move(permissions)), m_postAction(std::move(postAction)), m_done(done)
    {
    }

    void Step()
    {
        while (m_next < m_permissions.size())
        {
            // The index moves on before the request goes out, so the Step called from Answered
            // resumes at the following permission, not the one just answered.
            auto* permission = m_permissions[m_next++];
            // Read when its turn comes, not up front: an earlier answer may have granted this one
            // meanwhile.
            if (permission->Granted())
            {
                SlLog::Info("Skipping {0} already granted", NameOfPermission(*permission));
                continue;
            }
            SlLog::Info("Requesting {0}", NameOfPermission(*permission));
            // Once RequestAllPermissions has returned, the handlers' copies of this pointer keep
            // the walk alive until the answer comes.
            auto self = shared_from_this();
            permission->Request()
                .OnSucceeded([self, permission](bool granted) { self->Answered(*permission, granted); })
                .OnFailed([self](const Promises::ExceptionPtr& e) { self->m_done.CompleteFailed(e); })
                .Dispose();
            return;
        }
        m_done.CompleteSucceeded(m_result);
    }

private:
    void Answered(IDevicePermission& permission, bool granted)
    {
        if (auto telemetry = m_service.ClientTelemetry())
            telemetry->LogPermissionFlow(permission);
        SlLog::Info("Result for {0} granted: {1}", NameOfPermission(permission),
                    permission.Granted() ? "True" : "False");
        if (m_postAction)
            m_postAction(permission);
        // A refusal sticks but does not stop the walk: answers true, false, true give false after
        // all three were asked. The delivered answer counts here, not the Granted read for the
        // log.
        m_result = granted && m_result;
        Step();
    }

    IDeviceService& m_service;
    PermissionList m_permissions;
    DeviceServiceExtensions::PostAction m_postAction;
    Promises::Promise<bool> m_done;
    std::size_t m_next = 0;
    bool m_result = true;
};

} // namespace

Ruvadi::Core::Result<bool> DeviceServiceExtensions::IsPermitted(IDeviceService& service)
{
    auto permissions = service.PermissionsRequired();
    if (!permissions)
        return permissions.Error();
    for (auto* permission : *permissions)
    {
        if (!permission->Granted())
            return false;
    }
    return true;
}

Ruvadi::Core::Result<bool> DeviceServiceExtensions::IsUsable(IDeviceService& service)
{
    // An unavailable or disabled service returns before its permission list is read, so a lookup
    // error cannot surface for it.
    if (!service.Available() || !service.Enabled())
        return false;
    return IsPermitted(service);
}

Promises::Future<bool> DeviceServiceExtensions::RequestAllPermissions(IDeviceService& service, PostAction postAction)
{
    auto permissions = service.PermissionsRequired();
    if (!permissions)
    {
        SlLog::Error("Requesting permissions for {0} failed: {1}", service.ToString(), permissions.Error().Message);
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(permissions.Error().Message));
    }
    Promises::Future<bool> result;
    auto done = Promises::Promise<bool>::Create(result);
    SlLog::Info("Requesting permissions for {0}, number of permissions: {1}", service.ToString(), permissions->size());
    for (auto* permission : *permissions)
        SlLog::Info("Requesting permission for: {0}", NameOfPermission(*permission));
    // Moves the list out, so its size and names are logged before this line. Step calls
    // shared_from_this, which needs the shared owner made here.
    std::make_shared<PermissionWalk>(service, std::move(*permissions), std::move(postAction), done)->Step();
    return result;
}

} // namespace Corvane::Platform::StrideLink
