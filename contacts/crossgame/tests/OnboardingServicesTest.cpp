// The social introductions' decisions and services: which feature rows the first introduction shows, whether the
// online onboarding has something to show, the stored completions against the fake backend's social service, and the
// two info assets (the shipped ones and damaged ones).

#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/OnboardingContent.h"
#include "contacts/crossgame/OnboardingHelperServices.h"
#include "engine/FileStore.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/OnboardingService.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

using Internal::InitialOnboardingHelperService;
using Internal::OnboardingContent;
using Internal::OnboardingHelperService;
using Internal::TutorialType;
using SocialClientApis::FeatureType;
using SocialClientApis::Testing::EnvelopeStatus;

InitialOnboardingFeatureWidgetInfo Row(OnboardingType type, FeatureType feature, bool availableToMinors = true)
{
    return {.OnboardingType = type,
            .FeatureType = feature,
            .AvailableToMinors = availableToMinors,
            .OnboardingFeatureWidget = {.TitleKey = "title", .DescriptionKey = "", .Picture = ""}};
}

std::vector<OnboardingType> TypesOf(const OnboardingWidgetStatus& status)
{
    std::vector<OnboardingType> types;
    for (const auto& row : status.WidgetsToShow)
        types.push_back(row.OnboardingType);
    return types;
}

// The first introduction's list: the profile, the friend list (not for minors) and the contact import.
const std::vector<InitialOnboardingFeatureWidgetInfo>& Rows()
{
    static const std::vector<InitialOnboardingFeatureWidgetInfo> rows = {
        Row(OnboardingType::PROFILE, FeatureType::CORVANE_PROFILE),
        Row(OnboardingType::CROSS_GAME_FRIEND_LIST, FeatureType::CROSS_GAME_FRIENDS_LIST, false),
        Row(OnboardingType::ADDRESS_BOOK_IMPORT, FeatureType::ADDRESS_BOOK_IMPORT),
    };
    return rows;
}

struct WidgetCase
{
    const char* Name;
    bool IsMinor;
    std::vector<TutorialType> Completed;
    std::vector<FeatureType> Disabled;
    bool IsFirstOnboarding;
    std::vector<OnboardingType> Shown;
};
void PrintTo(const WidgetCase& row, std::ostream* out)
{
    *out << row.Name;
}

class WidgetsToShow : public testing::TestWithParam<WidgetCase>
{
};

TEST_P(WidgetsToShow, FollowTheCompletedTutorialsTheFlagsAndTheMinorFlag)
{
    const auto& row = GetParam();
    const auto status = InitialOnboardingHelperService::WidgetsToShow(Rows(), row.IsMinor, row.Completed, row.Disabled);
    EXPECT_EQ(status.IsFirstOnboarding, row.IsFirstOnboarding);
    EXPECT_EQ(TypesOf(status), row.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetsToShow,
    testing::Values(WidgetCase{"NothingCompleted",
                               false,
                               {},
                               {},
                               true,
                               {OnboardingType::PROFILE, OnboardingType::CROSS_GAME_FRIEND_LIST,
                                OnboardingType::ADDRESS_BOOK_IMPORT}},
                    WidgetCase{"AllCompleted",
                               false,
                               {TutorialType::PROFILE, TutorialType::CROSS_GAME_FRIEND_LIST,
                                TutorialType::ADDRESS_BOOK_IMPORT},
                               {},
                               false,
                               {}},
                    WidgetCase{"OneCompletedAndTheOthersNew",
                               false,
                               {TutorialType::PROFILE},
                               {},
                               false,
                               {OnboardingType::CROSS_GAME_FRIEND_LIST, OnboardingType::ADDRESS_BOOK_IMPORT}},
                    WidgetCase{"AMinorDoesNotSeeARowNotForMinors",
                               true,
                               {},
                               {},
                               true,
                               {OnboardingType::PROFILE, OnboardingType::ADDRESS_BOOK_IMPORT}},
                    WidgetCase{"AMinorWhoseOnlyNewRowIsNotForMinorsSeesNothing",
                               true,
                               {TutorialType::PROFILE, TutorialType::ADDRESS_BOOK_IMPORT},
                               {},
                               false,
                               {}},
                    // A disabled feature hides its row and leaves the first-introduction flag as it is.
                    WidgetCase{"ADisabledFeatureIsNotShown",
                               false,
                               {},
                               {FeatureType::CORVANE_PROFILE},
                               true,
                               {OnboardingType::CROSS_GAME_FRIEND_LIST, OnboardingType::ADDRESS_BOOK_IMPORT}},
                    // Tutorial types of the contact import that the list does not name change nothing.
                    WidgetCase{"OtherTutorialsChangeNothing",
                               false,
                               {TutorialType::ADDRESS_BOOK_DISCOVERABILITY, TutorialType::ONLINE_STATUS_TOGGLE},
                               {FeatureType::ONLINE_STATUS},
                               true,
                               {OnboardingType::PROFILE, OnboardingType::CROSS_GAME_FRIEND_LIST,
                                OnboardingType::ADDRESS_BOOK_IMPORT}}));

struct ShowCase
{
    const char* Name;
    GenericOnboardingInfo Info;
    std::vector<TutorialType> Completed;
    std::vector<FeatureType> Disabled;
    bool Show;
};
void PrintTo(const ShowCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ShowOnlineOnboarding : public testing::TestWithParam<ShowCase>
{
};

TEST_P(ShowOnlineOnboarding, WhenNoFeatureIsDisabledAndOneIntroductionIsNew)
{
    const auto& row = GetParam();
    EXPECT_EQ(OnboardingHelperService::ShowOnboarding(row.Info, row.Completed, row.Disabled), row.Show);
}

const GenericOnboardingInfo kOnlineInfo{
    .Features = {FeatureType::ONLINE_STATUS},
    .OnboardingTypes = {OnboardingType::ONLINE_STATUS_OVERVIEW, OnboardingType::ONLINE_STATUS_TOGGLE}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowOnlineOnboarding,
    testing::Values(
        ShowCase{"NothingCompleted", kOnlineInfo, {}, {}, true},
        ShowCase{"OneOfTwoCompleted", kOnlineInfo, {TutorialType::ONLINE_STATUS_OVERVIEW}, {}, true},
        ShowCase{"BothCompleted",
                 kOnlineInfo,
                 {TutorialType::ONLINE_STATUS_OVERVIEW, TutorialType::ONLINE_STATUS_TOGGLE},
                 {},
                 false},
        ShowCase{
            "AFeatureOfTheListDisabledEvenWithNothingCompleted", kOnlineInfo, {}, {FeatureType::ONLINE_STATUS}, false},
        ShowCase{"AnotherFeatureDisabled", kOnlineInfo, {}, {FeatureType::NICKNAME}, true},
        ShowCase{"NoIntroductionsListed", {.Features = {}, .OnboardingTypes = {}}, {}, {}, false},
        ShowCase{"NoFeaturesListedSetsNoCondition",
                 {.Features = {}, .OnboardingTypes = {OnboardingType::ONLINE_STATUS_TOGGLE}},
                 {},
                 {FeatureType::ONLINE_STATUS},
                 true}));

// The services over the fake backend's social service: its player has completed the cross-game friend list, and the
// cross-game online status is switched off.
class OnboardingServicesOverFakeBackend : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        SocialProxyFixture::SetUp();
        auto fixture = Ruvadi::Plugin::FakeGame::FakeSocialServer::LoadFixture(
            Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        m_server = std::make_unique<Ruvadi::Plugin::FakeGame::FakeSocialServer>(Fake, *fixture);
        m_server->Install();
        m_registry = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
            .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
        auto& locator = m_registry->Locator();
        m_clientSettings.Initialize(*locator.TryGet<SocialClientApis::ICrossGameSocialService>(), "US");
        locator.AddInstance<SocialClientApis::IClientSettingsService>(&m_clientSettings);
        m_helper.Initialize(locator);
        m_initialHelper.Initialize(locator);
    }
    void TearDown() override
    {
        m_registry.reset();
        SocialProxyFixture::TearDown();
        m_server.reset();
    }

    std::vector<TutorialType> Completed()
    {
        SocialClientApis::OnboardingService reader(*m_registry->Locator().TryGet<SocialClientApis::ISocialService>());
        auto read = Finish(reader.GetCompletedTutorials());
        EXPECT_TRUE(read->Value) << read->Failure;
        return read->Value.value_or(std::vector<TutorialType>{});
    }

    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeSocialServer> m_server;
    std::unique_ptr<CrossGameServiceRegistry> m_registry;
    SocialClientApis::ClientSettingsService m_clientSettings;
    OnboardingHelperService m_helper;
    InitialOnboardingHelperService m_initialHelper;
};

TEST_F(OnboardingServicesOverFakeBackend, TheFirstIntroductionShowsTheNewRowsAsAnUpdate)
{
    const auto status = Finish(m_initialHelper.WidgetsToShowFromInfo(Rows(), false));
    ASSERT_TRUE(status->Value) << status->Failure;
    EXPECT_FALSE(status->Value->IsFirstOnboarding);
    EXPECT_EQ(TypesOf(*status->Value),
              (std::vector<OnboardingType>{OnboardingType::PROFILE, OnboardingType::ADDRESS_BOOK_IMPORT}));
}

TEST_F(OnboardingServicesOverFakeBackend, CompletingAddsTheMissingTutorialsOnce)
{
    const std::vector<OnboardingType> types = {OnboardingType::PROFILE, OnboardingType::CROSS_GAME_FRIEND_LIST};
    ASSERT_TRUE(Finish(m_helper.CompleteOnboardings(types))->Value);
    EXPECT_EQ(Completed(), (std::vector<TutorialType>{TutorialType::CROSS_GAME_FRIEND_LIST, TutorialType::PROFILE}));

    // An empty list sends nothing and succeeds.
    const auto sent = Fake.SentRpcCount();
    ASSERT_TRUE(Finish(m_helper.CompleteOnboardings({}))->Value);
    EXPECT_EQ(Fake.SentRpcCount(), sent);
}

TEST_F(OnboardingServicesOverFakeBackend, TheOnlineOnboardingUntilItsIntroductionsAreCompleted)
{
    ASSERT_EQ(Finish(m_helper.ShowOnboardingFromInfo(kOnlineInfo))->Value, true);
    ASSERT_TRUE(Finish(m_helper.CompleteOnboardings(kOnlineInfo.OnboardingTypes))->Value);
    EXPECT_EQ(Finish(m_helper.ShowOnboardingFromInfo(kOnlineInfo))->Value, false);

    // With the cross-game online status switched off its introduction has nothing to show.
    m_server->ScriptDisabledFeatures(
        {Ruvadi::Plugin::FakeGame::FakeSocialServer::FeatureType::CROSS_GAME_ONLINE_STATUS});
    const GenericOnboardingInfo crossGame{.Features = {FeatureType::CROSS_GAME_ONLINE_STATUS},
                                          .OnboardingTypes = {OnboardingType::PROFILE}};
    EXPECT_EQ(Finish(m_helper.ShowOnboardingFromInfo(crossGame))->Value, false);
}

TEST_F(OnboardingServicesOverFakeBackend, AReadThatFailsFailsTheAnswer)
{
    // The scripted proxy again in place of the fake service: the first envelope fails at the transport, the others
    // are empty replies, which no read accepts.
    Fake.SetRpcHandler(SocialClientApis::Internal::SocialRpcHandler::kProxySocialAction,
                       &SocialClientApis::Testing::ScriptedSocialProxy::Answer, &Proxy);
    ReplyNext(EnvelopeStatus::BAD_REQUEST);
    const auto status = Finish(m_initialHelper.WidgetsToShowFromInfo(Rows(), false));
    EXPECT_FALSE(status->Value);
    EXPECT_FALSE(status->Failure.empty());
    const auto show = Finish(m_helper.ShowOnboardingFromInfo(kOnlineInfo));
    EXPECT_FALSE(show->Value);
}

TEST_F(OnboardingServicesOverFakeBackend, WithoutTheirReferencesTheServicesFailAndSendNothing)
{
    CrossGameServiceRegistry empty(CrossGameHostServices{
        .RpcManager = nullptr, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
    OnboardingHelperService helper;
    helper.Initialize(empty.Locator());
    InitialOnboardingHelperService initial;
    initial.Initialize(empty.Locator());
    OnboardingHelperService never; // no Initialize at all
    const auto sent = Fake.SentRpcCount();

    const std::vector<OnboardingType> types = {OnboardingType::PROFILE};
    EXPECT_EQ(Finish(helper.ShowOnboardingFromInfo(kOnlineInfo))->Failure,
              "OnboardingHelperService has no IOnboardingService (over ISocialService): it was not registered when "
              "the service was initialised.");
    EXPECT_FALSE(Finish(helper.CompleteOnboardings(types))->Value);
    EXPECT_FALSE(Finish(initial.WidgetsToShowFromInfo(Rows(), false))->Value);
    EXPECT_FALSE(Finish(never.CompleteOnboardings(types))->Value);

    // A social service but no client settings.
    OnboardingHelperService noSettings;
    CrossGameServiceRegistry socialOnly(CrossGameHostServices{
        .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
    noSettings.Initialize(socialOnly.Locator());
    EXPECT_EQ(Finish(noSettings.ShowOnboardingFromInfo(kOnlineInfo))->Failure,
              "OnboardingHelperService has no IClientSettingsService: it was not registered when the service was "
              "initialised.");
    EXPECT_EQ(Fake.SentRpcCount(), sent);
}

TEST_F(OnboardingServicesOverFakeBackend, AnAnswerAfterTheServiceHasGoneStillCompletes)
{
    auto helper = std::make_unique<InitialOnboardingHelperService>();
    helper->Initialize(m_registry->Locator());
    auto future = helper->WidgetsToShowFromInfo(Rows(), true);
    helper.reset();
    const auto status = Finish(std::move(future));
    ASSERT_TRUE(status->Value) << status->Failure;
    EXPECT_EQ(TypesOf(*status->Value),
              (std::vector<OnboardingType>{OnboardingType::PROFILE, OnboardingType::ADDRESS_BOOK_IMPORT}));
}

TEST(OnboardingContentTest, TheShippedAssetsRead)
{
    const std::string folder = RUVADI_CONTENT_SOURCE;
    std::string error;
    auto initialText = Ruvadi::Engine::FileStore::ReadContent(folder + "/crossgame/InitialOnboardingInfo.json", 65536);
    ASSERT_TRUE(initialText.Result.Ok());
    const auto initial = OnboardingContent::ParseInitialOnboardingInfo(initialText.Bytes, "initial", &error);
    ASSERT_TRUE(initial) << error;
    ASSERT_EQ(initial->InfoList.size(), 4u);
    EXPECT_EQ(initial->InfoList[0].OnboardingType, OnboardingType::PROFILE);
    EXPECT_EQ(initial->InfoList[0].OnboardingFeatureWidget.TitleKey, "onboarding_profile_title");
    // The nicknames belong to the friend list's introduction and show the rows' default picture.
    EXPECT_EQ(initial->InfoList[2].OnboardingType, OnboardingType::CROSS_GAME_FRIEND_LIST);
    EXPECT_EQ(initial->InfoList[2].FeatureType, FeatureType::NICKNAME);
    EXPECT_TRUE(initial->InfoList[2].OnboardingFeatureWidget.Picture.empty());
    EXPECT_FALSE(initial->InfoList[3].AvailableToMinors);

    auto onlineText = Ruvadi::Engine::FileStore::ReadContent(folder + "/crossgame/OnlineOnboardingInfo.json", 65536);
    ASSERT_TRUE(onlineText.Result.Ok());
    const auto online = OnboardingContent::ParseGenericOnboardingInfo(onlineText.Bytes, "online", &error);
    ASSERT_TRUE(online) << error;
    EXPECT_EQ(online->Features, std::vector<FeatureType>{FeatureType::ONLINE_STATUS});
    EXPECT_EQ(online->OnboardingTypes, kOnlineInfo.OnboardingTypes);
}

TEST(OnboardingContentTest, DefaultsOfAbsentMembers)
{
    std::string error;
    const auto initial = OnboardingContent::ParseInitialOnboardingInfo(
        R"({"InfoList": [{"OnboardingType": "PROFILE", "FeatureType": "CORVANE_PROFILE", "TitleKey": "t"}]})", "f",
        &error);
    ASSERT_TRUE(initial) << error;
    EXPECT_TRUE(initial->InfoList.at(0).AvailableToMinors);
    EXPECT_TRUE(initial->InfoList.at(0).OnboardingFeatureWidget.Picture.empty());
    const auto online = OnboardingContent::ParseGenericOnboardingInfo("{}", "f", &error);
    ASSERT_TRUE(online) << error;
    EXPECT_TRUE(online->Features.empty());
    EXPECT_TRUE(online->OnboardingTypes.empty());
}

struct BadDocument
{
    const char* Name;
    bool Initial; // which of the two documents
    std::string Text;
    std::string Error;
};
void PrintTo(const BadDocument& row, std::ostream* out)
{
    *out << row.Name;
}

class BadOnboardingAsset : public testing::TestWithParam<BadDocument>
{
};

TEST_P(BadOnboardingAsset, IsRefusedWithItsPlace)
{
    const auto& row = GetParam();
    std::string error;
    const bool read = row.Initial
                          ? OnboardingContent::ParseInitialOnboardingInfo(row.Text, "doc.json", &error).has_value()
                          : OnboardingContent::ParseGenericOnboardingInfo(row.Text, "doc.json", &error).has_value();
    EXPECT_FALSE(read);
    EXPECT_EQ(error, row.Error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadOnboardingAsset,
    testing::Values(
        BadDocument{"NotJson", true, "{", "doc.json: not JSON"},
        BadDocument{"NotAnObject", false, "[]", "doc.json: not an object"},
        BadDocument{"TooDeep", false, "{\"Features\": [[[[[[[[\"x\"]]]]]]]]}", "doc.json: nested too deeply"},
        BadDocument{"UnknownMember", false, R"({"Feature": []})", "doc.json: root: unknown member \"Feature\""},
        BadDocument{"UnknownFeature", false, R"({"Features": ["TELEPATHY"]})",
                    "doc.json: root.Features[0]: unknown \"TELEPATHY\""},
        BadDocument{"UnsetIsNoIntroduction", false, R"({"OnboardingTypes": ["UNSET"]})",
                    "doc.json: root.OnboardingTypes[0]: unknown \"UNSET\""},
        BadDocument{"ANumberForAName", false, R"({"OnboardingTypes": [3]})",
                    "doc.json: root.OnboardingTypes[0]: not a text"},
        BadDocument{"NotAList", true, R"({"InfoList": {}})", "doc.json: root.InfoList: not a list"},
        BadDocument{"ARowWithoutItsType", true, R"({"InfoList": [{"FeatureType": "NICKNAME", "TitleKey": "t"}]})",
                    "doc.json: InfoList[0].OnboardingType: missing"},
        BadDocument{"ARowWithoutItsTitle", true,
                    R"({"InfoList": [{"OnboardingType": "PROFILE", "FeatureType": "NICKNAME"}]})",
                    "doc.json: InfoList[0]: no TitleKey"},
        BadDocument{"AMinorsFlagAsText", true,
                    R"({"InfoList": [{"OnboardingType": "PROFILE", "FeatureType": "NICKNAME", "TitleKey": "t",
                        "AvailableToMinors": "yes"}]})",
                    "doc.json: InfoList[0].AvailableToMinors: not true or false"},
        BadDocument{"AnUnknownRowMember", true, R"({"InfoList": [{"Widget": {}}]})",
                    "doc.json: InfoList[0]: unknown member \"Widget\""},
        BadDocument{"TooManyRows", false,
                    "{\"OnboardingTypes\": [" +
                        []
                        {
                            std::string list;
                            for (int i = 0; i < 65; ++i)
                                list += i == 0 ? "\"PROFILE\"" : ", \"PROFILE\"";
                            return list;
                        }() +
                        "]}",
                    "doc.json: root.OnboardingTypes: too many entries"}));

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
