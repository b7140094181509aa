// The image control's downloads against the fake web side: one GET for two records of one URL, exactly one more for
// a forced download, the indicator and the failed callback for a failed answer, an http address refused without a
// request, a newer URL ending the older download, and an answer after the control went.

#include "engine/LiveCount.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/controls/tests/ImageTestKit.h"
#include "ui/framework/tests/FakeWebPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

using Plugin::FakeGame::FakeWebAnswer;
using Plugin::FakeGame::FakeWebServer;
using Testing::ImageScene;
using Testing::Strings;
using Parts = Testing::ImageParts<BasicImageUIControl>;
using Ext = Boot::Content::AssetLoadingExtensions;

class ImageDownloads : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pictures.Start());
        m_element = m_images.Element("img_portrait", "pic_a");
        m_parts = m_images.Image("Sample_Controller.img_portrait");
        ASSERT_TRUE(m_parts.Control->Register(false));
        m_images.Settle();
        m_images.Log.clear();
    }

    void Url(const std::string& url)
    {
        m_element->SetImageURL(
            url, [this](const std::string& done) { Completed.push_back(done); },
            [this](const std::string& failed) { Failed.push_back(failed); });
    }
    // Frames for the element's deferred notification (on the frame loop the downloads run on), the downloads to
    // their end, then the loads they started.
    void Run()
    {
        m_images.Settle(2);
        ASSERT_TRUE(m_pictures.RunDownloads());
        m_images.Settle();
    }
    [[nodiscard]] std::size_t Gets() { return m_pictures.Web().TakeRequestLines().size(); }

    ImageScene m_images;
    Framework::Testing::FakeWebPictures m_pictures{m_images.Runtime()};
    std::shared_ptr<Framework::ImageElement> m_element;
    Parts m_parts;
    Strings Completed;
    Strings Failed;
};

TEST_F(ImageDownloads, TwoRecordsOfOneUrlDownloadOnceAndAForcedDownloadExactlyOnceMore)
{
    const std::string url = m_pictures.PortraitUrl("ab/cd/ef/abcdef");
    Url(url);
    Run();
    ASSERT_NE(m_parts.Control->GetSprite(), nullptr);
    ASSERT_NE(m_parts.Control->GetSprite()->Texture(), nullptr);
    EXPECT_EQ(m_parts.Control->GetSprite()->Texture()->Width(), FakeWebServer::kPortraitSize);
    EXPECT_EQ(m_parts.Control->GetSprite(), m_parts.Control->OwnSprite());
    EXPECT_EQ(Completed, Strings{url});
    EXPECT_EQ(m_pictures.Web().TakeRequestLines(), Strings{"fake web: GET /portraits/ab/cd/ef/abcdef.png -> 200"});

    Url(url);
    Run();
    EXPECT_EQ(Gets(), 0u);

    const int sprites = Engine::LiveCount<Engine::Sprite>::Live();
    m_element->ForceDownload();
    Run();
    EXPECT_EQ(Gets(), 1u);
    // The sprite of the first download went with its replacement.
    EXPECT_EQ(Engine::LiveCount<Engine::Sprite>::Live(), sprites);
    EXPECT_EQ(Completed, (Strings{url, url}));

    // Records after the forced one carry no new request.
    Url(url);
    m_element->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Run();
    EXPECT_EQ(Gets(), 0u);
    EXPECT_TRUE(m_images.Log.empty()) << testing::PrintToString(m_images.Log);
}

TEST_F(ImageDownloads, EveryForcedDownloadIsOneMoreDownloadAndTheElementForgetsItOnceTaken)
{
    const std::string url = m_pictures.PortraitUrl("ab/cd/ef/abcdef");
    Url(url);
    Run();
    EXPECT_EQ(Gets(), 1u);
    for (int request = 0; request < 3; ++request)
    {
        m_element->ForceDownload();
        Run();
        EXPECT_EQ(Gets(), 1u) << "request " << request;
        EXPECT_FALSE(m_element->Data()._forceDownload) << "request " << request;
        m_element->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        Run();
        EXPECT_EQ(Gets(), 0u) << "request " << request;
    }
    // Two requests before the control hears of either are one download.
    m_element->ForceDownload();
    m_element->ForceDownload();
    Run();
    EXPECT_EQ(Gets(), 1u);
    EXPECT_EQ(Completed.size(), 5u);
}

TEST_F(ImageDownloads, AFailedAnswerShowsTheIndicatorAndTellsTheFailedCallback)
{
    m_pictures.Web().Script(FakeWebServer::kPortraitPath, {FakeWebAnswer::WithHttpStatus(404)});
    const std::string url = m_pictures.PortraitUrl("ab/cd");
    Url(url);
    Run();
    EXPECT_EQ(m_parts.Control->GetSprite(), Ext::MissingSprite());
    EXPECT_EQ(Failed, Strings{url});
    EXPECT_TRUE(Completed.empty());
    ASSERT_EQ(m_images.LinesWith("Could not download image from url " + url + " - error"), 1)
        << testing::PrintToString(m_images.Log);
}

TEST_F(ImageDownloads, AnHttpAddressIsRefusedWithoutARequest)
{
    const std::string url = "http://" + m_pictures.Web().Host() + "/portraits/x.png";
    Url(url);
    Run();
    EXPECT_EQ(Gets(), 0u);
    EXPECT_EQ(Failed, Strings{url});
    EXPECT_EQ(m_parts.Control->GetSprite(), Ext::MissingSprite());
    EXPECT_EQ(m_images.LinesWith("Could not download image from url " + url + " - error only https addresses"), 1)
        << testing::PrintToString(m_images.Log);
}

TEST_F(ImageDownloads, ANewerUrlEndsTheOlderDownload)
{
    m_pictures.Web().Script(FakeWebServer::kPortraitPath, {FakeWebAnswer::Slow(10 * 60 * 1000)});
    const std::string slow = m_pictures.PortraitUrl("aa/aa/aa/slow");
    const std::string quick = m_pictures.PortraitUrl("bb/bb/bb/quick");
    Url(slow);
    m_images.Settle(2);
    ASSERT_TRUE(m_pictures.RunUntil([this] { return m_pictures.Web().RequestsInFlight() == 1; }));
    Url(quick);
    Run();
    EXPECT_EQ(Completed, Strings{quick});
    EXPECT_TRUE(Failed.empty());
    EXPECT_FALSE(m_parts.Control->Downloading());
}

TEST_F(ImageDownloads, AnAnswerAfterTheControlWentTouchesNothing)
{
    m_pictures.Web().Script(FakeWebServer::kPortraitPath, {FakeWebAnswer::Slow(10 * 60 * 1000)});
    Url(m_pictures.PortraitUrl("ab/cd/ef/abcdef"));
    m_images.Settle(2);
    ASSERT_TRUE(m_pictures.RunUntil([this] { return m_pictures.Web().RequestsInFlight() == 1; }));
    m_images.Runtime().Destroy(*m_parts.Object);
    ASSERT_TRUE(m_pictures.RunDownloads());
    m_images.Settle();
    EXPECT_TRUE(Completed.empty());
    EXPECT_TRUE(Failed.empty());
}

} // namespace
} // namespace Ruvadi::UI::Controls
