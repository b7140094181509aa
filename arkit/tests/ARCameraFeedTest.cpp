/*
 * Follows the control's frame rate and field of view through a camera feed to an engine camera,
 * then attaches the feed's background buffer to that camera and takes it off again.
 */
#include "arkit/ARCameraFeed.h"

#include "arkit/ARSession.h"
#include "arkit/SpatikControl.h"
#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::Spatik
{
namespace
{

using ARCameraFeedTest = Ruvadi::Engine::TestRuntime;

TEST_F(ARCameraFeedTest, FeedDrivesTheCameraProjectionAndItsBufferDrawsBeforeTheOpaquePass)
{
    // Both values differ from the kit's defaults of 30 and 63, so the checks below cannot pass on
    // defaults. The temporary control is enough because the settings stay in the runtime.
    SpatikControl(*Runtime).SetCameraFeed(24.0f, 50.0f);
    auto session = ARSessionFactory::Create(*Runtime, RuntimeEnvironment::Default, "");
    auto& camera = Runtime->CreateObject("Cam").AddComponent<Ruvadi::Engine::Camera>();

    const auto feed = ARSessionCameraFeedExtension::GetCameraFeed(*session, 540, 1170, CameraFeedResolutionMode::Custom,
                                                                  CameraFeedTextureType::Platform);
    ASSERT_NE(feed, nullptr);
    EXPECT_FLOAT_EQ(feed->FrameRate(), 24.0f);
    EXPECT_EQ(feed->Width(), 540);
    feed->SetupCameraProjectionMatrixUpdates(camera);
    EXPECT_FLOAT_EQ(camera.FieldOfView, 50.0f);

    auto buffer = ARSessionBuffersHelper::ConstructBackgroundBuffer(*feed, {1, 1}, {0, 0}, true);
    ARSessionBuffersHelper::AddBackgroundBuffer(camera, buffer);
    const auto attached = camera.GetCommandBuffers(Ruvadi::Engine::CameraEvent::BeforeForwardOpaque);
    // Must hold before the first element is read, hence an assertion that stops the test.
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0], buffer);
    const auto& commands = buffer->Commands();
    ASSERT_GE(commands.size(), 2u);
    bool clearsDepth = false;
    // The clear may stand anywhere among the commands. The opaque pass comes after this buffer, so
    // depth left by the background could hide the scene's objects.
    for (const auto& command : commands)
        clearsDepth |= command.What == Ruvadi::Engine::RenderCommand::Kind::ClearRenderTarget && command.ClearDepth;
    EXPECT_TRUE(clearsDepth);
    ARSessionBuffersHelper::RemoveBackgroundBuffer(camera, *buffer);
    EXPECT_TRUE(camera.GetCommandBuffers(Ruvadi::Engine::CameraEvent::BeforeForwardOpaque).empty());
}

} // namespace
} // namespace Corvane::Platform::Spatik
