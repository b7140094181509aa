#pragma once
// The bundle of the tracker services the host supports, treated as one unit: available when some supported service
// is, switched on when the native configuration shares a bit with the supported mask, and switched on by enabling
// every supported, available and permitted service at once (which replaces the whole configuration). It reaches the
// bridge through the provider, which it holds weakly: once the provider is gone every operation answers the
// object-disposed error ("Provider has been deleted.") - logged, as false, or as a failed future. Main thread.

#include "device/stridelink/IDeviceService.h"

#include <array>
#include <memory>
#include <string>

namespace Corvane::Platform::StrideLink
{

class IBackgroundApiService;
class IStrideLinkProvider;

class StrideLinkDeviceService final : public IStrideLinkDeviceService
{
public:
    // Reads the five services from the provider (which makes them): awareness, persistent location, fitness,
    // breadcrumb factory, sensor. The provider must be there.
    StrideLinkDeviceService(const std::shared_ptr<IStrideLinkProvider>& provider,
                            std::shared_ptr<SlClientTelemetry> telemetry);

    [[nodiscard]] BgService Service() const override { return m_supported; }
    void SetSupportedServices(BgService services) override { m_supported = services; }
    [[nodiscard]] bool Available() override;
    [[nodiscard]] bool Enabled() override;
    [[nodiscard]] Promises::Future<bool> Enable(bool enabled) override;
    [[nodiscard]] Ruvadi::Core::Result<PermissionList> PermissionsRequired() override;
    [[nodiscard]] bool AnyComponentUsable() override;
    [[nodiscard]] Promises::Future<bool> EnableAllPermitted(bool allPermissionsGiven) override;
    [[nodiscard]] Promises::Future<bool> EnableAllPermitted() override;
    [[nodiscard]] Promises::Future<bool> UpdateServicesBasedOnPermissionChanges() override;
    void SetClientTelemetry(std::shared_ptr<SlClientTelemetry> telemetry) override
    {
        m_telemetry = std::move(telemetry);
    }
    [[nodiscard]] std::shared_ptr<SlClientTelemetry> ClientTelemetry() const override { return m_telemetry; }
    [[nodiscard]] std::string ToString() const override;

    static constexpr const char* kProviderName = "StrideLinkProvider";
    static constexpr const char* kProviderDeleted = "Provider has been deleted.";

private:
    struct Component
    {
        IDeviceService* Service = nullptr; // the provider's; reached only while the provider is held
        BgService Bits = BgService::Unset;
        std::string Name;
    };

    [[nodiscard]] std::shared_ptr<IStrideLinkProvider> Provider() const;
    [[nodiscard]] Ruvadi::Core::Error ProviderGone() const;
    [[nodiscard]] bool Supported(const Component& component) const { return HasAll(m_supported, component.Bits); }

    std::weak_ptr<IStrideLinkProvider> m_provider;
    std::shared_ptr<SlClientTelemetry> m_telemetry;
    std::array<Component, 5> m_components;
    BgService m_supported = BgService::Unset;
};

} // namespace Corvane::Platform::StrideLink
