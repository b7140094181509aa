#pragma once
// The five Android permissions the tracker's services need, one object each: whether it is granted, its status as
// the native tracker sees it (read anew on every call), whether it must go the manual way (the app's settings page,
// usually after an explanation), and the request, which the shared permission handler routes to the operating system
// or to the manual handler. Grants are decided by the restriction ranks of the statuses, never by their numbers.
//
//     kind                 Granted                              ShouldRequestManually
//     Location             status >= GrantedInUse               (granted or latch) and always denied
//     BackgroundLocation   API >= 29: status >= GrantedAlways   API >= 30 and target >= 30; else (granted or latch)
//                          below 29: true                        and API >= 29 and always denied
//     PreciseLocation      API >= 31: status >= GrantedAlways   API >= 31
//     Activity             status >= GrantedAlways              (granted or activity latch) and always denied
//     Fitness              status >= GrantedAlways              never (it cannot go the manual way)
//
// The location latch is one for the device (both location permissions set it); the activity latch is the activity
// permission's. A latch read for the first time is set and reads false. The API level and target SDK are read anew on
// every evaluation; an Android failure of such a read, or of the always-denied check, is logged: the check that
// needed it fails (a request fails with it), a grant reads false. Main thread.
//
//     auto permission = Location::LocationDevicePermissionFactory::Make(deepLink, handler, bridge, android);
//     permission->Request().OnSucceeded([](bool granted) { ... }).Dispose();

#include "core/Result.h"
#include "device/stridelink/DeviceLatchFlag.h"
#include "device/stridelink/IDevicePermission.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class AndroidBridge;
class PlayerPrefs;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::StrideLink
{
class IBackgroundApiService;
class IDeepLinkService;
namespace Services
{
class IAndroidPermissionStateService;
}
} // namespace Corvane::Platform::StrideLink

namespace Corvane::Platform::StrideLink::DevicePermissions
{

// The restriction ranks of the statuses, from most to least restrictive. A status the enumeration does not name
// (outside input from the native side) ranks as Unknown, the most restrictive.
class PermissionStatusExtensions
{
public:
    // Indexed by the status's value: Unknown 0, Requested 2, GrantedInUse 3, GrantedAlways 4, Denied 1.
    static constexpr std::array<int, 5> STATUS_RESTRICTION_PRIORITY{0, 2, 3, 4, 1};

    [[nodiscard]] static int Rank(BgPermissionStatus status);
    // True when a restricts more than b.
    [[nodiscard]] static bool LessPermissiveThan(BgPermissionStatus a, BgPermissionStatus b);
    // Rank(status) >= Rank(least).
    [[nodiscard]] static bool AtLeast(BgPermissionStatus status, BgPermissionStatus least)
    {
        return !LessPermissiveThan(status, least);
    }
};

// Where the Android permissions read the device: the engine's Android bridge (the API level, the target SDK and the
// permission checks) and the player preferences that keep the latches. Neither is owned; both outlive the
// permissions. A missing bridge reads as an Android failure.
struct AndroidPermissionContext
{
    Ruvadi::Engine::AndroidBridge* Android = nullptr;
    Ruvadi::Engine::PlayerPrefs* Prefs = nullptr;
};

// The latch keys in the player preferences.
inline constexpr const char* kLocationLatchKey = "9D6E47EE-6A71-4ED5-91EA-8FA986EC8016";
inline constexpr const char* kActivityLatchKey = "70C8DA18-C774-46CA-BF61-F068FD55FDD3";

// The Android permission constants the always-denied checks name.
inline constexpr const char* kAccessFineLocation = "ACCESS_FINE_LOCATION";
inline constexpr const char* kAccessBackgroundLocation = "ACCESS_BACKGROUND_LOCATION";
inline constexpr const char* kActivityRecognition = "ACTIVITY_RECOGNITION";

class BaseDevicePermission : public virtual IDevicePermission
{
public:
    // The failure of a request whose answer came after the permission was gone.
    static constexpr const char* kPermissionGone = "The permission was disposed before its request was answered.";

    // The handler is shared by the five permissions and outlives them (the permission manager's).
    explicit BaseDevicePermission(IPermissionHandler& handler) : m_handler(handler) {}

    // The permission handler's flow for this permission.
    [[nodiscard]] Promises::Future<bool> Request() final;
    // The manual-way check; false when the device could not answer it (logged where it failed).
    [[nodiscard]] bool ShouldRequestManually() override { return TryShouldRequestManually().ValueOr(false); }

protected:
    [[nodiscard]] IPermissionHandler& Handler() const { return m_handler; }
    // Expires with the permission: what an answer arriving later checks before it reads the permission.
    [[nodiscard]] std::weak_ptr<const void> Life() const { return m_life; }

private:
    IPermissionHandler& m_handler;
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
};

class BackgroundDevicePermission : public BaseDevicePermission
{
public:
    // The bridge is not owned (the provider's, which outlives the permission manager).
    BackgroundDevicePermission(IPermissionHandler& handler, IBackgroundApiService& bridge)
        : BaseDevicePermission(handler), m_bridge(bridge)
    {
    }

    // The bridge's status of this kind, read anew.
    [[nodiscard]] BgPermissionStatus Status() override;
    // Asks the bridge; completes with Granted as read once the answer came (not with the status it delivered), or
    // fails with the bridge's error.
    [[nodiscard]] Promises::Future<bool> RequestFromOs() override;
    // The kind's name ("BackgroundLocation"), as log lines show a permission.
    [[nodiscard]] std::string ToString() const;

protected:
    [[nodiscard]] IBackgroundApiService& Bridge() const { return m_bridge; }

private:
    IBackgroundApiService& m_bridge;
};

class BaseLocationDevicePermission : public BackgroundDevicePermission, public virtual ILocationDevicePermission
{
public:
    // The deep-link service is not owned (the permission manager's).
    BaseLocationDevicePermission(IDeepLinkService& deepLink, IPermissionHandler& handler, IBackgroundApiService& bridge)
        : BackgroundDevicePermission(handler, bridge), m_deepLink(deepLink)
    {
    }

    // Deprecated in favour of the precise location permission: every read writes a warning.
    [[nodiscard]] bool HasPreciseLocationAccess() override;
    // True at once when precise access is there; else this permission's manual request, then the access as read.
    [[nodiscard]] Promises::Future<bool> RequestPreciseLocationAccess() override;

protected:
    [[nodiscard]] IDeepLinkService& DeepLink() const { return m_deepLink; }

private:
    IDeepLinkService& m_deepLink;
};

// The device facts the Android permissions read, with their failures logged.
class AndroidFacts
{
public:
    explicit AndroidFacts(AndroidPermissionContext context) : m_context(context) {}
    [[nodiscard]] Ruvadi::Core::Result<std::int32_t> ApiLevel() const;
    [[nodiscard]] Ruvadi::Core::Result<std::int32_t> TargetSdkVersion() const;
    [[nodiscard]] AndroidPermissionContext Context() const { return m_context; }

private:
    AndroidPermissionContext m_context;
};

// The manual-way check of the in-use location, background location and activity permissions: once the permission
// is granted or its latch reads true (a first reading sets it and reads false), whether Android denies it for good.
class AlwaysDeniedCheck
{
public:
    AlwaysDeniedCheck(AndroidPermissionContext android, const char* latchKey, const char* androidPermission,
                      std::unique_ptr<Services::IAndroidPermissionStateService> state);
    AlwaysDeniedCheck(const AlwaysDeniedCheck&) = delete;
    AlwaysDeniedCheck& operator=(const AlwaysDeniedCheck&) = delete;
    ~AlwaysDeniedCheck();

    // Granted is evaluated first: a granted permission does not read (and so does not set) the latch.
    [[nodiscard]] bool GrantedOrLatched(bool granted) { return granted || m_latch.Read(); }
    [[nodiscard]] Ruvadi::Core::Result<bool> AlwaysDenied();
    // GrantedOrLatched, then AlwaysDenied.
    [[nodiscard]] Ruvadi::Core::Result<bool> AfterGrantOrLatch(bool granted);
    void SetLatch() { m_latch.Set(); }
    void ResetLatch() { m_latch.Reset(); }

private:
    std::unique_ptr<Services::IAndroidPermissionStateService> m_state;
    Util::DeviceLatchFlag m_latch;
    const char* m_androidPermission;
};

} // namespace Corvane::Platform::StrideLink::DevicePermissions

namespace Corvane::Platform::StrideLink::DevicePermissions::Location
{

class AndroidInUseLocationDevicePermission final : public BaseLocationDevicePermission,
                                                   public IInUseLocationDevicePermission
{
public:
    AndroidInUseLocationDevicePermission(IDeepLinkService& deepLink, IPermissionHandler& handler,
                                         IBackgroundApiService& bridge, AndroidPermissionContext android,
                                         std::unique_ptr<Services::IAndroidPermissionStateService> state);
    ~AndroidInUseLocationDevicePermission() override;

    [[nodiscard]] BgPermission Permission() const override { return BgPermission::Location; }
    [[nodiscard]] bool Granted() override;
    [[nodiscard]] bool CanRequestManually() override { return true; }
    [[nodiscard]] Ruvadi::Core::Result<bool> TryShouldRequestManually() override;
    // Sets the location latch, then the common request.
    [[nodiscard]] Promises::Future<bool> RequestFromOs() override;
    // The app's settings page.
    [[nodiscard]] Promises::Future<> ManuallyRequest() override;

private:
    AlwaysDeniedCheck m_check;
};

class AndroidLocationDevicePermission final : public BaseLocationDevicePermission, public IResettable
{
public:
    AndroidLocationDevicePermission(IDeepLinkService& deepLink, IPermissionHandler& handler,
                                    IBackgroundApiService& bridge, AndroidPermissionContext android,
                                    std::unique_ptr<Services::IAndroidPermissionStateService> state);
    ~AndroidLocationDevicePermission() override;

    [[nodiscard]] BgPermission Permission() const override { return BgPermission::BackgroundLocation; }
    [[nodiscard]] bool Granted() override;
    [[nodiscard]] bool CanRequestManually() override { return true; }
    [[nodiscard]] Ruvadi::Core::Result<bool> TryShouldRequestManually() override;
    // Sets the location latch, then the common request.
    [[nodiscard]] Promises::Future<bool> RequestFromOs() override;
    // The settings page when always denied, below API 30 or below target SDK 30; else the OS request, whose future
    // succeeds whatever the player answered.
    [[nodiscard]] Promises::Future<> ManuallyRequest() override;
    // Forgets the location latch (deleted from the preferences, which are saved).
    void Reset() override;

private:
    AndroidFacts m_facts;
    AlwaysDeniedCheck m_check;
};

class AndroidPreciseLocationDevicePermission final : public BaseLocationDevicePermission,
                                                     public IPreciseLocationDevicePermission
{
public:
    AndroidPreciseLocationDevicePermission(IDeepLinkService& deepLink, IPermissionHandler& handler,
                                           IBackgroundApiService& bridge, AndroidPermissionContext android);

    [[nodiscard]] BgPermission Permission() const override { return BgPermission::PreciseLocation; }
    [[nodiscard]] bool Granted() override;
    [[nodiscard]] bool CanRequestManually() override { return true; }
    [[nodiscard]] Ruvadi::Core::Result<bool> TryShouldRequestManually() override;
    // The app's settings page.
    [[nodiscard]] Promises::Future<> ManuallyRequest() override;

private:
    AndroidFacts m_facts;
};

class InUseLocationDevicePermissionFactory
{
public:
    // Also makes the permission's own Android permission state service.
    [[nodiscard]] static std::unique_ptr<IInUseLocationDevicePermission> Make(IDeepLinkService& deepLink,
                                                                              IPermissionHandler& handler,
                                                                              IBackgroundApiService& bridge,
                                                                              AndroidPermissionContext android);
};

class LocationDevicePermissionFactory
{
public:
    // Also makes the permission's own Android permission state service.
    [[nodiscard]] static std::unique_ptr<AndroidLocationDevicePermission> Make(IDeepLinkService& deepLink,
                                                                               IPermissionHandler& handler,
                                                                               IBackgroundApiService& bridge,
                                                                               AndroidPermissionContext android);
};

class PreciseLocationDevicePermissionFactory
{
public:
    [[nodiscard]] static std::unique_ptr<IPreciseLocationDevicePermission> Make(IDeepLinkService& deepLink,
                                                                                IPermissionHandler& handler,
                                                                                IBackgroundApiService& bridge,
                                                                                AndroidPermissionContext android);
};

} // namespace Corvane::Platform::StrideLink::DevicePermissions::Location

namespace Corvane::Platform::StrideLink::DevicePermissions::Activity
{

class AndroidActivityDevicePermission final : public BackgroundDevicePermission, public IActivityDevicePermission
{
public:
    AndroidActivityDevicePermission(IDeepLinkService& deepLink, IPermissionHandler& handler,
                                    IBackgroundApiService& bridge, AndroidPermissionContext android,
                                    std::unique_ptr<Services::IAndroidPermissionStateService> state);
    ~AndroidActivityDevicePermission() override;

    [[nodiscard]] BgPermission Permission() const override { return BgPermission::Activity; }
    [[nodiscard]] bool Granted() override;
    [[nodiscard]] bool CanRequestManually() override { return true; }
    [[nodiscard]] Ruvadi::Core::Result<bool> TryShouldRequestManually() override;
    // Sets the activity latch, then the common request.
    [[nodiscard]] Promises::Future<bool> RequestFromOs() override;
    // The app's settings page.
    [[nodiscard]] Promises::Future<> ManuallyRequest() override;

private:
    IDeepLinkService& m_deepLink;
    AlwaysDeniedCheck m_check;
};

class ActivityDevicePermissionFactory
{
public:
    // Also makes the permission's own Android permission state service.
    [[nodiscard]] static std::unique_ptr<IActivityDevicePermission> Make(IDeepLinkService& deepLink,
                                                                         IPermissionHandler& handler,
                                                                         IBackgroundApiService& bridge,
                                                                         AndroidPermissionContext android);
};

} // namespace Corvane::Platform::StrideLink::DevicePermissions::Activity

namespace Corvane::Platform::StrideLink::DevicePermissions::Fitness
{

class AndroidFitnessDevicePermission final : public BackgroundDevicePermission, public IFitnessDevicePermission
{
public:
    static constexpr const char* kNotManual = "Should not be manually requested";

    using BackgroundDevicePermission::BackgroundDevicePermission;

    [[nodiscard]] BgPermission Permission() const override { return BgPermission::Fitness; }
    [[nodiscard]] bool Granted() override;
    [[nodiscard]] bool CanRequestManually() override { return false; }
    [[nodiscard]] bool ShouldRequestManually() override { return false; }
    // Fails at once with an invalid-operation error: the fitness permission only goes to the OS.
    [[nodiscard]] Promises::Future<> ManuallyRequest() override;
};

class FitnessDevicePermissionFactory
{
public:
    // The deep-link service and the Android context are taken like the others' and not used.
    [[nodiscard]] static std::unique_ptr<IFitnessDevicePermission> Make(IDeepLinkService& deepLink,
                                                                        IPermissionHandler& handler,
                                                                        IBackgroundApiService& bridge,
                                                                        AndroidPermissionContext android);
};

} // namespace Corvane::Platform::StrideLink::DevicePermissions::Fitness
