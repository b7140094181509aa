/*
 * Makes the offline social services that the contact list screen reads, registers them in the
 * caller's locator, and then instantiates and opens the list screen over that locator. The
 * constructor does all the service work, so Show only has to make the screen and pass the locator
 * on. The services sit in one heap block owned here while the locator is given raw pointers to
 * them, so this object must outlive the use of those entries.
 */
#include "samples/ContactListSample.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiAppInfo.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/AddressBookServiceSettings.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/ServiceFactories.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/IAccountSettingsService.h"
#include "social/client/IClientSettingsService.h"

#include <optional>
#include <string>

namespace Ruvadi::App
{

namespace Abi = Corvane::Platform::AddressBookImport;
namespace Social = Corvane::Platform::SocialClientApis;

// Members are destroyed from the last to the first: the runtime lease ends before the services go,
// and the two settings services go before the social services they were initialized with.
struct ContactListSample::Services
{
    // The offline twins answer in the same frame; the account has a full name, so the rows' invites would not ask.
    Abi::AddressBookServiceSettings Settings = []
    {
        Abi::AddressBookServiceSettings settings;
        settings.UseMockSocialServices = true;
        return settings;
    }();
    std::unique_ptr<Social::ICrossGameSocialService> CrossGame;
    std::unique_ptr<Social::ISocialService> SocialService;
    Social::ClientSettingsService ClientSettings;
    Social::AccountSettingsService AccountSettings;
    std::optional<Core::Singleton<Engine::Runtime>::Lease> RuntimeLease;
};

ContactListSample::ContactListSample(Abi::Internal::ServiceLocator& locator, Engine::Runtime& runtime)
    : m_locator(locator), m_runtime(runtime), m_services(std::make_unique<Services>())
{
    auto& s = *m_services;
    s.RuntimeLease.emplace(Core::Singleton<Engine::Runtime>::Lend(runtime));
    s.CrossGame = Abi::Internal::CrossGameSocialServiceFactory::Create(nullptr, &s.Settings);
    s.SocialService = Abi::Internal::SocialServiceFactory::Create(nullptr, &s.Settings);
    const auto* locale = locator.TryGet<Abi::ILocaleService>();
    // A locator without a locale service is accepted, and the country is then "us".
    s.ClientSettings.Initialize(*s.CrossGame, locale != nullptr ? locale->CountryCode() : std::string("us"));
    s.AccountSettings.Initialize(*s.SocialService);
    locator.AddInstance<Social::ICrossGameSocialService>(s.CrossGame.get());
    locator.AddInstance<Social::ISocialService>(s.SocialService.get());
    locator.AddInstance<Social::IClientSettingsService>(&s.ClientSettings);
    locator.AddInstance<Social::IAccountSettingsService>(&s.AccountSettings);
}

ContactListSample::~ContactListSample() = default;

bool ContactListSample::Show(Engine::Transform& parent, const Abi::AbiAppInfo& appInfo)
{
    auto& object = Abi::Internal::ContactListTemplates::ContactList()->Instantiate(m_runtime, &parent);
    auto* screen = object.GetComponent<Abi::AddressBookImportGuiController>();
    // A template without the controller gives false here, before anything is initialized or
    // opened.
    if (screen == nullptr)
        return false;
    screen->Initialize(m_locator, &parent, nullptr, appInfo, "VALOR7", "");
    screen->Open();
    return true;
}

} // namespace Ruvadi::App
