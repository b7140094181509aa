#include "contacts/import/AbiNative.h"
#include "contacts/import/AbiWrapper.h"
#include "contacts/import/AddressBookManager.h"
#include "contacts/import/AndroidRequestService.h"
#include "contacts/import/IImportScreen.h"
#include "contacts/import/LocaleService.h"
#include "contacts/import/MockNativeRequestService.h"
#include "contacts/import/PelvoClientSettingsService.h"
#include "contacts/import/PermissionService.h"
#include "contacts/import/ServiceFactories.h"
#include "contacts/import/SyncContactManager.h"
#include "contacts/import/UserAccountService.h"
#include "contacts/import/tests/ContactImportTestKit.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "login/gui/GuiController.h"
#include "platform/mirrin/IDeviceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{
namespace
{

using namespace Testing;
using Ruvadi::Engine::SystemLanguage;

class FixedDevice final : public Mirrin::IDeviceManager
{
public:
    std::int64_t AddLocationUpdate(Mirrin::LocationListener) override { return 0; }
    void RemoveLocationUpdate(std::int64_t) override {}
    [[nodiscard]] Mirrin::CompassHeading CurrentHeading() const override { return {}; }
    [[nodiscard]] Mirrin::Location CurrentLocation() const override { return {}; }
    [[nodiscard]] std::string CountryCode() const override { return Country; }
    [[nodiscard]] std::string LanguageCode() const override { return "pt"; }
    [[nodiscard]] std::string Timezone() const override { return "UTC"; }
    std::string Country = "BR";
};

// An import screen that only records how it was handed over.
class RecordingImportScreen final : public GuiFrameworkCommon::GuiController, public IImportScreen
{
public:
    void Initialize(Internal::ServiceLocator& serviceLocator, Ruvadi::Engine::Transform*,
                    std::shared_ptr<const Ruvadi::Engine::Sprite>, const AbiAppInfo& appInfo, const std::string&,
                    const std::string& referralLink) override
    {
        Locator = &serviceLocator;
        Title = appInfo.TranslatedAppTitle;
        Referral = referralLink;
    }
    Internal::ServiceLocator* Locator = nullptr;
    std::string Title;
    std::string Referral;
};

TEST(LocaleNames, BrazilianPortugueseOnlyForPortugueseInBrazil)
{
    EXPECT_EQ(LocaleLanguageName(SystemLanguage::Portuguese, "BR"), "BrazilianPortuguese");
    EXPECT_EQ(LocaleLanguageName(SystemLanguage::Portuguese, "PT"), "Portuguese");
    EXPECT_EQ(LocaleLanguageName(SystemLanguage::ChineseSimplified, "BR"), "ChineseSimplified");
    EXPECT_EQ(LocaleLanguageName(SystemLanguage::English, "US"), "English");
}

class Wiring : public ContactScene
{
protected:
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ScreenTemplate()
    {
        return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
            "Screen",
            [](Ruvadi::Engine::Runtime& r) -> Ruvadi::Engine::GameObject&
            {
                auto& object = r.CreateObject("Screen");
                object.AddComponent<RecordingImportScreen>();
                return object;
            });
    }
    AddressBookManager& MakeManager(std::vector<std::string>* events = nullptr)
    {
        auto& manager = Runtime->CreateObject("Manager").AddComponent<AddressBookManager>();
        manager.SetReferences({.AddressBookServiceSettings = nullptr,
                               .LocalizationManager = {},
                               .ParentInputEventService = {},
                               .ErrorControllerManager = {},
                               .ImportScreenTemplate = ScreenTemplate(),
                               .ModalParent = nullptr,
                               .ManualPermissionInfoList = nullptr,
                               .AbiOnboardingManager = {}});
        manager.Initialize(
            nullptr, &Device,
            AbiAppInfo{.TranslatedAppTitle = "Valorgrid",
                       .AppStoreIdIos = "",
                       .AppStoreIdAndroid = "x",
                       .AbiHelpArticleLink = ""},
            [this, events, &manager]
            {
                if (events != nullptr)
                    events->push_back(manager.ImportScreen() == nullptr ? "destroy (no screen)" : "destroy (screen)");
                Runtime->Destroy(manager.Owner());
            },
            true, nullptr, "https://ref.example/x", "CODE");
        return manager;
    }
    FixedDevice Device;
};

TEST_F(Wiring, ASettingsAssetAskingForEveryTwinStillGivesTheRealPhoneAndLocale)
{
    auto& manager = Runtime->CreateObject("Manager").AddComponent<AddressBookManager>();
    auto settings = std::make_shared<AddressBookServiceSettings>();
    settings->UseMockLocaleService = settings->UseMockNativeRequestService = settings->UseMockPelvoService =
        settings->UseMockSocialServices = true;
    manager.SetReferences({.AddressBookServiceSettings = settings,
                           .LocalizationManager = {},
                           .ParentInputEventService = {},
                           .ErrorControllerManager = {},
                           .ImportScreenTemplate = nullptr,
                           .ModalParent = nullptr,
                           .ManualPermissionInfoList = nullptr,
                           .AbiOnboardingManager = {}});
    manager.Initialize(nullptr, &Device, {}, {}, true, nullptr, "", "");
    auto& locator = manager.GetServiceLocator();
    EXPECT_NE(dynamic_cast<AndroidRequestService*>(locator.TryGet<INativeRequestService>()), nullptr);
    auto* locale = dynamic_cast<LocaleService*>(locator.TryGet<ILocaleService>());
    ASSERT_NE(locale, nullptr);
    EXPECT_EQ(locale->CountryCode(), "BR");
    EXPECT_EQ(manager.GetReferences().AddressBookServiceSettings, nullptr);
    EXPECT_NE(locator.TryGet<PermissionService>(), nullptr);
    // The phone-number services take the last two places.
    EXPECT_NE(locator.TryGet<Internal::UserAccountService>(), nullptr);
    EXPECT_NE(locator.TryGet<Internal::PelvoClientSettingsService>(), nullptr);
}

TEST_F(Wiring, TheFactoriesBuildTheTwinsTheSettingsAskFor)
{
    AddressBookServiceSettings settings;
    settings.UseMockNativeRequestService = settings.UseMockLocaleService = true;
    settings.MockLocaleServiceSettings.CountryCode = "TH";
    settings.MockLocaleServiceSettings.Language = SystemLanguage::Thai;
    const auto locale = Internal::LocaleServiceFactory::Create(&settings, SystemLanguage::English);
    EXPECT_EQ(locale->CountryCode(), "TH");
    EXPECT_EQ(locale->LanguageName(), "Thai");
    EXPECT_EQ(locale->LanguageCode(), "th");
    EXPECT_NE(dynamic_cast<MockNativeRequestService*>(Internal::NativeRequestServiceFactory::Create(&settings).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<AndroidRequestService*>(Internal::NativeRequestServiceFactory::Create(nullptr).get()),
              nullptr);
    const auto real = Internal::LocaleServiceFactory::Create(nullptr, SystemLanguage::Portuguese);
    EXPECT_EQ(real->CountryCode(), "US") << "no device manager registered";
}

TEST_F(Wiring, WithoutAnOnboardingTheFlowFailsAndTheManagerGoes)
{
    std::vector<std::string> events;
    auto& manager = MakeManager(&events);
    bool failed = false;
    manager.StartAbiOnboardingFlow().OnFailed([&](const ExceptionPtr&) { failed = true; }).Dispose();
    EXPECT_TRUE(failed);
    EXPECT_EQ(events, (std::vector<std::string>{"destroy (no screen)"}));
    EXPECT_EQ(PlatformLines("Received error from onboarding process"), 1);
}

TEST_F(Wiring, TheImportScreenOpensOnceAndItsCloseDestroysTheScreenThenTheManager)
{
    std::vector<std::string> events;
    auto& manager = MakeManager(&events);
    manager.OpenImportScreen();
    auto* screen = dynamic_cast<RecordingImportScreen*>(manager.ImportScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Locator, &manager.GetServiceLocator());
    EXPECT_EQ(screen->Title, "Valorgrid");
    EXPECT_EQ(screen->Referral, "https://ref.example/x");
    manager.OpenImportScreen();
    EXPECT_EQ(manager.ImportScreen(), screen) << "a second open changes nothing";
    screen->Close();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"destroy (no screen)"}));
}

TEST_F(Wiring, TheManagersFirstFrameStartsThePhonesChannel)
{
    AbiNative::Reset();
    auto& manager = MakeManager();
    (void)manager;
    EXPECT_FALSE(AbiNative::HasInitialized()) << "nothing asks the phone before the first frame";
    Step();
    EXPECT_TRUE(AbiNative::HasInitialized()) << "the frame's Update drains the channel, which starts it";
    AbiNative::Reset();
}

class Wrapper : public Wiring
{
protected:
    Ruvadi::Contacts::Import::AbiWrapper& MakeWrapper()
    {
        auto& wrapper = Runtime->CreateObject("Wrapper").AddComponent<Ruvadi::Contacts::Import::AbiWrapper>();
        wrapper.SetAddressBookManagerTemplate(std::make_shared<Ruvadi::Engine::ObjectTemplate>(
            "AddressBookManager",
            [](Ruvadi::Engine::Runtime& r) -> Ruvadi::Engine::GameObject&
            {
                auto& object = r.CreateObject("AddressBookManager");
                object.AddComponent<AddressBookManager>();
                return object;
            }));
        wrapper.SetSyncContactManagerTemplate(std::make_shared<Ruvadi::Engine::ObjectTemplate>(
            "SyncContactManager",
            [](Ruvadi::Engine::Runtime& r) -> Ruvadi::Engine::GameObject&
            {
                auto& object = r.CreateObject("SyncContactManager");
                object.AddComponent<SyncContactManager>();
                return object;
            }));
        return wrapper;
    }
};

TEST_F(Wrapper, StartingTwiceWhileAManagerLivesBuildsNothingNew)
{
    auto& wrapper = MakeWrapper();
    Step();
    auto* first = wrapper.CurrentAddressBookManager();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(wrapper.CurrentSyncContactManager(), nullptr);
    EXPECT_TRUE(first->IsInitialized());
    wrapper.Initialize();
    EXPECT_EQ(wrapper.CurrentAddressBookManager(), first);
    EXPECT_EQ(wrapper.MakeAppInfo().GetApplicationUrl(), "market://details?id=com.corvanelabs.astrellevalorgrid");
    EXPECT_EQ(wrapper.MakeAppInfo().TranslatedAppTitle, "Valorgrid");
}

TEST_F(Wrapper, AFlowWithoutOnboardingDestroysTheManagerAndALaterCallBuildsAnother)
{
    auto& wrapper = MakeWrapper();
    Step();
    int failures = 0;
    wrapper.StartAbiFlow([](bool) {}, [&](std::exception_ptr) { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(wrapper.CurrentAddressBookManager(), nullptr);
    EXPECT_EQ(PlatformLines("Destroying AddressBookManager"), 0) << "the wrapper's group logs Info below its level";
    Step();
    wrapper.StartAbiFlow([](bool) {}, [&](std::exception_ptr) { ++failures; });
    EXPECT_EQ(failures, 2) << "the second call had a manager again";
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport
