/*
 * Runs the ground step as two one-shot waits. Detection creates a camera through IARManager,
 * starts the session and listens for anchors once a session is announced; the first batch holding
 * a plane ends that wait. Placement then listens for EvtGroundPlaneSet and reports one point. The
 * camera can be destroyed elsewhere, by ARManager::StopSession for one, so raw pointers are kept
 * beside life tokens and later uses go through the accessors.
 */
#include "map/ar/ARGroundDetectionSetupHelper.h"

#include "arkit/ARSession.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "map/api/EvtGroundPlaneSet.h"
#include "map/api/IARManager.h"
#include "map/ar/ARCameraActor.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Map::AR
{

namespace Spatik = Corvane::Platform::Spatik;

ARCameraActor* ARGroundDetectionSetupHelper::CameraActor() const
{
    // The token is tested before IsDestroyed, which would otherwise be called on an actor that may
    // already be freed.
    return m_camera != nullptr && !m_cameraLife.expired() && !m_camera->IsDestroyed() ? m_camera : nullptr;
}

Engine::GameObject* ARGroundDetectionSetupHelper::PlacementInterface() const
{
    return m_interface != nullptr && !m_interfaceLife.expired() && !m_interface->IsDestroyed() ? m_interface : nullptr;
}

void ARGroundDetectionSetupHelper::StartGroundPlaneDetection(SetupFinished onSetupFinished, bool useComicFilter)
{
    auto* ar = Core::Singleton<IARManager>::Get(); // Get: a client without AR has nothing to detect with
    if (ar == nullptr)
        return;
    ARCameraActor& camera = ar->CreateARCamera(useComicFilter);
    m_camera = &camera;
    m_cameraLife = camera.Owner().LifeToken();
    ar->InitAndRunSession();
    if (!onSetupFinished)
        return;
    m_setupFinished = std::move(onSetupFinished);
    m_announcements = Spatik::ARSessionFactory::SessionInitialized(
        m_runtime,
        [this](const std::shared_ptr<Spatik::IARSession>& session, bool)
        {
            m_anchors =
                session->AnchorsAdded().Add([this](const Spatik::ARAnchorBatch& anchors) { OnAnchorsAdded(anchors); });
        });
}

void ARGroundDetectionSetupHelper::OnAnchorsAdded(const Spatik::ARAnchorBatch& anchors)
{
    const bool hasPlane = std::any_of(
        anchors.begin(), anchors.end(),
        [](const auto& anchor) { return anchor != nullptr && anchor->AnchorType() == Spatik::AnchorType::Plane; });
    if (!hasPlane || !m_setupFinished)
        return;
    // Detection ends at the first plane: the handler goes before the callback, which may start the placement.
    m_anchors.Dispose();
    m_announcements.Dispose();
    // The member is emptied before the call, so a callback that starts detection again keeps the
    // new callback it stores there.
    auto finished = std::exchange(m_setupFinished, nullptr);
    finished();
}

void ARGroundDetectionSetupHelper::WaitForGroundPlacement(GroundPoint onGroundPoint)
{
    // Without the asset no button appears, but the marker, the subscription and the callback are
    // still set up.
    if (const auto placement =
            std::dynamic_pointer_cast<Engine::ObjectTemplate>(m_runtime.LoadResourceShared(kPlacementInterfaceAsset)))
    {
        m_interface = &placement->Instantiate(m_runtime);
        m_interfaceLife = m_interface->LifeToken();
    }
    if (auto* camera = CameraActor())
        camera->ShowPortalPlacementVFX();
    // The subscription is kept from one placement to the next; a later call only swaps
    // m_groundPoint, and OnGroundPlaneSet ignores events while that is empty.
    if (m_groundPlaneSet.IsEmpty())
        m_groundPlaneSet =
            Core::StaticCh<EvtGroundPlaneSet>::Subscribe([this](const EvtGroundPlaneSet&) { OnGroundPlaneSet(); });
    m_groundPoint = std::move(onGroundPoint);
}

void ARGroundDetectionSetupHelper::OnGroundPlaneSet()
{
    if (!m_groundPoint)
        return;
    auto* camera = CameraActor();
    // The position is read before the marker is stopped; without a live camera a default vector is
    // reported, so the wait still ends.
    const Engine::Vector3 point = camera != nullptr ? camera->GetPortalPlacementLocation() : Engine::Vector3{};
    auto report = std::exchange(m_groundPoint, nullptr);
    if (camera != nullptr)
        camera->StopPortalPlacementVFX();
    if (auto* placement = PlacementInterface())
        m_runtime.Destroy(*placement);
    m_interface = nullptr;
    m_interfaceLife.reset();
    report(point);
}

} // namespace Ruvadi::Map::AR
