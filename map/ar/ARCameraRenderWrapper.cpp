/*
 * Switches the drawing of the device's camera image on and off with the AR session. Awake
 * subscribes to session announcements, and each announced session's run, pause and
 * deinitialization events lead to SetupRendering or TeardownRendering. Setup changes the camera,
 * takes a hold on the display and attaches a buffer; teardown undoes these steps from what setup
 * recorded. A non-null m_buffer is the sign that rendering is on.
 */
#include "map/ar/ARCameraRenderWrapper.h"

#include "arkit/ARCameraFeed.h"
#include "arkit/ARConfiguration.h"
#include "arkit/ARSession.h"
#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Runtime.h"
#include "map/ar/ARDisplayOverride.h"

#include <string>

namespace Ruvadi::Map::AR
{

namespace Spatik = Corvane::Platform::Spatik;

void ARCameraRenderWrapper::SetCamera(Engine::Camera* camera)
{
    m_camera = camera;
    m_cameraLife = camera != nullptr ? camera->Owner().LifeToken() : std::weak_ptr<const void>{};
}

Engine::Camera* ARCameraRenderWrapper::GetCamera() const
{
    // The token is tested before IsDestroyed, which would otherwise read an object that may no
    // longer exist.
    if (m_camera == nullptr || m_cameraLife.expired() || m_camera->IsDestroyed())
        return nullptr;
    return m_camera;
}

void ARCameraRenderWrapper::Awake()
{
    m_announcements = Spatik::ARSessionFactory::SessionInitialized(
        GetRuntime(),
        [this](const std::shared_ptr<Spatik::IARSession>& session, bool) { OnSessionAnnounced(session); });
}

void ARCameraRenderWrapper::OnDestroy()
{
    // Teardown comes before the subscriptions are dropped, and it puts back the projection and the
    // display hold even when the session was not paused first.
    TeardownRendering();
    m_announcements.Dispose();
    m_ran.Dispose();
    m_paused.Dispose();
    m_deinitialized.Dispose();
}

void ARCameraRenderWrapper::OnSessionAnnounced(const std::shared_ptr<Spatik::IARSession>& session)
{
    m_session = session;
    m_ran = session->Ran().Add(
        [this]
        {
            // Rendering may already be on through ForceInit, or through a run event with no pause
            // before it; the test skips setup quietly instead of logging a repeated attempt.
            if (m_buffer == nullptr)
                SetupRendering({1.0f, 1.0f}, {0.0f, 0.0f});
        });
    m_paused = session->Paused().Add([this] { TeardownRendering(); });
    m_deinitialized = session->Deinitialized().Add(
        [this]
        {
            TeardownRendering();
            m_session.reset();
        });
}

// A camera and an announced session are still needed: without either, setup logs a warning and
// returns, and a later run event tries again.
void ARCameraRenderWrapper::ForceInit()
{
    SetupRendering({1.0f, 1.0f}, {0.0f, 0.0f});
}

void ARCameraRenderWrapper::SetupRendering(Engine::Vector2 scale, Engine::Vector2 offset)
{
    // The three checks here come before anything is changed, so an early return leaves nothing to
    // undo.
    if (m_buffer != nullptr)
    {
        Engine::EngineLog::Write(Engine::LogType::Log, "Tried to set up rendering multiple times");
        return;
    }
    Engine::Camera* camera = GetCamera();
    if (camera == nullptr)
    {
        Engine::EngineLog::Write(Engine::LogType::Warning, "No camera was specified for the ARCameraRenderingHelper.");
        return;
    }
    const auto session = m_session.lock();
    if (session == nullptr)
    {
        // The feed comes from a session; without one there is no image to draw yet.
        Engine::EngineLog::Write(Engine::LogType::Warning,
                                 "No AR session to draw the camera image of; rendering stays off.");
        return;
    }
    if (camera->ClearFlags != Engine::CameraClearFlags::SolidColor)
    {
        camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
        Engine::EngineLog::Write(Engine::LogType::Warning,
                                 "The `clearFlags` property of " + camera->Owner().Name() +
                                     " was changed to CameraClearFlags.Color to make it usable with the "
                                     "ARCameraRenderingHelper.");
    }
    // Saved before the feed starts to drive the projection; taken any later, teardown would put
    // back the device's values instead of the camera's own.
    m_savedProjection = SavedProjection{camera->FieldOfView, camera->Orthographic, camera->OrthographicSize,
                                        camera->NearClipPlane, camera->FarClipPlane};
    m_savedFor = camera;

    m_feed = Spatik::ARSessionCameraFeedExtension::GetCameraFeed(*session, camera->PixelWidth(), camera->PixelHeight(),
                                                                 Spatik::CameraFeedResolutionMode::Custom,
                                                                 Spatik::CameraFeedTextureType::Platform);
    m_feed->SetupCameraProjectionMatrixUpdates(*camera);
    GetRuntime().Extension<ARDisplayOverride>().Acquire(static_cast<int>(m_feed->FrameRate()));
    // Pairs this Acquire with a single Release, since teardown can run several times: on pause, at
    // the session's end and on destruction.
    m_holdsDisplay = true;

    // The cast gives null for another kind of configuration, or for none, and the buffer is then
    // built without the depth clear.
    const auto* tracking = dynamic_cast<const Spatik::ARWorldTrackingConfiguration*>(session->Configuration().get());
    const bool clearDepth = tracking != nullptr && tracking->IsDepthEnabled();
    m_buffer = Spatik::ARSessionBuffersHelper::ConstructBackgroundBuffer(*m_feed, scale, offset, clearDepth);
    Spatik::ARSessionBuffersHelper::AddBackgroundBuffer(*camera, m_buffer);
}

// Each part tests its own record, so this may be called twice, or when setup never got through,
// and does nothing then.
void ARCameraRenderWrapper::TeardownRendering()
{
    Engine::Camera* camera = GetCamera();
    if (m_savedProjection)
    {
        // The values go back only into the camera they were read from; if SetCamera has since put
        // in another one, that camera keeps its own projection.
        if (camera != nullptr && camera == m_savedFor)
        {
            camera->FieldOfView = m_savedProjection->FieldOfView;
            camera->Orthographic = m_savedProjection->Orthographic;
            camera->OrthographicSize = m_savedProjection->OrthographicSize;
            camera->NearClipPlane = m_savedProjection->NearClipPlane;
            camera->FarClipPlane = m_savedProjection->FarClipPlane;
        }
        m_savedProjection.reset();
        m_savedFor = nullptr;
    }
    if (m_holdsDisplay)
    {
        GetRuntime().Extension<ARDisplayOverride>().Release();
        m_holdsDisplay = false;
    }
    // Detached before m_buffer is reset, since the removal needs the buffer to know what to take
    // off the camera.
    if (camera != nullptr && m_buffer != nullptr)
        Spatik::ARSessionBuffersHelper::RemoveBackgroundBuffer(*camera, *m_buffer);
    m_buffer.reset();
    m_feed.reset();
}

} // namespace Ruvadi::Map::AR
