// The catalogue of the maker's apps, the app links, the lists a profile shows and the texts of its widgets.

#include "contacts/common/CultureInfo.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/ProfileAppLists.h"
#include "contacts/crossgame/ProfileWidgets.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

using Internal::AppLinkManager;
using Internal::GameInviteItem;
using Internal::PlayerStatsWidget;
using Internal::ProfileAppLists;
using LinkType = AppLinkManager::AppLinkType;
using SocialClientApis::ClientSettings;
using SocialClientApis::FeatureType;

// Builds the catalogue the link and list tests share. The entries differ in which of the two link
// fields they carry: ruvadi and the first talverin have both, webonly just the page, storeonly and
// brisketh just the Android id. A test can so pick an entry that fails for exactly one reason.
AppInfoList Catalogue()
{
    AppInfoList list;
    // The order counts: the preview tests expect their keys in this order, so an entry added,
    // moved or removed here changes their expected lists.
    list.InfoList = {
        {.AppKey = "ruvadi", .GameIdAndroid = "com.example.ruvadi", .WebInfoLink = "https://example.org/ruvadi"},
        {.AppKey = "talverin", .GameIdAndroid = "com.example.talverin", .WebInfoLink = "example.org/talverin"},
        {.AppKey = "webonly", .WebInfoLink = "https://example.org/webonly"},
        {.AppKey = "storeonly", .GameIdAndroid = "com.example.storeonly"},
        {.AppKey = "brisketh", .GameIdAndroid = "com.example.brisketh"},
        {.AppKey = "talverin", .GameIdAndroid = "com.example.second"}, // a repeated key: the first counts
    };
    return list;
}

// Catalogue

struct DocumentCase
{
    const char* Name;
    const char* Text;
    // Compared only in rows with an empty Error; the failing rows carry 0, which is not looked at.
    std::size_t Entries; // when it reads
    const char* Error;   // empty: it reads
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// DocumentCase. A failing row is then shown by its name.
void PrintTo(const DocumentCase& row, std::ostream* out)
{
    *out << row.Name;
}

class AppInfoListDocument : public testing::TestWithParam<DocumentCase>
{
};

// Parse either returns a list and leaves the error text empty, or returns null and fills the text.
// The whole message is compared, so a changed wording or position in it fails the row.
TEST_P(AppInfoListDocument, IsReadStrictly)
{
    const auto& row = GetParam();
    std::string error;
    // The second argument names the source, and each expected message begins with it. The rest
    // narrows down the place: "InfoList[1]: GameIdAndroid" is that member in the second entry, as
    // the index counts from 0.
    const auto list = AppInfoList::Parse(row.Text, "AppInfoList.json", &error);
    if (std::string(row.Error).empty())
    {
        // An ASSERT, since the next line dereferences the list; the parser's own message is
        // printed when it is null.
        ASSERT_NE(list, nullptr) << error;
        EXPECT_EQ(list->InfoList.size(), row.Entries);
        EXPECT_TRUE(error.empty());
    }
    else
    {
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(error, row.Error);
    }
}

// A document without InfoList reads as an empty catalogue, while an unknown member is an error at
// the top and in an entry alike. The lambda at the end turns Name into the test's name, so names
// must be unique and hold nothing but letters and digits.
INSTANTIATE_TEST_SUITE_P(
    AppInfoList, AppInfoListDocument,
    testing::Values(
        DocumentCase{
            "TwoEntries",
            R"({"InfoList": [{"AppKey": "a", "GameIdAndroid": "com.a"}, {"AppKey": "b", "WebInfoLink": "x"}]})", 2, ""},
        DocumentCase{"NoList", "{}", 0, ""},
        DocumentCase{"NotJson", "{\"InfoList\": [", 0, "AppInfoList.json: document: not JSON"},
        DocumentCase{"UnknownTopMember", R"({"Apps": []})", 0, "AppInfoList.json: document: unknown member \"Apps\""},
        DocumentCase{"ListNotAList", R"({"InfoList": {}})", 0, "AppInfoList.json: InfoList: not a list"},
        DocumentCase{"EntryNotAnObject", R"({"InfoList": ["a"]})", 0, "AppInfoList.json: InfoList[0]: not an object"},
        DocumentCase{"UnknownEntryMember", R"({"InfoList": [{"AppKey": "a", "Price": "1"}]})", 0,
                     "AppInfoList.json: InfoList[0]: unknown member \"Price\""},
        DocumentCase{"MemberNotAText", R"({"InfoList": [{"AppKey": "a"}, {"AppKey": "b", "GameIdAndroid": 7}]})", 0,
                     "AppInfoList.json: InfoList[1]: GameIdAndroid: not a text"},
        DocumentCase{"EntryWithoutKey", R"({"InfoList": [{"GameTitleKey": "t"}]})", 0,
                     "AppInfoList.json: InfoList[0]: no AppKey"},
        DocumentCase{"NestedTooDeeply", R"({"InfoList": [{"AppKey": [[["a"]]]}]})", 0,
                     "AppInfoList.json: document: nested too deeply"}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.Name); });

// Reads the real content document through a runtime whose content path points to the sources, so
// an edit of the shipped catalogue has to be matched here. Keys are compared in order, and each
// entry must also have a title key and an image.
TEST(AppInfoList, TheShippedCatalogueHoldsTheCallingGameAndThreeOfTheMakersAppsOneWithoutAStorePage)
{
    Ruvadi::Engine::AppInfo app;
    app.ContentPath = RUVADI_APP_CONTENT_SOURCE;
    Ruvadi::Engine::Runtime runtime(std::make_shared<Ruvadi::Engine::ManualClock>(), app, Ruvadi::Engine::DeviceInfo{});
    std::string error;
    const auto list = AppInfoList::Read(runtime, &error);
    ASSERT_NE(list, nullptr) << error;
    ASSERT_EQ(list->InfoList.size(), 4u);
    std::vector<std::string> keys;
    for (const auto& info : list->InfoList)
    {
        keys.push_back(info.AppKey);
        EXPECT_FALSE(info.GameTitleKey.empty()) << info.AppKey;
        EXPECT_FALSE(info.GameImage.empty()) << info.AppKey;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ruvadi", "talverin", "marrowisp", "brisketh"}));
    EXPECT_EQ(list->GetInfoForApp("talverin")->GetApplicationUrl(), "market://details?id=com.corvanelabs.talverin");
    // The shipped entry whose store address is empty: an app may be listed without a store page.
    EXPECT_EQ(list->GetInfoForApp("brisketh")->GetApplicationUrl(), "");
}

// Lookup goes by key and yields null for a key that is missing or empty. Of the two talverin
// entries the Android id tells which was found: "com.example.talverin" is the first,
// "com.example.second" would be the later one.
TEST(AppInfoList, TheFirstEntryOfAKeyCountsAndAnAppWithoutAnAndroidIdHasNoStorePage)
{
    const auto list = Catalogue();
    ASSERT_NE(list.GetInfoForApp("talverin"), nullptr);
    EXPECT_EQ(list.GetInfoForApp("talverin")->GameIdAndroid, "com.example.talverin");
    EXPECT_EQ(list.GetInfoForApp("missing"), nullptr);
    EXPECT_EQ(list.GetInfoForApp(""), nullptr);
    EXPECT_EQ(list.GetInfoForApp("storeonly")->GetApplicationUrl(), "market://details?id=com.example.storeonly");
    EXPECT_EQ(list.GetInfoForApp("webonly")->GetApplicationUrl(), "");
}

// An unreadable document gives null and a message, as a malformed one does. The message names the
// document relative to the content folder, so the folder's own path does not appear in it.
TEST(AppInfoList, AMissingDocumentIsAnErrorNamingIt)
{
    Ruvadi::Engine::AppInfo app;
    app.ContentPath = "/nonexistent-content-folder";
    Ruvadi::Engine::Runtime runtime(std::make_shared<Ruvadi::Engine::ManualClock>(), app, Ruvadi::Engine::DeviceInfo{});
    std::string error;
    EXPECT_EQ(AppInfoList::Read(runtime, &error), nullptr);
    EXPECT_EQ(error, "crossgame/AppInfoList.json: cannot be read");
}

// App links

class AppLinks : public testing::Test
{
protected:
    // Runs anew for each test and each table row. The catalogue is put in the registry before
    // Initialize is handed that registry, and the last argument makes ruvadi the calling game.
    void SetUp() override
    {
        m_runtime = std::make_unique<Ruvadi::Engine::Runtime>(std::make_shared<Ruvadi::Engine::ManualClock>(),
                                                              Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
        // The registry gets the address of the fixture's own member, so the catalogue has to
        // outlive its use through the registry.
        m_locator.AddInstance<const AppInfoList>(&m_catalogue);
        m_links = &m_runtime->CreateObject("Screen").AddComponent<AppLinkManager>();
        m_links->Initialize(m_locator, nullptr, "ruvadi");
    }

    // Members are destroyed in reverse order of declaration: the runtime with its link manager
    // goes first, then the registry, then the catalogue. Moving m_runtime above the other two
    // would leave the component alive after what it was initialized with.
    AppInfoList m_catalogue = Catalogue();
    Internal::ServiceLocator m_locator{"CrossGameSocial"};
    std::unique_ptr<Ruvadi::Engine::Runtime> m_runtime;
    // Does not own: the component belongs to an object of m_runtime and is valid only as long as
    // that runtime is.
    AppLinkManager* m_links = nullptr;
};

struct LinkCase
{
    // May hold a number that has no enumerator, as the table's last row does.
    LinkType Type;
    const char* AppKey;
    bool Enabled;
};
void PrintTo(const LinkCase& row, std::ostream* out)
{
    *out << static_cast<int>(row.Type) << " " << row.AppKey;
}

// WithParamInterface adds the row to the existing fixture, so each row gets the AppLinks set-up
// with a fresh manager.
class AppLinkTypes : public AppLinks, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(AppLinkTypes, FollowTheEntrysFields)
{
    m_links->SetAppLinkType(GetParam().Type);
    EXPECT_EQ(m_links->AppLinkEnabled(GetParam().AppKey), GetParam().Enabled);
}

// The keys are chosen so that a false has one cause. ruvadi has both link fields, so only its
// being the calling game can refuse it; talverin has both too, so under NO_LINK or type 7 it is
// the type that refuses. No name function is given, so the rows are numbered.
INSTANTIATE_TEST_SUITE_P(
    AppLinkManager, AppLinkTypes,
    testing::Values(
        // NO_LINK links nothing.
        LinkCase{LinkType::NO_LINK, "talverin", false}, LinkCase{LinkType::NO_LINK, "webonly", false},
        // The calling game is never linked, whatever its entry holds.
        LinkCase{LinkType::WEB_LINK, "ruvadi", false}, LinkCase{LinkType::APP_STORE_LINK, "ruvadi", false},
        // An app the catalogue lacks is never linked.
        LinkCase{LinkType::WEB_LINK, "missing", false}, LinkCase{LinkType::APP_STORE_LINK, "missing", false},
        // A web link needs a web page, a store link an Android id.
        LinkCase{LinkType::WEB_LINK, "webonly", true}, LinkCase{LinkType::WEB_LINK, "storeonly", false},
        LinkCase{LinkType::APP_STORE_LINK, "storeonly", true}, LinkCase{LinkType::APP_STORE_LINK, "webonly", false},
        // A type of a newer server links nothing.
        LinkCase{static_cast<LinkType>(7), "talverin", false}));

TEST_F(AppLinks, AWebLinkWithoutSchemeOpensWithOneAndTheTapPromptFollowsTheType)
{
    // Before a type is set the manager behaves as NO_LINK, whose prompt is the same text as the
    // store link's.
    EXPECT_STREQ(m_links->TapPrompt(), AppLinkManager::APPSTORE_PROMPT); // NO_LINK
    m_links->SetAppLinkType(LinkType::WEB_LINK);
    EXPECT_STREQ(m_links->TapPrompt(), AppLinkManager::WEBLINK_PROMPT);
    m_links->OnClickAppLink("talverin");
    m_links->OnClickAppLink("storeonly"); // no web page: nothing
    m_links->OnClickAppLink("ruvadi");    // the calling game: nothing
    // The opener's whole record is compared, so the single address also shows that the two later
    // clicks opened nothing.
    EXPECT_EQ(m_runtime->Extension<Ruvadi::Engine::UrlOpener>().Opened(),
              std::vector<std::string>{"http://example.org/talverin"});
    m_links->SetAppLinkType(LinkType::APP_STORE_LINK);
    EXPECT_STREQ(m_links->TapPrompt(), AppLinkManager::APPSTORE_PROMPT);
}

// The lists of a profile

std::vector<AppPlayerDetails> Played(std::initializer_list<const char*> keys)
{
    // Only the key of each entry is set; the other fields keep their defaults, so the list tests
    // below turn on keys alone.
    std::vector<AppPlayerDetails> apps;
    for (const char* key : keys)
        apps.emplace_back().AppKey = key;
    return apps;
}
// Keeps order and repeats, so comparing its result checks both. The overloads cover the two
// element types the lists under test come in.
std::vector<std::string> KeysOf(const std::vector<AppPlayerDetails>& apps)
{
    std::vector<std::string> keys;
    for (const auto& app : apps)
        keys.push_back(app.AppKey);
    return keys;
}
std::vector<std::string> KeysOf(const std::vector<AppInfo>& apps)
{
    std::vector<std::string> keys;
    for (const auto& app : apps)
        keys.push_back(app.AppKey);
    return keys;
}
// Invites differ in their key alone; sender and status are the same throughout.
GameInvite Invite(const char* key)
{
    return {.AppKey = key, .FriendUsernames = {"Quill"}, .Status = InviteStatus::NEW};
}

// Of the four played keys "unknown" is dropped because the catalogue lacks it and brisketh because
// it is unreleased. The two left stand as in the profile, talverin first, although the catalogue
// lists ruvadi first.
TEST(ProfileAppLists, GameRowsAreThePlayersCataloguedReleasedGamesInProfileOrder)
{
    ClientSettings settings;
    settings.UnreleasedAppKeys = {"brisketh"};
    const auto played = Played({"talverin", "unknown", "brisketh", "ruvadi"});
    EXPECT_EQ(KeysOf(ProfileAppLists::AchievementApps(&played, settings, Catalogue())),
              (std::vector<std::string>{"talverin", "ruvadi"}));
    // A profile without a list of played apps is passed as null and gives no rows.
    EXPECT_TRUE(ProfileAppLists::AchievementApps(nullptr, settings, Catalogue()).empty());
}

// Each of the five invites ends in exactly one of two places: the returned list or the callback.
// talverin is already played, brisketh is unreleased and "unknown" is not in the catalogue, so
// their keys are reported; webonly and storeonly are kept. Both results follow the order of the
// invites.
TEST(ProfileAppLists, InvitesAreKeptOnlyForReleasedCataloguedGamesNotPlayedAndTheRestReportedRead)
{
    ClientSettings settings;
    settings.UnreleasedAppKeys = {"brisketh"};
    const auto played = Played({"ruvadi", "talverin"});
    const std::vector<GameInvite> invites = {Invite("talverin"), Invite("webonly"), Invite("brisketh"),
                                             Invite("unknown"), Invite("storeonly")};
    std::vector<std::string> read;
    const auto valid = ProfileAppLists::IncomingInviteApps(&played, &invites, settings, Catalogue(),
                                                           [&read](const std::string& key) { read.push_back(key); });
    EXPECT_EQ(ProfileAppLists::AppKeysOf(valid), (std::vector<std::string>{"webonly", "storeonly"}));
    EXPECT_EQ(read, (std::vector<std::string>{"talverin", "brisketh", "unknown"}));
}

// The invite for ruvadi, which is played, would be reported in a normal run. That nothing is
// reported here shows that these three cases end before single invites are judged, so an invite is
// not marked as read just because data is absent.
TEST(ProfileAppLists, WithReceivingOffOrAListAbsentNoInviteIsKeptOrReported)
{
    const auto played = Played({"ruvadi"});
    const std::vector<GameInvite> invites = {Invite("talverin"), Invite("ruvadi")};
    std::vector<std::string> read;
    auto report = [&read](const std::string& key)
    {
        read.push_back(key);
    };
    ClientSettings off;
    off.DisabledFeatures = {FeatureType::RECEIVE_GAME_INVITE};
    // One report function serves all three calls, so a key reported by any of them would show in
    // the final check.
    EXPECT_TRUE(ProfileAppLists::IncomingInviteApps(&played, &invites, off, Catalogue(), report).empty());
    EXPECT_TRUE(ProfileAppLists::IncomingInviteApps(nullptr, &invites, {}, Catalogue(), report).empty());
    EXPECT_TRUE(ProfileAppLists::IncomingInviteApps(&played, nullptr, {}, Catalogue(), report).empty());
    EXPECT_TRUE(read.empty());
}

// Starting from the catalogue, brisketh falls out as unreleased, webonly as invited and talverin
// as played. Matching goes by key, so the one played talverin removes both of its entries.
TEST(ProfileAppLists, PreviewsAreTheReleasedAppsNeitherPlayedNorInvitedInCatalogueOrder)
{
    ClientSettings settings;
    settings.UnreleasedAppKeys = {"brisketh"};
    const auto rows = Played({"talverin"});
    EXPECT_EQ(
        KeysOf(ProfileAppLists::GamePreviewApps(rows, std::vector<std::string>{"webonly"}, settings, Catalogue())),
        (std::vector<std::string>{"ruvadi", "storeonly"}));
    // Without invite keys (receiving off), the invited games stay among the previews.
    EXPECT_EQ(KeysOf(ProfileAppLists::GamePreviewApps(rows, std::nullopt, settings, Catalogue())),
              (std::vector<std::string>{"ruvadi", "webonly", "storeonly"}));
    // No per-game entries: every released app.
    EXPECT_EQ(KeysOf(ProfileAppLists::GamePreviewApps({}, std::vector<std::string>{}, settings, Catalogue())),
              (std::vector<std::string>{"ruvadi", "talverin", "webonly", "storeonly", "talverin"}));
}

// The first argument is the joined time and the second is now, both in milliseconds. Zero and
// negative times are replaced by now, and 1 is the smallest value kept as it is.
TEST(ProfileAppLists, AJoinedTimeBelowOneIsNow)
{
    EXPECT_EQ(ProfileAppLists::YearJoinedMs(0, 1767225600000), 1767225600000);
    EXPECT_EQ(ProfileAppLists::YearJoinedMs(-5, 1767225600000), 1767225600000);
    EXPECT_EQ(ProfileAppLists::YearJoinedMs(1, 1767225600000), 1);
    EXPECT_EQ(ProfileAppLists::YearJoinedMs(1700000000000, 1767225600000), 1700000000000);
}

// Texts

struct InviteTextCase
{
    std::vector<std::string> Names;
    const char* Key;
    // The values for the text's placeholders, in order; a count is passed as text too.
    std::vector<std::string> Args;
};
// The number of names tells the rows apart, as the text depends on it.
void PrintTo(const InviteTextCase& row, std::ostream* out)
{
    *out << row.Names.size() << " names";
}
class InviteTexts : public testing::TestWithParam<InviteTextCase>
{
};
// The result is optional, so the ASSERT has to come before its key and arguments are read.
TEST_P(InviteTexts, DependOnTheNumberOfFriends)
{
    const auto text = GameInviteItem::InviteTextFor(GetParam().Names);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Key, GetParam().Key);
    EXPECT_EQ(text->Args, GetParam().Args);
}
// Up to three friends are all named. With five, the first two are named and the third argument
// counts the others: 5 - 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    GameInviteItem, InviteTexts,
    testing::Values(InviteTextCase{{"Quill"}, GameInviteItem::ONE_FRIEND_GAME_INVITE, {"Quill"}},
                    InviteTextCase{{"Quill", "Brindle"}, GameInviteItem::TWO_FRIEND_GAME_INVITE, {"Quill", "Brindle"}},
                    InviteTextCase{{"Quill", "Brindle", "Sorrel"},
                                   GameInviteItem::THREE_FRIEND_GAME_INVITE,
                                   {"Quill", "Brindle", "Sorrel"}},
                    InviteTextCase{{"Quill", "Brindle", "Sorrel", "Tamsin", "Ulmo"},
                                   GameInviteItem::MULTIPLE_FRIEND_GAME_INVITE,
                                   {"Quill", "Brindle", "3"}}));

// An empty list gives an empty optional, so a caller has to test the result before using it.
TEST(GameInviteItem, AnInviteWithoutNamesHasNoText)
{
    EXPECT_FALSE(GameInviteItem::InviteTextFor({}));
}

struct DistanceCase
{
    const char* Culture;
    double Distance;
    const char* Shown;
};
void PrintTo(const DistanceCase& row, std::ostream* out)
{
    *out << row.Culture << " " << row.Distance;
}
class DistanceTexts : public testing::TestWithParam<DistanceCase>
{
};
// The fraction is cut off toward zero and not rounded: 999.99 shows as 999, and -3.7 as -3. The
// culture only picks the grouping sign, a comma for en-US and a point for de-DE.
TEST_P(DistanceTexts, AreWholeKilometresGroupedByTheCulture)
{
    EXPECT_EQ(PlayerStatsWidget::DistanceText(Internal::CultureInfo::FromName(GetParam().Culture), GetParam().Distance),
              GetParam().Shown);
}
// The last three rows hold values that no integer can represent. Not-a-number shows as 0, while
// infinity and 1e300 are capped at 9,200,000,000,000,000,000, just below the largest signed 64-bit
// integer of about 9.223e18.
INSTANTIATE_TEST_SUITE_P(
    PlayerStatsWidget, DistanceTexts,
    testing::Values(DistanceCase{"en-US", 1234.9, "1,234 KM"}, DistanceCase{"en-US", 42.5, "42 KM"},
                    DistanceCase{"en-US", 0.0, "0 KM"}, DistanceCase{"en-US", 999.99, "999 KM"},
                    DistanceCase{"en-US", 1234567.0, "1,234,567 KM"}, DistanceCase{"de-DE", 1234.9, "1.234 KM"},
                    DistanceCase{"en-US", -3.7, "-3 KM"},
                    DistanceCase{"en-US", std::numeric_limits<double>::quiet_NaN(), "0 KM"},
                    DistanceCase{"en-US", std::numeric_limits<double>::infinity(), "9,200,000,000,000,000,000 KM"},
                    DistanceCase{"en-US", 1e300, "9,200,000,000,000,000,000 KM"}));

// Both instants lie months or weeks away from a turn of the year, so the expected year is the same
// in every time zone.
TEST(PlayerStatsWidget, TheJoinedYearIsTheInstantsYear)
{
    const auto culture = Internal::CultureInfo::FromName("en-US");
    EXPECT_EQ(PlayerStatsWidget::FormatYearMs(culture, 1700000000000), "2023"); // 2023-11-14 UTC
    EXPECT_EQ(PlayerStatsWidget::FormatYearMs(culture, 1720000000000), "2024"); // 2024-07-03 UTC
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
