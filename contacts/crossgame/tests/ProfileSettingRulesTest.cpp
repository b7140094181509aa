// The settings screen's decisions on their own: the games offered as the shown name, the row switched on, the
// consent rows shown and their states, the one consent a change sends, and the text naming the contacts.

#include "contacts/crossgame/ProfileSettingRules.h"

#include "platform/promises/PromiseUtil.h"
#include "social/client/IAccountSettingsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using P = Platform::Internal::Protos::AccountSettingsProto;
using Consent = ProfileSettingRules::ConsentStatus;
using Tutorial = ProfileSettingRules::TutorialType;
using SocialClientApis::ClientSettings;
using SocialClientApis::FeatureType;

// Index 0 has two meanings that Found tells apart: a real match in the first row, or the first row
// standing in for a game that has no row. A caller that reads Index alone can't know which one it
// got.
TEST(NameSelection, SwitchesOnTheShownNamesGameOrTheFirstWhenItHasNoRow)
{
    const std::vector<std::string> entries = {"ruvadi", "marrowisp"};
    const auto found = ProfileSettingRules::SelectionFor(entries, "marrowisp");
    EXPECT_EQ(found.Index, 1u);
    EXPECT_TRUE(found.Found);
    const auto missing = ProfileSettingRules::SelectionFor(entries, "talverin");
    EXPECT_EQ(missing.Index, 0u);
    EXPECT_FALSE(missing.Found);
    // Without rows there is no first row to fall back to, so Index tests false as well as Found.
    const auto none = ProfileSettingRules::SelectionFor({}, "ruvadi");
    EXPECT_FALSE(none.Index);
    EXPECT_FALSE(none.Found);
}

// One row of the table below: the inputs first, then the whole view expected from them. The rows
// are filled by position, and the three consents share one type, as do the three flags, so two
// swapped values still compile and quietly test something else.
struct ViewCase
{
    const char* Name;
    Consent LastPlayed;
    Consent CodeName;
    Consent ContactList;
    std::string FullName;
    bool CodeNameSettingEnabled;
    bool ImportDisabled;
    bool DiscoverabilityDone;
    PlayerSettingsView Expected;
};

class PlayerSettingsViews : public testing::TestWithParam<ViewCase>
{
};

// Whether a row is shown and whether it is on are separate answers. A hidden row still reports its
// consent: with the code name setting disabled, CodeNameShown is false while CodeNameOn stays true
// for an opted-in player. Comparing the whole view catches a change in any field that its equality
// covers, not just the one a case is named after.
TEST_P(PlayerSettingsViews, FollowTheConsentsFlagsAndTutorials)
{
    const ViewCase& c = GetParam();
    P account;
    account.LastPlayedDateConsent = c.LastPlayed;
    account.CodenameConsent = c.CodeName;
    account.ContactListConsent = c.ContactList;
    account.FullName = c.FullName;
    ClientSettings settings;
    settings.IsCodeNameSettingEnabled = c.CodeNameSettingEnabled;
    // The import feature is put second in the list, so the rule has to search all the disabled
    // features and not look at the first alone.
    if (c.ImportDisabled)
        settings.DisabledFeatures = {FeatureType::NICKNAME, FeatureType::ADDRESS_BOOK_IMPORT};
    // An unrelated tutorial is completed in each case, so a list that merely isn't empty must not
    // bring up the contact-list row.
    std::vector<Tutorial> completed = {Tutorial::PROFILE};
    if (c.DiscoverabilityDone)
        completed.push_back(Tutorial::ADDRESS_BOOK_DISCOVERABILITY);
    EXPECT_EQ(ProfileSettingRules::PlayerSettingsViewOf(account, settings, completed), c.Expected);
}

// The table varies one condition at a time from a view with everything shown. The contact-list row
// needs both the import feature and the completed discoverability tutorial; the change-name button
// needs the import feature and a name that isn't empty. The last argument names each test after
// its case, so Name must be unique and hold just characters that gtest accepts in a test name,
// with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSettingsViews,
    testing::Values(
        // Unknown consents take their defaults: last played and code name on, the contact list off.
        ViewCase{"AllUnknown",
                 Consent::UNKNOWN,
                 Consent::UNKNOWN,
                 Consent::UNKNOWN,
                 "Ravel Moor",
                 true,
                 false,
                 true,
                 {.LastPlayedOn = true,
                  .CodeNameShown = true,
                  .CodeNameOn = true,
                  .ContactListShown = true,
                  .ContactListOn = false,
                  .ChangeNameShown = true,
                  .FullName = "Ravel Moor"}},
        ViewCase{"OptedOutAndIn",
                 Consent::OPT_OUT,
                 Consent::OPT_OUT,
                 Consent::OPT_IN,
                 "Ravel Moor",
                 true,
                 false,
                 true,
                 {.LastPlayedOn = false,
                  .CodeNameShown = true,
                  .CodeNameOn = false,
                  .ContactListShown = true,
                  .ContactListOn = true,
                  .ChangeNameShown = true,
                  .FullName = "Ravel Moor"}},
        ViewCase{"CodeNameSettingDisabled",
                 Consent::OPT_IN,
                 Consent::OPT_IN,
                 Consent::OPT_IN,
                 "Ravel Moor",
                 false,
                 false,
                 true,
                 {.LastPlayedOn = true,
                  .CodeNameShown = false,
                  .CodeNameOn = true,
                  .ContactListShown = true,
                  .ContactListOn = true,
                  .ChangeNameShown = true,
                  .FullName = "Ravel Moor"}},
        // Import enabled but the discoverability introduction never seen: no contact-list row, the name still.
        ViewCase{"DiscoverabilityNotCompleted",
                 Consent::OPT_IN,
                 Consent::OPT_IN,
                 Consent::OPT_IN,
                 "Ravel Moor",
                 true,
                 false,
                 false,
                 {.LastPlayedOn = true,
                  .CodeNameShown = true,
                  .CodeNameOn = true,
                  .ContactListShown = false,
                  .ContactListOn = true,
                  .ChangeNameShown = true,
                  .FullName = "Ravel Moor"}},
        ViewCase{"ImportDisabled",
                 Consent::OPT_IN,
                 Consent::OPT_IN,
                 Consent::OPT_IN,
                 "Ravel Moor",
                 true,
                 true,
                 true,
                 {.LastPlayedOn = true,
                  .CodeNameShown = true,
                  .CodeNameOn = true,
                  .ContactListShown = false,
                  .ContactListOn = true,
                  .ChangeNameShown = false,
                  .FullName = "Ravel Moor"}},
        ViewCase{"NoFullName",
                 Consent::UNKNOWN,
                 Consent::UNKNOWN,
                 Consent::UNKNOWN,
                 "",
                 true,
                 false,
                 true,
                 {.LastPlayedOn = true,
                  .CodeNameShown = true,
                  .CodeNameOn = true,
                  .ContactListShown = true,
                  .ContactListOn = false,
                  .ChangeNameShown = false,
                  .FullName = ""}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Stands in for the account service and keeps the arguments of the last SetAccountSettings call,
// for the test to compare after the call returns. It answers at once with a succeeded future, so
// no waiting or frame is needed before the status is read.
class RecordingAccountSettings final : public SocialClientApis::IAccountSettingsService
{
public:
    void Initialize(SocialClientApis::ISocialService&) override {}
    // Nothing assigns the member, so this reports that no settings are cached.
    [[nodiscard]] const std::optional<P>& CachedAccountSettings() const override { return m_cached; }
    Promises::Future<P> GetAccountSettings() override { return Promises::PromiseUtil::GetSucceededFuture(P()); }
    Promises::Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
    SetAccountSettings(std::optional<bool> onlineStatus, std::optional<bool> lastPlayed, std::optional<bool> codeName,
                       std::optional<bool> visibleInAbi, const std::string& fullName) override
    {
        // The order is that of the parameters, and the expected rows below rely on it: position 0
        // is the online status, 1 last played, 2 the code name and 3 visibleInAbi, where the
        // contact-list consent arrives.
        Sent = {onlineStatus, lastPlayed, codeName, visibleInAbi};
        SentName = fullName;
        Platform::Internal::Protos::SetAccountSettingsOutProto reply;
        reply.Result = ProfileSettingRules::SetResult::SUCCESS;
        return Promises::PromiseUtil::GetSucceededFuture(reply);
    }

    std::vector<std::optional<bool>> Sent;
    // Starts with a text that isn't empty, so that an empty name in the check proves the call was
    // made with one.
    std::string SentName = "not sent";

private:
    std::optional<P> m_cached;
};

// An empty optional and false are different here: false opts the player out, while an empty
// optional stands for a consent that this change doesn't touch. Opting out of last played must
// therefore send {empty, false, empty, empty}, not four falses.
TEST(SetConsent, SendsThatConsentAloneWithAnEmptyName)
{
    struct Row
    {
        ConsentSetting Consent;
        bool OptIn;
        std::vector<std::optional<bool>> Expected;
    };
    const std::vector<Row> rows = {
        {ConsentSetting::LastPlayed, false, {std::nullopt, false, std::nullopt, std::nullopt}},
        {ConsentSetting::CodeName, true, {std::nullopt, std::nullopt, true, std::nullopt}},
        {ConsentSetting::ContactList, false, {std::nullopt, std::nullopt, std::nullopt, false}},
    };
    for (const Row& row : rows)
    {
        // A new recorder for each row, so a call that was never made can't pass on the values of
        // the row before.
        RecordingAccountSettings service;
        auto reply = ProfileSettingRules::SetConsent(service, row.Consent, row.OptIn);
        EXPECT_EQ(reply.Status(), Promises::PromiseStatus::CompletedSucceeded);
        // The status is read before the future is disposed. What was sent lives in the recorder,
        // so it can still be compared afterwards.
        reply.Dispose();
        EXPECT_EQ(service.Sent, row.Expected) << ProfileSettingRules::NameOf(row.Consent);
        EXPECT_EQ(service.SentName, "");
    }
}

TEST(Consents, ReadWithTheirDefaultsAndNamedAsTheirFields)
{
    // Just the code name consent is set. The other two are left at their initial state and show
    // that the defaults differ: last played reads as opted in, the contact list as opted out.
    P account;
    account.CodenameConsent = Consent::OPT_OUT;
    EXPECT_TRUE(ProfileSettingRules::IsOptedIn(account, ConsentSetting::LastPlayed));
    EXPECT_FALSE(ProfileSettingRules::IsOptedIn(account, ConsentSetting::CodeName));
    EXPECT_FALSE(ProfileSettingRules::IsOptedIn(account, ConsentSetting::ContactList));
    EXPECT_EQ(ProfileSettingRules::StatusOf(account, ConsentSetting::CodeName), Consent::OPT_OUT);
    // The names are those of the account's fields and not of the enum values: LastPlayed gives
    // "LastPlayedDateConsent".
    EXPECT_EQ(ProfileSettingRules::NameOf(ConsentSetting::LastPlayed), "LastPlayedDateConsent");
    EXPECT_EQ(ProfileSettingRules::NameOf(ConsentSetting::CodeName), "CodenameConsent");
    EXPECT_EQ(ProfileSettingRules::NameOf(ConsentSetting::ContactList), "ContactListConsent");
}

TEST(FriendReferenceText, NamesUpToThreeContactsAndCountsTheRest)
{
    const auto names = [](std::initializer_list<const char*> list)
    {
        return std::vector<std::string>(list.begin(), list.end());
    };
    // With no contacts there is no text at all, rather than a key without arguments.
    EXPECT_FALSE(ProfileSettingRules::FriendReferenceText({}));
    // The extra parentheses around the expected value are needed: the preprocessor doesn't treat
    // braces as grouping, so the commas inside them would split it into several macro arguments.
    EXPECT_EQ(ProfileSettingRules::FriendReferenceText(names({"Ann"})),
              (KeyWithArguments{.Key = "full_name_input_reference_one_contact", .Arguments = {"Ann"}}));
    EXPECT_EQ(ProfileSettingRules::FriendReferenceText(names({"Ann", "Bo"})),
              (KeyWithArguments{.Key = "full_name_input_reference_two_contacts", .Arguments = {"Ann", "Bo"}}));
    EXPECT_EQ(ProfileSettingRules::FriendReferenceText(names({"Ann", "Bo", "Cy"})),
              (KeyWithArguments{.Key = "full_name_input_reference_three_contacts", .Arguments = {"Ann", "Bo", "Cy"}}));
    // Past three contacts just the first two are named and the third argument is a count, passed
    // as text: five contacts give "Ann", "Bo" and 5 - 2 = "3". Three contacts still name all
    // three.
    EXPECT_EQ(
        ProfileSettingRules::FriendReferenceText(names({"Ann", "Bo", "Cy", "Di", "Ed"})),
        (KeyWithArguments{.Key = "full_name_input_reference_multiple_contacts", .Arguments = {"Ann", "Bo", "3"}}));
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
