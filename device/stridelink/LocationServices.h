#pragma once
// Whether the tracker can locate the player while the app is in the background: on Android the background
// location permission answers it; the iOS form asks the native bridge, and the fake form does the same after a
// trace. The factory makes the Android form (the bridge is not used there). Main thread.

#include "device/stridelink/ILocationService.h"

#include <memory>

namespace Corvane::Platform::StrideLink
{

class IBackgroundApiService;
class ILocationDevicePermission;

class AndroidLocationService final : public ILocationService
{
public:
    // The permission is not owned (the permission manager's).
    explicit AndroidLocationService(ILocationDevicePermission& backgroundLocation) : m_permission(backgroundLocation) {}
    [[nodiscard]] bool LocationDataIsAvailableInBackground() override;

private:
    ILocationDevicePermission& m_permission;
};

class IosLocationService final : public ILocationService
{
public:
    explicit IosLocationService(IBackgroundApiService& bridge) : m_bridge(bridge) {}
    [[nodiscard]] bool LocationDataIsAvailableInBackground() override;

private:
    IBackgroundApiService& m_bridge;
};

class FakeLocationService final : public ILocationService
{
public:
    explicit FakeLocationService(IBackgroundApiService& bridge) : m_bridge(bridge) {}
    [[nodiscard]] bool LocationDataIsAvailableInBackground() override;

private:
    IBackgroundApiService& m_bridge;
};

class LocationServiceFactory
{
public:
    [[nodiscard]] static std::unique_ptr<ILocationService> Make(IBackgroundApiService& bridge,
                                                                ILocationDevicePermission& backgroundLocation);
};

} // namespace Corvane::Platform::StrideLink
