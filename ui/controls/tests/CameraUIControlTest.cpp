// The camera control: the live render texture counted by the element's displays, the snapshot with its size and
// names, the snapshots it refuses, and an action that throws.

#include "ui/controls/CameraUIControl.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/LiveCount.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tests/EffectTestScene.h"
#include "ui/framework/elements/CameraElement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::CameraElement;

// Warnings and errors of the control reach the test (the first creation of a group decides its level).
[[maybe_unused]] const Core::LogGroup& s_cameraLog =
    Core::LogGroup::Create(CameraUIControl::kLogGroup, Core::LogLevel::Info);

// The tests drive the control through its element: display counts switch the live texture on and
// off, and OnRender asks for a snapshot. Texture counts taken before and after show what was made
// and released. Each test calls Bind first, since the fixture creates the scene, the element and
// the raw image but no control.
class CameraControl : public testing::Test
{
protected:
    // The camera's object, with the control bound to "Cam_Controller.preview" and showing into a raw image.
    CameraUIControl& Bind(bool withCamera = true)
    {
        auto& object = m_scene.Object("preview camera");
        // Left out for the refusal case in which the control has no camera on its object.
        if (withCamera)
        {
            auto& camera = object.AddComponent<Engine::Camera>();
            // A solid red background gives every pixel the renderer leaves alone a known value,
            // 255, 0, 0, 255, in the snapshot.
            camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
            camera.BackgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
        }
        auto& control = object.AddComponent<CameraUIControl>();
        // Id and target are both set before Register, so the first binding already knows its
        // element and where to show the live texture.
        control.SetId("Cam_Controller.preview");
        control.SetRenderTextureTarget(&m_image);
        // EXPECT and not ASSERT: a fatal GoogleTest check returns without a value, which a
        // function returning a reference cannot do.
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }
    // Null when the control was bound without a camera, so only tests that have one may
    // dereference the result.
    [[nodiscard]] Engine::Camera* CameraOf(const CameraUIControl& control) const
    {
        return control.Owner().GetComponent<Engine::Camera>();
    }
    // Makes a new object on every call. It is meant to run once, as the initialiser of m_image.
    Engine::RawImage& Image()
    {
        auto& object = m_scene.Object("preview image");
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<Engine::RawImage>();
    }
    // Counts the textures alive at this moment, not just those of the control, so tests compare
    // with a count taken earlier and never with a fixed number.
    [[nodiscard]] int Textures() const { return Engine::LiveCounts::Now().Textures; }
    [[nodiscard]] int RenderTextures() const { return Engine::LiveCounts::Now().RenderTextures; }
    Engine::RenderTargets& Targets() { return m_scene.Runtime().Extension<Engine::RenderTargets>(); }

    // Has to stay the first member: the element and the image below are created from it in
    // declaration order, and they are destroyed or dropped before it.
    Testing::EffectScene m_scene;
    std::shared_ptr<CameraElement> m_element =
        m_scene.Make<CameraElement>("Cam_Controller", "preview", /*active*/ true);
    // Bound by calling Image during construction, which uses m_scene, so it cannot be moved above
    // it.
    Engine::RawImage& m_image = Image();
    Testing::GroupLog m_log{CameraUIControl::kLogGroup};
};

// The display count is signed and is not held at zero. After one stop too many it is -1, the next
// start only brings it back to 0, and the one after that makes a texture again. If it stopped at
// zero, the "back to zero" step would already show a texture.
TEST_F(CameraControl, TheLiveTextureLastsWhileADisplayWantsItAndComesBackOnce)
{
    auto& control = Bind();
    // Taken after Bind and before the first display, so each step can expect this number plus one
    // or plus nothing.
    const int before = RenderTextures();
    EXPECT_EQ(control.LiveTexture(), nullptr);

    // One count change and one pass per step: the count reads 1, 2, 1, 0, -1, 0, 1.
    enum class Live
    {
        None,
        First, // the texture made at the first display
        // Checked only for being there. The first texture has been freed by then and its address
        // may be used again, so comparing pointers would prove nothing.
        New,   // one made later
    };
    struct Step
    {
        const char* Name;
        bool Start;
        Live Expected;
    };
    // Start adds one display and stop takes one away. The texture is expected whenever the count
    // is above zero, and it stays the same object from the first to the third step.
    const std::vector<Step> steps = {
        {"first display", true, Live::First},   {"second display", true, Live::First},
        {"one left", false, Live::First},       {"none left", false, Live::None},
        {"a stop too many", false, Live::None}, {"back to zero", true, Live::None},
        {"wanted again", true, Live::New},
    };
    // Kept as an address to compare with and never dereferenced, since the texture it points to is
    // released at the fourth step.
    const Engine::RenderTexture* first = nullptr;
    for (const Step& step : steps)
    {
        if (step.Start)
            m_element->StartRenderTexture();
        else
            m_element->StopRenderTexture();
        // The count change reaches the control in the element pass at the end of the frame, so the
        // checks must come after it.
        m_scene.Frame();
        const auto& live = control.LiveTexture();
        if (first == nullptr)
        {
            first = live.get();
        }
        EXPECT_EQ(live != nullptr, step.Expected != Live::None) << step.Name;
        if (step.Expected == Live::First)
        {
            EXPECT_EQ(live.get(), first) << step.Name;
        }
        // Covers both directions: image and camera get the live texture, and both go back to null
        // when it is released.
        EXPECT_EQ(m_image.GetRenderTexture(), live.get()) << step.Name;
        EXPECT_EQ(CameraOf(control)->TargetTexture(), live) << step.Name;
        // Never two live textures, and none left behind.
        EXPECT_EQ(RenderTextures(), before + (live != nullptr ? 1 : 0)) << step.Name;
    }
    // Shows that the first step really recorded a texture; with a null here the identity checks
    // above would have compared nothing useful.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(control.LiveTexture(), nullptr);
    EXPECT_EQ(control.LiveTexture()->Name(), CameraUIControl::kLiveTextureName);
    // Neither size nor depth was set in this test, so these are the control's defaults.
    EXPECT_EQ(control.LiveTexture()->Width(), 256);
    EXPECT_EQ(control.LiveTexture()->Height(), 256);
    EXPECT_EQ(control.LiveTexture()->DepthBits(), 24);
    EXPECT_TRUE(m_log.Lines.empty());
}

// Unregister releases the texture although the element still counts a display. The count belongs
// to the element and survives, so registering again makes a texture without a new start.
TEST_F(CameraControl, CleanupLetsTheLiveTextureGoAndABindingAgainMakesOne)
{
    auto& control = Bind();
    const int before = RenderTextures();
    m_element->StartRenderTexture();
    m_scene.Frame();
    ASSERT_NE(control.LiveTexture(), nullptr);

    control.Unregister();
    EXPECT_EQ(control.LiveTexture(), nullptr);
    EXPECT_EQ(m_image.GetRenderTexture(), nullptr);
    EXPECT_EQ(CameraOf(control)->TargetTexture(), nullptr);
    // Back to the earlier count, so nothing else holds on to the released texture.
    EXPECT_EQ(RenderTextures(), before);

    // No frame follows: the binding itself reads the element's count and makes the texture.
    EXPECT_TRUE(control.Register(false));
    EXPECT_NE(control.LiveTexture(), nullptr); // the element still counts one display
    EXPECT_EQ(RenderTextures(), before + 1);
}

// The live texture needs a raw image to be shown in, while a snapshot goes to its receiver and
// does not depend on one. The target is removed before the first start, so no texture has been
// made yet.
TEST_F(CameraControl, WithoutARawImageThereIsNoLiveTextureButSnapshotsWork)
{
    auto& control = Bind();
    control.SetRenderTextureTarget(nullptr);
    m_element->StartRenderTexture();
    m_scene.Frame();
    EXPECT_EQ(control.LiveTexture(), nullptr);

    std::shared_ptr<Engine::Texture2D> received;
    // The action has run by the time OnRender returns, so the result can be checked without a
    // frame.
    m_element->OnRender([&](std::shared_ptr<Engine::Texture2D> texture) { received = std::move(texture); });
    EXPECT_NE(received, nullptr);
}

// Follows a snapshot through its steps: the camera draws into a temporary of the control's size
// and depth, the pixels are copied into a new texture, and the receiver gets the only reference to
// it.
TEST_F(CameraControl, ASnapshotIsANewTextureOfTheControlsSizeThatTheReceiverOwns)
{
    auto& control = Bind();
    // Width and height differ, so a swap of the two would show in the renderer's line and in the
    // result.
    control.SetTextureSize(128, 64);
    control.SetDepth(16);
    std::vector<std::string> rendered; // what the renderer drew into: name, size, depth
    (void)Targets().SetRenderer(
        [&](Engine::Camera&, Engine::RenderTexture& target)
        {
            // Yields the temporary's name followed by "128x64 depth 16", and one entry per
            // drawing, so a second render would fail the comparison.
            rendered.push_back(target.Name() + " " + std::to_string(target.Width()) + "x" +
                               std::to_string(target.Height()) + " depth " + std::to_string(target.DepthBits()));
            // With a height of 64 the last row is 63. The pixel is expected at the same place in
            // the snapshot, so a copy flipped top to bottom would move it to row 0 and fail.
            target.SetPixel(0, 63, {0, 255, 0, 255}); // the lower left corner
        });
    // Taken once everything is set up, so the difference later is the snapshot alone.
    const int textures = Textures();

    std::shared_ptr<Engine::Texture2D> received;
    m_element->OnRender([&](std::shared_ptr<Engine::Texture2D> texture) { received = std::move(texture); });
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(rendered, std::vector<std::string>{std::string(CameraUIControl::kSnapshotTempName) + " 128x64 depth 16"});
    EXPECT_EQ(received->Name(), CameraUIControl::kSnapshotName);
    EXPECT_EQ(received->Width(), 128);
    EXPECT_EQ(received->Height(), 64);
    EXPECT_EQ(received->Format(), Engine::TextureFormat::ARGB32);
    EXPECT_FALSE(received->MipChain());
    // One upload after all pixels have been read, not one for each row or pixel.
    EXPECT_EQ(received->ApplyCount(), 1);
    // The camera's clear colour, and the renderer's pixel at the same place.
    EXPECT_EQ(received->GetPixel(5, 5), (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(received->GetPixel(0, 63), (Engine::Color32{0, 255, 0, 255}));
    // The temporary went back to the pool; the camera renders to no target again.
    EXPECT_EQ(Targets().TemporariesInUse(), 0);
    // No live texture was wanted, so the target before the snapshot was null and null must be
    // restored.
    EXPECT_EQ(CameraOf(control)->TargetTexture(), nullptr);

    // Exactly one more while the receiver holds it; once it lets go, the count must drop again.
    EXPECT_EQ(Textures(), textures + 1);
    received.reset(); // the control kept nothing
    EXPECT_EQ(Textures(), textures);
    EXPECT_TRUE(m_log.Lines.empty());
}

// The snapshot needs the camera to draw elsewhere for a moment. Afterwards the earlier target has
// to come back, not null, or the live picture would stop being updated.
TEST_F(CameraControl, ASnapshotLeavesTheLiveTextureTheCamerasTarget)
{
    auto& control = Bind();
    m_element->StartRenderTexture();
    m_scene.Frame();
    // A copy of the pointer, so the comparison at the end is against the texture that was live
    // before the snapshot.
    const auto live = control.LiveTexture();
    ASSERT_NE(live, nullptr);
    std::shared_ptr<Engine::Texture2D> received;
    m_element->OnRender([&](std::shared_ptr<Engine::Texture2D> texture) { received = std::move(texture); });
    EXPECT_NE(received, nullptr);
    EXPECT_EQ(CameraOf(control)->TargetTexture(), live);
    EXPECT_EQ(m_image.GetRenderTexture(), live.get());
}

// The defaults describe a request that would succeed, so each row changes one thing and the
// refusal can only come from that.
struct RefusedCase
{
    const char* Name;
    std::int32_t Width = 256;
    std::int32_t Height = 256;
    bool WithCamera = true;
    bool DestroyCamera = false;
    // Part of the log line that must appear, with the size written as width x height.
    const char* Reason = "";

    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.Name; }
};

// Adds the parameter to the existing fixture, so Bind and the counters can be used here as well.
class RefusedSnapshot : public CameraControl, public testing::WithParamInterface<RefusedCase>
{
};

// Whatever the reason, a refusal looks the same: the action is not called, no texture is made and
// exactly one line names the control and the cause.
TEST_P(RefusedSnapshot, MakesNoTextureAndCallsNoAction)
{
    const RefusedCase& c = GetParam();
    auto& control = Bind(c.WithCamera);
    control.SetTextureSize(c.Width, c.Height);
    const int textures = Textures();
    const int renderTextures = RenderTextures();
    // Listens to all log groups, unlike m_log, so a complaint from the engine itself would be
    // noticed too.
    const Core::Testing::LogCapture console;
    bool called = false;
    const auto action = [&](std::shared_ptr<Engine::Texture2D>)
    {
        called = true;
    };

    if (c.DestroyCamera)
    {
        // Someone still holds the control after its object (and camera) went.
        const auto held = control.Owner().GetComponentShared<CameraUIControl>();
        // The object is destroyed while held keeps the control alive. The request then goes
        // straight to the control, not by way of the element.
        m_scene.Runtime().Destroy(held->Owner());
        held->OnRender(action);
    }
    else
    {
        m_element->OnRender(action);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(Textures(), textures);
    EXPECT_EQ(RenderTextures(), renderTextures);
    // Used and free temporaries are added up because one that was taken and given back would count
    // as free. Zero means that the pool was never asked.
    EXPECT_EQ(Targets().TemporariesInUse() + Targets().TemporariesFree(), 0);
    // Fatal, because the checks below read the first line.
    ASSERT_EQ(m_log.Lines.size(), 1u);
    EXPECT_NE(m_log.Lines[0].find("Cam_Controller.preview"), std::string::npos) << m_log.Lines[0];
    EXPECT_NE(m_log.Lines[0].find(c.Reason), std::string::npos) << m_log.Lines[0];
    // Refused before anything is asked of the engine, which would refuse the size again.
    for (const auto& line : console.Texts())
        EXPECT_NE(line.find(CameraUIControl::kLogGroup), std::string::npos) << line;
}

// Zero, negative and too large sizes are all refused. 8193 is one above the accepted limit, and
// the largest side that passes has its own test below. A camera that never existed and one that
// was destroyed give the same reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSnapshot,
    testing::Values(RefusedCase{.Name = "ZeroWidth", .Width = 0, .Reason = "0 x 256"},
                    RefusedCase{.Name = "ZeroHeight", .Height = 0, .Reason = "256 x 0"},
                    RefusedCase{.Name = "NegativeWidth", .Width = -4, .Reason = "-4 x 256"},
                    RefusedCase{.Name = "NegativeHeight", .Height = -1, .Reason = "256 x -1"},
                    RefusedCase{.Name = "AboveTheCap", .Width = 8193, .Reason = "8193 x 256"},
                    RefusedCase{.Name = "NoCamera", .WithCamera = false, .Reason = "camera is missing"},
                    RefusedCase{.Name = "DestroyedCamera", .DestroyCamera = true, .Reason = "camera is missing"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The other side of the limit: 8192 is accepted where 8193 is not. A height of 1 keeps the picture
// small, 8192 pixels of four bytes or 32 KB.
TEST_F(CameraControl, TheLargestSideIsAccepted)
{
    auto& control = Bind();
    control.SetTextureSize(8192, 1);
    std::shared_ptr<Engine::Texture2D> received;
    m_element->OnRender([&](std::shared_ptr<Engine::Texture2D> texture) { received = std::move(texture); });
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->Width(), 8192);
}

// The exception stays inside the control and becomes a log line with its text.
TEST_F(CameraControl, AnActionThatThrowsIsLoggedAndTheControlStaysBound)
{
    auto& control = Bind();
    const int textures = Textures();
    m_element->OnRender([](std::shared_ptr<Engine::Texture2D>) { throw std::runtime_error("receiver broke"); });
    ASSERT_EQ(m_log.Lines.size(), 1u);
    EXPECT_NE(m_log.Lines[0].find("receiver broke"), std::string::npos) << m_log.Lines[0];
    // The texture made for the action that threw has been released again, not kept by the control.
    EXPECT_EQ(Textures(), textures);
    EXPECT_TRUE(control.IsRegistered());

    // A second request shows that the failure left the control able to answer, beyond merely still
    // being registered.
    std::shared_ptr<Engine::Texture2D> received;
    m_element->OnRender([&](std::shared_ptr<Engine::Texture2D> texture) { received = std::move(texture); });
    EXPECT_NE(received, nullptr);
}

// Switching off deactivates the control's own object, but the binding has to outlast that.
// Otherwise the second record would never arrive and the object could not come back.
TEST_F(CameraControl, TheRecordSwitchesTheObject)
{
    auto& control = Bind();
    m_element->SetActive(false);
    EXPECT_FALSE(control.Owner().ActiveSelf());
    m_element->SetActive(true);
    EXPECT_TRUE(control.Owner().ActiveSelf());
}

} // namespace
} // namespace Ruvadi::UI::Controls
