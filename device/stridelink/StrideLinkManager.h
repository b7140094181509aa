#pragma once
// The game's system "stride_link_manager" (after "auth_manager" and "mirrin_manager"): at every start it builds and
// sets up a new tracker provider with the game's server address ("/plfe" after the server base), build and product,
// hands the automatic configuration the texts of its dialogs and, for a player who enabled the tracker earlier,
// refreshes the background token. It offers the map prompt and the settings toggle their three operations and
// forwards the player's logout to the tracker. Failures are logged in the group "StrideLinkManager", never thrown.
// Installed at boot as IStrideLinkManager; main thread.
//
//     if (auto* strideLink = Core::Singleton<Device::IStrideLinkManager>::Get(); strideLink &&
//     !strideLink->IsEnabled())
//         strideLink->TryEnable();

#include "core/ChList.h"
#include "core/ISystem.h"
#include "device/api/IStrideLinkManager.h"

#include <memory>

namespace Corvane::Platform::StrideLink
{
class IPermissionDialogService;
class ILocalTimeZone;
class StrideLinkEntryPoints;
class StrideLinkProvider;
} // namespace Corvane::Platform::StrideLink

namespace Ruvadi::Device::StrideLink
{

class StrideLinkManager final : public Device::IStrideLinkManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "stride_link_manager";
    static constexpr const char* kLogGroup = "StrideLinkManager";
    static constexpr const char* kUnsupported = "Device unsupported. Cannot run stride link.";
    static constexpr const char* kInitialDialogTitle = "Enable Stride Link";
    static constexpr const char* kInitialDialogMessage =
        "Receive in game rewards as you go about your day. Get credit for your fitness and learn about interesting "
        "things all around you.";
    static constexpr const char* kDisableDialogTitle = "Disable Stride Link?";
    static constexpr const char* kDisableDialogMessage =
        "If you disable Stride Link you will no longer receive credit for your actions while the app is closed.";

    // What the providers are built on besides the runtime; defaults: the library the Android loader brought in,
    // the native dialogs, the machine's time zone.
    struct Options
    {
        std::shared_ptr<Corvane::Platform::StrideLink::StrideLinkEntryPoints> EntryPoints;
        Corvane::Platform::StrideLink::IPermissionDialogService* Dialogs = nullptr; // not owned
        std::shared_ptr<const Corvane::Platform::StrideLink::ILocalTimeZone> TimeZone;
    };

    StrideLinkManager();
    explicit StrideLinkManager(Options options);
    ~StrideLinkManager() override;
    StrideLinkManager(const StrideLinkManager&) = delete;
    StrideLinkManager& operator=(const StrideLinkManager&) = delete;

    // The boot method: makes the manager, registers the system, installs it as IStrideLinkManager.
    static void Create();

    void TryEnable() override;
    [[nodiscard]] bool IsEnabled() const override;
    void DisableStrideLink() override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // The host's own dialog service for the providers of later starts (not owned, outlives them); null: the native
    // dialogs.
    void UseDialogService(Corvane::Platform::StrideLink::IPermissionDialogService* dialogs)
    {
        m_options.Dialogs = dialogs;
    }
    // The provider of the current start (null before the first start and after shutdown).
    [[nodiscard]] Corvane::Platform::StrideLink::StrideLinkProvider* Provider() const { return m_provider.get(); }

private:
    void InitializeStrideLink();
    void OnLogout();

    Options m_options;
    std::shared_ptr<Corvane::Platform::StrideLink::StrideLinkProvider> m_provider;
    Core::ChList m_logoutSubscription;
};

} // namespace Ruvadi::Device::StrideLink
