#pragma once
// The tracker's developer facility as this client has it: every operation answers that the facility is not
// available (no events, no geofences, nothing sent), so that a developer build can put the real one behind the same
// interface. Also the facility's generic action send, the reading forms of its records (plain fields, out-of-range
// defaults for absent values), the parsers of their text form (which read nothing here) and the native debug entry
// points it would call. An engine component on the tracker's host object; the one that was initialized last is the
// current instance. Main thread.
//
//     auto& debug = DebugApiServiceFactory::Make(runtime);
//     debug.Initialize(plugin, nullptr);   // false: not available
//     debug.SendSensorUpdate(10).OnSucceeded([](bool sent) { ... }).Dispose();

#include "device/stridelink/IDebugApiService.h"
#include "device/stridelink/RpcHelper.h"
#include "device/stridelink/StrideLinkException.h"
#include "engine/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::StrideLink
{

// The native debug entry points of the tracker library and their callback type; declared for the facility, not
// called by this client.
namespace Interop
{
extern "C"
{
    using NativeDebugStatusDelegateType = void (*)(std::uint64_t status);
    using BGDebugInitializeClientFn = std::int32_t();
    using BGDebugGetEventRecordsLengthFn = std::uint64_t();
    using BGDebugGetEventRecordsFn = std::uint64_t(char* buffer, std::uint64_t length);
    using BGDebugGetEventRecordTimestampFn = std::uint64_t();
    using BGDebugClearEventRecordsFn = std::uint64_t();
    using BGDebugGetEnclosingGeofenceLengthFn = std::uint64_t();
    using BGDebugGetEnclosingGeofenceFn = std::uint64_t(char* buffer, std::uint64_t length);
    using BGDebugGetGeofenceClusterLengthFn = std::uint64_t();
    using BGDebugGetGeofenceClusterFn = std::uint64_t(char* buffer, std::uint64_t length);
    using BGDebugGetGeofenceUpdateTimestampFn = std::uint64_t();
    using BGDebugEnableNotificationsFn = std::uint64_t(bool enabled);
    using BGDebugGetNotificationsFn = bool();
    using BGDebugRequestGeofenceUpdateFn = std::uint64_t();
}
} // namespace Interop

// Reading forms with plain fields: -1 (or 100 and 200 for latitudes and longitudes) marks a value as absent.
struct EventRecordHelper
{
    std::string context;
    std::string event_type;
    std::uint64_t service = 0;
    std::int64_t timestamp = 0;
    double latitude = 0;
    double longitude = 0;
    double center_latitude_deg = 100;
    double center_longitude_deg = 200;
    double region_radius = -1;
    std::int32_t entered_region = -1;
    std::string invalid_geofence_reason;
    double visit_latitude_deg = 100;
    double visit_longitude_deg = 200;
    std::int64_t arrival_ms = -1;
    std::int64_t departure_ms = -1;
    std::int32_t sample_count = -1;
    std::int64_t earliest_start_time_ms = -1;
    std::int64_t latest_end_time_ms = -1;
    double steps = -1;
    double distance_meters = -1;
    double calories_kcal = -1;
    std::string message;
    std::int64_t record_timestamp = -1;
    double record_latitude = -1;
    double record_longitude = -1;
};

struct EventRecordListHelper
{
    std::vector<EventRecordHelper> records;
};

struct GeofenceHelper
{
    std::string identifier;
    double latitude = 0;
    double longitude = 0;
    double radius = 0;
    std::int64_t expiration_ms = -1;
    std::int64_t dwell_time_ms = -1;
    bool fire_on_entrance = false;
    bool fire_on_exit = false;
};

struct GeofenceClusterHelper
{
    std::vector<GeofenceHelper> geofences;
};

class EventRecordParser
{
public:
    [[nodiscard]] static std::vector<EventRecord> Parse(std::string_view text);
    // The text form of a record (and of its reading form): empty in this client.
    [[nodiscard]] static std::string ToString(const EventRecord& record);
    [[nodiscard]] static std::string ToString(const EventRecordHelper& record);
};

class GeofenceParser
{
public:
    [[nodiscard]] static std::vector<Geofence> ParseCluster(std::string_view text);
    [[nodiscard]] static std::optional<Geofence> ParseEnclosure(std::string_view text);
    [[nodiscard]] static Geofence PopulateFromGeofenceHelper(const GeofenceHelper& helper);
};

class DebugApiServiceImpl final : public Ruvadi::Engine::Component, public IDebugApiServiceInternal
{
public:
    static constexpr const char* kNoInstance = "Instance must not be null";
    static constexpr const char* kNoPlugin = "Mirrin plugin must not be null.";
    static constexpr const char* kPluginNotInitialized = "Plugin not initialized";

    DebugApiServiceImpl() = default;
    ~DebugApiServiceImpl() override;
    DebugApiServiceImpl(const DebugApiServiceImpl&) = delete;
    DebugApiServiceImpl& operator=(const DebugApiServiceImpl&) = delete;

    bool Initialize(Mirrin::IMirrinPlugin* plugin, IAwarenessDeviceService* awarenessService) override;
    [[nodiscard]] bool IsAvailable() const override { return false; }
    [[nodiscard]] std::uint64_t EventRecordTimestampMs() const override { return 0; }
    [[nodiscard]] std::vector<EventRecord> GetEventRecords() override { return {}; }
    void ClearEventRecords() override {}
    [[nodiscard]] std::uint64_t GeofenceUpdateTimestampMs() const override { return 0; }
    [[nodiscard]] std::optional<Geofence> GetGeofenceEnclosure() override { return std::nullopt; }
    [[nodiscard]] std::vector<Geofence> GetGeofences() override { return {}; }
    [[nodiscard]] bool DebugNotifications() const override { return false; }
    void SetDebugNotifications(bool) override {}
    // Without a current instance these four raise NullReferenceException ("Instance must not be null") at once: a
    // caller's mistake. Otherwise: succeeded with false, nothing sent.
    [[nodiscard]] Promises::Future<bool> SendFitnessUpdate(std::int32_t steps, double distanceM,
                                                           double caloriesKCal) override;
    [[nodiscard]] Promises::Future<bool> SendGeofenceLocationPing(bool didEnter, const Geofence& geofence) override;
    [[nodiscard]] Promises::Future<bool> SendLocationPing(PingReason reason) override;
    [[nodiscard]] Promises::Future<bool> RequestGeofenceUpdate() override;
    [[nodiscard]] Promises::Future<bool> SendSensorUpdate(std::int32_t steps) override;
    void Dispose() override;

    // The facility's generic action send (RpcHelper::SendForReply over the plug-in); without a plug-in (always here,
    // since Initialize keeps none) a future failed with "Plugin not initialized".
    template <typename T, typename TRequest>
    [[nodiscard]] Promises::Future<T> SendRpc(std::int32_t methodId, const TRequest& request,
                                              Util::RpcHelper::ReplyParser<T> parser)
    {
        if (m_plugin == nullptr)
        {
            Promises::Future<T> future;
            Promises::Promise<T>::Create(future).CompleteFailed(MakeStrideLinkException(kPluginNotInitialized));
            return future;
        }
        return Util::RpcHelper(*m_plugin).SendForReply<T>(methodId, request, std::move(parser));
    }

    [[nodiscard]] static bool HasCurrentInstance();
    [[nodiscard]] bool IsCurrentInstance() const;

protected:
    void OnDestroy() override { Dispose(); }

private:
    [[nodiscard]] static Promises::Future<bool> NotSent();

    // Kept empty (as is the awareness service): Initialize keeps neither argument, so the facility never has a
    // plug-in to send with.
    Mirrin::IMirrinPlugin* m_plugin = nullptr;
    [[maybe_unused]] IAwarenessDeviceService* m_awarenessService = nullptr;
};

class DebugApiServiceFactory
{
public:
    // Adds the component to the tracker's host object (made when missing).
    [[nodiscard]] static DebugApiServiceImpl& Make(Ruvadi::Engine::Runtime& runtime);
};

} // namespace Corvane::Platform::StrideLink
