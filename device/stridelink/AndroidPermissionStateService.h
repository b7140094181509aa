#pragma once
// Whether an Android permission is denied for good - refused and no rationale to show, so that only the app's
// settings page can change it - asked through the engine's Android bridge: the permission string is the static
// field of that name of "android.Manifest$permission", the check value ContextCompat.checkSelfPermission(activity,
// permission), the rationale flag Activity.shouldShowRequestPermissionRationale(permission); denied for good is
// (check value == PackageManager.PERMISSION_DENIED) and no rationale. Each permission that asks owns one service.
// An Android failure while the service is made is logged and kept: every later check fails with it; a failure of a
// check is logged and is that check's error value. Nothing is thrown. Main thread.
//
//     AndroidPermissionStateService state(bridge);
//     auto denied = state.IsAlwaysDenied("ACCESS_BACKGROUND_LOCATION");   // Result<bool>

#include "core/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class AndroidBridge;
class IAndroidJavaClass;
class IAndroidJavaObject;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::StrideLink::Services
{

class IAndroidPermissionStateService
{
public:
    virtual ~IAndroidPermissionStateService() = default;
    // androidPermissionName: a constant of Android's permission list ("ACCESS_FINE_LOCATION").
    [[nodiscard]] virtual Ruvadi::Core::Result<bool> IsAlwaysDenied(const std::string& androidPermissionName) = 0;
};

class AndroidPermissionStateService final : public IAndroidPermissionStateService
{
public:
    static constexpr const char* kClassName = "AndroidPermissionStateService";
    static constexpr const char* kContextCompatClass = "androidx.core.content.ContextCompat";
    static constexpr const char* kManifestPermissionClass = "android.Manifest$permission";
    static constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
    static constexpr const char* kPermissionDeniedField = "PERMISSION_DENIED";

    // Takes the context compatibility class, the current activity and the denied value, in this order. The bridge
    // is not owned; null reads as an Android failure.
    explicit AndroidPermissionStateService(Ruvadi::Engine::AndroidBridge* bridge);
    ~AndroidPermissionStateService() override;

    [[nodiscard]] Ruvadi::Core::Result<bool> IsAlwaysDenied(const std::string& androidPermissionName) override;

private:
    Ruvadi::Engine::AndroidBridge* m_bridge;
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaClass> m_contextCompat;
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaObject> m_activity;
    std::int32_t m_permissionDenied = -1;
    // The failure of the construction, which every check answers.
    std::optional<Ruvadi::Core::Error> m_initializeError;
};

} // namespace Corvane::Platform::StrideLink::Services
