#include "contacts/import/SyncContactManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/TimeUtil.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AddressBookServiceSettings.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/INativeRequestService.h"
#include "contacts/import/ServiceFactories.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IRpcManager.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/ClientSettingsService.h"

#include <algorithm>
#include <charconv>

namespace Corvane::Platform::AddressBookImport
{

using Kind = EvtAbiContactSyncFinished::Outcome;

SyncContactManager::SyncContactManager()
    : m_serviceLocator(std::make_unique<Internal::ServiceLocator>(std::string(AbiLog::LogChannelName)))
{
}
SyncContactManager::~SyncContactManager() = default;

void SyncContactManager::SetAddressBookServiceSettings(std::shared_ptr<AddressBookServiceSettings> settings)
{
    m_addressBookServiceSettings = std::move(settings);
}

void SyncContactManager::Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
                                    std::function<void()> onDestroy)
{
    m_onDestroy = std::move(onDestroy);
    m_serviceLocator = std::make_unique<Internal::ServiceLocator>(std::string(AbiLog::LogChannelName));
    m_addressBookServiceSettings.reset();
    const auto language = Ruvadi::Engine::SystemLanguageFromIndex(GetRuntime().Device().SystemLanguage);
    m_nativeRequestService = Internal::NativeRequestServiceFactory::Create(m_addressBookServiceSettings.get());
    m_crossGameSocialService =
        Internal::CrossGameSocialServiceFactory::Create(rpcManager, m_addressBookServiceSettings.get());
    m_localeService = Internal::LocaleServiceFactory::Create(m_addressBookServiceSettings.get(), language);
    m_clientSettingsService = std::make_unique<SocialClientApis::ClientSettingsService>();

    auto& locator = *m_serviceLocator;
    locator.AddInstance<Mirrin::IDeviceManager>(deviceManager);
    locator.AddInstance<Mirrin::Rpc::IRpcManager>(rpcManager);
    locator.AddInstance<SocialClientApis::ICrossGameSocialService>(m_crossGameSocialService.get());
    locator.AddInstance<INativeRequestService>(m_nativeRequestService.get());
    locator.AddInstance<SocialClientApis::IClientSettingsService>(m_clientSettingsService.get());
    locator.AddInstance<ILocaleService>(m_localeService.get());

    m_localeService->Initialize(locator);
    m_clientSettingsService->Initialize(*m_crossGameSocialService, m_localeService->CountryCode());
}

void SyncContactManager::Update()
{
    if (m_nativeRequestService)
        m_nativeRequestService->Update();
}

void SyncContactManager::TryPeriodicRefreshContacts()
{
    if (!m_nativeRequestService)
    {
        AbiLog::Error("SyncContactManager was not initialized. Skipping periodic contact refresh.");
        End({.Background = true, .Result = Kind::Failed, .Report = {}, .Contacts = {}, .Error = "not initialized"});
        return;
    }
    std::weak_ptr<const bool> alive = m_alive;
    m_nativeRequestService->HasReadContactPermission()
        .OnSucceeded(
            [this, alive](bool hasPermission)
            {
                if (alive.expired())
                    return;
                if (!hasPermission)
                {
                    AbiLog::Info("Do not have read contact permission. Skipping periodic contact refresh.");
                    End({.Background = true, .Result = Kind::NoPermission, .Report = {}, .Contacts = {}, .Error = {}});
                    return;
                }
                m_clientSettingsService->GetClientSettings()
                    .OnSucceeded(
                        [this, alive](const SocialClientApis::ClientSettings& settings)
                        {
                            if (alive.expired())
                                return;
                            const bool disabled =
                                std::ranges::find(settings.DisabledFeatures,
                                                  SocialClientApis::FeatureType::ADDRESS_BOOK_IMPORT) !=
                                settings.DisabledFeatures.end();
                            AbiLog::Verbose("Is ABI feature disabled: {0}", disabled);
                            if (disabled)
                            {
                                End({.Background = true,
                                     .Result = Kind::Disabled,
                                     .Report = {},
                                     .Contacts = {},
                                     .Error = {}});
                                return;
                            }
                            if (!ShouldRefresh(settings.ContactListSyncInterval))
                            {
                                End({.Background = true,
                                     .Result = Kind::NotDue,
                                     .Report = {},
                                     .Contacts = {},
                                     .Error = {}});
                                return;
                            }
                            m_helper = std::make_unique<SyncContactHelperService>(GetRuntime().Prefs(), m_nowMs);
                            m_helper->Initialize(*m_serviceLocator);
                            m_helper->SyncContactList()
                                .OnSucceeded(
                                    [this, alive](const std::vector<InvitableContact>& contacts)
                                    {
                                        if (!alive.expired())
                                            End({.Background = true,
                                                 .Result = Kind::Synced,
                                                 .Report = m_helper->LastReport(),
                                                 .Contacts = contacts,
                                                 .Error = {}});
                                    })
                                .OnFailed(
                                    [this, alive](const Promises::ExceptionPtr& e)
                                    {
                                        if (!alive.expired())
                                            End({.Background = true,
                                                 .Result = Kind::Failed,
                                                 .Report = m_helper->LastReport(),
                                                 .Contacts = {},
                                                 .Error = e->what()});
                                    })
                                .Dispose();
                        })
                    .OnFailed(
                        [this, alive](const Promises::ExceptionPtr& e)
                        {
                            if (alive.expired())
                                return;
                            AbiLog::Error("Failed to get client settings with error {0}, skipping refresh",
                                          std::string(e->what()));
                            End({.Background = true,
                                 .Result = Kind::Failed,
                                 .Report = {},
                                 .Contacts = {},
                                 .Error = e->what()});
                        })
                    .Dispose();
            })
        .OnFailed(
            [this, alive](const Promises::ExceptionPtr& e)
            {
                if (!alive.expired())
                    End({.Background = true, .Result = Kind::Failed, .Report = {}, .Contacts = {}, .Error = e->what()});
            })
        .Dispose();
}

bool SyncContactManager::ShouldRefresh(std::int64_t contactSyncIntervalMs) const
{
    const std::string stored = GetRuntime().Prefs().GetString(SyncContactHelperService::LastSyncTimeKey, "");
    if (stored.empty())
        return false;
    std::int64_t lastSyncMs = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), lastSyncMs);
    if (error != std::errc() || end != stored.data() + stored.size())
    {
        AbiLog::Error("Failed to parse refresh time string {0}", stored);
        return false;
    }
    const std::int64_t now = m_nowMs ? m_nowMs() : Internal::TimeUtil::GetMsSinceEpoch();
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(now, lastSyncMs, &elapsed))
    {
        AbiLog::Error("Failed to parse refresh time string {0}", stored);
        return false;
    }
    AbiLog::Verbose("MsSinceLastRefresh is {0}", elapsed);
    return elapsed > contactSyncIntervalMs;
}

void SyncContactManager::End(EvtAbiContactSyncFinished outcome)
{
    Ruvadi::Core::StaticCh<EvtAbiContactSyncFinished>::Send(outcome);
    Destroy();
}

void SyncContactManager::Destroy()
{
    if (m_onDestroy)
        m_onDestroy();
}

} // namespace Corvane::Platform::AddressBookImport
