/*
 * Drives one engine camera from the AR device's pose. Start subscribes to session announcements,
 * each of which points the frame subscription at the new session, and every frame then sets the
 * camera's world pose until End drops both.
 */
#include "map/ar/ARCameraPositionHelper.h"

#include "arkit/ARFrame.h"
#include "arkit/ARSession.h"
#include "engine/Camera.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Runtime.h"

namespace Ruvadi::Map::AR
{

namespace Spatik = Corvane::Platform::Spatik;

ARCameraPositionHelper::ARCameraPositionHelper(Engine::Runtime& runtime, Engine::Camera& camera,
                                               Engine::Vector3 positionOffset, Engine::Quaternion rotationOffset)
    : m_runtime(runtime), m_camera(&camera), m_cameraLife(camera.Owner().LifeToken()), m_positionOffset(positionOffset),
      m_rotationOffset(rotationOffset)
{
}

void ARCameraPositionHelper::Start()
{
    // The callback captures this, so the helper must stay at its address until End has been
    // called.
    m_announcements = Spatik::ARSessionFactory::SessionInitialized(
        m_runtime, [this](const std::shared_ptr<Spatik::IARSession>& session, bool) { Follow(session); });
}

void ARCameraPositionHelper::End()
{
    // Announcements go first, so that no new session can subscribe to frames again while the
    // helper is ending.
    m_announcements.Dispose();
    m_frames.Dispose();
}

void ARCameraPositionHelper::Follow(const std::shared_ptr<Spatik::IARSession>& session)
{
    m_frames = session->FrameUpdated().Add([this](const Spatik::IARFrame& frame) { OnFrame(frame); });
}

void ARCameraPositionHelper::OnFrame(const Spatik::IARFrame& frame)
{
    // The token is tested before the pointer is used, as the camera may be destroyed before End.
    if (m_cameraLife.expired() || m_camera->IsDestroyed())
        return;
    const Spatik::DeviceCameraPose device =
        Spatik::DeviceCameraPoseOf(frame, m_camera->GetRuntime().Extension<Engine::DisplaySettings>());
    // With offset (1, 0, 0), a rotation offset of 180 degrees about Y and the device at (0, 0, 2),
    // the device's position turns to (0, 0, -2) and the camera lands at (1, 0, -2).
    m_camera->Owner().GetTransform().SetPositionAndRotation(m_positionOffset + m_rotationOffset * device.Position,
                                                            m_rotationOffset * device.Rotation);
}

} // namespace Ruvadi::Map::AR
