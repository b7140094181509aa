/*
 * Runs the feature-flag, account-settings and onboarding services against the scripted proxy and
 * checks what they send, what they keep and how they fail. A test scripts a reply, starts a call,
 * and either steps frames with Finish until the outcome completes or uses Watch, which steps none
 * and so shows what is settled inside the call. Conversion of the flags reply is checked by a
 * table, without the proxy.
 */
#include "social/client/AccountSettingsService.h"
#include "social/client/ClientSettingsExt.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/MockSocialService.h"
#include "social/client/OnboardingService.h"
#include "social/client/SocialService.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace Corvane::Platform::SocialClientApis::Testing
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Internal::ClientSettingsExt;
using Internal::SocialAction;
using ConsentStatus = Protos::SocialSettings::Types::ConsentStatus;
using TutorialType = Protos::SocialSettings::Types::TutorialType;
using WireFeature = ClientSettingsExt::WireFeatureType;

// ---- ClientSettingsExt

struct ConversionCase
{
    // Becomes the test's name suffix through the lambda at the instantiation, so gtest needs it
    // unique in the table and made of letters, digits and underscores.
    const char* Name;
    Protos::GetClientFeatureFlagsResponse Reply;
    ClientSettings Expected;
};
void PrintTo(const ConversionCase& row, std::ostream* out)
{
    *out << row.Name;
}

// What a reply with no field set converts to. The sync interval is in milliseconds, like the wire
// field ContactListSyncIntervalMs it is read from: 1728000000 / 86400000 = 20 days. The cache test
// compares with this too, since an unscripted reply is an empty message.
ClientSettings Defaults()
{
    ClientSettings settings;
    settings.ContactListSyncPageSize = 20;
    settings.MaxConcurrentRpcs = 10;
    settings.ContactListSyncInterval = 1728000000;
    settings.MaxFriends = 200;
    return settings;
}

std::vector<ConversionCase> ConversionCases()
{
    std::vector<ConversionCase> cases;
    cases.push_back({"EmptyReplyGivesTheDefaults", {}, Defaults()});
    {
        // Expected starts from the defaults and changes one field, so the row also shows that a
        // present settings message does not reset its neighbours: the page size goes from 20 to 50
        // while MaxFriends stays 200.
        ConversionCase row{"PageSize50", {}, Defaults()};
        row.Reply.GlobalSettings.Mutable().CrossGameSocialSettings.Mutable().ContactListSyncPageSize = 50;
        row.Expected.ContactListSyncPageSize = 50;
        cases.push_back(row);
    }
    {
        // No clamping: -3 stays -3 instead of falling back to 200. The page size is left out of
        // the reply, so it must still come out as 20 next to the properties that are present.
        ConversionCase row{"NegativeNumbersAreTakenAsTheyAre", {}, Defaults()};
        auto& global = row.Reply.GlobalSettings.Mutable().CrossGameSocialSettings.Mutable();
        global.MaxFriends = -3;
        global.ContactListConcurrentRpcSize = 4;
        global.ContactListSyncIntervalMs = 9;
        global.CorvaneProfileCodenameOptOutEnabled = true;
        global.DisabledOutgoingGameInviteAppKey = {"wexo"};
        global.UnreleasedAppKey = {"skellan", "vurdak"};
        row.Expected.MaxFriends = -3;
        row.Expected.MaxConcurrentRpcs = 4;
        row.Expected.ContactListSyncInterval = 9;
        row.Expected.IsCodeNameSettingEnabled = true;
        row.Expected.ExcludedOutgoingInviteAppKeys = {"wexo"};
        row.Expected.UnreleasedAppKeys = {"skellan", "vurdak"};
        cases.push_back(row);
    }
    {
        ConversionCase row{"FeaturesInOrderWithAnUnknownOneAsUnset", {}, Defaults()};
        auto& flags = row.Reply.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable();
        // The unknown value keeps its place as UNSET and is not dropped: {1, 8, 12} gives three
        // entries. These properties are read from FeatureFlags, whereas the rows above fill
        // GlobalSettings.
        flags.DisabledFeatures = {static_cast<WireFeature>(1), static_cast<WireFeature>(8),
                                  static_cast<WireFeature>(12)};
        flags.AppLink = ClientSettings::AppLinkType::APP_STORE_LINK;
        row.Expected.DisabledFeatures = {FeatureType::CORVANE_PROFILE, FeatureType::RECEIVE_GAME_INVITE,
                                         FeatureType::UNSET};
        row.Expected.AppLink = ClientSettings::AppLinkType::APP_STORE_LINK;
        cases.push_back(row);
    }
    return cases;
}

class ClientSettingsConversion : public SocialProxyFixture, public testing::WithParamInterface<ConversionCase>
{
};

TEST_P(ClientSettingsConversion, ReadsEachPropertyWithItsDefault)
{
    EXPECT_EQ(ClientSettingsExt::ToClientSettings(GetParam().Reply), GetParam().Expected);
}

// The rows are built while gtest registers the tests, before any SetUp has run, so ConversionCases
// must not depend on the fixture.
INSTANTIATE_TEST_SUITE_P(Replies, ClientSettingsConversion, testing::ValuesIn(ConversionCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SocialProxyFixture, AnUnknownWireFeatureLogsTheErrorLine)
{
    EXPECT_EQ(ClientSettingsExt::ToFeatureType(static_cast<WireFeature>(12)), FeatureType::UNSET);
    EXPECT_EQ(ChannelLogged("SocialClientApiLog", "Unrecognized feature type enum returned from the server 12"), 1);
    EXPECT_EQ(ClientSettingsExt::ToFeatureType(WireFeature::SHARED_FRIEND_GRAPH), FeatureType::SHARED_FRIEND_GRAPH);
    EXPECT_EQ(ClientSettingsExt::ToFeatureType(WireFeature::GAME_INVITE_SENDER), FeatureType::SEND_GAME_INVITE);
}

// ---- ClientSettingsService

TEST_F(SocialProxyFixture, AreFeaturesEnabledAsksOnceThenAnswersFromTheCache)
{
    CrossGameSocialServiceV2 crossGame(*m_rpc);
    ClientSettingsService settings;
    settings.Initialize(crossGame, "nz");
    Protos::GetClientFeatureFlagsResponse flags;
    flags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().DisabledFeatures = {WireFeature::NICKNAME};
    ReplyTo(SocialAction::GET_CLIENT_FEATURE_FLAGS_V2, flags);

    // An empty list asks for no feature in particular and is answered true, even with NICKNAME
    // disabled. The cache is still empty, though, so the call has to fetch first.
    const auto first = Finish(settings.AreFeaturesEnabled({}, false));
    ASSERT_TRUE(first->Value);
    EXPECT_TRUE(*first->Value);
    ASSERT_EQ(Proxy.Sent.size(), 1u);
    EXPECT_EQ(LastRequest<Protos::GetClientFeatureFlagsRequest>()->CountryCode, "nz");
    ASSERT_TRUE(settings.CachedClientSettings());

    const std::vector<FeatureType> nickname = {FeatureType::NICKNAME};
    // Watch steps no frame, so a completed outcome here can only have come from the cache.
    // NICKNAME is in the disabled list and gives false; CORVANE_PROFILE is not and gives true,
    // both without a second envelope.
    const auto cached = Watch(settings.AreFeaturesEnabled(nickname, false));
    EXPECT_TRUE(cached->Completed); // at once
    EXPECT_FALSE(*cached->Value);
    const std::vector<FeatureType> profile = {FeatureType::CORVANE_PROFILE};
    EXPECT_TRUE(*Watch(settings.AreFeaturesEnabled(profile, false))->Value);
    EXPECT_EQ(Proxy.Sent.size(), 1u);

    // True as the second argument fetches again although the cache is filled, taking the count
    // from 1 to 2. The reply set with ReplyTo is not used up, so the answer is the same.
    EXPECT_FALSE(*Finish(settings.AreFeaturesEnabled(nickname, true))->Value);
    EXPECT_EQ(Proxy.Sent.size(), 2u);
}

TEST_F(SocialProxyFixture, AFailedFeatureFlagFetchKeepsTheCache)
{
    CrossGameSocialServiceV2 crossGame(*m_rpc);
    ClientSettingsService settings;
    settings.Initialize(crossGame, "nz");
    // Nothing is scripted, so the proxy sends an empty COMPLETED envelope and the cache is filled
    // with the defaults. The next call fails, which shows that GetClientSettings asks the proxy
    // again even when a cache exists.
    ASSERT_TRUE(Finish(settings.GetClientSettings())->Value);
    ReplyNext(EnvelopeStatus::INTERNAL_ERROR);
    const auto failed = Finish(settings.GetClientSettings());
    EXPECT_EQ(failed->Failure, "SendProxyRequest failed: INTERNAL_ERROR");
    ASSERT_TRUE(settings.CachedClientSettings());
    EXPECT_EQ(*settings.CachedClientSettings(), Defaults());
}

// ---- AccountSettingsService

TEST_F(SocialProxyFixture, SetAccountSettingsWithOneSwitchSendsOnlyThatConsent)
{
    SocialServiceV2 social(*m_rpc);
    AccountSettingsService account;
    account.Initialize(social);
    // Only the first switch is given: false becomes OPT_OUT. A switch passed as nullopt must stay
    // out of the request, or the write would carry a consent the caller never chose.
    ASSERT_TRUE(Finish(account.SetAccountSettings(false, std::nullopt, std::nullopt, std::nullopt, ""))->Value);
    const auto sent = LastRequest<Protos::SetAccountSettingsProto>();
    ASSERT_TRUE(sent);
    Protos::SetAccountSettingsProto expected;
    expected.Settings.Mutable().OnlineStatusConsent = ConsentStatus::OPT_OUT;
    EXPECT_EQ(*sent, expected);
    // The message comparison above uses the same class on both sides and would not notice a
    // changed field number; the literal bytes do.
    EXPECT_EQ(sent->ToByteArray(), std::string("\x0a\x02\x10\x02", 4));
    EXPECT_FALSE(account.CachedAccountSettings()); // a write never fills the cache
}

TEST_F(SocialProxyFixture, GetAccountSettingsCachesSuccessAndKeepsTheOldCacheOnAnError)
{
    SocialServiceV2 social(*m_rpc);
    AccountSettingsService account;
    account.Initialize(social);
    Protos::GetAccountSettingsOutProto reply;
    reply.Result = Protos::GetAccountSettingsOutProto::Types::Result::SUCCESS;
    reply.Settings.Mutable().FullName = "Ada";
    ReplyTo(SocialAction::GET_ACCOUNT_SETTINGS, reply);
    const auto read = Finish(account.GetAccountSettings());
    ASSERT_TRUE(read->Value);
    EXPECT_EQ(read->Value->FullName, "Ada");

    // The envelope is still COMPLETED; only the Result inside reports the error. The different
    // name would show up in the cache if it were written before Result was checked.
    reply.Result = Protos::GetAccountSettingsOutProto::Types::Result::ERROR_UNKNOWN;
    reply.Settings.Mutable().FullName = "Other";
    ReplyTo(SocialAction::GET_ACCOUNT_SETTINGS, reply);
    const auto failed = Finish(account.GetAccountSettings());
    EXPECT_EQ(failed->Failure, "Failed to get account settings.");
    ASSERT_TRUE(account.CachedAccountSettings());
    EXPECT_EQ(account.CachedAccountSettings()->FullName, "Ada");
}

TEST_F(SocialProxyFixture, ASettingsServiceUsedBeforeInitializeFailsInsteadOfCrashing)
{
    AccountSettingsService account;
    EXPECT_FALSE(Watch(account.GetAccountSettings())->Failure.empty());
    ClientSettingsService client;
    EXPECT_FALSE(Watch(client.GetClientSettings())->Failure.empty());
}

// ---- OnboardingService

class OnboardingTest : public SocialProxyFixture
{
protected:
    void SetUp() override
    {
        SocialProxyFixture::SetUp();
        m_social.emplace(*m_rpc);
    }
    // Reverse order of SetUp: the service goes while the plug-in whose RPC manager it was built on
    // is still there.
    void TearDown() override
    {
        m_social.reset();
        SocialProxyFixture::TearDown();
    }
    // Scripts the answer to later settings reads, replacing any earlier one. The script is fixed:
    // a tutorial saved through the proxy does not appear in the next read.
    void ReplySettings(std::vector<TutorialType> completed,
                       Protos::GetPlayerSettingsOutProto::Types::Result result =
                           Protos::GetPlayerSettingsOutProto::Types::Result::SUCCESS)
    {
        Protos::GetPlayerSettingsOutProto reply;
        reply.Result = result;
        reply.Settings.Mutable().CompletedTutorials = std::move(completed);
        ReplyTo(SocialAction::GET_PLAYER_SETTINGS, reply);
    }
    int Sent(SocialAction action) const
    {
        return static_cast<int>(std::count_if(Proxy.Sent.begin(), Proxy.Sent.end(),
                                              [&](const SentEnvelope& sent)
                                              { return sent.Action == static_cast<std::uint32_t>(action); }));
    }

    // Optional because m_rpc is null until the base SetUp has run, so the service cannot be built
    // together with the fixture object.
    std::optional<SocialServiceV2> m_social;
};

TEST_F(OnboardingTest, CompleteTutorialsOfNothingSendsNothing)
{
    OnboardingService onboarding(*m_social);
    const auto outcome = Watch(onboarding.CompleteTutorials({}));
    EXPECT_TRUE(outcome->Value);
    EXPECT_TRUE(Proxy.Sent.empty());
}

TEST_F(OnboardingTest, CompleteTutorialsAlreadyDoneReadsOnceAndSavesNothing)
{
    OnboardingService onboarding(*m_social);
    ReplySettings({TutorialType::PROFILE, TutorialType::ADDRESS_BOOK_IMPORT});
    // A subset of what is stored leaves nothing to add, so the read is sent and the save is
    // skipped.
    const std::vector<TutorialType> done = {TutorialType::ADDRESS_BOOK_IMPORT};
    EXPECT_TRUE(Finish(onboarding.CompleteTutorials(done))->Value);
    EXPECT_EQ(Sent(SocialAction::GET_PLAYER_SETTINGS), 1);
    EXPECT_EQ(Sent(SocialAction::SAVE_PLAYER_SETTINGS), 0);
}

TEST_F(OnboardingTest, ProfileTwiceIsAddedOnceAfterWhatWasThere)
{
    OnboardingService onboarding(*m_social);
    ReplySettings({TutorialType::ONLINE_STATUS_TOGGLE});
    Protos::SavePlayerSettingsOutProto saved;
    saved.Result = Protos::SavePlayerSettingsOutProto::Types::Result::SUCCESS;
    ReplyTo(SocialAction::SAVE_PLAYER_SETTINGS, saved);
    const std::vector<TutorialType> twice = {TutorialType::PROFILE, TutorialType::PROFILE};
    EXPECT_TRUE(Finish(onboarding.CompleteTutorials(twice))->Value);
    const auto sent = LastRequest<Protos::SavePlayerSettingsProto>();
    ASSERT_TRUE(sent);
    // The save carries the whole list, not only the additions: the stored entry first, then
    // PROFILE once. The extra parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(sent->Settings.Get().CompletedTutorials,
              (std::vector{TutorialType::ONLINE_STATUS_TOGGLE, TutorialType::PROFILE}));
}

TEST_F(OnboardingTest, FailedReadsAndSavesNameTheirResult)
{
    OnboardingService onboarding(*m_social);
    ReplySettings({}, Protos::GetPlayerSettingsOutProto::Types::Result::ERROR_PLAYER_NOT_FOUND);
    EXPECT_EQ(Finish(onboarding.GetCompletedTutorials())->Failure,
              "Failed to get player settings with result: ERROR_PLAYER_NOT_FOUND");
    const std::vector<TutorialType> profile = {TutorialType::PROFILE};
    EXPECT_EQ(Finish(onboarding.CompleteTutorials(profile))->Failure,
              "Failed to get player settings with result: ERROR_PLAYER_NOT_FOUND");

    // Reads must succeed again and return no PROFILE, or the call would end before the refused
    // save is reached.
    ReplySettings({});
    Protos::SavePlayerSettingsOutProto refused;
    refused.Result = Protos::SavePlayerSettingsOutProto::Types::Result::ERROR_UNKNOWN;
    ReplyTo(SocialAction::SAVE_PLAYER_SETTINGS, refused);
    EXPECT_EQ(Finish(onboarding.CompleteTutorials(profile))->Failure,
              "Failed to save player settings with result: ERROR_UNKNOWN");
}

TEST_F(OnboardingTest, TwoOverlappingCallsLoseNoTutorial)
{
    // The offline service keeps what is saved, as the server would.
    auto data = std::make_shared<MockSocialData>();
    MockSocialService social(std::make_shared<MockSocialServiceSettings>(), data);
    OnboardingService onboarding(social);
    const std::vector<TutorialType> profile = {TutorialType::PROFILE};
    const std::vector<TutorialType> friendList = {TutorialType::CROSS_GAME_FRIEND_LIST};
    // The second call starts before any frame has passed. Each one reads the list, adds to it and
    // saves it whole, so if both read the empty list first, the later save would drop PROFILE.
    const auto first = Watch(onboarding.CompleteTutorials(profile));
    const auto second = Watch(onboarding.CompleteTutorials(friendList));
    for (int frame = 0; frame < 20 && !second->Completed; ++frame)
        Frame();
    EXPECT_TRUE(first->Value);
    EXPECT_TRUE(second->Value);
    EXPECT_EQ(data->TutorialsCompleted, (std::vector{TutorialType::PROFILE, TutorialType::CROSS_GAME_FRIEND_LIST}));
    const auto read = Finish(onboarding.GetCompletedTutorials());
    ASSERT_TRUE(read->Value);
    EXPECT_EQ(read->Value->size(), 2u);
}

} // namespace
} // namespace Corvane::Platform::SocialClientApis::Testing
