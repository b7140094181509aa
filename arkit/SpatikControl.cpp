/*
 * Each call here either writes a value into the runtime's one SpatikRuntime, where capability
 * checks and camera feeds find it, or raises an event on a session the caller passes in. The
 * setters need no session, while the raising calls return false and raise nothing unless that
 * session is Running. Mesh scans take neither path: they go to the mesh manager, whose answer is
 * passed back.
 */
#include "arkit/SpatikControl.h"

#include "arkit/ARFrame.h"
#include "arkit/ARSession.h"
#include "arkit/SpatikRuntime.h"
#include "engine/Runtime.h"

#include <utility>

namespace Corvane::Platform::Spatik
{

// Only a reference to the runtime's extension is kept, so a temporary control leaves its settings
// behind for the next one, and no control may outlive its runtime.
SpatikControl::SpatikControl(Ruvadi::Engine::Runtime& runtime) : m_kit(runtime.Extension<SpatikRuntime>()) {}

void SpatikControl::SetDeviceAnswer(ARHardwareCapability capability, ARSoftwareSupport support)
{
    m_kit.Capability = capability;
    m_kit.Support = support;
}

void SpatikControl::SetCapable(bool capable)
{
    if (capable)
        SetDeviceAnswer(ARHardwareCapability::Capable, ARSoftwareSupport::Supported);
    else
        SetDeviceAnswer(ARHardwareCapability::NotCapable, ARSoftwareSupport::NotSupported);
}

void SpatikControl::SetCameraImage(std::shared_ptr<Ruvadi::Engine::Texture2D> image)
{
    m_kit.CameraImage = std::move(image);
}

bool SpatikControl::RaiseFrame(IARSession& session, Ruvadi::Engine::Vector3 cameraPosition,
                               Ruvadi::Engine::Quaternion cameraRotation)
{
    // A view matrix maps world to camera, so an unturned pose at x = 2 gives a translation of -2;
    // the unit scale keeps distances unchanged.
    return RaiseFrame(session,
                      Ruvadi::Engine::Matrix4x4::TRS(cameraPosition, cameraRotation, {1.0f, 1.0f, 1.0f}).Inverse());
}

bool SpatikControl::ScanRoom(ARMeshManager& meshing, const ScriptedRoom& room)
{
    return meshing.ApplyScan(room.Blocks());
}

void SpatikControl::SetCameraFeed(float frameRate, float fieldOfViewDegrees)
{
    m_kit.FeedFrameRate = frameRate;
    m_kit.FeedFieldOfView = fieldOfViewDegrees;
}

std::shared_ptr<IARSession> SpatikControl::CurrentSession() const
{
    return m_kit.CurrentSession();
}

bool SpatikControl::RaiseFrame(IARSession& session, const Ruvadi::Engine::Matrix4x4& viewMatrix)
{
    if (session.State() != ARSessionState::Running)
        return false;
    // The frame lives only for this call, so a handler must copy what it needs before it returns.
    const ARFrame frame(viewMatrix);
    session.FrameUpdated().Raise(frame);
    return true;
}

bool SpatikControl::AddAnchors(IARSession& session, const ARAnchorBatch& anchors)
{
    if (session.State() != ARSessionState::Running)
        return false;
    session.AnchorsAdded().Raise(anchors);
    return true;
}

bool SpatikControl::UpdateAnchors(IARSession& session, const ARAnchorBatch& anchors)
{
    if (session.State() != ARSessionState::Running)
        return false;
    session.AnchorsUpdated().Raise(anchors);
    return true;
}

bool SpatikControl::RemoveAnchors(IARSession& session, const ARAnchorBatch& anchors)
{
    if (session.State() != ARSessionState::Running)
        return false;
    session.AnchorsRemoved().Raise(anchors);
    return true;
}

bool SpatikControl::ScanBlocks(ARMeshManager& meshing, const std::vector<MeshBlockScan>& blocks)
{
    return meshing.ApplyScan(blocks);
}

} // namespace Corvane::Platform::Spatik
