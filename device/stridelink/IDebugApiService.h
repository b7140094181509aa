#pragma once
// The tracker's developer facility: the native tracker's recorded events and watched geofences, its debug
// notifications, and injected test input (operations in the order the tracker fixes). No code of the game uses it;
// the internal form adds the Dispose its owner calls. Main thread.

#include "device/stridelink/StrideLinkRecords.h"
#include "platform/promises/Future.h"
#include "protocol/device/LocationAwarenessActions.msg.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvane::Platform::StrideLink
{

class IAwarenessDeviceService;

class IDebugApiService
{
public:
    using PingReason = Internal::Protos::LocationPingProto::Types::PingReason;

    virtual ~IDebugApiService() = default;
    virtual bool Initialize(Mirrin::IMirrinPlugin* plugin, IAwarenessDeviceService* awarenessService) = 0;
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    [[nodiscard]] virtual std::uint64_t EventRecordTimestampMs() const = 0;
    [[nodiscard]] virtual std::vector<EventRecord> GetEventRecords() = 0;
    virtual void ClearEventRecords() = 0;
    [[nodiscard]] virtual std::uint64_t GeofenceUpdateTimestampMs() const = 0;
    [[nodiscard]] virtual std::optional<Geofence> GetGeofenceEnclosure() = 0;
    [[nodiscard]] virtual std::vector<Geofence> GetGeofences() = 0;
    [[nodiscard]] virtual bool DebugNotifications() const = 0;
    virtual void SetDebugNotifications(bool enabled) = 0;
    [[nodiscard]] virtual Promises::Future<bool> SendFitnessUpdate(std::int32_t steps, double distanceM,
                                                                   double caloriesKCal) = 0;
    [[nodiscard]] virtual Promises::Future<bool> SendGeofenceLocationPing(bool didEnter, const Geofence& geofence) = 0;
    [[nodiscard]] virtual Promises::Future<bool> SendLocationPing(PingReason reason) = 0;
    [[nodiscard]] virtual Promises::Future<bool> RequestGeofenceUpdate() = 0;
    [[nodiscard]] virtual Promises::Future<bool> SendSensorUpdate(std::int32_t steps) = 0;
};

class IDebugApiServiceInternal : public IDebugApiService
{
public:
    virtual void Dispose() = 0;
};

} // namespace Corvane::Platform::StrideLink
