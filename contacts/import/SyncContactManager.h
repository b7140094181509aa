#pragma once
// The background contact refresh: a one-shot component that, when asked, syncs the contacts once if the player
// gave the permission, the feature is on and the sync interval has passed since the last full sync, and then
// destroys itself through the action its creator gave (on every path but a sync that never ends), after sending
// EvtAbiContactSyncFinished (Background true) with how it ended. Each frame it delivers the phone's replies.
// Continuations hold its liveness token and do nothing once it has gone. Main thread only.

#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/InvitableContact.h"
#include "contacts/import/SyncContactHelperService.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}
namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::SocialClientApis
{
class ClientSettingsService;
class ICrossGameSocialService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class ServiceLocator;
}
struct AddressBookServiceSettings;
class ILocaleService;
class INativeRequestService;

class SyncContactManager final : public Ruvadi::Engine::Component
{
public:
    SyncContactManager();
    ~SyncContactManager() override;

    // Set on the template; cleared by Initialize (the game always uses the real services).
    void SetAddressBookServiceSettings(std::shared_ptr<AddressBookServiceSettings> settings);
    // rpcManager and deviceManager (either may be null) outlive the manager.
    void Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
                    std::function<void()> onDestroy);
    void TryPeriodicRefreshContacts();
    // Whether more than intervalMs have passed since the last full sync (never synced, or an unreadable time: no).
    [[nodiscard]] bool ShouldRefresh(std::int64_t contactSyncIntervalMs) const;
    void Destroy();

    // ms since the epoch; the system clock unless set.
    void SetClock(SyncContactHelperService::Clock nowMs) { m_nowMs = std::move(nowMs); }
    [[nodiscard]] Internal::ServiceLocator& GetServiceLocator() const { return *m_serviceLocator; }

protected:
    void Update() override;
    // The continuations still waiting see the token gone.
    void OnDestroy() override { m_alive.reset(); }

private:
    void End(EvtAbiContactSyncFinished outcome);

    std::shared_ptr<AddressBookServiceSettings> m_addressBookServiceSettings;
    std::unique_ptr<Internal::ServiceLocator> m_serviceLocator;
    std::unique_ptr<INativeRequestService> m_nativeRequestService;
    std::unique_ptr<SocialClientApis::ICrossGameSocialService> m_crossGameSocialService;
    std::unique_ptr<ILocaleService> m_localeService;
    std::unique_ptr<SocialClientApis::ClientSettingsService> m_clientSettingsService;
    std::unique_ptr<SyncContactHelperService> m_helper;
    std::function<void()> m_onDestroy;
    SyncContactHelperService::Clock m_nowMs;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace Corvane::Platform::AddressBookImport
