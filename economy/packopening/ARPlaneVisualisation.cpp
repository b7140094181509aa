/*
 * Keeps the picture of a detected AR plane in step with its anchor, and holds two small
 * independent components. A new anchor is stored first, its pose and extent are then copied to the
 * scene objects if they are finite, and materials and text are refreshed last. The floor mark
 * arrives separately and goes through the same refresh, so the anchor and the mark can be set in
 * either order.
 */
#include "economy/packopening/ARPlaneVisualisation.h"

#include "arkit/ARAnchor.h"
#include "arkit/ARTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/PlatformFacts.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

#include <array>
#include <cmath>
#include <string>

namespace Ruvadi::Economy::PackOpening
{

namespace Spatik = Corvane::Platform::Spatik;
using Engine::Vector3;

namespace
{

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void ARPlaneVisualisation::SetAnchor(std::shared_ptr<const Spatik::IARPlaneAnchor> planeAnchor)
{
    if (planeAnchor == nullptr)
        return;
    m_anchor = std::move(planeAnchor);
    const Engine::Matrix4x4 pose = m_anchor->Transform();
    const Vector3 position = Spatik::MatrixUtils::ToPosition(pose);
    const Engine::Quaternion rotation = Spatik::MatrixUtils::ToRotation(pose);
    const Vector3 extent = m_anchor->Extent();
    // One NaN or infinite component rejects pose, scale and outline together, so the parts cannot
    // end up showing different planes.
    const bool finite = IsFinite(position) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                        std::isfinite(rotation.z) && std::isfinite(rotation.w) && IsFinite(extent);
    if (finite)
    {
        Engine::Transform& placed = PlaneTransform != nullptr ? *PlaneTransform : Owner().GetTransform();
        placed.SetPositionAndRotation(position, rotation);
        // The anchor measures its plane along x and z, while the child is sized along its own x
        // and y: an extent of (2, 0, 3) gives the scale (2, 3, 1).
        if (Plane != nullptr)
            Plane->GetTransform().LocalScale = Vector3{extent.x, extent.z, 1.0f};
        if (BoundsLine != nullptr)
        {
            const Spatik::ARPlaneGeometry* geometry = m_anchor->Geometry();
            if (geometry != nullptr && !geometry->BoundaryVertices.empty())
                BoundsLine->SetPositions(geometry->BoundaryVertices);
            else
            {
                // The extent is a full width, so the corners lie half of it from the centre: x 2
                // and z 3 give corners at ±1 and ±1.5.
                const float x = extent.x / 2.0f;
                const float z = extent.z / 2.0f;
                const std::array<Vector3, 4> corners{Vector3{-x, 0.0f, -z}, Vector3{-x, 0.0f, z}, Vector3{x, 0.0f, z},
                                                     Vector3{x, 0.0f, -z}};
                BoundsLine->SetPositions(corners);
            }
        }
    }
    // Runs even when the pose was rejected, because the alignment and classification of the new
    // anchor still apply.
    UpdateRenderables();
}

void ARPlaneVisualisation::SetFloor(bool isFloor)
{
    m_isFloor = isFloor;
    UpdateRenderables();
}

void ARPlaneVisualisation::UpdateRenderables()
{
    // Without an anchor there is no alignment to choose by; a floor mark set earlier is kept and
    // used once an anchor arrives.
    if (m_anchor == nullptr)
        return;
    const auto apply =
        [this](const std::shared_ptr<Engine::Material>& plane, const std::shared_ptr<Engine::Material>& bounds)
    {
        if (PlaneRenderer != nullptr)
            PlaneRenderer->SetSharedMaterials({plane});
        if (BoundsLine != nullptr)
            BoundsLine->Materials = {bounds};
    };
    switch (m_anchor->Alignment())
    {
    case Spatik::PlaneAlignment::Vertical:
        apply(PlaneVerticalMaterial, BoundsVerticalMaterial);
        break;
    case Spatik::PlaneAlignment::Horizontal:
        if (m_isFloor)
            apply(PlaneHorizontalFloorMaterial, BoundsHorizontalFloorMaterial);
        else
            apply(PlaneHorizontalMaterial, BoundsHorizontalMaterial);
        break;
    // Keeps the materials that were last applied; the text below is still updated.
    case Spatik::PlaneAlignment::Unknown:
        break;
    }
    if (DebugText != nullptr)
        DebugText->SetText(std::string("Align ") + Spatik::PlaneAlignmentName(m_anchor->Alignment()) + "\r\nClass " +
                           Spatik::PlaneClassificationName(m_anchor->Classification()) + "\r\nFloor " +
                           (m_isFloor ? "True" : "False"));
}

void FaceCamera::Start()
{
    m_camera = Engine::WeakRef<Engine::Camera>(Engine::Camera::MainShared(GetRuntime()));
}

void FaceCamera::Update()
{
    const Engine::Camera* camera = m_camera.Get();
    if (camera == nullptr)
        return;
    // Only the camera's direction counts, not its position, so objects with this component all
    // turn the same way wherever they stand.
    const Vector3 forward = camera->Owner().GetTransform().Rotation() * Vector3{0.0f, 0.0f, 1.0f};
    Owner().GetTransform().SetRotation(Engine::Quaternion::LookRotation(forward));
}

std::shared_ptr<Engine::Component> FaceCamera::Clone() const
{
    // The copy carries no camera reference; its own Start takes one.
    return std::make_shared<FaceCamera>();
}

void DisableOnNonMobile::OnEnable()
{
    if (!Engine::PlatformFacts::Of(GetRuntime()).IsMobilePlatform())
        Owner().SetActive(false);
    SetEnabled(false);
}

std::shared_ptr<Engine::Component> DisableOnNonMobile::Clone() const
{
    return std::make_shared<DisableOnNonMobile>();
}

} // namespace Ruvadi::Economy::PackOpening
