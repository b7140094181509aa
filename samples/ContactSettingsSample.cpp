/*
 * Opens the contact-import settings screen over a sample account whose settings are given by a
 * ready future. Show registers the account settings first, then instantiates the screen,
 * initializes it with the same locator and opens it. The locator receives a raw pointer to the
 * settings owned here, so the object must outlive the screen.
 */
#include "samples/ContactSettingsSample.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiSettingsGuiController.h"
#include "contacts/import/SettingsScreenTemplates.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "platform/promises/PromiseUtil.h"
#include "social/client/IAccountSettingsService.h"

#include <stdexcept>

namespace Ruvadi::App
{
namespace
{

namespace Abi = Corvane::Platform::AddressBookImport;
namespace Protos = Corvane::Platform::Internal::Protos;
using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::PromiseUtil;

// A future that has already failed, for the one call that would change the account; a change made
// on the screen is turned down at once and not left pending.
template <typename T> Future<T> Refused()
{
    return PromiseUtil::GetFailedFuture<T>(
        Corvane::Platform::Promises::MakeException<std::runtime_error>("not shown in a picture"));
}

// A named account that contacts may find.
class SampleSettings final : public Corvane::Platform::SocialClientApis::IAccountSettingsService
{
public:
    // The social service is ignored, as the answers below are fixed.
    void Initialize(Corvane::Platform::SocialClientApis::ISocialService&) override {}
    [[nodiscard]] const std::optional<Protos::AccountSettingsProto>& CachedAccountSettings() const override
    {
        // Nothing ever fills the cache, so this is empty even after GetAccountSettings has
        // answered; a reader has to handle the empty case and ask for the settings.
        return m_cached;
    }
    Future<Protos::AccountSettingsProto> GetAccountSettings() override
    {
        Protos::AccountSettingsProto settings;
        settings.FullName = "Ravel Okoro";
        settings.ContactListConsent = Protos::SocialSettings::Types::ConsentStatus::OPT_IN;
        return PromiseUtil::GetSucceededFuture(std::move(settings));
    }
    Future<Protos::SetAccountSettingsOutProto> SetAccountSettings(std::optional<bool>, std::optional<bool>,
                                                                  std::optional<bool>, std::optional<bool>,
                                                                  const std::string&) override
    {
        return Refused<Protos::SetAccountSettingsOutProto>();
    }

private:
    std::optional<Protos::AccountSettingsProto> m_cached;
};

} // namespace

struct ContactSettingsSample::Services
{
    SampleSettings Settings;
};

ContactSettingsSample::ContactSettingsSample() : m_services(std::make_unique<Services>()) {}

// Defined here because deleting Services needs its complete type, which the header only declares.
ContactSettingsSample::~ContactSettingsSample() = default;

bool ContactSettingsSample::Show(Abi::Internal::ServiceLocator& locator, Engine::Runtime& runtime,
                                 Engine::Transform& parent)
{
    // Registered before the screen is initialized, so that the controller can find it through the
    // locator. It stays registered even when false is returned below.
    locator.AddInstance<Corvane::Platform::SocialClientApis::IAccountSettingsService>(&m_services->Settings);

    auto* screen = Abi::Internal::SettingsScreenTemplates::Settings()
                       ->Instantiate(runtime, &parent)
                       .GetComponent<Abi::Internal::AbiSettingsGuiController>();
    if (screen == nullptr)
        return false;
    screen->Initialize(locator, &parent, {});
    screen->Open();
    return true;
}

} // namespace Ruvadi::App
