/*
 * Runs the real device services on in-memory state. The services inside FakeProvider call the one
 * FakeBridge they were built with; it records what they send in public fields and answers from
 * values the test sets, with futures that are complete on return. The bridge names required
 * permissions as bits only. The matching FakePermission objects come from FakePermissionManager
 * through a lookup table the test must register first, because the provider's own permission
 * getters throw.
 */
#pragma once
// Hand-written fakes around the device services: a native bridge whose answers the test sets, permissions whose
// grants and request outcomes it scripts, the permission manager that registers them, and a provider holding the
// five services. Main thread; test-only.

#include "device/stridelink/BackgroundDeviceService.h"
#include "device/stridelink/BreadcrumbDeviceService.h"
#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/IDebugApiService.h"
#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/IStrideLinkProvider.h"
#include "platform/promises/PromiseUtil.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::StrideLink::Testing
{

// Availability, configuration and sessions are plain fields that nothing keeps consistent, so a
// test can make a service enabled yet unavailable.
class FakeBridge : public IBackgroundApiServiceInternal
{
public:
    bool InitializeAPIService(const std::string&, std::int32_t, const std::string&, const std::string&,
                              const std::string&, Mirrin::IMirrinPlugin*) override
    {
        return true;
    }
    // Takes the complete set of services, not a change to it: with Awareness configured, adding
    // Sensor has to arrive as Awareness | Sensor. A refusal is a succeeded future holding false,
    // not a failed future.
    [[nodiscard]] Promises::Future<bool> ConfigureServices(BgService services, bool updateServerSettings) override
    {
        // Recorded before the outcome is decided, so refused calls show up in Configures too.
        Configures.push_back({services, updateServerSettings});
        // On refusal Configured keeps its old value, and later reads still see the previous set.
        if (ConfigureSucceeds)
            Configured = services;
        return Promises::PromiseUtil::GetSucceededFuture(ConfigureSucceeds);
    }
    void GetAndUpdateBackgroundToken() override { ++TokenRequests; }
    [[nodiscard]] BgService ServicesAvailable() override { return Available; }
    [[nodiscard]] BgService ConfiguredServices() override { return Configured; }
    // Answers the union over the entries that overlap the asked services. With Fitness needing
    // Activity and Awareness needing Location, asking for both gives Activity | Location. A
    // service with no entry in Required contributes nothing, so the answer can be Unset.
    [[nodiscard]] BgPermission PermissionsRequired(BgService service) override
    {
        BgPermission all = BgPermission::Unset;
        for (const auto& [bit, permissions] : Required)
        {
            // Overlap rather than equality, so that a query for several services at once collects
            // the needs of each.
            if (HasAny(service, bit))
                all = all | permissions;
        }
        return all;
    }
    // Does not follow the grants, which live in FakePermission::IsGranted; changing a grant has no
    // effect here.
    [[nodiscard]] BgPermissionStatus PermissionStatus(BgPermission) override { return BgPermissionStatus::Unknown; }
    [[nodiscard]] Promises::Future<BgPermissionStatus> RequestPermission(BgPermission) override
    {
        return Promises::PromiseUtil::GetSucceededFuture(BgPermissionStatus::Unknown);
    }
    [[nodiscard]] bool LocationDataIsAvailableInBackground() override { return BackgroundLocation; }
    // Logs each creation in Created, while Sessions keeps one state per context.
    bool CreateBreadcrumbSession(const BreadcrumbSessionInfo& info) override
    {
        Created.push_back(info);
        // Assignment overwrites an existing context: creating "walk" with 60 s and then 30 s
        // leaves one inactive entry with 30 s remaining.
        Sessions[info.context] = {.remainingDurationS = info.durationS, .sessionActive = false};
        return true;
    }
    // The answer echoes the argument, so switching a session off completes with false. An unknown
    // id gets an entry here instead of an error.
    [[nodiscard]] Promises::Future<bool> EnableBreadcrumbSession(const std::string& sessionId, bool enabled) override
    {
        Sessions[sessionId].sessionActive = enabled;
        return Promises::PromiseUtil::GetSucceededFuture(enabled);
    }
    // operator[] inserts a value-initialised state for an unknown id, so even a query can grow
    // Sessions. The remaining duration does not count down; it stays as created.
    [[nodiscard]] BreadcrumbSessionState QueryBreadcrumbSession(const std::string& sessionId) override
    {
        return Sessions[sessionId];
    }
    [[nodiscard]] bool HasPreciseLocationAccess() override { return false; }
    // A fixed time that differs from a default DateTime.
    [[nodiscard]] DateTime LastFitnessDataReceivedTime() override { return DateTime{} + std::chrono::seconds(5); }
    [[nodiscard]] Mirrin::Location CurrentLocation() const override { return {}; }
    void SetCurrentLocation(const Mirrin::Location&) override {}
    void OnLogout() override {}
    void Dispose() override {}

    // One recorded ConfigureServices call, with both arguments as they were received.
    struct Configure
    {
        BgService Services;
        bool UpdateServer;
    };
    BgService Available = kAllServices;
    BgService Configured = BgService::Unset;
    std::map<BgService, BgPermission> Required;
    // In call order; tests index into it to check successive requests.
    std::vector<Configure> Configures;
    bool ConfigureSucceeds = true;
    int TokenRequests = 0;
    bool BackgroundLocation = false;
    std::vector<BreadcrumbSessionInfo> Created;
    std::map<std::string, BreadcrumbSessionState> Sessions;
};

// One permission of any kind: its grant, and what each Request answers (in order; the last repeats).
class FakePermission final : public IInUseLocationDevicePermission,
                             public IPreciseLocationDevicePermission,
                             public IActivityDevicePermission,
                             public IFitnessDevicePermission
{
public:
    // Implements all the permission interfaces at once, so one class can stand behind every getter
    // of the manager; the kind is what tells instances apart.
    explicit FakePermission(BgPermission kind) : Kind(kind) {}
    [[nodiscard]] BgPermission Permission() const override { return Kind; }
    [[nodiscard]] bool Granted() override { return IsGranted; }
    // Follows IsGranted, so it changes with a successful Request or when a test writes the field.
    [[nodiscard]] BgPermissionStatus Status() override
    {
        return IsGranted ? BgPermissionStatus::GrantedAlways : BgPermissionStatus::Denied;
    }
    [[nodiscard]] bool CanRequestManually() override { return false; }
    [[nodiscard]] bool ShouldRequestManually() override { return false; }
    // Counts first, so a failing request is counted as well. A failure leaves the grant untouched,
    // while an answer overwrites it: Answer = false withdraws a grant that was already there.
    [[nodiscard]] Promises::Future<bool> Request() override
    {
        ++Requests;
        if (FailRequest)
            return Promises::PromiseUtil::GetFailedFuture<bool>(
                Promises::MakeException<std::runtime_error>("request failed"));
        IsGranted = Answer;
        return Promises::PromiseUtil::GetSucceededFuture(Answer);
    }
    // Shares the counter and the answer with Request, as does RequestPreciseLocationAccess, so
    // Requests cannot tell the three apart.
    [[nodiscard]] Promises::Future<bool> RequestFromOs() override { return Request(); }
    [[nodiscard]] Promises::Future<> ManuallyRequest() override { return Promises::PromiseUtil::GetSucceededFuture(); }
    [[nodiscard]] bool HasPreciseLocationAccess() override { return false; }
    [[nodiscard]] Promises::Future<bool> RequestPreciseLocationAccess() override { return Request(); }

    BgPermission Kind;
    bool IsGranted = false;
    // A single value that each request returns until the test changes it.
    bool Answer = true;
    bool FailRequest = false;
    int Requests = 0;
};

// Owns the permissions by value and hands out references. Their addresses stay fixed for the
// manager's lifetime, which is why tests can compare list entries with the address of a member.
class FakePermissionManager final : public IPermissionManager
{
public:
    [[nodiscard]] IInUseLocationDevicePermission& InUseLocationDevicePermission() override { return Location; }
    // The plain location getter yields the background permission; the in-use getter above yields
    // Location.
    [[nodiscard]] ILocationDevicePermission& LocationDevicePermission() override { return BackgroundLocation; }
    [[nodiscard]] IPreciseLocationDevicePermission& PreciseLocationDevicePermission() override { return Precise; }
    [[nodiscard]] IFitnessDevicePermission& FitnessDevicePermission() override { return Fitness; }
    [[nodiscard]] IActivityDevicePermission& ActivityDevicePermission() override { return Activity; }
    void Dispose() override {}
    void SetManualPermissionHandler(IManualPermissionHandler*) override {}

    FakePermission Location{BgPermission::Location};
    FakePermission BackgroundLocation{BgPermission::BackgroundLocation};
    FakePermission Activity{BgPermission::Activity};
    FakePermission Precise{BgPermission::PreciseLocation};
    FakePermission Fitness{BgPermission::Fitness};
};

// A provider with the bridge and the five device services; the rest of the tracker is not there.
class FakeProvider final : public IStrideLinkProvider
{
public:
    // All five services share this bridge, so a configuration written through one is seen by the
    // others. Their remaining collaborators are null.
    explicit FakeProvider(FakeBridge& bridge)
        : Bridge(bridge), Awareness(bridge, nullptr), Persistent(bridge, nullptr),
          Fitness(bridge, nullptr, nullptr, nullptr), Breadcrumbs(bridge, nullptr), Sensor(bridge, nullptr)
    {
    }
    // Being noreturn lets the getters that return references have no return statement. The throw
    // makes a service that reaches for an absent part fail its test loudly.
    [[noreturn]] static void Unused() { throw std::logic_error("not part of the device services' tests"); }
    bool Initialize(const std::string&, std::int32_t, const std::string&, const std::string&, const std::string&,
                    Mirrin::IMirrinPlugin*) override
    {
        return true;
    }
    bool Initialize(const InitializationParameters&) override { return true; }
    [[nodiscard]] IBackgroundApiService& ApiService() override { return Bridge; }
    [[nodiscard]] IDebugApiService& DebugApi() override { Unused(); }
    // A pointer can express absence, so this returns null where the reference getters have to
    // throw.
    [[nodiscard]] IAutomaticConfigurationManager* AutomaticConfigurationManager() override { return nullptr; }
    void SetManualPermissionHandler(IManualPermissionHandler*) override {}
    [[nodiscard]] IInUseLocationDevicePermission& InUseLocationDevicePermission() override { Unused(); }
    [[nodiscard]] ILocationDevicePermission& LocationDevicePermission() override { Unused(); }
    [[nodiscard]] IPreciseLocationDevicePermission& PreciseLocationDevicePermission() override { Unused(); }
    [[nodiscard]] IFitnessDevicePermission& FitnessDevicePermission() override { Unused(); }
    [[nodiscard]] IActivityDevicePermission& ActivityDevicePermission() override { Unused(); }
    [[nodiscard]] IAwarenessDeviceService& AwarenessDeviceService() override { return Awareness; }
    [[nodiscard]] IPersistentLocationDeviceService& PersistentLocationDeviceService() override { return Persistent; }
    [[nodiscard]] IFitnessDeviceService& FitnessDeviceService() override { return Fitness; }
    [[nodiscard]] IBreadcrumbDeviceServiceFactory& BreadcrumbServiceFactory() override { return Breadcrumbs; }
    [[nodiscard]] IStrideLinkDeviceService& StrideLinkDeviceService() override { Unused(); }
    [[nodiscard]] ILocationService& LocationService() override { Unused(); }
    [[nodiscard]] IFitnessSummaryService& FitnessSummaryService() override { Unused(); }
    [[nodiscard]] ISensorDeviceService& SensorDeviceService() override { return Sensor; }
    void Dispose() override {}

    // Not owned: the bridge must outlive the provider.
    FakeBridge& Bridge;
    // The StrideLink:: qualifier is needed because the getter of the same name hides the type
    // inside this class.
    StrideLink::AwarenessDeviceService Awareness;
    StrideLink::PersistentLocationDeviceService Persistent;
    StrideLink::FitnessDeviceService Fitness;
    StrideLink::BreadcrumbDeviceServiceFactory Breadcrumbs;
    StrideLink::SensorDeviceService Sensor;
};

} // namespace Corvane::Platform::StrideLink::Testing
