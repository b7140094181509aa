#pragma once
// The device camera's image as a session hands it out, and the helpers that draw it behind a camera's scene: a
// command buffer that paints the feed, attached before the camera's opaque pass. Main thread only.
//
//     auto feed = ARSessionCameraFeedExtension::GetCameraFeed(*session, 1080, 2340, CameraFeedResolutionMode::Custom,
//                                                             CameraFeedTextureType::Platform);
//     feed->SetupCameraProjectionMatrixUpdates(camera);
//     ARSessionBuffersHelper::AddBackgroundBuffer(camera, ARSessionBuffersHelper::ConstructBackgroundBuffer(
//                                                             *feed, {1, 1}, {0, 0}, false));

#include "arkit/ARTypes.h"
#include "engine/Vector2.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class CommandBuffer;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Spatik
{

class IARSession;
class SpatikRuntime;

class ARCameraFeed
{
public:
    // `kit`: where the device's latest camera image is kept (VideoFull); none for a feed that never has one.
    ARCameraFeed(int width, int height, CameraFeedTextureType textureType, float frameRate, float fieldOfView,
                 const SpatikRuntime* kit = nullptr)
        : m_width(width), m_height(height), m_textureType(textureType), m_frameRate(frameRate),
          m_fieldOfView(fieldOfView), m_kit(kit)
    {
    }

    // Frames per second of the device camera.
    [[nodiscard]] float FrameRate() const { return m_frameRate; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] CameraFeedTextureType TextureType() const { return m_textureType; }
    // The device camera's vertical field of view in degrees.
    [[nodiscard]] float FieldOfView() const { return m_fieldOfView; }

    // From now on the camera's projection is the device camera's: the stand-in gives the camera the device's
    // perspective field of view (the image is cropped to the camera's own aspect).
    void SetupCameraProjectionMatrixUpdates(Ruvadi::Engine::Camera& camera) const;

    // The device camera's current full image, at the size the device takes it (which need not be the feed's); null
    // before the first image.
    [[nodiscard]] std::shared_ptr<Ruvadi::Engine::Texture2D> VideoFull() const;

private:
    int m_width;
    int m_height;
    CameraFeedTextureType m_textureType;
    float m_frameRate;
    float m_fieldOfView;
    const SpatikRuntime* m_kit;
};

class ARSessionCameraFeedExtension
{
public:
    // The session's feed at the asked size (a size below 1 is raised to 1).
    [[nodiscard]] static std::shared_ptr<ARCameraFeed> GetCameraFeed(const IARSession& session, int width, int height,
                                                                     CameraFeedResolutionMode mode,
                                                                     CameraFeedTextureType textureType);
};

class ARSessionBuffersHelper
{
public:
    // The property the background buffer reads the feed's image from.
    static constexpr const char* kFeedTextureProperty = "_ARCameraFeedTex";
    static constexpr const char* kBufferName = "Spatik Background";
    static constexpr Ruvadi::Engine::Vector2 kDefaultScale{1.0f, 1.0f};

    // Clears the target (depth too when asked) and copies the feed over it, scaled and offset.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::CommandBuffer>
    ConstructBackgroundBuffer(const ARCameraFeed& feed, Ruvadi::Engine::Vector2 scale, Ruvadi::Engine::Vector2 offset,
                              bool clearDepth);
    // Before the camera's opaque pass.
    static void AddBackgroundBuffer(Ruvadi::Engine::Camera& camera,
                                    std::shared_ptr<Ruvadi::Engine::CommandBuffer> buffer);
    static void RemoveBackgroundBuffer(Ruvadi::Engine::Camera& camera, const Ruvadi::Engine::CommandBuffer& buffer);
};

} // namespace Corvane::Platform::Spatik
