// A camera cutscene read from its description and played by the cutscene player: the observer hears the camera go
// on and the panel its mask puts on the screen, and the screen shows the panel's border and the camera's picture.

#include "cinematics/CutsceneDescription.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/actors/CameraActor.h"
#include "cinematics/actors/CompositeCameraActors.h"
#include "cinematics/actors/SceneActorKinds.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/CutsceneTestKit.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// On the 120 by 90 screen the curtain 0.75 ends the panel at x = 0.75 * 120 = 90, and the
// background's 0.0784314, 0.0941176 and 0.235294 times 255 give 20, 24 and 60. The mask starts at
// frame 6, where the pan's six frames from frame 0 end. Cam_Second has no actions and is off at
// the start, so it must not be heard.
constexpr const char* kCutscene = R"({"name": "cine_Cameras", "defaultNextId": -1,
 "actors": [
   {"kind": "CameraActor", "name": "Cam_Main", "layerMask": -1,
    "fields": {"clearFlags": 2, "backgroundColor": [0.0784314, 0.0941176, 0.235294, 1], "isUICamera": true,
               "enabledAtStart": false},
    "actions": [
      {"kind": "SetActiveCameraAction", "name": "On", "segment": 0, "startFrame": 0, "fields": {"mode": 1}},
      {"kind": "SetViewportAction", "name": "PanIn", "segment": 0, "startFrame": 0,
       "fields": {"panMode": true, "duration": 6}},
      {"kind": "TextureMaskAction", "name": "Panel", "segment": 0, "startFrame": 6, "previous": [],
       "fields": {"borderSize": 10, "curtain": 0.75}},
      {"kind": "FadeCameraAction", "name": "Fade", "segment": 0, "startFrame": 8, "fields": {"duration": 4}}]},
   {"kind": "CameraActor", "name": "Cam_Second", "layerMask": -1,
    "fields": {"isUICamera": true, "enabledAtStart": false}}]})";

// A hand-stepped clock and a test update manager let each test decide how many frames pass. The
// observer belongs to the player class as a whole, so it is set before a test body creates a
// player.
class CameraPlaybackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.SetScreen({.Width = 120, .Height = 90, .Dpi = 420.0f}));
        Engine::Renderer::Attach(m_runtime);
        ASSERT_TRUE(AddSceneActorKinds(m_kinds, {}));
        CutscenePlayer::SetObserver(&m_heard);
    }
    // The static observer pointer would otherwise outlive m_heard, which dies with the fixture.
    // GoogleTest calls this even when an ASSERT in SetUp fails.
    void TearDown() override { CutscenePlayer::SetObserver(nullptr); }

    // One frame is 1/30 s. The clock moves first so that Tick runs at the new time, and the test
    // loop gets the same step after it. A count of zero or less runs nothing.
    void Frames(int count)
    {
        for (; count > 0; --count)
        {
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
            m_loop.Pass(1.0f / 30.0f);
        }
    }

    // Keeps camera and mask reports as text in order of arrival, so one comparison checks their
    // content, order and number. Segment and action reports are dropped to keep that list short.
    struct Heard final : ICutscenePlayerObserver
    {
        void OnSegmentStart(const CutscenePlayer&, int, float) override {}
        void OnActionState(const CutscenePlayer&, const AbstractActorInstance&, const AbstractActionInstance&,
                           ActionState, float) override
        {
        }
        void OnCameraEnabled(const CutscenePlayer& player, const AbstractActorInstance& camera) override
        {
            Lines.push_back(player.CutsceneId() + ": camera " + camera.Data().Owner().Name() + " on");
        }
        void OnMaskApplied(const CutscenePlayer& player, const AbstractActorInstance& camera, int x0, int y0, int x1,
                           int y1, float border) override
        {
            Lines.push_back(player.CutsceneId() + ": " + camera.Data().Owner().Name() + " panel (" +
                            std::to_string(x0) + ", " + std::to_string(y0) + ")-(" + std::to_string(x1) + ", " +
                            std::to_string(y1) + ") border " + std::to_string(static_cast<int>(border)));
        }
        std::vector<std::string> Lines;
    };

    // Members are built from top to bottom: the runtime needs the clock, the loop lives on an
    // object in the runtime, and the swap needs the loop. Destruction runs backwards, so the swap
    // guard goes before the runtime that holds the loop.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Testing::NoFirstScene(), Engine::DeviceInfo{}};
    Testing::TestFrameLoop& m_loop = m_runtime.CreateObject("loop").AddComponent<Testing::TestFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    CutsceneKinds m_kinds;
    Heard m_heard;
};

TEST_F(CameraPlaybackTest, TheRoadHearsTheCameraAndItsPanelAndTheScreenShowsThem)
{
    auto read = CutsceneDescription::Read(kCutscene, m_kinds, m_runtime);
    ASSERT_TRUE(read) << read.Error().Message;
    Cutscene* cutscene = (*read)->Instantiate(m_runtime).GetComponent<Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    auto player = CutscenePlayer::Create(*cutscene, {}, [] {});
    // Eight frames carry playback past the mask's start at 6, while the fade listed for frame 8
    // has not yet changed the colours read below.
    Frames(8);
    EXPECT_EQ(m_heard.Lines, (std::vector<std::string>{"cine_Cameras: camera Cam_Main on",
                                                       "cine_Cameras: Cam_Main panel (0, 0)-(90, 90) border 10"}));
    // The panel's border at its left edge and at the curtain, the picture inside, the background past the curtain.
    const Engine::RenderSurface screen = m_runtime.Extension<Engine::Renderer>().RenderScreen();
    const Engine::Color32 white{255, 255, 255, 255};
    const Engine::Color32 background{20, 24, 60, 255};
    // With border 10 and a panel from x 0 to 90, the white bands at mid height cover 0 to 9 and 80
    // to 89: 3 and 86 fall in them, 45 between them and 105 past the curtain.
    EXPECT_EQ(screen.Pixel(3, 45), white);
    EXPECT_EQ(screen.Pixel(86, 45), white);
    EXPECT_EQ(screen.Pixel(45, 45), background) << "the camera sees nothing but its clear";
    EXPECT_EQ(screen.Pixel(105, 45), background);
    player->Dispose();
}

// Blend names three cameras listed later, so its references can be resolved only once those actors
// are known. The test checks the links after reading, then their effect in playback, then a name
// that matches nothing.
TEST_F(CameraPlaybackTest, ACompositeMayNameCamerasListedAfterIt)
{
    constexpr const char* composite = R"({"name": "cine_Blend", "actors": [
        {"kind": "BlendMaskCameraActor", "name": "Blend",
         "fields": {"textureACamera": "A", "textureBCamera": "B", "blendMaskCamera": "Mask"}},
        {"kind": "CameraActor", "name": "A", "fields": {"isUICamera": true}},
        {"kind": "CameraActor", "name": "B", "fields": {"isUICamera": true}},
        {"kind": "CameraActor", "name": "Mask", "fields": {"isUICamera": true}}]})";
    auto read = CutsceneDescription::Read(composite, m_kinds, m_runtime);
    ASSERT_TRUE(read) << read.Error().Message;
    Cutscene* cutscene = (*read)->Instantiate(m_runtime).GetComponent<Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    auto* blend = dynamic_cast<BlendMaskCameraActor*>(cutscene->Actors().front());
    ASSERT_NE(blend, nullptr);
    ASSERT_NE(blend->_textureACamera.Actor(), nullptr);
    EXPECT_EQ(blend->_textureACamera.Actor()->Owner().Name(), "A");
    EXPECT_EQ(blend->_blendMaskCamera.Actor()->Owner().Name(), "Mask");
    auto player = CutscenePlayer::Create(*cutscene, {}, [] {});
    // One frame is enough for the wiring to be done. RenderTextureOnlyMode is its trace:
    // SetupBlendMaskShader turns it on in the source textures it is given.
    Frames(1);
    const auto* a = dynamic_cast<const CameraActor*>(blend->_textureACamera.Actor());
    ASSERT_NE(a->GetRenderTexture(), nullptr);
    EXPECT_TRUE(a->GetRenderTexture()->RenderTextureOnlyMode()) << "wired although listed after the composite";
    player->Dispose();

    constexpr const char* unknown = R"({"name": "cine_Bad", "actors": [
        {"kind": "BlendMaskCameraActor", "name": "Blend", "fields": {"textureACamera": "Nobody"}}]})";
    auto refused = CutsceneDescription::Read(unknown, m_kinds, m_runtime);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().Message.find("names no actor 'Nobody'"), std::string::npos) << refused.Error().Message;
}

TEST_F(CameraPlaybackTest, EachCameraKindTakesItsOwnFieldsAndRefusesOthers)
{
    struct Case
    {
        const char* Kind;
        const char* Fields;
        const char* Refusal; // empty: read
    };
    // The rows sit at the edges of the rules: clearFlags 4 is read and 5 refused, and fieldOfView
    // 180 is refused, so that upper bound is exclusive. followARCamera is read for
    // ARMaskCameraActor but refused for BlendMaskCameraActor, so a field belongs to its kind.
    const Case cases[] = {
        {"ARMaskCameraActor", R"({"followARCamera": true, "sceneCamera": "Cam", "fieldOfView": 40})", ""},
        {"MapBlendMaskCameraActor", R"({"sceneCamera": "Cam", "maskTextureCamera": "Cam", "clearFlags": 4})", ""},
        {"MapCameraActor", R"({"includeDefaultLayers": false, "viewport": [0, 0, 0.5, 1]})", ""},
        {"BlendMaskCameraActor", R"({"followARCamera": true})", "'followARCamera' is not a field"},
        {"MapCameraActor", R"({"fieldOfView": 180})", "'fieldOfView' is outside 0 to 180"},
        {"CameraActor", R"({"clearFlags": 5})", "'clearFlags' is outside 1 to 4"},
    };
    for (const Case& c : cases)
    {
        // Cam follows the probe because the first two rows refer to it by name; without it their
        // references would point at no actor.
        const std::string text = std::string(R"({"name": "cine_Kinds", "actors": [{"kind": ")") + c.Kind +
                                 R"(", "name": "Probe", "fields": )" + c.Fields +
                                 R"(}, {"kind": "CameraActor", "name": "Cam"}]})";
        auto read = CutsceneDescription::Read(text, m_kinds, m_runtime);
        if (std::string(c.Refusal).empty())
            EXPECT_TRUE(read) << c.Kind << ": " << (read ? "" : read.Error().Message);
        else
        {
            ASSERT_FALSE(read) << c.Kind << " " << c.Fields;
            EXPECT_NE(read.Error().Message.find(c.Refusal), std::string::npos) << read.Error().Message;
        }
    }
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
