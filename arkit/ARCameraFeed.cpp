/*
 * Turns the running kit's camera settings into a feed object and records the command buffer that
 * paints the camera image behind a scene. The feed copies its size, frame rate and field of view
 * once, when it is made, but looks up the image through the kit at each call. The background
 * buffer is tied to the image by a shader property name, not by the feed.
 */
#include "arkit/ARCameraFeed.h"

#include "arkit/ARSession.h"
#include "arkit/SpatikRuntime.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/CommandBuffer.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::Spatik
{

void ARCameraFeed::SetupCameraProjectionMatrixUpdates(Ruvadi::Engine::Camera& camera) const
{
    camera.Orthographic = false;
    camera.FieldOfView = m_fieldOfView;
}

std::shared_ptr<ARCameraFeed> ARSessionCameraFeedExtension::GetCameraFeed(const IARSession& session, int width,
                                                                          int height, CameraFeedResolutionMode mode,
                                                                          CameraFeedTextureType textureType)
{
    // The feed keeps this extension's address without owning it, so the runtime's kit must outlive
    // the feed.
    const auto& kit = session.GetRuntime().Extension<SpatikRuntime>();
    // Without a custom resolution the device's own image size is used: the screen's.
    if (mode != CameraFeedResolutionMode::Custom)
    {
        width = session.GetRuntime().Screen().Width;
        height = session.GetRuntime().Screen().Height;
    }
    // The floor of 1 covers both sources of the size: a custom 0 x 1920 becomes 1 x 1920.
    return std::make_shared<ARCameraFeed>(std::max(width, 1), std::max(height, 1), textureType, kit.FeedFrameRate,
                                          kit.FeedFieldOfView, &kit);
}

std::shared_ptr<Ruvadi::Engine::Texture2D> ARCameraFeed::VideoFull() const
{
    return m_kit != nullptr ? m_kit->CameraImage : nullptr;
}

std::shared_ptr<Ruvadi::Engine::CommandBuffer>
ARSessionBuffersHelper::ConstructBackgroundBuffer(const ARCameraFeed& /*feed*/, Ruvadi::Engine::Vector2 scale,
                                                  Ruvadi::Engine::Vector2 offset, bool clearDepth)
{
    using Ruvadi::Engine::RenderTarget;
    auto buffer = std::make_shared<Ruvadi::Engine::CommandBuffer>(kBufferName);
    // Scale goes in x and y, offset in z and w: scale {1, 1} with offset {0, 0} gives (1, 1, 0,
    // 0).
    buffer->SetGlobalVector("_ARCameraFeedScaleOffset", Ruvadi::Engine::Vector4{scale.x, scale.y, offset.x, offset.y});
    // Colour is cleared whatever clearDepth says, and before the blit, since a later clear would
    // wipe the image.
    buffer->ClearRenderTarget(clearDepth, true, Ruvadi::Engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    buffer->Blit(RenderTarget::Property(kFeedTextureProperty), RenderTarget::CameraTarget());
    return buffer;
}

void ARSessionBuffersHelper::AddBackgroundBuffer(Ruvadi::Engine::Camera& camera,
                                                 std::shared_ptr<Ruvadi::Engine::CommandBuffer> buffer)
{
    if (buffer != nullptr)
        camera.AddCommandBuffer(Ruvadi::Engine::CameraEvent::BeforeForwardOpaque, std::move(buffer));
}

void ARSessionBuffersHelper::RemoveBackgroundBuffer(Ruvadi::Engine::Camera& camera,
                                                    const Ruvadi::Engine::CommandBuffer& buffer)
{
    // The event must stay the one AddBackgroundBuffer attaches at.
    camera.RemoveCommandBuffer(Ruvadi::Engine::CameraEvent::BeforeForwardOpaque, buffer);
}

} // namespace Corvane::Platform::Spatik
