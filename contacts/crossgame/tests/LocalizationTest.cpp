/*
 * Checks how a screen picks its text table and culture from the device's language and country, and
 * how labels turn keys into text. Small tables are written to a scratch folder, each holding one
 * entry that names its own language, so a lookup tells which file was read. A manager is
 * configured first and then initialised with a service registry, where it looks for a device
 * manager and makes its locale service. Labels in turn find the manager through that registry.
 * Other tests cover absent or damaged tables, use before or during initialisation, debug overrides
 * and the keys of the shipped table.
 */
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/DebugLocaleService.h"
#include "contacts/crossgame/LocaleDebugView.h"
#include "contacts/crossgame/LocaleService.h"
#include "contacts/crossgame/LocaleServiceHelper.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/TimeFormatUtil.h"
#include "contacts/crossgame/tests/TextTestScene.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::SystemLanguage;
using Testing::FakeDeviceManager;

// Also the name of the folder below cvx-localization that holds one JSON file per language.
constexpr const char* kTable = "cvx-test-table";

class Localization : public Testing::TextTestScene
{
protected:
    // The base scene is set up first, because the tables are written into its scratch folder.
    void SetUp() override
    {
        TextTestScene::SetUp();
        // Each language's file says which one was read.
        for (const char* language : {"english", "thai", "portuguese", "brazilianportuguese", "french"})
            WriteTable(kTable, language, "which", language);
    }
    // Hands back a manager that is configured but not yet initialised, so a test can still add
    // services, change the table or set a locale service template.
    LocalizationManager& MakeManager(std::vector<std::string> supported)
    {
        auto& manager = Runtime->CreateObject("Screen").AddComponent<LocalizationManager>();
        manager.SetTableId(kTable);
        manager.SetSupportedLanguages(std::move(supported));
        return manager;
    }
    // Starts out empty; a test that needs a device manager adds it before initialising the
    // manager.
    ServiceLocator Registry{"CrossGameSocial"};
};

struct LanguageCase
{
    const char* Name;
    SystemLanguage Language;
    const char* Country; // none: no device manager
    // The languages the manager may choose from. The order matters only when neither the device's
    // language nor English is in the list.
    std::vector<std::string> Supported;
    const char* Read;    // the file the table came from
    const char* Culture; // the locale service's culture
};

class LanguagePick : public Localization, public testing::WithParamInterface<LanguageCase>
{
};

// Checks two separate choices in one run: the file the text comes from and the culture, which need
// not agree.
TEST_P(LanguagePick, ReadsTheTableOfTheDevicesLanguage)
{
    const auto& param = GetParam();
    // The device language belongs to the runtime, so the runtime is started anew before the
    // manager is created in it.
    StartRuntime(param.Language, Scratch->Path());
    FakeDeviceManager device(param.Country != nullptr ? param.Country : "", "Europe/Lisbon");
    // The fake always exists but is registered only for cases with a country; the others test a
    // host without a device manager.
    if (param.Country != nullptr)
        ASSERT_TRUE(Registry.AddInstance<Mirrin::IDeviceManager>(&device));
    auto& manager = MakeManager(param.Supported);

    manager.Initialize(Registry);

    EXPECT_EQ(manager.Localize("which"), param.Read);
    ASSERT_NE(manager.LocaleService(), nullptr);
    EXPECT_EQ(manager.LocaleService()->CurrentCultureInfo().Name(), param.Culture);
    // Doing without a device manager is allowed, so looking for it must not log a missing
    // registration.
    EXPECT_EQ(Lines("Have not registered type"), 0);
}

// A language the list lacks reads English, and without English the first entry: German with thai
// and french reads thai. The culture ignores the list, so French reading the English table still
// gets fr-FR. Portuguese in Portugal reads its own table but gets en-US, the culture of the test
// device.
INSTANTIATE_TEST_SUITE_P(
    Devices, LanguagePick,
    testing::Values(
        LanguageCase{"PortugueseInBrazil",
                     SystemLanguage::Portuguese,
                     "BR",
                     {"english", "portuguese", "brazilianportuguese"},
                     "brazilianportuguese",
                     "pt-BR"},
        // The table's choice compares the country exactly, the culture's ignores its case.
        LanguageCase{"PortugueseInLowerCaseBrazil",
                     SystemLanguage::Portuguese,
                     "br",
                     {"english", "portuguese", "brazilianportuguese"},
                     "portuguese",
                     "pt-BR"},
        LanguageCase{"PortugueseInPortugal",
                     SystemLanguage::Portuguese,
                     "PT",
                     {"english", "portuguese", "brazilianportuguese"},
                     "portuguese",
                     "en-US"},
        LanguageCase{"ThaiInMixedCaseList", SystemLanguage::Thai, "TH", {"English", "Thai"}, "thai", "th-TH"},
        LanguageCase{
            "FrenchMissingFromTheTable", SystemLanguage::French, "FR", {"english", "thai"}, "english", "fr-FR"},
        LanguageCase{"NoEnglishFallsToTheFirst", SystemLanguage::German, "DE", {"thai", "french"}, "thai", "de-DE"},
        LanguageCase{"ChineseInChina", SystemLanguage::Chinese, "CN", {"english"}, "english", "zh-TW"},
        LanguageCase{
            "ChineseWithoutDevice", SystemLanguage::ChineseSimplified, nullptr, {"english"}, "english", "zh-TW"},
        LanguageCase{"UnknownLanguage", SystemLanguage::Unknown, nullptr, {"english", "thai"}, "english", "en-US"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Localization, WithoutADeviceManagerTheCountryIsUsAndTheZoneEmpty)
{
    auto& manager = MakeManager({"english"});
    manager.Initialize(Registry);

    ASSERT_NE(manager.LocaleService(), nullptr);
    EXPECT_EQ(manager.LocaleService()->CountryCode(), "US");
    EXPECT_EQ(manager.LocaleService()->Timezone(), "");
    EXPECT_EQ(manager.LocaleService()->Language(), SystemLanguage::English);
    EXPECT_EQ(manager.LocaleService()->LanguageCode(), "en");
    EXPECT_EQ(Lines("Have not registered type"), 0);
}

TEST_F(Localization, TheDeviceManagerGivesCountryAndZone)
{
    FakeDeviceManager device("CA", "America/Toronto");
    ASSERT_TRUE(Registry.AddInstance<Mirrin::IDeviceManager>(&device));
    auto& manager = MakeManager({"english"});
    manager.Initialize(Registry);

    EXPECT_EQ(manager.LocaleService()->CountryCode(), "CA");
    EXPECT_EQ(manager.LocaleService()->Timezone(), "America/Toronto");
}

TEST_F(Localization, AScreensRegistryHandsTheHostsDeviceManagerToTheLocaleService)
{
    FakeDeviceManager device("TH", "Asia/Bangkok");
    // Only the device manager is supplied; the locale service needs none of the other host
    // services.
    CrossGameServiceRegistry screen(
        {.RpcManager = nullptr, .DeviceManager = &device, .AuthService = nullptr, .TokenProviderService = nullptr});
    auto& manager = MakeManager({"english"});
    manager.Initialize(screen.Locator());

    EXPECT_EQ(manager.LocaleService()->CountryCode(), "TH");
    EXPECT_EQ(manager.LocaleService()->Timezone(), "Asia/Bangkok");
}

TEST_F(Localization, TheTemplatesLocaleServiceIsMadeUnderTheManager)
{
    auto& manager = MakeManager({"english", "french"});
    DebugLocaleService* made = nullptr;
    // The template is a factory: the manager passes it a holder object, and the factory adds the
    // service and returns it.
    manager.SetLocaleServiceTemplate(
        [&made](Ruvadi::Engine::GameObject& holder) -> ILocaleService&
        {
            made = &holder.AddComponent<DebugLocaleService>();
            // Set inside the factory, so it is in place before the manager asks the service for a
            // language and picks a table.
            made->SetDebugLanguage(SystemLanguage::French);
            return *made;
        });
    manager.Initialize(Registry);

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(manager.LocaleService(), made);
    // The holder hangs below the manager's own object, which ties the service to that object in
    // the scene.
    EXPECT_EQ(made->Owner().GetTransform().Parent(), &manager.Owner().GetTransform());
    EXPECT_EQ(manager.Localize("which"), "french");
}

TEST_F(Localization, ASecondInitializeWarnsAndChangesNothing)
{
    StartRuntime(SystemLanguage::Thai, Scratch->Path());
    auto& manager = MakeManager({"english", "thai"});
    // Counts the factory's calls; a second service would otherwise go unnoticed when only the
    // pointer is compared.
    int made = 0;
    manager.SetLocaleServiceTemplate(
        [&made](Ruvadi::Engine::GameObject& holder) -> ILocaleService&
        {
            ++made;
            return holder.AddComponent<LocaleService>();
        });
    manager.Initialize(Registry);
    const ILocaleService* first = manager.LocaleService();
    FakeDeviceManager device("BR", "America/Sao_Paulo");
    // Registered between the two calls on purpose: had the second Initialize read the device
    // again, the country below would be BR instead of US.
    ASSERT_TRUE(Registry.AddInstance<Mirrin::IDeviceManager>(&device));

    manager.Initialize(Registry);

    EXPECT_EQ(Lines("Localization Manager already initialized"), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(manager.LocaleService(), first);
    EXPECT_EQ(manager.LocaleService()->CountryCode(), "US");
    EXPECT_EQ(manager.Localize("which"), "thai");
}

TEST_F(Localization, BeforeInitializeKeysAreShownWithAnError)
{
    auto& manager = MakeManager({"english"});

    EXPECT_EQ(manager.Localize("which"), "which");
    EXPECT_EQ(manager.LocalizeFormat("which", std::vector<std::string>{"a"}), "which");
    EXPECT_FALSE(manager.HasKey("which"));
    EXPECT_EQ(manager.LocaleService(), nullptr);
    // Localize, LocalizeFormat and HasKey log the error once each, which makes three; asking for
    // the locale service logs nothing.
    EXPECT_EQ(Lines("Localization manager needs to be initialized before localization."), 3);
}

TEST_F(Localization, AMissingTableShowsKeys)
{
    auto& manager = MakeManager({"english"});
    // Replaces the id MakeManager has set, so the manager looks in a folder that was never
    // written.
    manager.SetTableId("cvx-not-shipped");
    manager.Initialize(Registry);

    EXPECT_EQ(manager.Localize("which"), "which");
    EXPECT_FALSE(manager.HasKey("which"));
    EXPECT_EQ(Lines("Could not find localization file"), 1);
}

struct BadTableCase
{
    const char* Name;
    const char* Contents;
    const char* Logged;
};

class BadTable : public Localization, public testing::WithParamInterface<BadTableCase>
{
};

TEST_P(BadTable, LeavesTheTableEmptySoLabelsShowTheirKeys)
{
    // Overwrites the good English file from SetUp, and must do so before Initialize reads it.
    Ruvadi::Engine::Testing::WriteFile(Scratch->Path() / "cvx-localization" / kTable / "english.json",
                                       GetParam().Contents);
    auto& manager = MakeManager({"english"});
    manager.Initialize(Registry);

    EXPECT_EQ(manager.Localize("which"), "which");
    EXPECT_FALSE(manager.HasKey("which"));
    EXPECT_EQ(Lines(GetParam().Logged), 1);
    // A damaged table still ends in a finished Initialize: whoever waits goes on and shows keys,
    // and is not left hanging.
    bool done = false;
    (void)manager.WaitForInitialize().OnSucceeded([&done] { done = true; });
    EXPECT_TRUE(done);
}

// An empty file is reported with the same message as an absent one. The other two share a message
// as well: the first breaks off in mid-array, the second is valid JSON but a bare list where an
// object with data is needed.
INSTANTIATE_TEST_SUITE_P(Files, BadTable,
                         testing::Values(BadTableCase{"Empty", "", "Could not find localization file or file is empty"},
                                         BadTableCase{"NotJson", "{\"data\": [\"which\", ",
                                                      "Could not read localization file"},
                                         BadTableCase{"WrongShape", "[1, 2, 3]", "Could not read localization file"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Localization, WaitingBeforeInitializeFails)
{
    auto& manager = MakeManager({"english"});
    // The failure is there as soon as the handler is attached, so no frame has to run before it is
    // compared.
    std::string failure;
    (void)manager.WaitForInitialize().OnFailed([&failure](const Promises::ExceptionPtr& e) { failure = e->what(); });
    EXPECT_EQ(failure, "Should not wait on initialize before calling initialize.");
}

TEST_F(Localization, WaitingAfterInitializeHasAlreadySucceeded)
{
    auto& manager = MakeManager({"english"});
    manager.Initialize(Registry);
    bool done = false;
    (void)manager.WaitForInitialize().OnSucceeded([&done] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(Localization, AWaiterDuringInitializeGoesOnOnceTheTableIsRead)
{
    auto& manager = MakeManager({"english"});
    std::string seenWhenDone;
    // Starts as true so that the check below also fails if the factory is never called.
    bool doneDuringStart = true;
    manager.SetLocaleServiceTemplate(
        [&](Ruvadi::Engine::GameObject& holder) -> ILocaleService&
        {
            (void)manager.WaitForInitialize().OnSucceeded([&] { seenWhenDone = manager.Localize("which"); });
            doneDuringStart = !seenWhenDone.empty();
            return holder.AddComponent<LocaleService>();
        });
    manager.Initialize(Registry);

    EXPECT_FALSE(doneDuringStart);
    // The waiter looks the key up itself, so the language name proves that the table was filled
    // before the promise succeeded. Had it come earlier, the key would stand here.
    EXPECT_EQ(seenWhenDone, "english");
}

TEST(LocaleServiceHelper, KeepsTheFirstCultureWhateverIsAskedLater)
{
    // The current UI culture is global state; setting it keeps the result independent of the
    // machine the test runs on.
    CultureInfo::SetCurrentUICulture(CultureInfo::FromName("en-US"));
    LocaleServiceHelper helper;
    EXPECT_EQ(helper.GetCurrentCultureInfo("th", "TH").Name(), "th-TH");
    // The helper remembers its first answer, so Japanese asked later still gives th-TH.
    EXPECT_EQ(helper.GetCurrentCultureInfo("ja", "JP").Name(), "th-TH");
    EXPECT_EQ(LocaleServiceHelper::GetLanguageCountryCode("fr", "CA"), "fr-CA");
}

TEST(LocaleServiceHelper, PortugueseOutsideBrazilGivesTheDeviceCulture)
{
    CultureInfo::SetCurrentUICulture(CultureInfo::FromName("de-CH"));
    // Each line uses a fresh helper, because one that is reused would repeat its first culture.
    EXPECT_EQ(LocaleServiceHelper().GetCurrentCultureInfo("pt", "PT").Name(), "de-CH");
    EXPECT_EQ(LocaleServiceHelper().GetCurrentCultureInfo("pt", "bR").Name(), "pt-BR");
    // A language without a culture of its own falls back to the current UI culture, as Portuguese
    // outside Brazil does.
    EXPECT_EQ(LocaleServiceHelper().GetCurrentCultureInfo("nl", "NL").Name(), "de-CH");
    // Puts the global culture back to en-US, which other tests in the same process expect.
    CultureInfo::SetCurrentUICulture(CultureInfo::FromName("en-US"));
}

TEST_F(Localization, DebugFrenchWithoutCountryUsesTheDevicesCountry)
{
    FakeDeviceManager device("BE", "Europe/Brussels");
    auto& locale = Runtime->CreateObject("Locale").AddComponent<DebugLocaleService>();
    locale.SetDebugLanguage(SystemLanguage::French);
    locale.Initialize(&device);

    EXPECT_EQ(locale.Language(), SystemLanguage::French);
    EXPECT_EQ(locale.LanguageCode(), "fr");
    EXPECT_EQ(locale.CountryCode(), "BE");
    EXPECT_EQ(locale.Timezone(), "Europe/Brussels");
    // The code joins the language with the device's country, giving fr-BE, while the culture is
    // chosen by language alone and stays fr-FR.
    EXPECT_EQ(locale.LanguageCountryCode(), "fr-BE");
    EXPECT_EQ(locale.CurrentCultureInfo().Name(), "fr-FR");
}

TEST_F(Localization, DebugValuesWinOverTheDevices)
{
    StartRuntime(SystemLanguage::Thai, Scratch->Path());
    FakeDeviceManager device("TH", "Asia/Bangkok");
    auto& locale = Runtime->CreateObject("Locale").AddComponent<DebugLocaleService>();
    locale.Initialize(&device);
    // Checked before any debug value is set, to show that an unset language passes the device's
    // through.
    EXPECT_EQ(locale.Language(), SystemLanguage::Thai); // Unknown: the device's own

    // The values are set after Initialize and still take effect, so the getters must look at them
    // when called.
    locale.SetDebugLanguage(SystemLanguage::Portuguese);
    locale.SetDebugCountryCode("BR");
    locale.SetDebugTimezone("America/Sao_Paulo");

    EXPECT_EQ(locale.LanguageCountryCode(), "pt-BR");
    EXPECT_EQ(locale.Timezone(), "America/Sao_Paulo");
    EXPECT_EQ(locale.CurrentCultureInfo().Name(), "pt-BR");
}

// Adds an initialised and registered manager, since a label looks the manager up when it is
// initialised itself.
class Labels : public Localization
{
protected:
    void SetUp() override
    {
        Localization::SetUp();
        const auto folder = Scratch->Path() / "cvx-localization" / kTable;
        // The data list alternates key and text, so it holds three entries: greeting, plain and
        // broken. It replaces the English file from the base set-up and is written before the
        // manager reads it.
        Ruvadi::Engine::Testing::WriteFile(
            folder / "english.json",
            R"({"data": ["greeting", "hello {0}, meet {1}", "plain", "ok", "broken", "room {3}"]})");
        Manager = &MakeManager({"english"});
        Manager->Initialize(Registry);
        // Registered under the interface, the type by which labels ask for it.
        ASSERT_TRUE(Registry.AddInstance<ILocalizationManager>(Manager));
    }
    // The text and the label sit on the same object. The label is not initialised yet, because the
    // tests differ in the arguments they pass.
    LocalizedText& MakeLabel(const std::string& key, bool toUpper)
    {
        auto& object = Runtime->CreateObject("Label");
        auto& text = object.AddComponent<Ruvadi::Engine::Text>();
        auto& label = object.AddComponent<LocalizedText>();
        label.SetTextObject(&text);
        label.SetTemplateKey(key);
        label.SetToUpper(toUpper);
        return label;
    }
    LocalizationManager* Manager = nullptr;
};

TEST_F(Labels, UpperCaseWithArgumentsShowsTheFormattedTextUpperCased)
{
    auto& label = MakeLabel("greeting", true);
    label.Initialize(Registry, {"ada", "zoë"});
    // Formatting comes before upper-casing; the other way round the arguments would stay as ada
    // and zoë. The last letter also shows that characters beyond ASCII are converted.
    EXPECT_EQ(label.GetText()->GetText(), "HELLO ADA, MEET ZOË");
}

TEST_F(Labels, AnEmptyArgumentListShowsThePlainText)
{
    auto& label = MakeLabel("greeting", true);
    label.Initialize(Registry, {});
    // Without arguments the formatting step is skipped altogether, so the placeholders stay and no
    // format error arises.
    EXPECT_EQ(label.GetText()->GetText(), "HELLO {0}, MEET {1}");
}

TEST_F(Labels, AFormatErrorShowsTheUnformattedText)
{
    auto& label = MakeLabel("broken", false);
    // Placeholder 3 needs at least four arguments and gets one, so formatting fails. The label
    // then keeps the raw text, and the log names the key.
    label.Initialize(Registry, {"one"});
    EXPECT_EQ(label.GetText()->GetText(), "room {3}");
    EXPECT_EQ(Lines("Format exception for key <broken>"), 1);
}

TEST_F(Labels, AKeyTheTableLacksIsShownAsWritten)
{
    auto& label = MakeLabel("not_in_table", true);
    label.Initialize(Registry, {"x"});
    // The key stays in lower case although upper-casing is on, so it can be found in the code as
    // it is written.
    EXPECT_EQ(label.GetText()->GetText(), "not_in_table");
}

TEST_F(Labels, AnEmptyKeyKeepsTheTemplatesOnInitializeButNotOnSetKey)
{
    auto& label = MakeLabel("plain", false);
    // An empty key here means "keep the template's", so plain is looked up and gives ok.
    label.InitializeWithKey(Registry, "", {});
    EXPECT_EQ(label.GetText()->GetText(), "ok");
    label.InitializeWithKey(Registry, "greeting", {"a", "b"});
    EXPECT_EQ(label.GetText()->GetText(), "hello a, meet b");
    // SetKey takes the empty key literally: it replaces greeting and clears the label.
    label.SetKey("");
    EXPECT_EQ(label.Key(), "");
    EXPECT_EQ(label.GetText()->GetText(), "");
}

TEST_F(Labels, ALabelWhoseManagerIsDestroyedShowsItsKey)
{
    auto& label = MakeLabel("plain", false);
    label.Initialize(Registry, {});
    EXPECT_EQ(label.GetText()->GetText(), "ok");
    // Destroys the manager behind the label's back; the next localisation has to notice this and
    // fall back to the key, not use a dead pointer.
    Runtime->Destroy(Manager->Owner());
    label.LocalizeText();
    EXPECT_EQ(label.GetText()->GetText(), "plain");
}

TEST_F(Localization, TheDebugViewShowsTheDevicesCulturesAndItsOwnLocale)
{
    StartRuntime(SystemLanguage::Thai, Scratch->Path());
    auto& object = Runtime->CreateObject("LocaleDebug");
    std::vector<Ruvadi::Engine::Text*> texts;
    for (int i = 0; i < 9; ++i)
    {
        auto& text = Runtime->CreateObject("Text").AddComponent<Ruvadi::Engine::Text>();
        // A mark that the view would overwrite, so a text it leaves alone can be recognised
        // afterwards.
        text.SetText("-");
        texts.push_back(&text);
    }
    // The manager sits on the view's object and is never initialised by the test, so the Thai
    // lookup at the end shows that the view did it on starting.
    auto& manager = object.AddComponent<LocalizationManager>();
    manager.SetTableId(kTable);
    manager.SetSupportedLanguages({"english", "thai"});
    auto& view = object.AddComponent<LocaleDebugView>();
    view.SetTexts({.CurrentCulture = texts[0],
                   .CurrentUiCulture = texts[1],
                   .CurrentThreadCulture = texts[2],
                   .CurrentThreadUiCulture = texts[3],
                   .InstalledCulture = texts[4],
                   .LanguageText = texts[5],
                   .LocaleCultureInfo = texts[6],
                   .TimeZone = texts[7],
                   .CountryCode = texts[8]});
    view.SetLocalizationManager(&manager);

    Runtime->Tick(); // the view starts

    // The first five texts show the cultures of the process and stay English although the device
    // language is Thai; only the locale service's values follow the device.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(texts[static_cast<std::size_t>(i)]->GetText(), "English (United States)") << i;
    EXPECT_EQ(texts[5]->GetText(), "Thai");
    EXPECT_EQ(texts[6]->GetText(), "Thai (Thailand)");
    EXPECT_EQ(texts[7]->GetText(), "-"); // no device manager: no zone to show
    EXPECT_EQ(texts[8]->GetText(), "US");
    EXPECT_EQ(manager.Localize("which"), "thai");
}

// The shipped table in both languages holds the keys that the library's code sets.
TEST_F(Localization, TheShippedTableHoldsTheKeysCodeSets)
{
    const std::vector<std::string_view> keys{
        TimeFormatUtil::TODAY,
        TimeFormatUtil::YESTERDAY,
        TimeFormatUtil::TWO_PLUS_AGO,
        CrossGameSocialConstants::GenericOkKey,
        CrossGameSocialConstants::GenericSendKey,
        CrossGameSocialConstants::GenericCancelKey,
        CrossGameSocialConstants::GetProfileGenericErrorKey,
        CrossGameSocialConstants::OnContactInviteGenericErrorMessageKey,
        CrossGameSocialConstants::BadReceiverNameErrorKey,
        CrossGameSocialConstants::OnSyncContactsErrorMessageKey,
        CrossGameSocialConstants::AndroidAppStore,
        CrossGameSocialConstants::AppleAppStore,
    };
    for (const auto language : {SystemLanguage::English, SystemLanguage::Thai})
    {
        // Starts a new runtime for each language, this time reading the shipped files and not the
        // scratch folder.
        StartRuntime(language, RUVADI_STREAMING_ASSETS_SOURCE);
        auto& manager = Runtime->CreateObject("Screen").AddComponent<LocalizationManager>();
        manager.SetTableId("cvx-cross-game-social");
        manager.SetSupportedLanguages({"english", "thai"});
        manager.Initialize(Registry);
        // Checked before the keys, because a Thai run that fell back to English would find them
        // all and hide gaps in the Thai table.
        EXPECT_EQ(manager.CurrentLanguage(), language == SystemLanguage::Thai ? "thai" : "english");
        for (const auto key : keys)
            EXPECT_TRUE(manager.HasKey(key)) << key;
    }
    EXPECT_EQ(Lines("Unable to find entry"), 0);
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
