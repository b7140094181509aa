#include "device/stridelink/DebugApiServiceImpl.h"

#include "device/stridelink/NullReferenceException.h"
#include "device/stridelink/StrideLinkException.h"
#include "device/stridelink/StrideLinkHost.h"
#include "engine/GameObject.h"
#include "platform/promises/Promise.h"

namespace Corvane::Platform::StrideLink
{
namespace
{
// The facility's current instance (the tracker fixes it as process-wide); main thread only.
DebugApiServiceImpl* s_current = nullptr;

[[nodiscard]] Promises::Future<bool> Failed(const char* message)
{
    Promises::Future<bool> future;
    Promises::Promise<bool>::Create(future).CompleteFailed(MakeStrideLinkException(message));
    return future;
}
} // namespace

std::vector<EventRecord> EventRecordParser::Parse(std::string_view)
{
    return {};
}

std::string EventRecordParser::ToString(const EventRecord&)
{
    return {};
}

std::string EventRecordParser::ToString(const EventRecordHelper&)
{
    return {};
}

std::vector<Geofence> GeofenceParser::ParseCluster(std::string_view)
{
    return {};
}

std::optional<Geofence> GeofenceParser::ParseEnclosure(std::string_view)
{
    return std::nullopt;
}

Geofence GeofenceParser::PopulateFromGeofenceHelper(const GeofenceHelper& helper)
{
    const auto present = [](std::int64_t value)
    {
        return value == -1 ? std::nullopt : std::optional(value);
    };
    return Geofence{.identifier = helper.identifier,
                    .latitude = helper.latitude,
                    .longitude = helper.longitude,
                    .radius = helper.radius,
                    .expiration_ms = present(helper.expiration_ms),
                    .dwell_time_ms = present(helper.dwell_time_ms),
                    .fire_on_entrance = helper.fire_on_entrance,
                    .fire_on_exit = helper.fire_on_exit};
}

DebugApiServiceImpl::~DebugApiServiceImpl()
{
    Dispose();
}

bool DebugApiServiceImpl::Initialize(Mirrin::IMirrinPlugin*, IAwarenessDeviceService*)
{
    s_current = this;
    return false;
}

Promises::Future<bool> DebugApiServiceImpl::NotSent()
{
    if (s_current == nullptr)
        throw NullReferenceException(kNoInstance);
    Promises::Future<bool> future;
    Promises::Promise<bool>::Create(future).CompleteSucceeded(false);
    return future;
}

Promises::Future<bool> DebugApiServiceImpl::SendFitnessUpdate(std::int32_t, double, double)
{
    return NotSent();
}

Promises::Future<bool> DebugApiServiceImpl::SendGeofenceLocationPing(bool, const Geofence&)
{
    return NotSent();
}

Promises::Future<bool> DebugApiServiceImpl::SendLocationPing(PingReason)
{
    return NotSent();
}

Promises::Future<bool> DebugApiServiceImpl::SendSensorUpdate(std::int32_t)
{
    return NotSent();
}

Promises::Future<bool> DebugApiServiceImpl::RequestGeofenceUpdate()
{
    if (s_current == nullptr)
        return Failed(kNoInstance);
    if (m_plugin == nullptr)
        return Failed(kNoPlugin);
    Promises::Future<bool> future;
    Promises::Promise<bool>::Create(future).CompleteSucceeded(true);
    return future;
}

void DebugApiServiceImpl::Dispose()
{
    if (s_current == this)
        s_current = nullptr;
}

bool DebugApiServiceImpl::HasCurrentInstance()
{
    return s_current != nullptr;
}

bool DebugApiServiceImpl::IsCurrentInstance() const
{
    return s_current == this;
}

DebugApiServiceImpl& DebugApiServiceFactory::Make(Ruvadi::Engine::Runtime& runtime)
{
    return StrideLinkHost::Instance(runtime).AddComponent<DebugApiServiceImpl>();
}

} // namespace Corvane::Platform::StrideLink
