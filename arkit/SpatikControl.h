#pragma once
// What tests ask of the stand-in kit beyond its ordinary behaviour: the device's answer to the capability check,
// the camera the feeds report, and the events a device raises by itself (tracked frames, anchors found, moved and
// lost, scanned mesh blocks). The app's road never uses it: AR is not possible there. Main thread only.
//
//     SpatikControl control(runtime);
//     control.SetDeviceAnswer(ARHardwareCapability::Capable, ARSoftwareSupport::Supported);
//     control.AddAnchors(*session, {std::make_shared<ARPlaneAnchor>(id, pose, extent)});

#include "arkit/ARAnchor.h"
#include "arkit/ARMeshManager.h"
#include "arkit/ARTypes.h"
#include "engine/Matrix4x4.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Spatik
{

class IARSession;
class SpatikRuntime;

class SpatikControl
{
public:
    explicit SpatikControl(Ruvadi::Engine::Runtime& runtime);

    void SetDeviceAnswer(ARHardwareCapability capability, ARSoftwareSupport support);
    void SetCameraFeed(float frameRate, float fieldOfViewDegrees);
    [[nodiscard]] std::shared_ptr<IARSession> CurrentSession() const;

    // Raised only on a running session, as a device tracks only then; false otherwise.
    bool RaiseFrame(IARSession& session, const Ruvadi::Engine::Matrix4x4& viewMatrix);
    bool AddAnchors(IARSession& session, const ARAnchorBatch& anchors);
    bool UpdateAnchors(IARSession& session, const ARAnchorBatch& anchors);
    bool RemoveAnchors(IARSession& session, const ARAnchorBatch& anchors);
    // A scan of mesh blocks (ARMeshManager::ApplyScan).
    bool ScanBlocks(ARMeshManager& meshing, const std::vector<MeshBlockScan>& blocks);

private:
    SpatikRuntime& m_kit;
};

} // namespace Corvane::Platform::Spatik
