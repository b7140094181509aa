// Feeds arbitrary text to the readers of the content documents that ship with the client or come with its content:
// the cross-game app catalogue, the two social introduction documents, the contact import's step sequence and
// manual permission pages, the toasts' timing, the colour table, the alias word lists, a localization table of the
// maker's screens and the store's tab argument. The first byte picks the reader, the rest is the document. Each
// gives a value or a reason, never a crash; what it read is then used as the client uses it. (The toasts' and the
// store's controllers hold much besides these readers, which are all of them that outside text reaches.)

#include "avatar/AliasNameGenerator.h"
#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/OnboardingContent.h"
#include "contacts/import/AbiOnboardingContent.h"
#include "core/LogGroup.h"
#include "economy/store/StoreController.h"
#include "engine/RandomSource.h"
#include "fuzz/DiscardingLogStream.h"
#include "fuzz/FuzzSupport.h"
#include "platform/native/LocalizerFromStreamingAssets.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/screens/ToastsController.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using Ruvadi::Fuzz::Require;

enum class Reader : std::uint8_t
{
    AppInfoList,
    InitialOnboardingInfo,
    GenericOnboardingInfo,
    AbiOnboardingSequence,
    ManualPermissionInfoList,
    ToastsConfig,
    ColorConfig,
    AliasNames,
    LocalizationTable,
    StoreContext,
    Count,
};

constexpr std::string_view kFile = "fuzz.json";

void ReadAppInfoList(std::string_view text)
{
    namespace CrossGame = Corvane::Platform::CrossGameSocial;
    std::string error;
    const auto list = CrossGame::AppInfoList::Parse(text, kFile, &error);
    Require(list != nullptr || !error.empty());
    if (list == nullptr)
        return;
    for (const auto& app : list->InfoList)
    {
        Require(!app.AppKey.empty());
        Require(list->GetInfoForApp(app.AppKey) != nullptr);
        (void)app.GetApplicationUrl();
    }
}

void ReadOnboarding(Reader reader, std::string_view text)
{
    using Corvane::Platform::CrossGameSocial::Internal::OnboardingContent;
    std::string error;
    if (reader == Reader::InitialOnboardingInfo)
    {
        const auto info = OnboardingContent::ParseInitialOnboardingInfo(text, kFile, &error);
        Require(info.has_value() || !error.empty());
        if (info)
            for (const auto& entry : info->InfoList)
            {
                Require(!entry.OnboardingFeatureWidget.TitleKey.empty());
                (void)OnboardingContent::NameOf(entry.OnboardingType);
            }
        return;
    }
    const auto info = OnboardingContent::ParseGenericOnboardingInfo(text, kFile, &error);
    Require(info.has_value() || !error.empty());
    if (info)
        for (const auto type : info->OnboardingTypes)
            Require(OnboardingContent::OnboardingTypeNamed(OnboardingContent::NameOf(type)) == type);
}

void ReadAbiOnboarding(Reader reader, std::string_view text)
{
    using Corvane::Platform::AddressBookImport::Internal::AbiOnboardingContent;
    std::string error;
    if (reader == Reader::AbiOnboardingSequence)
    {
        const auto sequence = AbiOnboardingContent::ParseSequence(text, kFile, &error);
        Require(sequence != nullptr || !error.empty());
        return;
    }
    const auto list = AbiOnboardingContent::ParseManualPermissionInfoList(text, kFile, &error);
    Require(list != nullptr || !error.empty());
}

void ReadToastsConfig(std::string_view text)
{
    std::string error;
    const auto config = Ruvadi::UI::Screens::ToastsController::ParseConfig(text, error);
    Require(config.has_value() || !error.empty());
}

void ReadColorConfig(std::string_view text)
{
    std::vector<std::string> errors;
    Require(Ruvadi::UI::Framework::ColorConfig::FromJson(text, errors) != nullptr);
}

void ReadAliasNames(std::string_view text)
{
    Ruvadi::Avatar::AliasNameGenerator generator;
    const auto loaded = generator.LoadFromText(text);
    Require(static_cast<bool>(loaded) == generator.HasNames());
    if (!loaded)
        return;
    // The limits the avatar screens use: none, a short one, and one that only short names meet.
    Ruvadi::Engine::RandomSource random(7);
    for (const int limit : {0, 16, 3})
    {
        const auto alias = generator.GenerateRandomName(limit, random);
        (void)alias;
    }
}

void ReadLocalizationTable(std::string_view text)
{
    namespace Localization = Corvane::Platform::Localization;
    const std::string document(text);
    Localization::LocalizerFromStreamingAssets localizer("cvx-shared-login", {"English", "Thai"}, {}, "assets",
                                                         [&document](const std::string&) -> std::optional<std::string>
                                                         { return document; });
    if (!localizer.SetLanguage("english"))
        return;
    // The keys the shared login's screens ask for, with and without their arguments.
    const std::vector<std::string> args{"Talverin", "player@example.com"};
    for (const std::string_view key : {"autologin_confirmation_title", "autologin_confirmation_desc", "missing"})
    {
        (void)localizer.HasKey(key);
        (void)localizer.Localize(key);
        (void)localizer.LocalizeFormat(key, args);
    }
}

void ReadStoreContext(std::string_view text)
{
    using Ruvadi::Economy::Store::StoreController;
    const auto context = StoreController::ParseStoreContext(text);
    if (context)
        Require(StoreController::ParseStoreContext(std::to_string(static_cast<std::int32_t>(*context))) == context);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Ruvadi::Fuzz::DiscardingLogStream::Install(), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const auto reader = static_cast<Reader>(data[0] % static_cast<std::uint8_t>(Reader::Count));
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (reader)
    {
    case Reader::AppInfoList:
        ReadAppInfoList(text);
        break;
    case Reader::InitialOnboardingInfo:
    case Reader::GenericOnboardingInfo:
        ReadOnboarding(reader, text);
        break;
    case Reader::AbiOnboardingSequence:
    case Reader::ManualPermissionInfoList:
        ReadAbiOnboarding(reader, text);
        break;
    case Reader::ToastsConfig:
        ReadToastsConfig(text);
        break;
    case Reader::ColorConfig:
        ReadColorConfig(text);
        break;
    case Reader::AliasNames:
        ReadAliasNames(text);
        break;
    case Reader::LocalizationTable:
        ReadLocalizationTable(text);
        break;
    case Reader::StoreContext:
    case Reader::Count:
        ReadStoreContext(text);
        break;
    }
    return 0;
}
