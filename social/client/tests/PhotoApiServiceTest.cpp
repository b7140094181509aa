#include "social/client/PhotoApiService.h"

#include "engine/ManualClock.h"
#include "engine/Texture2D.h"
#include "engine/tests/ScratchFolder.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "social/client/SocialRoutineHost.h"
#include "social/client/SocialService.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace Corvane::Platform::SocialClientApis::Testing
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Internal::SocialAction;
using Ruvadi::Plugin::FakeGame::FakeWebAnswer;

// The photo flows against the fake web side's storage routes, the social calls against the scripted proxy.
class PhotoApiServiceTest : public SocialProxyFixture
{
protected:
    void SetUp() override
    {
        SocialProxyFixture::SetUp();
        auto started = Ruvadi::Plugin::FakeGame::FakeWebServer::Start(m_folder.Path().string(), m_accounts);
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
        m_social.emplace(*m_rpc);
    }
    void TearDown() override
    {
        m_social.reset();
        m_web.reset();
        SocialProxyFixture::TearDown();
    }

    PhotoApiService Service(std::int64_t timeoutMs = 60000)
    {
        PhotoApiSettings settings;
        settings.TrustedCaFile = m_web->CaFile();
        settings.TransferTimeoutMs = timeoutMs;
        PhotoApiService service(std::move(settings));
        service.Initialize(*m_social);
        return service;
    }

    [[nodiscard]] std::string Address(const std::string& path) const { return "https://" + m_web->Host() + path; }
    // An upload address the storage host takes: signed by its store for the photo, good for a minute.
    [[nodiscard]] std::string SignedUploadAddress(const std::string& photoId)
    {
        const std::int64_t expires = m_web->Photos()->NowMillis() + 60000;
        m_signature =
            m_web->Photos()->Signature(Ruvadi::Plugin::FakeGame::FakePhotoStore::Use::Upload, photoId, expires);
        return Address("/photos/upload/" + photoId + "?expires=" + std::to_string(expires) +
                       "&signature=" + m_signature);
    }

    void ReplySignedUrl(std::string url, std::string photoId = "p1")
    {
        Protos::GetSignedUrlOutProto reply;
        reply.Result = Protos::GetSignedUrlOutProto::Types::Result::SUCCESS;
        reply.SignedUrl = std::move(url);
        reply.PhotoId = std::move(photoId);
        ReplyTo(SocialAction::GET_SIGNED_URL, reply);
    }
    void ReplyPhotos(std::vector<std::string> urls)
    {
        Protos::GetPhotosOutProto reply;
        reply.Result = Protos::GetPhotosOutProto::Types::Result::SUCCESS;
        for (auto& url : urls)
            reply.Photos.emplace_back().TransientPhotoUrl = std::move(url);
        ReplyTo(SocialAction::GET_PHOTOS, reply);
    }

    // Frames, each after the transfers in flight have ended, until the outcome completes (forty at most).
    template <typename T> std::shared_ptr<Outcome<T>> Run(Promises::Future<T> future)
    {
        auto outcome = Watch(std::move(future));
        for (int frame = 0; frame < 40 && !outcome->Completed; ++frame)
        {
            (void)m_runtime->WaitForWebRequests(std::chrono::seconds(10));
            Frame();
        }
        return outcome;
    }
    int Sent(SocialAction action) const
    {
        return static_cast<int>(std::count_if(Proxy.Sent.begin(), Proxy.Sent.end(),
                                              [&](const SentEnvelope& sent)
                                              { return sent.Action == static_cast<std::uint32_t>(action); }));
    }
    bool WebAnswered(const std::string& line)
    {
        for (const auto& taken : m_web->TakeRequestLines())
            m_webLines.push_back(taken);
        return std::find(m_webLines.begin(), m_webLines.end(), line) != m_webLines.end();
    }

    Ruvadi::Engine::Testing::ScratchFolder m_folder{"social_photos_"};
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_webClock = std::make_shared<Ruvadi::Engine::ManualClock>();
    std::shared_ptr<Ruvadi::Plugin::FakeGame::FakeAccountStore> m_accounts =
        Ruvadi::Plugin::FakeGame::FakeAccountStore::Open({}, *m_webClock, "photo-key", {});
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeWebServer> m_web;
    std::optional<SocialServiceV2> m_social;
    std::vector<std::string> m_webLines;
    std::string m_signature; // of the last signed upload address
    const std::string m_png = []
    {
        const auto bytes = Ruvadi::Engine::Texture2D(64, 64).EncodeToPNG();
        return std::string(bytes.begin(), bytes.end());
    }();
};

TEST_F(PhotoApiServiceTest, AnUploadWithoutSubmitPutsTheExactBytesAndAnswersTheIdAlone)
{
    auto service = Service();
    ReplySignedUrl(SignedUploadAddress("p1"));
    const auto outcome = Run(service.StartUploadImageFlow(m_png, PhotoApiService::Metadata{}, false));
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    Protos::SubmitImageOutProto expected;
    expected.PhotoId = "p1";
    EXPECT_EQ(*outcome->Value, expected);
    EXPECT_EQ(m_web->Photos()->Get("p1"), m_png);
    EXPECT_TRUE(WebAnswered("fake web: PUT /photos/upload/p1 -> 201"));
    EXPECT_EQ(Sent(SocialAction::GET_SIGNED_URL), 1);
    EXPECT_EQ(Sent(SocialAction::SUBMIT_IMAGE), 0);
}

TEST_F(PhotoApiServiceTest, TheSignedAddressReachesTheLogWithoutItsQuery)
{
    auto service = Service();
    ReplySignedUrl(SignedUploadAddress("p1"));
    Protos::SubmitImageOutProto submitted;
    submitted.Result = Protos::SubmitImageOutProto::Types::Result::SUCCESS;
    submitted.PhotoId = "p1";
    submitted.TransientPhotoUrl = Address("/photos/p1?expires=9&token=t0k3n");
    ReplyTo(SocialAction::SUBMIT_IMAGE, submitted);
    const auto outcome = Run(service.StartUploadImageFlow(m_png, PhotoApiService::Metadata{{"k", "v"}}, true));
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(*outcome->Value, submitted);
    EXPECT_EQ(ChannelLogged("SocialClientApiLog", "GetSignedUrl success. Url retrieved: " +
                                                      Address("/photos/upload/p1?...") + ", Photo ID: p1"),
              1);
    EXPECT_EQ(ChannelLogged("SocialClientApiLog", "SubmitImage success. For Image Id p1"), 1);
    for (const auto& line : m_log->Lines)
    {
        EXPECT_EQ(line.Message.find(m_signature), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find("t0k3n"), std::string::npos) << line.Message;
    }
}

struct SignedUrlCase
{
    const char* Name;
    Protos::GetSignedUrlOutProto::Types::Result Result;
    std::string PhotoId;
    bool WithUrl;
    std::string Failure;
};
void PrintTo(const SignedUrlCase& row, std::ostream* out)
{
    *out << row.Name;
}
class PhotoSignedUrlChecks : public PhotoApiServiceTest, public testing::WithParamInterface<SignedUrlCase>
{
};

TEST_P(PhotoSignedUrlChecks, FailTheUploadBeforeAnyTransfer)
{
    const auto& row = GetParam();
    auto service = Service();
    Protos::GetSignedUrlOutProto reply;
    reply.Result = row.Result;
    reply.PhotoId = row.PhotoId;
    if (row.WithUrl)
        reply.SignedUrl = Address("/photos/upload/p1?signature=x");
    ReplyTo(SocialAction::GET_SIGNED_URL, reply);
    const auto outcome = Run(service.StartUploadImageFlow(m_png, PhotoApiService::Metadata{}, true));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure, row.Failure);
    EXPECT_FALSE(m_web->Photos()->Get("p1"));
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, PhotoSignedUrlChecks,
    testing::Values(SignedUrlCase{"NotSuccessful", Protos::GetSignedUrlOutProto::Types::Result::ERROR_UNKNOWN, "p1",
                                  true, "The GetSignedUrl call was not successful."},
                    SignedUrlCase{"NoPhotoId", Protos::GetSignedUrlOutProto::Types::Result::SUCCESS, "", true,
                                  "The retrieved PhotoID from GetSignedUrl is null."},
                    SignedUrlCase{"NoSignedUrl", Protos::GetSignedUrlOutProto::Types::Result::SUCCESS, "p1", false,
                                  "The retrieved Signed Url from GetSignedUrl is null."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhotoApiServiceTest, NoMetadataFailsAtOnceAndSendsNothing)
{
    auto service = Service();
    const auto outcome = Watch(service.StartUploadImageFlow(m_png, std::nullopt, true));
    EXPECT_EQ(outcome->Failure, "The metadata cannot be null.");
    EXPECT_TRUE(Proxy.Sent.empty());
}

TEST_F(PhotoApiServiceTest, APutAnswered500FailsTheUploadAndSubmitsNothing)
{
    auto service = Service();
    ReplySignedUrl(Address("/photos/upload/p1?signature=x"));
    m_web->Script(Ruvadi::Plugin::FakeGame::FakeWebServer::kPhotoUploadPath,
                  {FakeWebAnswer::WithFault(FakeWebAnswer::Fault::HttpError)});
    const auto outcome = Run(service.StartUploadImageFlow(m_png, PhotoApiService::Metadata{}, true));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure, "Upload Image error: HTTP 500");
    EXPECT_EQ(Sent(SocialAction::SUBMIT_IMAGE), 0);
}

TEST_F(PhotoApiServiceTest, AStalledStorageHostFailsTheUploadAtTheTimeOut)
{
    auto service = Service(300);
    ReplySignedUrl(Address("/photos/upload/p1?signature=x"));
    m_web->Script(Ruvadi::Plugin::FakeGame::FakeWebServer::kPhotoUploadPath,
                  {FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Stall)});
    const auto outcome = Run(service.StartUploadImageFlow(m_png, PhotoApiService::Metadata{}, true));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure.rfind("Upload Image error: timed out", 0), 0u) << outcome->Failure;
}

TEST_F(PhotoApiServiceTest, AHostThatGoesMidTransferFailsTheFlowAndEndsTheTransfer)
{
    auto service = Service();
    ReplySignedUrl(Address("/photos/upload/p1?signature=x"));
    m_web->Script(Ruvadi::Plugin::FakeGame::FakeWebServer::kPhotoUploadPath,
                  {FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Stall)});
    const auto outcome = Watch(service.StartUploadImageFlow(m_png, PhotoApiService::Metadata{}, true));
    for (int frame = 0; frame < 20 && m_runtime->WebRequestsInFlight() == 0; ++frame)
        Frame();
    ASSERT_EQ(m_runtime->WebRequestsInFlight(), 1);
    auto* host = Auth::FindSceneHost<Internal::SocialRoutineHost>(Internal::SocialRoutineHost::ObjectName);
    ASSERT_NE(host, nullptr);
    m_runtime->Destroy(host->Owner());
    Frame();
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure, "SocialRoutineHost: the upload transfer was stopped before it ended");
    EXPECT_TRUE(m_runtime->WaitForWebRequests(std::chrono::seconds(10))); // the transfer was ended, not left
}

TEST_F(PhotoApiServiceTest, TheTextureFlowDownloadsTheOnePhoto)
{
    m_web->Photos()->Put("p1", m_png);
    auto service = Service();
    ReplyPhotos({Address("/photos/p1?token=x")});
    ImageInfo image;
    image.PhotoId = "p1";
    image.Size = ImageInfo::GetPhotosMode::SIZE_64;
    const auto texture = Run(service.GetImageTexture(image));
    ASSERT_TRUE(texture->Value) << texture->Failure;
    ASSERT_TRUE(*texture->Value);
    EXPECT_EQ((*texture->Value)->Width(), 64);
    const auto sent = LastRequest<Protos::GetPhotosProto>();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->PhotoIds.empty());
    ASSERT_EQ(sent->PhotoSpecs.size(), 1u);
    EXPECT_EQ(sent->PhotoSpecs[0].PhotoId, "p1");
    EXPECT_EQ(sent->PhotoSpecs[0].Mode, ImageInfo::GetPhotosMode::SIZE_64);
}

TEST_F(PhotoApiServiceTest, AMissingPhotoFailsTheDownload)
{
    auto service = Service();
    ReplyPhotos({Address("/photos/none?token=x")});
    const auto texture = Run(service.GetImageTexture({}));
    ASSERT_TRUE(texture->Completed);
    EXPECT_EQ(texture->Failure.rfind("Download Image error: ", 0), 0u) << texture->Failure;
}

TEST_F(PhotoApiServiceTest, TwoPhotoRecordsFailBothFlowsWithTheirTexts)
{
    auto service = Service();
    ReplyPhotos({Address("/photos/a"), Address("/photos/b")});
    EXPECT_EQ(Run(service.GetImageTexture({}))->Failure,
              "The size of the requested photos list is not 1. GetImageTexture only accepts one image.");
    EXPECT_EQ(Run(service.GetTransientImageUrl({}))->Failure,
              "The size of the requested photos list is not 1. GetTransientImageUrl only accepts one image.");
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
}

TEST_F(PhotoApiServiceTest, TheAddressFlowAnswersTheOneAddressOrNamesTheResult)
{
    auto service = Service();
    ReplyPhotos({Address("/photos/p1?token=x")});
    EXPECT_EQ(*Run(service.GetTransientImageUrl({}))->Value, Address("/photos/p1?token=x"));
    Protos::GetPhotosOutProto failed;
    failed.Result = Protos::GetPhotosOutProto::Types::Result::ERROR_UNKNOWN;
    ReplyTo(SocialAction::GET_PHOTOS, failed);
    EXPECT_EQ(Run(service.GetTransientImageUrl({}))->Failure,
              "Get Transient Image Url failed with error: ERROR_UNKNOWN");
    EXPECT_EQ(Run(service.GetImageTexture({}))->Failure, "GetPhotos failed with result: ERROR_UNKNOWN");
}

} // namespace
} // namespace Corvane::Platform::SocialClientApis::Testing
