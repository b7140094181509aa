/*
 * Turns account settings, client settings and finished tutorials into plain values for the
 * settings screen, and turns a switched consent back into a service request. Reading a consent
 * goes through StatusOf for the stored field and DefaultOf for its default, which IsOptedIn
 * combines; PlayerSettingsViewOf then adds the conditions for showing a row. No state is kept
 * between calls. SetConsent returns the service's future as it is, so handling its outcome is left
 * to the caller.
 */
#include "contacts/crossgame/ProfileSettingRules.h"

#include "contacts/common/AccountSettingsProtoExt.h"
#include "social/client/IAccountSettingsService.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Extensions::AccountSettingsProtoExt;
using SocialClientApis::FeatureType;

// A feature counts as enabled unless it is listed, so an empty list disables nothing.
bool IsDisabled(const SocialClientApis::ClientSettings& settings, FeatureType feature)
{
    return std::find(settings.DisabledFeatures.begin(), settings.DisabledFeatures.end(), feature) !=
           settings.DisabledFeatures.end();
}

// Written as an exclusion: a consent added to the enum would default to opted in unless it is
// named here too.
bool DefaultOf(ConsentSetting consent)
{
    return consent != ConsentSetting::ContactList;
}

} // namespace

ProfileSettingRules::Selection ProfileSettingRules::SelectionFor(std::span<const std::string> rowAppKeys,
                                                                 std::string_view appKey)
{
    // Rows {"a", "b", "b"} with the key "b" stop at index 1. The comparison is exact, so case
    // matters.
    for (std::size_t i = 0; i < rowAppKeys.size(); ++i)
    {
        if (rowAppKeys[i] == appKey)
            return {.Index = i, .Found = true};
    }
    // Index 0 would point past the end without rows, so this case is split off before the fallback
    // to the first row.
    if (rowAppKeys.empty())
        return {.Index = std::nullopt, .Found = false};
    return {.Index = 0, .Found = false};
}

ProfileSettingRules::ConsentStatus ProfileSettingRules::StatusOf(const AccountSettings& settings,
                                                                 ConsentSetting consent)
{
    // Without a default label the compiler can warn here when an enumerator is added; the return
    // after the switch covers values outside the named ones.
    switch (consent)
    {
    case ConsentSetting::LastPlayed:
        return settings.LastPlayedDateConsent;
    case ConsentSetting::CodeName:
        return settings.CodenameConsent;
    case ConsentSetting::ContactList:
        return settings.ContactListConsent;
    }
    return ConsentStatus::UNKNOWN;
}

bool ProfileSettingRules::IsOptedIn(const AccountSettings& settings, ConsentSetting consent)
{
    return AccountSettingsProtoExt::HasOptedIn(StatusOf(settings, consent), DefaultOf(consent));
}

std::string_view ProfileSettingRules::NameOf(ConsentSetting consent)
{
    switch (consent)
    {
    case ConsentSetting::LastPlayed:
        return "LastPlayedDateConsent";
    case ConsentSetting::CodeName:
        return "CodenameConsent";
    case ConsentSetting::ContactList:
        return "ContactListConsent";
    }
    return "";
}

PlayerSettingsView ProfileSettingRules::PlayerSettingsViewOf(const AccountSettings& settings,
                                                             const SocialClientApis::ClientSettings& clientSettings,
                                                             std::span<const TutorialType> completedTutorials)
{
    const bool importDisabled = IsDisabled(clientSettings, FeatureType::ADDRESS_BOOK_IMPORT);
    const bool discoverabilityDone = std::find(completedTutorials.begin(), completedTutorials.end(),
                                               TutorialType::ADDRESS_BOOK_DISCOVERABILITY) != completedTutorials.end();
    PlayerSettingsView view;
    // The on states are filled for hidden rows too, so two views can compare unequal although
    // nothing visible differs.
    view.LastPlayedOn = IsOptedIn(settings, ConsentSetting::LastPlayed);
    view.CodeNameShown = clientSettings.IsCodeNameSettingEnabled;
    view.CodeNameOn = IsOptedIn(settings, ConsentSetting::CodeName);
    // Needs both conditions; ChangeNameShown below shares the first but ignores the tutorial and
    // asks for a stored name instead.
    view.ContactListShown = !importDisabled && discoverabilityDone;
    view.ContactListOn = IsOptedIn(settings, ConsentSetting::ContactList);
    view.ChangeNameShown = !importDisabled && !settings.FullName.empty();
    view.FullName = settings.FullName;
    return view;
}

Promises::Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
ProfileSettingRules::SetConsent(SocialClientApis::IAccountSettingsService& service, ConsentSetting consent, bool optIn)
{
    // An absent value and false are different requests: absent leaves a consent alone, false opts
    // out. Switching CodeName off sends absent, absent, false, absent and an empty name.
    const auto only = [consent, optIn](ConsentSetting which) -> std::optional<bool>
    {
        if (which == consent)
            return optIn;
        return std::nullopt;
    };
    return service.SetAccountSettings(std::nullopt, only(ConsentSetting::LastPlayed), only(ConsentSetting::CodeName),
                                      only(ConsentSetting::ContactList), std::string());
}

std::optional<KeyWithArguments> ProfileSettingRules::FriendReferenceText(std::span<const std::string> names)
{
    const std::vector<std::string> all(names.begin(), names.end());
    switch (names.size())
    {
    case 0:
        return std::nullopt;
    case 1:
        return KeyWithArguments{.Key = "full_name_input_reference_one_contact", .Arguments = all};
    case 2:
        return KeyWithArguments{.Key = "full_name_input_reference_two_contacts", .Arguments = all};
    case 3:
        return KeyWithArguments{.Key = "full_name_input_reference_three_contacts", .Arguments = all};
    // Four names or more, so the first two indexes exist. Five names A to E give the arguments A,
    // B and "3".
    default:
        return KeyWithArguments{.Key = "full_name_input_reference_multiple_contacts",
                                .Arguments = {names[0], names[1], std::to_string(names.size() - 2)}};
    }
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
