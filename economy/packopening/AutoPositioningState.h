#pragma once
// The AutoPositioning state object of the AR hero reveal. While the player looks around the room it finds the floor
// under the camera (a circle-grid test), looks for a wall meeting that floor with a fan of three rays, shows the
// wall portal 1.5 m above the floor and the beacon 1.25 m in front of the wall as previews (or, without a wall, the
// beacon where the player looks and the portal in the air behind it), and on confirmation lands the beacon. When
// the beacon's BeaconCallback reports its opening (or, for a model without one, once its landing has played) the
// sequence goes on to the cutscene. Evaluations run only when the camera has moved 0.1 m or turned 20 degrees.
// Main thread only.

#include "arkit/ARKitEvent.h"
#include "economy/packopening/MainState.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class Camera;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class PositioningPreview;
class RaycastToolsDebugLines;

// The placement sizes the positioning and the stage share (metres).
struct Constants
{
    static constexpr float kWallPortalRadius = 0.5f;
    static constexpr float kBeaconRadius = 0.6f;
    static constexpr float kWallPortalHeight = 1.5f;
    static constexpr float kWallPortalDistanceFromBeacon = 1.25f;
};

class AutoPositioningState final : public MainState
{
public:
    enum class PositioningState : std::int32_t
    {
        Init = 0,
        LocatingFloor = 1,
        Positioning = 2,
        BeaconOpening = 3,
        End = 4,
    };

    static constexpr float kMinUpdateCameraTranslation = 0.1f;
    static constexpr float kMinUpdateCameraRotation = 20.0f;
    static constexpr float kGroundDetectionMaxRange = 2.0f;
    static constexpr float kGroundDetectionCircleRadius = 1.0f;
    static constexpr float kFanTestSpreadAngle = 25.0f;
    static constexpr int kFanTestSampleCount = 3;
    static constexpr float kFanWallTestMaxDistance = 5.0f;
    static constexpr float kWallGridTestMaxDistance = 2.5f;
    static constexpr float kWallCameraViewAngleTestOffset = 1.0f;
    static constexpr float kBeaconGroundTestMaxDistance = 2.5f;
    static constexpr float kBeaconGroundTestHeightTolerance = 0.3f;
    static constexpr float kInAirGroundTestViewportOffset = 0.1f;
    static constexpr float kInAirBeaconMaxTestDistance = 2.5f;

    static constexpr std::string_view kLandTrigger = "Land";

    AutoPositioningState() : MainState(SequenceState::AutoPositioning) {}

    // Set in the scene.
    Engine::WeakRef<Engine::Text> m_Title;
    Engine::WeakRef<Engine::Text> m_Tip;
    Engine::WeakRef<Engine::Button> m_ConfirmButton;
    float m_GroundMaxTestDistance = 2.5f;
    Engine::WeakRef<PositioningPreview> m_BeaconPositionPreview;
    Engine::WeakRef<PositioningPreview> m_WallPortalPositionPreview;
    bool m_ShowDebugLines = false;
    Engine::WeakRef<RaycastToolsDebugLines> m_DebugLines;

    // Bound to the confirm button: places the beacon and the portal where their previews are and lands the beacon.
    void OnConfirmButtonPressed();
    // The beacon's BeaconOpen: the positioning ends and the sequence advances.
    void OnOpened();

    [[nodiscard]] PositioningState SubState() const { return m_positionState; }
    [[nodiscard]] bool FloorLocated() const { return m_FloorLocated; }
    [[nodiscard]] float FloorHeight() const { return m_FloorHeight; }
    [[nodiscard]] bool WallPlaneLocated() const { return m_WallPlaneLocated; }
    [[nodiscard]] bool InAirWallPlaneLocated() const { return m_InAirWallPlaneLocated; }
    [[nodiscard]] Engine::Vector3 WallPlanePosition() const { return m_WallPlanePosition; }
    [[nodiscard]] Engine::Vector3 WallPlaneNormal() const { return m_WallPlaneNormal; }
    // How many evaluations have run since the object was created.
    [[nodiscard]] int Evaluations() const { return m_evaluations; }

    // One evaluation from this camera pose, as a frame that saw the camera move runs it; a pose that is not finite
    // changes nothing.
    void Evaluate(Engine::Vector3 cameraPosition, Engine::Vector3 cameraForward);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Update() override;

private:
    void ChangeState(PositioningState newState);
    void RefreshUI();
    void LocateFloor(Engine::Vector3 cameraPosition, Engine::Vector3 cameraForward);
    void PositionAgainstWall(Engine::Vector3 cameraPosition, Engine::Vector3 cameraForward);
    void PositionInAir(Engine::Vector3 cameraPosition);
    void HidePreviews();
    void AdvanceRunner();
    [[nodiscard]] RaycastToolsDebugLines* DebugLines() const;
    // The landing without a BeaconCallback: done once the animator has played the state the trigger led to (at
    // once without an animator that takes the trigger).
    [[nodiscard]] bool LandingPlayed() const;

    PositioningState m_positionState = PositioningState::Init;
    Engine::WeakRef<Engine::Camera> m_Camera;
    Engine::Vector3 m_LastUpdateCameraPos;
    Engine::Vector3 m_LastUpdateCameraForward{0.0f, 1.0f, 0.0f};
    bool m_FloorLocated = false;
    float m_FloorHeight = 0.0f; // never reset; only decreases
    bool m_WallPlaneLocated = false;
    bool m_InAirWallPlaneLocated = false;
    Engine::Vector3 m_WallPlanePosition;
    Engine::Vector3 m_WallPlaneNormal;
    int m_evaluations = 0;
    Corvane::Platform::Spatik::ARSubscription m_beaconOpen;
    // A beacon without a BeaconCallback: its animator's state when the trigger was set (0 without one).
    bool m_waitForLanding = false;
    bool m_landingHasAnimator = false;
    int m_landingFromState = 0;
    std::int64_t m_landingFrame = 0;
    bool m_ending = false;
    std::uint64_t m_confirmListener = 0;
};

} // namespace Ruvadi::Economy::PackOpening
