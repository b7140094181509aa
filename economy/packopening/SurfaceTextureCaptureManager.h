#pragma once
// The AR scene's camera-image source for surface captures: once the kit announces a session it takes the session's
// camera feed (at the main camera's pixel size, with the feed keeping the camera's projection), and on every AR frame
// hands the feed's full image to each registered capturer (and to the optional mirror image). The newest manager is
// the scene's instance; a capturer registers with it when the capturer is enabled. Main thread only.

#include "arkit/ARKitEvent.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>
#include <vector>

namespace Corvane::Platform::Spatik
{
class ARCameraFeed;
class IARFrame;
class IARSession;
} // namespace Corvane::Platform::Spatik

namespace Ruvadi::Engine
{
class Camera;
class RawImage;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class SurfaceTextureCapturer;

class SurfaceTextureCaptureManager final : public Engine::Component
{
public:
    // Optional: shows the camera image as it comes.
    Engine::RawImage* ScreenCapture = nullptr;

    // The last manager created, while it lives; null otherwise.
    [[nodiscard]] static SurfaceTextureCaptureManager* Instance();
    [[nodiscard]] static bool Exists() { return Instance() != nullptr; }

    // Appends (a capturer registered twice receives the image twice); Remove takes the first occurrence.
    void AddCapturer(SurfaceTextureCapturer& capturer);
    void RemoveCapturer(SurfaceTextureCapturer& capturer);
    [[nodiscard]] const std::vector<SurfaceTextureCapturer*>& Capturers() const { return m_capturers; }

    // The kit's handlers.
    void OnSessionInitialized(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session);
    void OnFrameUpdated(const Corvane::Platform::Spatik::IARFrame& frame);
    void SetupCameraFeed();

    [[nodiscard]] const std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed>& CameraFeed() const
    {
        return m_cameraFeed;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<Engine::Camera> m_mainCamera;
    std::weak_ptr<Corvane::Platform::Spatik::IARSession> m_session;
    std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed> m_cameraFeed;
    std::vector<SurfaceTextureCapturer*> m_capturers;
    Corvane::Platform::Spatik::ARSubscription m_sessionSubscription;
    Corvane::Platform::Spatik::ARSubscription m_frameSubscription;
};

} // namespace Ruvadi::Economy::PackOpening
