// The image control's sprite loads: a success and a failure told to the record's callback, a newer picture calling
// off the older load's completion, a completion after the control went, a throwing callback, and the release on
// disable with its registration again on enable. The content stand-in's per-key delays and failures make each happen.

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/UIShine.h"
#include "ui/controls/tests/ImageTestKit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

using Testing::ImageScene;
using Testing::SpriteName;
using Testing::Strings;
using Parts = Testing::ImageParts<BasicImageUIControl>;
using Ext = Boot::Content::AssetLoadingExtensions;

class ImageLoads : public testing::Test
{
protected:
    ImageLoads()
    {
        Content().SetLoadBehaviour("pic_slow", Engine::LoadBehaviour::AfterFrames(3));
        Content().Register("pic_slow", Testing::SizedSprite("pic_slow", 10, 10));
        Content().SetLoadBehaviour("pic_broken", Engine::LoadBehaviour::Fail("no such picture"));
    }

    // A bound image whose element names `path`, every load reported to Told.
    Parts Bound(const std::string& path, bool releaseOnDisable = false)
    {
        m_element = m_images.Element("img_portrait", "");
        m_element->SetImagePath(path, [this](const std::string& key) { Told.push_back(key); });
        m_images.Pass();
        Parts parts = m_images.Image("Sample_Controller.img_portrait");
        parts.Control->SetReleaseOnDisable(releaseOnDisable);
        EXPECT_TRUE(parts.Control->Register(false));
        return parts;
    }
    Engine::AssetTable& Content() { return m_images.Content(); }

    ImageScene m_images;
    std::shared_ptr<Framework::ImageElement> m_element;
    Strings Told;
};

TEST_F(ImageLoads, ASuccessShowsTheSpriteAndTellsItsPath)
{
    Parts parts = Bound("pic_a");
    m_images.Settle();
    EXPECT_EQ(SpriteName(*parts.Control), "pic_a");
    EXPECT_EQ(Told, Strings{"pic_a"});
}

TEST_F(ImageLoads, AFailureShowsTheIndicatorAndTellsItsKey)
{
    Parts parts = Bound("pic_broken");
    m_images.Settle();
    ASSERT_NE(parts.Control->GetSprite(), nullptr);
    EXPECT_EQ(parts.Control->GetSprite(), Ext::MissingSprite());
    EXPECT_EQ(Told, Strings{Ext::missingSpriteId});
}

TEST_F(ImageLoads, ANewerPictureCallsOffTheOlderLoadsCompletion)
{
    Parts parts = Bound("pic_slow");
    m_images.Frame();
    m_element->SetImagePath(std::string("pic_b"), [this](const std::string& key) { Told.push_back(key); });
    m_images.Settle(6);
    // The slow load finished after the newer one: it is neither shown nor told.
    EXPECT_EQ(SpriteName(*parts.Control), "pic_b");
    EXPECT_EQ(Told, Strings{"pic_b"});
    EXPECT_EQ(m_images.Held("pic_slow"), 0);
}

TEST_F(ImageLoads, TheShownSpriteStaysLoadedUntilTheNewerPictureIsIn)
{
    Parts parts = Bound("pic_a");
    m_images.Settle();
    ASSERT_EQ(SpriteName(*parts.Control), "pic_a");
    m_element->SetImagePath(std::string("pic_slow"), [this](const std::string& key) { Told.push_back(key); });
    m_images.Frame();
    // Still drawn, so still held: releasing it now would leave the image drawing an unloaded sprite.
    EXPECT_EQ(SpriteName(*parts.Control), "pic_a");
    EXPECT_EQ(m_images.Held("pic_a"), 1);
    m_images.Settle(6);
    EXPECT_EQ(SpriteName(*parts.Control), "pic_slow");
    EXPECT_EQ(m_images.Held("pic_a"), 0);
}

TEST_F(ImageLoads, ACompletionAfterTheControlWentTouchesNothing)
{
    Parts parts = Bound("pic_slow");
    m_images.Frame();
    m_images.Runtime().Destroy(*parts.Object);
    m_images.Settle(6);
    EXPECT_TRUE(Told.empty());
    EXPECT_EQ(m_images.Held("pic_slow"), 0);
}

TEST_F(ImageLoads, ACompletionAfterUnregisterTouchesNothing)
{
    Parts parts = Bound("pic_slow");
    m_images.Frame();
    parts.Control->Unregister();
    m_images.Settle(6);
    EXPECT_TRUE(Told.empty());
    EXPECT_EQ(SpriteName(*parts.Control), "none");
    // The load in flight found its load called off, not a source it could no longer read.
    EXPECT_TRUE(m_images.LoadLog.empty()) << testing::PrintToString(m_images.LoadLog);
}

TEST_F(ImageLoads, AThrowingCallbackIsLoggedInTheImagesGroupAndTheControlStaysBound)
{
    m_element = m_images.Element("img_portrait", "");
    m_element->SetImagePath(std::string("pic_a"), [](const std::string&) { throw std::runtime_error("boom"); });
    m_images.Pass();
    Parts parts = m_images.Image("Sample_Controller.img_portrait");
    ASSERT_TRUE(parts.Control->Register(false));
    m_images.Settle();
    EXPECT_EQ(m_images.LinesWith("boom"), 1) << testing::PrintToString(m_images.Log);
    EXPECT_EQ(m_images.LinesWith("Sample_Controller.img_portrait"), 1);
    m_element->SetImagePath(std::string("pic_b"), {});
    m_images.Settle();
    EXPECT_EQ(SpriteName(*parts.Control), "pic_b");
    EXPECT_TRUE(parts.Control->IsRegistered());
}

TEST_F(ImageLoads, ReleasedOnDisableAndRegisteredAgainOnEnable)
{
    Parts parts = Bound("pic_a", /*releaseOnDisable*/ true);
    m_images.Settle();
    ASSERT_EQ(m_images.Held("pic_a"), 1);
    const int loads = m_images.Loads("pic_a");

    parts.Control->SetEnabled(false);
    EXPECT_EQ(m_images.Held("pic_a"), 0);
    EXPECT_FALSE(parts.Control->IsRegistered());
    // Unbound: the element's changes do not reach it.
    m_element->SetPosition({5.0f, 6.0f});
    m_images.Settle();
    EXPECT_EQ(parts.Object->GetTransform().LocalPosition, (Engine::Vector3{0.0f, 0.0f, 0.0f}));

    parts.Control->SetEnabled(true);
    m_images.Settle();
    EXPECT_TRUE(parts.Control->IsRegistered());
    EXPECT_EQ(m_images.Loads("pic_a"), loads + 1);
    EXPECT_EQ(m_images.Held("pic_a"), 1);
    EXPECT_EQ(SpriteName(*parts.Control), "pic_a");
    // The record shown before is kept: only what changed meanwhile is applied again.
    EXPECT_EQ(parts.Object->GetTransform().LocalPosition, (Engine::Vector3{5.0f, 6.0f, 0.0f}));
}

// A released load takes its sprite with it: the image shows none rather than a sprite already unloaded (which its
// layout would still measure).
struct ReleaseCase
{
    const char* name;
    bool releaseOnDisable;
    void (*release)(BasicImageUIControl&);
};

class ImageLoadReleases : public ImageLoads, public testing::WithParamInterface<ReleaseCase>
{
};

TEST_P(ImageLoadReleases, AReleasedLoadTakesItsSpriteOffTheImage)
{
    Parts parts = Bound("pic_a", GetParam().releaseOnDisable);
    m_images.Settle();
    ASSERT_EQ(SpriteName(*parts.Control), "pic_a");
    ASSERT_GT(parts.Control->PreferredHeight(), 0.0f);
    GetParam().release(*parts.Control);
    EXPECT_EQ(m_images.Held("pic_a"), 0);
    EXPECT_EQ(parts.Control->GetSprite(), nullptr);
    EXPECT_EQ(parts.Control->PreferredHeight(), 0.0f);
}

const ReleaseCase kReleaseCases[] = {
    {"DroppedWithItsRow", false,
     [](BasicImageUIControl& control)
     {
         control.Dispose();
     }},
    {"ReleasedOnDisable", true,
     [](BasicImageUIControl& control)
     {
         control.SetEnabled(false);
     }},
};

INSTANTIATE_TEST_SUITE_P(Releases, ImageLoadReleases, testing::ValuesIn(kReleaseCases),
                         [](const testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(ImageLoads, TheAspectRatioFitterFollowsEachLoadedSprite)
{
    m_element = m_images.Element("img_portrait", "pic_a");
    Parts parts = m_images.Image("Sample_Controller.img_portrait");
    auto& fitter = parts.Object->AddComponent<Engine::AspectRatioFitter>();
    parts.Control->SetAspectRatioFitter(&fitter);
    parts.Control->SetUseAspectRatioFitter(true);
    ASSERT_TRUE(parts.Control->Register(false));
    m_images.Settle();
    EXPECT_FLOAT_EQ(fitter.AspectRatio(), 2.0f); // pic_a is 200 x 100
    m_element->SetImagePath(std::string("pic_b"), {});
    m_images.Settle();
    EXPECT_FLOAT_EQ(fitter.AspectRatio(), 0.5f); // pic_b is 50 x 100
}

// A view's picture control over a document's image whose picture is still loading: the control draws nothing until
// the picture lands, then shows it in the document's colour while the document's image stays off; a picture the view
// set meanwhile is kept.
TEST_F(ImageLoads, TakingOverADocumentImageStillLoadingShowsItsPictureOnceItLands)
{
    const auto read = Engine::LayoutDocument::Parse(
        R"({"name": "Icon", "components": [{"type": "Image", "sprite": "pic_slow", "color": "#3366CC"}]})",
        "Icon.layout.json");
    ASSERT_NE(read.Document, nullptr) << read.Error;
    const auto own = Testing::SizedSprite("pic_own", 10, 10);
    for (const bool viewSetsItsOwn : {false, true})
    {
        Engine::GameObject& node = read.Document->Build(m_images.Runtime());
        auto* authored = node.GetComponent<Engine::Image>();
        ASSERT_NE(authored, nullptr);
        EXPECT_TRUE(Engine::LayoutDocument::AwaitsPicture(*authored));
        auto& control = node.AddComponent<BasicImageUIControl>();
        control.TakeOverAuthoredImage();
        EXPECT_TRUE(control.DrawsOnlyPictures());
        EXPECT_EQ(control.GetSprite(), nullptr);
        if (viewSetsItsOwn)
            control.SetSprite(own.get());

        m_images.Settle(6); // the picture's load takes three frames
        EXPECT_FALSE(Engine::LayoutDocument::AwaitsPicture(*authored));
        EXPECT_FALSE(authored->Enabled()) << viewSetsItsOwn;
        EXPECT_EQ(SpriteName(control), viewSetsItsOwn ? "pic_own" : "pic_slow");
        EXPECT_EQ(control.Color(), authored->Color());
    }
}

// A view that takes a document's image over twice (a panel's binding, then its own look) keeps a plain bar drawn:
// the document's image is off after the first, which must not read as a picture still loading.
TEST_F(ImageLoads, TakingOverTwiceKeepsAPlainFilledBarDrawn)
{
    Parts parts = m_images.Image("bar", Engine::Image::Type::Filled);
    auto& authored = parts.Object->AddComponent<Engine::Image>();
    (void)authored.SetColor(Engine::Color(0.8f, 0.1f, 0.1f, 1.0f));
    authored.SetType(Engine::Image::Type::Filled);
    parts.Control->TakeOverAuthoredImage();
    parts.Control->TakeOverAuthoredImage();
    m_images.Settle();
    EXPECT_FALSE(parts.Control->DrawsOnlyPictures());
    EXPECT_FALSE(authored.Enabled());
    EXPECT_EQ(parts.Control->Color(), Engine::Color(0.8f, 0.1f, 0.1f, 1.0f));
}

TEST_F(ImageLoads, RegistrationTurnsTheShineOff)
{
    m_element = m_images.Element("img_portrait", "pic_a");
    Parts parts = m_images.Image("Sample_Controller.img_portrait");
    auto& shine = parts.Object->AddComponent<Engine::UIShine>();
    ASSERT_TRUE(shine.Enabled());
    ASSERT_TRUE(parts.Control->Register(false));
    EXPECT_FALSE(shine.Enabled());
}

} // namespace
} // namespace Ruvadi::UI::Controls
