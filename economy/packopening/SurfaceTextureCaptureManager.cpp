/*
 * Passes the AR camera image on to the capturers. Enabling subscribes to the session announcement;
 * an announced session brings a frame subscription and a camera feed, and each frame then pushes
 * the feed's current image to the registered capturers. The capturers are held as raw pointers, so
 * each must remove itself before it is destroyed.
 */
#include "economy/packopening/SurfaceTextureCaptureManager.h"

#include "arkit/ARCameraFeed.h"
#include "arkit/ARFrame.h"
#include "arkit/ARSession.h"
#include "economy/packopening/SurfaceTextureCapturer.h"
#include "engine/Camera.h"
#include "engine/Texture2D.h"
#include "engine/ui/RawImage.h"

#include <algorithm>

namespace Ruvadi::Economy::PackOpening
{

namespace Spatik = Corvane::Platform::Spatik;

namespace
{
SurfaceTextureCaptureManager* s_instance = nullptr;
}

SurfaceTextureCaptureManager* SurfaceTextureCaptureManager::Instance()
{
    return s_instance;
}

void SurfaceTextureCaptureManager::Awake()
{
    s_instance = this;
}

void SurfaceTextureCaptureManager::OnDestroy()
{
    // A newer manager may have taken the place already; it must keep it.
    if (s_instance == this)
        s_instance = nullptr;
    m_capturers.clear();
}

void SurfaceTextureCaptureManager::AddCapturer(SurfaceTextureCapturer& capturer)
{
    m_capturers.push_back(&capturer);
}

// A capturer that is not in the list is ignored, so removal after the list was cleared does
// nothing.
void SurfaceTextureCaptureManager::RemoveCapturer(SurfaceTextureCapturer& capturer)
{
    const auto found = std::find(m_capturers.begin(), m_capturers.end(), &capturer);
    if (found != m_capturers.end())
        m_capturers.erase(found);
}

void SurfaceTextureCaptureManager::OnEnable()
{
    // The main camera is looked up here, ahead of the subscription, because SetupCameraFeed needs
    // it when a session is announced.
    m_mainCamera = Engine::WeakRef<Engine::Camera>(Engine::Camera::MainShared(GetRuntime()));
    m_sessionSubscription = Spatik::ARSessionFactory::SessionInitialized(
        GetRuntime(), [this](const std::shared_ptr<Spatik::IARSession>& session, bool /*isLocal*/)
        { OnSessionInitialized(session); });
}

void SurfaceTextureCaptureManager::OnDisable()
{
    // Both handlers capture `this` and must not run while the manager is disabled. The feed itself
    // is kept.
    m_sessionSubscription.Dispose();
    m_frameSubscription.Dispose();
}

void SurfaceTextureCaptureManager::OnSessionInitialized(const std::shared_ptr<Spatik::IARSession>& session)
{
    // A null session changes nothing: the earlier session, feed and frame subscription stay.
    if (session == nullptr)
        return;
    m_session = session;
    m_frameSubscription = session->FrameUpdated().Add([this](const Spatik::IARFrame& frame) { OnFrameUpdated(frame); });
    SetupCameraFeed();
}

void SurfaceTextureCaptureManager::SetupCameraFeed()
{
    const auto session = m_session.lock();
    Engine::Camera* camera = m_mainCamera.Get();
    if (session == nullptr || camera == nullptr)
        return;
    // The camera's pixel size is read at this moment. Matching the feed to the camera's view is
    // what lets capturers use viewport positions as texture coordinates.
    m_cameraFeed = Spatik::ARSessionCameraFeedExtension::GetCameraFeed(
        *session, camera->PixelWidth(), camera->PixelHeight(), Spatik::CameraFeedResolutionMode::Custom,
        Spatik::CameraFeedTextureType::Platform);
    m_cameraFeed->SetupCameraProjectionMatrixUpdates(*camera);
}

void SurfaceTextureCaptureManager::OnFrameUpdated(const Spatik::IARFrame& /*frame*/)
{
    if (m_cameraFeed == nullptr)
        return;
    const auto image = m_cameraFeed->VideoFull();
    if (image == nullptr)
        return; // no image yet: the capturers keep the last one
    for (SurfaceTextureCapturer* capturer : m_capturers)
        capturer->SetCameraTexture(image);
    if (ScreenCapture != nullptr)
        ScreenCapture->SetTexture(image.get());
}

} // namespace Ruvadi::Economy::PackOpening
