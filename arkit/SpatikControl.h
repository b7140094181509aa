#pragma once
// What tests and the developer modes ask of the stand-in kit beyond its ordinary behaviour: the device's answer to
// the capability check, the camera the feeds report and the images it takes, and the events a device raises by
// itself (tracked frames with the camera's pose, anchors found, moved and lost, scanned mesh blocks, a scripted
// room). The game's roads never use it: AR is not possible there. Main thread only.
//
//     SpatikControl control(runtime);
//     control.SetDeviceAnswer(ARHardwareCapability::Capable, ARSoftwareSupport::Supported);
//     control.AddAnchors(*session, {std::make_shared<ARPlaneAnchor>(id, pose, extent)});

#include "arkit/ARAnchor.h"
#include "arkit/ARMeshManager.h"
#include "arkit/ARTypes.h"
#include "arkit/ScriptedRoom.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Spatik
{

class IARSession;
class SpatikRuntime;

class SpatikControl
{
public:
    explicit SpatikControl(Ruvadi::Engine::Runtime& runtime);

    void SetDeviceAnswer(ARHardwareCapability capability, ARSoftwareSupport support);
    // A capable and supported device, or one that cannot track the world.
    void SetCapable(bool capable);
    void SetCameraFeed(float frameRate, float fieldOfViewDegrees);
    [[nodiscard]] std::shared_ptr<IARSession> CurrentSession() const;

    // Raised only on a running session, as a device tracks only then; false otherwise.
    bool RaiseFrame(IARSession& session, const Ruvadi::Engine::Matrix4x4& viewMatrix);
    // The same for a device camera at a world pose: its view matrix is the inverse of the pose (the engine's camera
    // convention, looking along the pose's forward axis).
    bool RaiseFrame(IARSession& session, Ruvadi::Engine::Vector3 cameraPosition,
                    Ruvadi::Engine::Quaternion cameraRotation);
    // The image the device camera took last (ARCameraFeed::VideoFull); null: none.
    void SetCameraImage(std::shared_ptr<Ruvadi::Engine::Texture2D> image);
    bool AddAnchors(IARSession& session, const ARAnchorBatch& anchors);
    bool UpdateAnchors(IARSession& session, const ARAnchorBatch& anchors);
    bool RemoveAnchors(IARSession& session, const ARAnchorBatch& anchors);
    // A scan of mesh blocks (ARMeshManager::ApplyScan).
    bool ScanBlocks(ARMeshManager& meshing, const std::vector<MeshBlockScan>& blocks);
    // The room's blocks as one scan (ScriptedRoom::Blocks).
    bool ScanRoom(ARMeshManager& meshing, const ScriptedRoom& room);

private:
    SpatikRuntime& m_kit;
};

} // namespace Corvane::Platform::Spatik
