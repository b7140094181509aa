// The control helpers' answers to control-info requests, sprites from textures, and picture downloads over the fake
// web side's HTTPS.

#include "ui/framework/controls/UIControlHelper.h"

#include "core/Singleton.h"
#include "core/UpdateManager.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/ManualClock.h"
#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Image.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeContentStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/IUIWebSettings.h"
#include "ui/framework/controls/UIWebSettings.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/FakeWebPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

// A control with nothing behind it but an id: registration and the enable and active overrides do
// nothing, so it needs no scene object. A test can own it through a shared_ptr and end its life at
// a chosen moment.
class NamedControl final : public IUIControl
{
public:
    explicit NamedControl(std::string id) : m_id(std::move(id)) {}
    void Dispose() override {}
    // Reads the same field as Id(), so SetId changes both answers. A test about an original id
    // that survives a rename needs another control type.
    [[nodiscard]] std::string OriginalId() override { return m_id; }
    [[nodiscard]] std::string Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    [[nodiscard]] UIControlType UIType() const override { return UIControlType::Default; }
    Core::Result<void> Register(bool) override { return Core::Result<void>::Ok(); }
    void Unregister() override {}
    [[nodiscard]] bool IsRegistered() const override { return true; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}

private:
    std::string m_id;
};

// One answer as the request's callback saw it.
struct Answer
{
    std::string Id;
    // Stays null when the request was answered for a plain scene object instead of a control.
    IUIControl* Control = nullptr;
    // The name is copied out during the callback, so it can be compared even if the object is gone
    // by then.
    std::string ObjectName;
    Engine::Camera* Camera = nullptr;
};

// Puts a ControlUIManager in the IUIManager singleton, where delayed answers collect in Queued
// until RunQueued runs them. The request's callback then writes to m_answers, so a test can look
// at both sides of the delay.
class ControlInfo : public testing::Test
{
protected:
    EvtUIControlInfoRequest Request(bool doDelay, int frameDelay)
    {
        EvtUIControlInfoRequest request("Map_Controller.btn_store", doDelay, frameDelay);
        // The lambda captures the fixture, so a request must not be run after the test has ended.
        // The component argument is left out of the recorded answer.
        request.UIInfoUpdateCallback = [this](const std::string& id, IUIControl* control, Engine::GameObject& object,
                                              Engine::Camera* camera, Engine::Component*)
        {
            m_answers.push_back({id, control, object.Name(), camera});
        };
        return request;
    }
    void RunQueued() { m_ui->RunQueued(); }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<Testing::ControlUIManager> m_ui = std::make_shared<Testing::ControlUIManager>();
    // Reads m_ui in its initializer, so it has to be declared after it.
    Core::Singleton<IUIManager>::Restore m_uiSwap = Core::Singleton<IUIManager>::Temp(m_ui);
    std::vector<Answer> m_answers;
    Core::Testing::LogCapture m_log;
};

// A control's answer goes through the queue even when no delay is wanted. With DoDelay false the
// frame count 5 is ignored and the entry is queued with 0; with DoDelay true the counts 5 and 1
// arrive unchanged.
TEST_F(ControlInfo, AnswersThroughTheDelayedQueueWithTheRequestedDelay)
{
    struct Case
    {
        bool DoDelay;
        int FrameDelay;
        int Queued;
    };
    for (const Case c : {Case{false, 5, 0}, Case{true, 5, 5}, Case{true, 1, 1}})
    {
        SCOPED_TRACE(c.Queued);
        // The rounds share one fixture, so the last round's answer must go before the checks for
        // exactly one. Queued gets no such reset: if RunQueued left its entry behind, the next
        // size check would fail.
        m_answers.clear();
        auto control = std::make_shared<NamedControl>("Map_Controller.btn_store");
        auto& object = m_runtime.CreateObject("btn_store");
        auto& camera = m_runtime.CreateObject("UI Camera").AddComponent<Engine::Camera>();
        UIControlHelper::InvokeUIControlInfoCallback(Request(c.DoDelay, c.FrameDelay), control->Id(), control, object,
                                                     &camera);
        // Asserted, not just expected, because the next line reads element 0.
        ASSERT_EQ(m_ui->Queued.size(), 1u);
        EXPECT_EQ(m_ui->Queued[0].FrameDelay, c.Queued);
        EXPECT_TRUE(m_answers.empty()); // nothing before the queue runs it
        RunQueued();
        ASSERT_EQ(m_answers.size(), 1u);
        EXPECT_EQ(m_answers[0].Id, "Map_Controller.btn_store");
        EXPECT_EQ(m_answers[0].Control, control.get());
        EXPECT_EQ(m_answers[0].ObjectName, "btn_store");
        EXPECT_EQ(m_answers[0].Camera, &camera);
    }
}

TEST_F(ControlInfo, ControlGoneBeforeTheAnswerIsLoggedAndDropped)
{
    auto control = std::make_shared<NamedControl>("Map_Controller.btn_store");
    auto& object = m_runtime.CreateObject("btn_store");
    UIControlHelper::InvokeUIControlInfoCallback(Request(true, 1), control->Id(), control, object, nullptr);
    // Drops the last strong reference while the answer still waits in the queue. The queued entry
    // must therefore not own the control: if it did, the control would live on and the callback
    // would be answered.
    control.reset();
    RunQueued();
    EXPECT_TRUE(m_answers.empty());
    EXPECT_EQ(m_log.Containing("UI control with id Map_Controller.btn_store is null!").size(), 1u);
}

// Calls the answering step directly with a control on the stack, so neither a shared_ptr nor the
// queue takes part and the answer is there on return. A null camera is passed on to the callback
// as null, unlike the scene object case below, where it stops the answer.
TEST_F(ControlInfo, MissingCameraStillAnswersForAControl)
{
    NamedControl control("Map_Controller.btn_store");
    auto& object = m_runtime.CreateObject("btn_store");
    UIControlHelper::UIControlInfoCallback(Request(false, 0), control.Id(), &control, &object, nullptr);
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_EQ(m_answers[0].Control, &control);
    EXPECT_EQ(m_answers[0].Camera, nullptr);
}

TEST_F(ControlInfo, SceneObjectIsAnsweredAtOnceOnlyWithACamera)
{
    auto& entity = m_runtime.CreateObject("poi_17");
    UIControlHelper::InvokeGameObjectInfoCallback(Request(true, 5), "poi_17", entity, nullptr);
    EXPECT_TRUE(m_answers.empty());
    EXPECT_EQ(m_log.Containing("World Camera could not be found.").size(), 1u);

    auto& camera = m_runtime.CreateObject("Main Camera").AddComponent<Engine::Camera>();
    // The request asks for a delay of 5 frames, yet the answer is there without RunQueued and
    // Queued stays empty: the delay settings have no effect on scene objects.
    UIControlHelper::InvokeGameObjectInfoCallback(Request(true, 5), "poi_17", entity, &camera);
    EXPECT_TRUE(m_ui->Queued.empty());
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_EQ(m_answers[0].Id, "poi_17");
    EXPECT_EQ(m_answers[0].Control, nullptr);
    EXPECT_EQ(m_answers[0].ObjectName, "poi_17");
    EXPECT_EQ(m_answers[0].Camera, &camera);
}

// The pivot is a fraction of the rect, so 0.5 and 0.5 on a 48 by 20 texture mean the point 24, 10.
// The sides differ so that swapped width and height would show. A null texture gives a null
// sprite.
TEST(SpriteFromTexture, CoversTheWholeTextureAroundItsCentre)
{
    const auto texture = std::make_shared<Engine::Texture2D>(48, 20);
    const auto sprite = UIControlHelper::GetSpriteFromTexture2D(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Texture(), texture.get());
    const Engine::Rect rect = sprite->TextureRect();
    EXPECT_EQ(rect.x, 0.0f);
    EXPECT_EQ(rect.y, 0.0f);
    EXPECT_EQ(rect.width, 48.0f);
    EXPECT_EQ(rect.height, 20.0f);
    EXPECT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_EQ(sprite->Pivot().y, 0.5f);
    EXPECT_EQ(UIControlHelper::GetSpriteFromTexture2D(nullptr), nullptr);
}

// Encodes a real picture, so the download has bytes that decode to a known size. The string is
// built from a range because PNG data holds zero bytes, which would cut short a copy made from a C
// string.
std::string PngBytes(int width, int height)
{
    Engine::Texture2D texture(width, height);
    const auto png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// Pictures served by the fake web side's content store over HTTPS on the loopback, trusted through the UI's web
// settings; the frame loop's object hosts the download routines.
class PictureDownload : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test goes on with
        // m_web still null.
        ASSERT_TRUE(m_pictures.Start());
        m_web = &m_pictures.Web();
        m_web->Content().Put("portrait", PngBytes(8, 6));
        m_web->Content().Put("not_a_picture", "plain text, no image");
        // One byte over the texture request's cap of 8 MiB.
        m_web->Content().Put("oversized_picture", std::string(8u * 1024u * 1024u + 1u, 'x'));
    }

    // Pictures are served under the content store's bundle path: "portrait" becomes the base
    // address plus "/content/portrait.bundle".
    [[nodiscard]] std::string Url(const std::string& name) const
    {
        return m_pictures.Base() + "/content/" + name + ".bundle";
    }
    [[nodiscard]] Engine::Image& NewImage() { return m_runtime.CreateObject("portrait").AddComponent<Engine::Image>(); }
    [[nodiscard]] std::size_t Downloads() const { return m_pictures.Downloads(); }
    // DownloadAndApplyTexture only starts a download; a test has to call this before it looks at
    // the image or the failure log.
    void RunDownloads() { EXPECT_TRUE(m_pictures.RunDownloads()); }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Takes the runtime by reference, so it must be declared after it and is destroyed before it.
    Testing::FakeWebPictures m_pictures{m_runtime};
    Plugin::FakeGame::FakeWebServer* m_web = nullptr;
    Core::Testing::LogCapture m_log;
};

TEST_F(PictureDownload, ShowsTheDownloadedPictureWhole)
{
    auto& image = NewImage();
    UIControlHelper::DownloadAndApplyTexture(Url("portrait"), image);
    RunDownloads();
    ASSERT_NE(image.GetSprite(), nullptr);
    ASSERT_NE(image.GetSprite()->Texture(), nullptr);
    EXPECT_EQ(image.GetSprite()->Texture()->Width(), 8);
    EXPECT_EQ(image.GetSprite()->Texture()->Height(), 6);
    EXPECT_TRUE(m_log.Containing("Could not download").empty());
}

TEST_F(PictureDownload, RefusesEveryAddressButHttpsWithoutARequest)
{
    const std::string host = m_web->Host();
    // The http address names a picture the server really has, so only its scheme can be the reason
    // for the refusal. The last two cover an https address without a host and an empty string.
    for (const std::string& url :
         {"http://" + host + "/content/portrait.bundle", std::string("file:///portrait.png"),
          std::string("ftp://") + host + "/portrait.png", std::string("https://"), std::string()})
    {
        SCOPED_TRACE(url);
        auto& image = NewImage();
        // The log keeps the lines of earlier rounds, so each round counts from here. The one new
        // line must appear during the call itself, as no downloads are run.
        const std::size_t before = m_log.Lines.size();
        UIControlHelper::DownloadAndApplyTexture(url, image);
        EXPECT_EQ(Downloads(), 0u);
        EXPECT_EQ(image.GetSprite(), nullptr);
        ASSERT_EQ(m_log.Lines.size(), before + 1);
        EXPECT_NE(m_log.Lines.back().Text.find("Could not download " + url + " - error: "), std::string::npos);
    }
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
}

TEST_F(PictureDownload, FailedDownloadsLeaveTheImageAsItWas)
{
    struct Case
    {
        const char* Bundle;
        const char* Error;
    };
    // Each case fails at another point: the body arrives but does not decode, the server answers
    // with an error status, or the body of 8388609 bytes is one over the limit of 8388608.
    for (const Case c : {Case{"not_a_picture", "is not an image"}, Case{"missing_picture", "HTTP/1.1 404"},
                         Case{"oversized_picture", "larger than 8388608 bytes"}})
    {
        SCOPED_TRACE(c.Bundle);
        auto& image = NewImage();
        // SetSprite gets a raw pointer, so this shared_ptr has to keep the sprite alive until the
        // comparison.
        const auto shown = std::make_shared<Engine::Sprite>("shown");
        image.SetSprite(shown.get());
        UIControlHelper::DownloadAndApplyTexture(Url(c.Bundle), image);
        RunDownloads();
        EXPECT_EQ(image.GetSprite(), shown.get());
        // Searching for the full address leaves out the failures of the earlier rounds, which are
        // still in the log.
        const auto failures = m_log.Containing("Could not download " + Url(c.Bundle) + " - error: ");
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.Error), std::string::npos) << failures[0];
    }
}

TEST_F(PictureDownload, ImageDestroyedBeforeTheAnswerIsNotTouched)
{
    auto& image = NewImage();
    UIControlHelper::DownloadAndApplyTexture(Url("portrait"), image);
    // The object goes after the download was started and before its result is handled, so the
    // completion has to notice that the image no longer exists. That counts as no failure: nothing
    // is logged.
    m_runtime.Destroy(image.Owner());
    RunDownloads();
    EXPECT_TRUE(m_log.Containing("Could not download").empty());
    EXPECT_FALSE(m_web->TakeRequestLines().empty()); // the answer came, and found nothing to show it in
}

TEST_F(PictureDownload, WithoutTrustInTheLoopbackCertificateNothingIsShown)
{
    // Empties the web settings singleton, through which the loopback certificate is trusted. The
    // swap is held to the end of the test, so it covers both the start of the download and its
    // run.
    auto noTrust = Core::Singleton<IUIWebSettings>::Temp(std::shared_ptr<IUIWebSettings>());
    auto& image = NewImage();
    UIControlHelper::DownloadAndApplyTexture(Url("portrait"), image);
    RunDownloads();
    EXPECT_EQ(image.GetSprite(), nullptr);
    EXPECT_EQ(m_log.Containing("Could not download " + Url("portrait")).size(), 1u);
}

} // namespace
} // namespace Ruvadi::UI::Framework
