#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "login/tests/FutureOutcome.h"
#include "platform/tests/RecordingStream.h"
#include "social/client/MockCrossGameSocialService.h"
#include "social/client/MockPhotoApiService.h"
#include "social/client/MockSocialService.h"
#include "social/client/SocialRoutineHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Auth::Testing::Outcome;
using Auth::Testing::Watch;
using Ruvadi::Engine::Runtime;

class OfflineServicesTest : public Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_log = Record();
        m_runtime.SetActiveScene(m_runtime.LoadScene("Map"));
    }

    void Frame()
    {
        m_clock->Advance(0.1);
        m_runtime.Tick();
    }
    template <typename T> std::shared_ptr<Outcome<T>> Finish(Promises::Future<T> future)
    {
        auto outcome = Watch(std::move(future));
        for (int frame = 0; frame < 20 && !outcome->Completed; ++frame)
            Frame();
        return outcome;
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> m_log;
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Core::Singleton<Runtime>::Restore m_runtimeSwap = Ruvadi::Core::Singleton<Runtime>::Temp(m_runtime);
    std::shared_ptr<MockSocialData> m_data = std::make_shared<MockSocialData>();
    std::shared_ptr<MockSocialServiceSettings> m_settings = std::make_shared<MockSocialServiceSettings>();
    std::shared_ptr<MockCrossGameSocialServiceSettings> m_crossSettings =
        std::make_shared<MockCrossGameSocialServiceSettings>();
    MockSocialService m_social{m_settings, m_data};
    MockCrossGameSocialService m_crossGame{m_crossSettings, m_data};
};

TEST_F(OfflineServicesTest, SearchPlayerFindsTheCodesOwnerOrNoOne)
{
    const auto five = Finish(m_social.SearchPlayer("5"));
    ASSERT_TRUE(five->Value);
    EXPECT_EQ(five->Value->Result, Protos::SearchPlayerOutProto::Types::Result::SUCCESS);
    EXPECT_EQ(five->Value->Player.Get().Codename, "MockAccount5");

    const auto twenty = Finish(m_social.SearchPlayer("20"));
    ASSERT_TRUE(twenty->Value);
    EXPECT_EQ(twenty->Value->Result, Protos::SearchPlayerOutProto::Types::Result::ERROR_PLAYER_NOT_FOUND);
    EXPECT_FALSE(twenty->Value->Player);
}

TEST_F(OfflineServicesTest, AcceptingPlayer15MakesAFifthFriendOfThisGame)
{
    const auto accepted = Finish(m_social.AcceptFriendInvite("mockAccountId15"));
    ASSERT_TRUE(accepted->Value);
    EXPECT_EQ(accepted->Value->Friend.Get().Codename, "MockAccount15");
    EXPECT_EQ(m_data->MockIncomingInvites.size(), 1u);

    const auto friends = Finish(m_social.GetCurrentGameFriendsList());
    ASSERT_TRUE(friends->Value);
    EXPECT_EQ(friends->Value->Friend.size(), 5u);
    EXPECT_TRUE(Finish(m_social.IsMyFriend("mockAccountId15"))->Value->IsFriend);
}

TEST_F(OfflineServicesTest, RemovingPlayer2LeavesSevenCrossGameFriendsAndThreeOfThisGame)
{
    ASSERT_TRUE(Finish(m_social.RemoveFriend("mockAccountId2"))->Value);
    const auto crossGame = Finish(m_crossGame.GetCrossGameFriendsList());
    ASSERT_TRUE(crossGame->Value);
    EXPECT_EQ(crossGame->Value->FriendSummary.size(), 7u);
    EXPECT_EQ(Finish(m_social.GetCurrentGameFriendsList())->Value->Friend.size(), 3u);
}

TEST_F(OfflineServicesTest, AContactSyncFindsPlayersByPositionUntilTheNoticeIsDismissed)
{
    std::vector<ICrossGameSocialService::ContactProto> contacts(6);
    for (std::size_t i = 0; i < contacts.size(); ++i)
        contacts[i].ContactId = "c" + std::to_string(i);
    const auto synced = Finish(m_crossGame.SyncContactList(contacts, "nz"));
    ASSERT_TRUE(synced->Value);
    std::vector<std::size_t> sizes;
    for (const auto& finding : synced->Value->ContactPlayer)
        sizes.push_back(finding.Player.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 1, 0, 1, 2, 1}));
    EXPECT_TRUE(synced->Value->ContactPlayer[0].Player[1].IsNewlySignedUpPlayer);
    EXPECT_TRUE(synced->Value->ContactPlayer[4].Player[1].IsNewlySignedUpPlayer);

    ASSERT_TRUE(Finish(m_crossGame.DismissNewPlayerContacts())->Value);
    const auto later = Finish(m_crossGame.SyncContactList(contacts, "nz"));
    ASSERT_TRUE(later->Value);
    EXPECT_FALSE(later->Value->ContactPlayer[0].Player[1].IsNewlySignedUpPlayer);
    EXPECT_FALSE(later->Value->ContactPlayer[4].Player[1].IsNewlySignedUpPlayer);
    EXPECT_TRUE(later->Value->ContactPlayer[0].Player[1].IsCallingGamePlayer);
}

TEST_F(OfflineServicesTest, GameInviteWexoIsSeenThenReadAway)
{
    using NewStatus = ICrossGameSocialService::NewStatus;
    using Status = MockSocialData::IncomingGameInvite::Types::Status;
    ASSERT_EQ(m_data->MockIncomingGameInvites[0].Status, Status::NEW);
    ASSERT_TRUE(Finish(m_crossGame.UpdateIncomingGameInvite("wexo", NewStatus::SEEN))->Value);
    EXPECT_EQ(m_data->MockIncomingGameInvites[0].Status, Status::SEEN);
    ASSERT_TRUE(Finish(m_crossGame.UpdateIncomingGameInvite("wexo", NewStatus::READ))->Value);
    ASSERT_EQ(m_data->MockIncomingGameInvites.size(), 1u);
    EXPECT_EQ(m_data->MockIncomingGameInvites[0].AppKey, "vurdak");
}

TEST_F(OfflineServicesTest, OneConsentChangesOnlyThatConsentAndIsReadBack)
{
    Protos::AccountSettingsProto change;
    change.OnlineStatusConsent = Protos::SocialSettings::Types::ConsentStatus::OPT_OUT;
    ASSERT_TRUE(Finish(m_social.SetAccountSettings(change))->Value);
    const auto read = Finish(m_social.GetAccountSettings());
    ASSERT_TRUE(read->Value);
    const auto& settings = read->Value->Settings.Get();
    EXPECT_EQ(settings.OnlineStatusConsent, Protos::SocialSettings::Types::ConsentStatus::OPT_OUT);
    EXPECT_EQ(settings.LastPlayedDateConsent, Protos::SocialSettings::Types::ConsentStatus::OPT_IN);
    EXPECT_EQ(settings.CodenameConsent, Protos::SocialSettings::Types::ConsentStatus::OPT_IN);
    EXPECT_EQ(settings.ContactListConsent, Protos::SocialSettings::Types::ConsentStatus::OPT_IN);
}

TEST_F(OfflineServicesTest, ADelayOfZeroStillAnswersInALaterFrame)
{
    const auto outcome = Watch(m_social.CreateInviteCode(false));
    EXPECT_FALSE(outcome->Completed);
    Frame();
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(outcome->Value->FriendCode, "124212141214");
}

TEST_F(OfflineServicesTest, ServerErrorsFailEveryCallAtOnce)
{
    m_settings->ServerErrors = true;
    m_crossSettings->ServerErrors = true;
    EXPECT_EQ(Watch(m_social.GetSignedUrl())->Failure, "Faking social is down");
    EXPECT_EQ(Watch(m_crossGame.GetMyProfile())->Failure, "Faking social is down");
    EXPECT_EQ(Watch(m_crossGame.HasContactsWithNewAccounts())->Failure, "Faking social is down");
}

TEST_F(OfflineServicesTest, TheNamedCallsFailAndTheOthersAnswer)
{
    // Each service counts its own calls from 1; the settings name the ones that fail.
    m_crossSettings->FailingCalls = {2, 3};
    m_settings->FailingCalls = {1};
    const std::string failed = "Faking social is down";
    const auto first = Finish(m_crossGame.GetMyProfile());
    const auto second = Finish(m_crossGame.GetMyProfile());
    const auto third = Finish(m_crossGame.HasContactsWithNewAccounts());
    const auto fourth = Finish(m_crossGame.GetMyProfile());
    EXPECT_TRUE(first->Value) << first->Failure;
    EXPECT_EQ(second->Failure, failed);
    EXPECT_EQ(third->Failure, failed);
    EXPECT_TRUE(fourth->Value) << fourth->Failure;
    EXPECT_EQ(m_crossSettings->Calls, 4u);
    EXPECT_EQ(Finish(m_social.GetSignedUrl())->Failure, failed);
    const auto again = Finish(m_social.GetSignedUrl());
    EXPECT_TRUE(again->Value) << again->Failure;
}

TEST_F(OfflineServicesTest, ConfiguredErrorsAreRepliesAndLeaveTheWorldAlone)
{
    m_settings->RemoveFriendResult = Protos::RemoveFriendOutProto::Types::Result::ERROR_PLAYER_NOT_A_FRIEND;
    const auto removed = Finish(m_social.RemoveFriend("mockAccountId2"));
    ASSERT_TRUE(removed->Value);
    EXPECT_EQ(removed->Value->Result, m_settings->RemoveFriendResult);
    EXPECT_EQ(m_data->MockCrossGameFriendsList.size(), 8u);
}

TEST_F(OfflineServicesTest, AnInviteByAnUnknownCodeFailsAndIsLogged)
{
    const auto outcome = Finish(m_social.SendFriendInvite("", "999"));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_EQ(m_data->MockOutgoingInvites.size(), 2u);
    EXPECT_TRUE(std::any_of(m_log->Lines.begin(), m_log->Lines.end(),
                            [](const auto& line)
                            { return line.Message == "Missing player for friend code in mocks 999"; }));
}

TEST_F(OfflineServicesTest, TheNicknameBelongsToItsObjectAndTheWorldToItsOwner)
{
    ASSERT_TRUE(Finish(m_crossGame.SetFriendNickname("mockAccountId1", "Bee"))->Value);
    EXPECT_EQ(Finish(m_crossGame.GetFriendProfile("mockAccountId1"))->Value->ProfileDetails.Get().Nickname, "Bee");
    MockCrossGameSocialService other(m_crossSettings, m_data);
    EXPECT_EQ(Finish(other.GetFriendProfile("mockAccountId1"))->Value->ProfileDetails.Get().Nickname, "");

    // A second owner starts from the world as first seen.
    ASSERT_TRUE(Finish(m_social.RemoveFriend("mockAccountId2"))->Value);
    MockSocialService fresh(m_settings, std::make_shared<MockSocialData>());
    EXPECT_EQ(Finish(fresh.GetCurrentGameFriendsList())->Value->Friend.size(), 4u);
}

TEST_F(OfflineServicesTest, TheFeatureFlagsCarryTheSettingsAndLeaveTheLimitsToTheConverter)
{
    m_crossSettings->SyncPageSize = 35;
    m_crossSettings->DisabledFeatures = {MockCrossGameSocialServiceSettings::FeatureType::NICKNAME};
    const auto flags = Finish(m_crossGame.GetFeatureFlags("nz"));
    ASSERT_TRUE(flags->Value);
    const auto& global = flags->Value->GlobalSettings.Get().CrossGameSocialSettings.Get();
    EXPECT_EQ(global.ContactListSyncPageSize, 35);
    EXPECT_EQ(global.MaxFriends, 0);
    EXPECT_EQ(flags->Value->FeatureFlags.Get().CrossGameSocialSettings.Get().DisabledFeatures.size(), 1u);
}

TEST_F(OfflineServicesTest, ThePhotoMockSubmitsItsIdAndAnswersAtOnce)
{
    MockPhotoApiService photos;
    photos.Initialize(m_social);
    const auto uploaded = Finish(photos.StartUploadImageFlow("png", std::nullopt, true));
    ASSERT_TRUE(uploaded->Value);
    EXPECT_EQ(uploaded->Value->PhotoId, "Mock Photo Id");
    const auto texture = Watch(photos.GetImageTexture({}));
    ASSERT_TRUE(texture->Value && *texture->Value);
    EXPECT_EQ((*texture->Value)->Width(), 2);
    EXPECT_EQ(*Watch(photos.GetTransientImageUrl({}))->Value, "Mock Transient Url");
}

TEST_F(OfflineServicesTest, AHostThatGoesFailsTheAnswersInFlightNamingTheRoutine)
{
    m_settings->ServerResponseSeconds = 5;
    const auto outcome = Watch(m_social.GetAccountSettings());
    Frame();
    ASSERT_FALSE(outcome->Completed);
    auto* host = Auth::FindSceneHost<Internal::SocialRoutineHost>(Internal::SocialRoutineHost::ObjectName);
    ASSERT_NE(host, nullptr);
    m_runtime.Destroy(host->Owner());
    Frame();
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_NE(outcome->Failure.find("SocialRoutineHost"), std::string::npos) << outcome->Failure;
    // The next use makes a new host.
    m_settings->ServerResponseSeconds = 0;
    EXPECT_TRUE(Finish(m_social.GetSignedUrl())->Value);
}

TEST_F(OfflineServicesTest, TheRoutineHostDiesWithItsScene)
{
    m_settings->ServerResponseSeconds = 5;
    const auto outcome = Watch(m_social.GetPlayerSettings());
    Frame();
    m_runtime.SetActiveScene(m_runtime.LoadScene("Other"));
    m_runtime.UnloadScene("Map");
    for (int frame = 0; frame < 3 && !outcome->Completed; ++frame)
        Frame();
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
}

} // namespace
} // namespace Corvane::Platform::SocialClientApis
