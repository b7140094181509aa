// The dialogue canvas rendered by a cutscene camera actor's live camera, whatever their order in the cutscene.

#include "cinematics/actors/CameraActor.h"
#include "cinematics/actors/DialogCanvasActor.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/ui/DialogBoxCanvas.h"
#include "engine/Camera.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// Checks that a dialogue canvas ends up on the live camera of a camera actor that is instantiated
// after it. The test puts both actors below one cutscene root, points the dialogue at the camera
// actor, and makes the instances in the awkward order, canvas first. No live camera exists at that
// moment, so the canvas can only find it from Fixup on, which runs once both instances are made.
class DialogCanvasCameraTest : public Engine::LayoutScreenTest
{
};

TEST_P(DialogCanvasCameraTest, TheCanvasTakesTheLiveCameraOfACameraActorMadeAfterIt)
{
    std::string error;
    const auto canvasTemplate = Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBoxCanvas.layout", &error);
    ASSERT_NE(canvasTemplate, nullptr) << error;
    Engine::GameObject& root = Runtime->CreateObject("Cutscene");
    auto& scene = root.AddComponent<Cutscene>();
    Engine::GameObject& dialogueObject = Runtime->CreateObject("Dialogue");
    dialogueObject.GetTransform().SetParent(&root.GetTransform());
    auto& dialogue = dialogueObject.AddComponent<DialogCanvasActor>();
    dialogue._canvasTemplate = canvasTemplate;
    // With an overlay canvas no world camera would be needed, and the comparison below would have
    // nothing to show.
    dialogue.UseOverlayCanvas = false;
    Engine::GameObject& cameraObject = Runtime->CreateObject("Cam_Talk");
    cameraObject.GetTransform().SetParent(&root.GetTransform());
    cameraObject.AddComponent<Engine::Camera>().SetEnabled(false);
    auto& camera = cameraObject.AddComponent<CameraActor>();
    camera._isUICamera = true;
    dialogue._targetCamera = &camera;
    scene.AddActor(dialogue);
    scene.AddActor(camera);

    TestPlayback playback;
    playback.RootObject = &Runtime->CreateObject("PlaybackRoot");
    auto canvas = dialogue.DoInstantiate(playback); // before the camera exists
    auto live = camera.DoInstantiate(playback);
    // Both instances have to exist before the first Fixup, since the canvas is fixed up ahead of
    // the camera it refers to.
    canvas->Fixup(playback);
    live->Fixup(playback);
    auto& instance = static_cast<DialogCanvasActor::Instance&>(*canvas);
    ASSERT_NE(instance.Canvas(), nullptr);
    const Engine::Canvas* ui = instance.Canvas()->Owner().GetComponent<Engine::Canvas>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->WorldCamera(), camera.GetForegroundCamera());
    // Without this the equality above would also hold for two null cameras.
    EXPECT_NE(ui->WorldCamera(), nullptr);
    canvas->Dispose();
    live->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Phone, DialogCanvasCameraTest, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Cinematics::Actors
