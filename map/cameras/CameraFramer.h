#pragma once
// Keeps a model framed by the camera on its object: measures the model's rendered bounds, takes a vertical focus
// region of them (optionally topped or centred by a named joint) and puts the camera at the distance where that
// region fills the camera's vertical field of view, either turning to look at the region or sliding sideways to put
// it on the view axis. It works on its own object; the virtual cameras are not involved. Main thread only.
//
//     auto& framer = cameraObject.AddComponent<CameraFramer>();
//     framer.Camera = &cameraObject.AddComponent<Engine::Camera>();
//     framer.SetTargetObject(&model);  // measured after WaitForFramesBeforeCalculatingBounds frames

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
class RendererComponent;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Cameras
{

enum class FramingMode
{
    ControlRotation = 0,
    ControlPosition = 1,
};

class CameraFramer final : public Engine::Component
{
public:
    // What the framer frames; set through SetTargetObject, or before the component is enabled.
    Engine::GameObject* Target = nullptr;
    // Whose vertical field of view sets the distance.
    Engine::Camera* Camera = nullptr;
    // Kept for authoring; the framer does not act on it.
    bool Refresh = false;
    // Measure the bounds every frame, so the frame follows a moving or growing model.
    bool LiveRefresh = false;
    FramingMode Mode = FramingMode::ControlRotation;
    // Bottom and top of the focus region, as fractions of the height from the bounds' bottom to the top reference.
    float NormalizedMin = 0.0f;
    float NormalizedMax = 1.0f;
    // x widens the region downwards, y upwards, in the same fractions.
    Engine::Vector2 NormalizedPadding;
    // Metres added to the computed distance.
    float AdditionalZoom = 0.0f;
    int WaitForFramesBeforeCalculatingBounds = 3;
    // Path of the focus joint below the target's object.
    std::string FocusJointName = "Head_Bind";
    bool CenterFromFocusJoint = false;
    bool ClampBoundsToFocusJoint = false;

    // Takes the target's renderers now and measures joint, bounds and region after the frame wait (when the
    // framer's object is active). A new target restarts the wait; null stops the framing.
    void SetTargetObject(Engine::GameObject* target);

    // Measurements, each also run by the frame wait's end.
    void UpdateFocusJoint();
    void UpdateBounds();
    void UpdateFocusRegion();
    // One frame's framing: what Update runs.
    void Frame();

    [[nodiscard]] const Engine::Bounds& CurrentBounds() const { return m_bounds; }
    [[nodiscard]] Engine::Vector3 FocusRegionMin() const { return m_focusRegionMin; }
    [[nodiscard]] Engine::Vector3 FocusRegionMax() const { return m_focusRegionMax; }
    [[nodiscard]] Engine::Vector3 FocusRegionCenter() const { return m_focusRegionCenter; }
    [[nodiscard]] float FocusRegionHeight() const { return m_focusRegionMax.y - m_focusRegionMin.y; }
    [[nodiscard]] float DesiredDistance() const { return m_desiredDistance; }
    [[nodiscard]] bool HasFocusJoint() const;
    // Frames still to wait before the first measurement; 0 once measured.
    [[nodiscard]] int FramesToWait() const { return m_framesToWait; }

    void OnEnable() override;
    void Update() override;

private:
    // Joint, bounds and region, in that order: the end of the frame wait.
    void Measure();
    // Logs once per run of bad frames; a good frame arms it again.
    void WarnOnce(const char* why);

    Engine::GameObject* m_currentTarget = nullptr;
    std::weak_ptr<const void> m_targetLife;
    std::vector<Engine::RendererComponent*> m_renderers;
    std::vector<std::weak_ptr<const void>> m_rendererLives;
    Engine::Bounds m_bounds;
    Engine::Vector3 m_focusRegionMin;
    Engine::Vector3 m_focusRegionMax;
    Engine::Vector3 m_focusRegionCenter;
    float m_desiredDistance = 0.0f;
    Engine::GameObject* m_focusJoint = nullptr;
    std::weak_ptr<const void> m_focusJointLife;
    Engine::Vector3 m_focusJointPosition;
    int m_framesToWait = 0;
    bool m_warned = false;
};

} // namespace Ruvadi::Map::Cameras
