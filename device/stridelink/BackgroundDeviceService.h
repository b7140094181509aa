#pragma once
// The device services of single tracker services over the native bridge: whether the device has the service,
// whether it is switched on (both read from the native side on every call, so nothing goes stale), the permissions
// it needs, and switching it on or off, which refreshes the background token after switching on. The awareness,
// persistent-location, sensor and fitness services differ only in their service bit (and the fitness service's two
// operations). Made once by the provider and shared; main thread.

#include "device/stridelink/IDeviceService.h"

#include <memory>
#include <string>

namespace Corvane::Platform::StrideLink
{

class IBackgroundApiService;
class IFitnessDevicePermission;
class IPermissionDialogService;

class BackgroundDeviceService : public virtual IDeviceService
{
public:
    // The bridge is not owned; the provider keeps it as long as its services.
    BackgroundDeviceService(IBackgroundApiService& bridge, std::shared_ptr<SlClientTelemetry> telemetry)
        : m_bridge(bridge), m_telemetry(std::move(telemetry))
    {
    }

    [[nodiscard]] bool Available() override;
    [[nodiscard]] bool Enabled() override;
    [[nodiscard]] Promises::Future<bool> Enable(bool enabled) override;
    [[nodiscard]] Ruvadi::Core::Result<PermissionList> PermissionsRequired() override;
    void SetClientTelemetry(std::shared_ptr<SlClientTelemetry> telemetry) override
    {
        m_telemetry = std::move(telemetry);
    }
    [[nodiscard]] std::shared_ptr<SlClientTelemetry> ClientTelemetry() const override { return m_telemetry; }
    [[nodiscard]] std::string ToString() const override;

protected:
    [[nodiscard]] IBackgroundApiService& Bridge() const { return m_bridge; }

private:
    IBackgroundApiService& m_bridge;
    std::shared_ptr<SlClientTelemetry> m_telemetry;
};

// One single-bit service: the bit is its whole difference.
template <BgService Bit, typename Interface>
class SingleDeviceService final : public BackgroundDeviceService, public Interface
{
public:
    using BackgroundDeviceService::BackgroundDeviceService;
    [[nodiscard]] BgService Service() const override { return Bit; }
};

using AwarenessDeviceService = SingleDeviceService<BgService::Awareness, IAwarenessDeviceService>;
using PersistentLocationDeviceService =
    SingleDeviceService<BgService::PersistentLocation, IPersistentLocationDeviceService>;
using SensorDeviceService = SingleDeviceService<BgService::Sensor, ISensorDeviceService>;

class FitnessDeviceService final : public BackgroundDeviceService, public IFitnessDeviceService
{
public:
    // The permission and the dialog service are not owned (the provider's); either may be absent when the
    // provider made the service before its set-up.
    FitnessDeviceService(IBackgroundApiService& bridge, std::shared_ptr<SlClientTelemetry> telemetry,
                         IFitnessDevicePermission* permission, IPermissionDialogService* dialogs)
        : BackgroundDeviceService(bridge, std::move(telemetry)), m_permission(permission), m_dialogs(dialogs)
    {
    }

    [[nodiscard]] BgService Service() const override { return BgService::Fitness; }
    [[nodiscard]] DateTime LastFitnessDataReceivedTime() override;
    // Shows no dialog: always completes with false (the message is not used).
    [[nodiscard]] Promises::Future<bool> RequestFitnessPermissionManually(const std::string& message) override;
    // The dialog service the provider handed over (this service shows none of its dialogs).
    [[nodiscard]] IPermissionDialogService* DialogService() const { return m_dialogs; }

private:
    IFitnessDevicePermission* m_permission;
    IPermissionDialogService* m_dialogs;
};

} // namespace Corvane::Platform::StrideLink
