#pragma once
// Places an engine camera at the AR device's pose with an offset, for a camera that is not the AR camera actor's:
// between Start and End it follows the frames of the newest announced session, putting the camera at the offset
// position plus the offset rotation applied to the device's position, turned by the offset rotation times the
// device's rotation. Nothing in the client makes one today. Main thread only.

#include "arkit/ARKitEvent.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <memory>

namespace Corvane::Platform::Spatik
{
class IARFrame;
class IARSession;
} // namespace Corvane::Platform::Spatik

namespace Ruvadi::Engine
{
class Camera;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class ARCameraPositionHelper
{
public:
    ARCameraPositionHelper(Engine::Runtime& runtime, Engine::Camera& camera, Engine::Vector3 positionOffset,
                           Engine::Quaternion rotationOffset);

    void Start();
    void End();

private:
    void Follow(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session);
    void OnFrame(const Corvane::Platform::Spatik::IARFrame& frame);

    Engine::Runtime& m_runtime;
    Engine::Camera* m_camera;
    std::weak_ptr<const void> m_cameraLife;
    Engine::Vector3 m_positionOffset;
    Engine::Quaternion m_rotationOffset;
    Corvane::Platform::Spatik::ARSubscription m_announcements;
    Corvane::Platform::Spatik::ARSubscription m_frames;
};

} // namespace Ruvadi::Map::AR
