#pragma once
// The decisions of the own-profile settings screen that need no screen: which row of the shown-name choice starts
// selected, which consent rows show and in which state, what a consent change
// sends and which text names the contacts that would see the player's full name. Main thread for SetConsent (it
// calls the service); the rest are values and run anywhere.
//
//     const auto view = ProfileSettingRules::PlayerSettingsViewOf(accountSettings, clientSettings, completed);
//     if (view.CodeNameShown) codeNameToggle.Initialize(..., view.CodeNameOn, ...);

#include "contacts/crossgame/PlayerProfileDetails.h"
#include "platform/promises/Future.h"
#include "protocol/social/Social.msg.h"
#include "social/client/ClientSettings.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{
class IAccountSettingsService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::CrossGameSocial::Internal
{

// The three consents the settings screen switches (the online status is the onboarding's).
enum class ConsentSetting
{
    LastPlayed,
    CodeName,
    ContactList,
};

// What the player-settings block shows for one read of the account settings.
struct PlayerSettingsView
{
    bool LastPlayedOn = true; // the last-played row is always shown
    bool CodeNameShown = false;
    bool CodeNameOn = true;
    bool ContactListShown = false;
    bool ContactListOn = false;
    bool ChangeNameShown = false;
    std::string FullName;

    friend bool operator==(const PlayerSettingsView&, const PlayerSettingsView&) = default;
};

// A localized text: its key and the arguments of its placeholders.
struct KeyWithArguments
{
    std::string Key;
    std::vector<std::string> Arguments;

    friend bool operator==(const KeyWithArguments&, const KeyWithArguments&) = default;
};

class ProfileSettingRules
{
public:
    using AccountSettings = Platform::Internal::Protos::AccountSettingsProto;
    using ConsentStatus = Platform::Internal::Protos::SocialSettings::Types::ConsentStatus;
    using TutorialType = Platform::Internal::Protos::SocialSettings::Types::TutorialType;
    using SetResult = Platform::Internal::Protos::SetAccountSettingsOutProto::Types::Result;

    ProfileSettingRules() = delete;

    // The row to switch on for the shown-name game: the first with that key, else the first row (found is then
    // false, for the caller's error line); none without rows.
    struct Selection
    {
        std::optional<std::size_t> Index;
        bool Found = false;
    };
    [[nodiscard]] static Selection SelectionFor(std::span<const std::string> rowAppKeys, std::string_view appKey);

    // The consent's stored state with its default (last played and code name opted in, contact list opted out).
    [[nodiscard]] static bool IsOptedIn(const AccountSettings& settings, ConsentSetting consent);
    [[nodiscard]] static ConsentStatus StatusOf(const AccountSettings& settings, ConsentSetting consent);
    // The field's name in the account settings ("LastPlayedDateConsent", "CodenameConsent", "ContactListConsent").
    [[nodiscard]] static std::string_view NameOf(ConsentSetting consent);
    [[nodiscard]] static PlayerSettingsView PlayerSettingsViewOf(const AccountSettings& settings,
                                                                 const SocialClientApis::ClientSettings& clientSettings,
                                                                 std::span<const TutorialType> completedTutorials);
    // Sends that consent alone (the others absent, so unchanged) with an empty full name.
    [[nodiscard]] static Promises::Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
    SetConsent(SocialClientApis::IAccountSettingsService& service, ConsentSetting consent, bool optIn);

    // The text naming the contacts the player will be found by: none for no names; one, two or three names
    // themselves; more: the first two and how many others.
    [[nodiscard]] static std::optional<KeyWithArguments> FriendReferenceText(std::span<const std::string> names);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
