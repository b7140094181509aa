#pragma once
// Shows one detected AR plane: places its object at the anchor's pose, scales its plane child to the anchor's extent,
// traces the outline (the device's boundary when it has one, else the extent's four corners) with its line, and
// picks the plane's and the outline's materials by alignment (a horizontal plane marked as the floor has its own).
// An optional text tells alignment, kind and the floor mark. Main thread only.

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>

namespace Corvane::Platform::Spatik
{
class IARPlaneAnchor;
}

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
class LineRenderer;
class Material;
class RendererComponent;
class Text;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class ARPlaneVisualisation final : public Engine::Component
{
public:
    Engine::Transform* PlaneTransform = nullptr; // placed at the anchor; the object's own when none
    Engine::GameObject* Plane = nullptr;         // scaled to the extent
    Engine::LineRenderer* BoundsLine = nullptr;
    Engine::RendererComponent* PlaneRenderer = nullptr;
    Engine::Text* DebugText = nullptr;
    std::shared_ptr<Engine::Material> PlaneHorizontalMaterial;
    std::shared_ptr<Engine::Material> PlaneHorizontalFloorMaterial;
    std::shared_ptr<Engine::Material> PlaneVerticalMaterial;
    std::shared_ptr<Engine::Material> BoundsHorizontalMaterial;
    std::shared_ptr<Engine::Material> BoundsHorizontalFloorMaterial;
    std::shared_ptr<Engine::Material> BoundsVerticalMaterial;

    // A null anchor is ignored. A pose or extent that is not finite leaves the object where it was (a device can
    // hand out a plane it lost track of).
    void SetAnchor(std::shared_ptr<const Corvane::Platform::Spatik::IARPlaneAnchor> planeAnchor);
    void SetFloor(bool isFloor);
    void UpdateRenderables();

    [[nodiscard]] const std::shared_ptr<const Corvane::Platform::Spatik::IARPlaneAnchor>& Anchor() const
    {
        return m_anchor;
    }
    [[nodiscard]] bool IsFloor() const { return m_isFloor; }

private:
    bool m_isFloor = false;
    std::shared_ptr<const Corvane::Platform::Spatik::IARPlaneAnchor> m_anchor;
};

// Turns its object every frame to look along the main camera's forward direction (taken when it starts).
class FaceCamera final : public Engine::Component
{
protected:
    void Start() override;
    void Update() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::WeakRef<Engine::Camera> m_camera;
};

// Deactivates its object unless the app runs on a mobile platform, and in every case switches itself off, so the
// check runs once per enable.
class DisableOnNonMobile final : public Engine::Component
{
protected:
    void OnEnable() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Economy::PackOpening
