/*
 * Finds a place for the pack-opening beacon and its wall portal, lets the player confirm it, and
 * waits for the beacon to land. Update compares the camera with the last evaluated pose; a large
 * enough change casts new rays, first for the floor, then for a wall, then for a spot in the air.
 * Results pass through the located flags and the preview objects, whose poses the confirm button
 * copies to the beacon and the wall plane. ChangeState holds the leaving and entering steps, and
 * reaching End advances the runner.
 */
#include "economy/packopening/AutoPositioningState.h"

#include "core/Singleton.h"
#include "core/geometry/UnityExt.h"
#include "economy/packopening/BeaconCallback.h"
#include "economy/packopening/PositioningPreview.h"
#include "economy/packopening/RaycastTools.h"
#include "economy/packopening/SequenceRunner.h"
#include "economy/packopening/WaitingForMeshState.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/api/IMeshManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Engine::Vector3;

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vector3 kDown{0.0f, -1.0f, 0.0f};
constexpr Engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

Vector3 Flat(Vector3 v)
{
    return Core::Geometry::UnityExt::Flatten(v);
}

// The angle in degrees between two directions; 0 when either is (nearly) zero.
float AngleBetween(Vector3 a, Vector3 b)
{
    // One root of the product equals the product of both lengths, so neither vector has to be
    // normalised first.
    const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient of two parallel vectors just past 1, where acos returns NaN;
    // the clamp keeps the angle at 0 or 180 degrees.
    const float cosine = std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

// The disc's up for a downward test: the flattened view direction, or (looking straight down or up, where that
// has no horizontal part) the flattened camera up, so the disc never collapses to a line.
Vector3 GroundTestUp(Vector3 forward, Vector3 cameraUp)
{
    // The two limits accept a level unit vector (squared length 1, y 0) and refuse a zero or an
    // upright one.
    const Vector3 up = Flat(forward);
    if (up.SqrMagnitude() > 0.5f && std::fabs(up.y) < 0.5f)
        return up;
    const Vector3 fallback = Flat(cameraUp);
    return fallback.SqrMagnitude() > 0.5f && std::fabs(fallback.y) < 0.5f ? fallback : Vector3::Forward();
}

void Show(PositioningPreview* preview, bool shown)
{
    if (preview != nullptr)
        preview->Owner().SetActive(shown);
}

Engine::Animator* FirstAnimator(Engine::GameObject& beacon)
{
    return beacon.GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes);
}

BeaconCallback* FirstCallback(Engine::GameObject& beacon)
{
    return beacon.GetComponentInChildren<BeaconCallback>(Engine::IncludeInactive::Yes);
}

} // namespace

// Null while debug lines are switched off, so callers test the pointer instead of the flag.
RaycastToolsDebugLines* AutoPositioningState::DebugLines() const
{
    return m_ShowDebugLines ? m_DebugLines.Get() : nullptr;
}

void AutoPositioningState::OnActivated()
{
    m_Camera = Engine::Camera::MainShared(GetRuntime());
    m_FloorLocated = false;
    // These start values are no real reading: a camera looking level measures a turn of 90 degrees
    // against straight up, so the first Update can evaluate before the player has moved.
    m_LastUpdateCameraPos = Vector3();
    m_LastUpdateCameraForward = kUp;
    m_ending = false;
    if (auto* meshes = Core::Singleton<Map::IMeshManager>::Get()) // Get: a scene without the mesh manager
        WaitingForMeshState::StartScanning(*meshes, GetRuntime());
    // Zero means that no listener is registered, so a repeated activation does not make one press
    // count twice.
    if (auto* button = m_ConfirmButton.Get(); button != nullptr && m_confirmListener == 0)
        m_confirmListener = button->OnClick().AddListener([this] { OnConfirmButtonPressed(); });
    ChangeState(PositioningState::LocatingFloor);
}

void AutoPositioningState::OnDeactivated()
{
    if (auto* meshes = Core::Singleton<Map::IMeshManager>::Get()) // Get: as when activated
    {
        meshes->SetScanningEnabled(false);
        meshes->SetVisualisationMode(Map::VisualisationMode::Hidden);
        meshes->SetCollisionEnabled(false);
    }
    if (auto* button = m_ConfirmButton.Get(); button != nullptr && m_confirmListener != 0)
        button->OnClick().RemoveListener(m_confirmListener);
    // Cleared even when the button is gone, or the next activation would take the old id for a
    // live listener and add none.
    m_confirmListener = 0;
    // Going through ChangeState runs the leaving step of whatever state was active: previews are
    // hidden, or the landing subscription is dropped.
    ChangeState(PositioningState::End);
}

// Undoes what the old state left in the scene, switches, then starts the new state and refreshes
// the texts and the button. Entering needs extra work only for BeaconOpening, which activates the
// beacon and sets up one of two ways to learn that it has opened: the callback's event, or the
// polling in LandingPlayed.
void AutoPositioningState::ChangeState(PositioningState newState)
{
    SequenceRunner* runner = Runner();
    Engine::GameObject* beacon = runner != nullptr ? runner->Beacon() : nullptr;
    switch (m_positionState)
    {
    case PositioningState::BeaconOpening:
        m_beaconOpen.Dispose();
        m_waitForLanding = false;
        break;
    case PositioningState::Positioning:
        if (Engine::GameObject* wall = runner != nullptr ? runner->WallPlane() : nullptr)
            wall->SetActive(false);
        // Hiding does not move the previews, and OnConfirmButtonPressed has already copied their
        // poses by the time it leaves this state.
        HidePreviews();
        break;
    case PositioningState::LocatingFloor:
        Show(m_BeaconPositionPreview.Get(), false);
        break;
    case PositioningState::Init:
    case PositioningState::End:
        break;
    }
    // Uses the reference itself, not DebugLines(), so lines drawn earlier are cleared even if
    // drawing has been switched off since.
    if (auto* lines = m_DebugLines.Get())
        lines->Reset();
    // Set before the subscription below, because OnOpened ignores an opening reported in any state
    // other than BeaconOpening.
    m_positionState = newState;
    if (newState == PositioningState::BeaconOpening && beacon != nullptr)
    {
        beacon->SetActive(true);
        Engine::Animator* animator = FirstAnimator(*beacon);
        // Read before the trigger is set: LandingPlayed recognises the landing by the animator
        // having left this state.
        const int fromState = animator != nullptr ? animator->GetCurrentAnimatorStateInfo().FullPathHash : 0;
        const bool landing = animator != nullptr && animator->SetTrigger(kLandTrigger);
        if (BeaconCallback* callback = FirstCallback(*beacon))
            m_beaconOpen = callback->BeaconOpen().Add([this] { OnOpened(); });
        else
        {
            SequenceRunner::Log().Error("The beacon model {0} has no BeaconCallback: its opening counts as done "
                                        "once it has landed",
                                        beacon->Name());
            m_waitForLanding = true;
            // False when there is no animator or the trigger was not accepted; no state change is
            // awaited then, and the opening counts as done a frame later.
            m_landingHasAnimator = landing;
            m_landingFromState = fromState;
            m_landingFrame = GetRuntime().FrameCount();
        }
    }
    else if (newState == PositioningState::BeaconOpening)
    {
        // The player has already confirmed, so the sequence goes on without a beacon instead of
        // staying in this state.
        SequenceRunner::Log().Error("No beacon to land: its opening counts as done");
        m_waitForLanding = true;
        m_landingHasAnimator = false;
        m_landingFrame = GetRuntime().FrameCount();
    }
    RefreshUI();
}

void AutoPositioningState::RefreshUI()
{
    const auto set = [](const Engine::WeakRef<Engine::Text>& text, std::string_view value)
    {
        if (auto* live = text.Get())
            live->SetText(std::string(value));
    };
    const auto enable = [this](bool enabled)
    {
        if (auto* button = m_ConfirmButton.Get())
            button->SetInteractable(enabled);
    };
    switch (m_positionState)
    {
    case PositioningState::LocatingFloor:
        set(m_Title, "Locating Floor");
        set(m_Tip, "Tip: Move and look around to speed this up");
        enable(false);
        break;
    case PositioningState::Positioning:
        set(m_Title, "Look around to find a beacon location");
        set(m_Tip, "Tip: Find a spot where you can see a wall and the floor at the same time");
        // Either kind of placement will do. The flags are renewed at each wall search, so the
        // button can go dead again when the player looks away.
        enable(m_WallPlaneLocated || m_InAirWallPlaneLocated);
        break;
    case PositioningState::BeaconOpening:
        set(m_Title, "Beacon deploying");
        set(m_Tip, "");
        enable(false);
        break;
    case PositioningState::Init:
    case PositioningState::End:
        break;
    }
}

void AutoPositioningState::Update()
{
    if (const Engine::Camera* camera = m_Camera.Get())
    {
        const auto& transform = camera->Owner().GetTransform();
        const Vector3 position = transform.Position();
        const Vector3 forward = transform.Rotation() * Vector3::Forward();
        // Measured from the last evaluated pose, not from the previous frame, so a slow drift adds
        // up until it crosses a limit. The rays are costly enough to skip while the camera rests.
        const float moved = Vector3::Distance(position, m_LastUpdateCameraPos);
        const float turned = AngleBetween(forward, m_LastUpdateCameraForward);
        if (moved > kMinUpdateCameraTranslation || turned > kMinUpdateCameraRotation)
            Evaluate(position, forward);
    }
    if (m_waitForLanding && m_positionState == PositioningState::BeaconOpening && LandingPlayed())
        OnOpened();
    // Tries again each frame if OnOpened could not advance, for instance because there was no
    // runner; once the runner has been advanced, m_ending makes this do nothing.
    if (m_positionState == PositioningState::End)
        AdvanceRunner();
}

// Tests the floor first in every state, since the wall search builds on its height. Losing the
// floor while positioning goes back to LocatingFloor. Finding it only switches to Positioning; the
// wall search starts with the next evaluation, after the camera has moved or turned again.
void AutoPositioningState::Evaluate(Vector3 cameraPosition, Vector3 cameraForward)
{
    // A pose that is not a number places nothing, and is not kept: kept, no later move would ever be measured.
    const auto finite = [](Vector3 v)
    {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (!finite(cameraPosition) || !finite(cameraForward))
        return;
    ++m_evaluations;
    m_LastUpdateCameraPos = cameraPosition;
    m_LastUpdateCameraForward = cameraForward;
    if (auto* lines = DebugLines())
        lines->Reset();
    LocateFloor(cameraPosition, cameraForward);
    if (m_positionState == PositioningState::Positioning)
    {
        if (m_FloorLocated)
            PositionAgainstWall(cameraPosition, cameraForward);
        else
            ChangeState(PositioningState::LocatingFloor);
    }
    else if (m_positionState == PositioningState::LocatingFloor && m_FloorLocated)
        ChangeState(PositioningState::Positioning);
}

// Casts a disc of rays straight down from the camera and asks for the lowest surface, so that a
// table top beside visible floor is not taken for the floor.
void AutoPositioningState::LocateFloor(Vector3 cameraPosition, Vector3 cameraForward)
{
    const Engine::Camera* camera = m_Camera.Get();
    const Vector3 cameraUp = camera != nullptr ? camera->Owner().GetTransform().Rotation() * kUp : kUp;
    std::vector<RaycastTools::CircleTestResult> results;
    Vector3 normal;
    Vector3 centre;
    m_FloorLocated = RaycastTools::CircleGridTest(
        GetRuntime(), cameraPosition, kDown, GroundTestUp(cameraForward, cameraUp), kGroundDetectionCircleRadius,
        kGroundDetectionMaxRange, RaycastTools::SelectionCriteria::LowestSurface, normal, centre, results);
    // Keeps the lowest height seen: after -1.4, a reading of -0.7 from a table leaves -1.4. The
    // wall fan starts from this height.
    if (m_FloorLocated)
        m_FloorHeight = std::min(m_FloorHeight, centre.y);
    if (auto* lines = DebugLines())
        lines->AddCircleTest(results, m_FloorLocated, centre, normal);
}

// Sends a level fan of rays around the view direction and checks each hit in turn: a wall patch of
// portal size, clear ground in front of it for the beacon, and a matching height between the two.
// Of the candidates that pass, the one closest to the view direction wins. With none,
// PositionInAir tries a free-standing place.
void AutoPositioningState::PositionAgainstWall(Vector3 cameraPosition, Vector3 cameraForward)
{
    // Cleared before the search, so a confirmation cannot rely on a place found from an earlier
    // camera pose.
    m_WallPlaneLocated = false;
    m_InAirWallPlaneLocated = false;
    const Engine::Camera* camera = m_Camera.Get();
    const Vector3 cameraUp = camera != nullptr ? camera->Owner().GetTransform().Rotation() * kUp : kUp;
    // The rays leave from above or below the camera at the height the portal's centre would have
    // over the floor, so they meet a wall where the portal would hang.
    const Vector3 fanStart(cameraPosition.x, m_FloorHeight + Constants::kWallPortalHeight, cameraPosition.z);
    const Vector3 base = Flat(cameraForward);
    const Vector3 viewDirection = Flat(cameraForward);
    // The point is moved off the wall along its normal before the angle is taken, so the
    // comparison looks at the space in front of the portal.
    const auto viewAngle = [&](Vector3 point, Vector3 normal)
    {
        return AngleBetween(viewDirection, Flat(point + normal * kWallCameraViewAngleTestOffset - cameraPosition));
    };
    auto* lines = DebugLines();
    std::vector<RaycastTools::CircleTestResult> results;
    // The gaps are one fewer than the samples: 5 samples over 60 degrees would give a step of 15
    // and the angles -30, -15, 0, 15 and 30. The test avoids a division by zero for a single
    // sample.
    const float step = kFanTestSampleCount > 1 ? kFanTestSpreadAngle / static_cast<float>(kFanTestSampleCount - 1) : 0;
    for (int sample = 0; sample < kFanTestSampleCount; ++sample)
    {
        const float angle = -kFanTestSpreadAngle * 0.5f + step * static_cast<float>(sample);
        const Vector3 direction = Engine::Quaternion::Euler({0.0f, angle, 0.0f}) * base;
        // The default layers, as every ray of the positioning: what lies on "Ignore Raycast" is no wall.
        const auto hit = Engine::Physics::Raycast(GetRuntime(), Engine::Ray{fanStart, direction},
                                                  kFanWallTestMaxDistance, Engine::Physics::kDefaultRaycastLayers);
        if (!hit)
        {
            if (lines != nullptr)
                lines->AddLine(fanStart, fanStart + direction * kFanWallTestMaxDistance, kRed);
            continue;
        }
        if (lines != nullptr)
            lines->AddLine(fanStart, hit->Point, kBlue);
        Vector3 wallNormal;
        Vector3 wallCentre;
        // Starts in front of the hit and looks back along the flattened normal, so the disc meets
        // the wall head-on even if the ray came in at a slant.
        const bool wall = RaycastTools::CircleGridTest(
            GetRuntime(), hit->Point + hit->Normal, -Flat(hit->Normal), kUp, Constants::kWallPortalRadius,
            kWallGridTestMaxDistance, RaycastTools::SelectionCriteria::BiggestSurface, wallNormal, wallCentre, results);
        if (!wall)
            continue;
        if (lines != nullptr)
            lines->AddCircleTest(results, true, wallCentre, wallNormal);
        // Unit length matters here, because the next test steps off the wall by an exact distance
        // along it.
        const Vector3 n = Flat(wallNormal).Normalized();
        Vector3 groundNormal;
        Vector3 groundCentre;
        const bool ground = RaycastTools::CircleGridTest(
            GetRuntime(), wallCentre + n * Constants::kWallPortalDistanceFromBeacon, kDown,
            GroundTestUp(cameraForward, cameraUp), Constants::kBeaconRadius, kBeaconGroundTestMaxDistance,
            RaycastTools::SelectionCriteria::BiggestSurface, groundNormal, groundCentre, results);
        if (!ground)
            continue;
        if (lines != nullptr)
            lines->AddCircleTest(results, true, groundCentre, groundNormal);
        // How far the wall patch lies from the ideal height over this ground. With a portal height
        // of 1.0, a patch at 1.1 over ground at 0 gives 0.1; too high and too low are treated
        // alike.
        const float error = wallCentre.y - groundCentre.y - Constants::kWallPortalHeight;
        if (std::fabs(error) >= kBeaconGroundTestHeightTolerance)
            continue;
        // Takes the height from the ground and not from the patch, which removes the tolerated
        // error: in that example the portal goes to 1.0, not 1.1.
        const Vector3 candidate(wallCentre.x, groundCentre.y + Constants::kWallPortalHeight, wallCentre.z);
        // Only a strictly smaller angle replaces the current choice, so on a tie the earlier
        // sample stays.
        if (m_WallPlaneLocated &&
            !(viewAngle(candidate, wallNormal) < viewAngle(m_WallPlanePosition, m_WallPlaneNormal)))
            continue;
        m_WallPlaneLocated = true;
        m_WallPlanePosition = candidate;
        m_WallPlaneNormal = Flat(wallNormal);
    }
    if (m_WallPlaneLocated)
    {
        if (auto* preview = m_WallPortalPositionPreview.Get())
        {
            // Forward is up and the up axis follows the wall normal: the portal's model is laid
            // out like a floor piece and tipped against the wall.
            preview->Owner().GetTransform().SetPositionAndRotation(
                m_WallPlanePosition, Engine::Quaternion::LookRotation(kUp, m_WallPlaneNormal));
            preview->SetValid(PositioningPreview::PreviewState::Valid);
            Show(preview, true);
        }
        if (auto* preview = m_BeaconPositionPreview.Get())
        {
            // Steps out from the portal and down by its height, which lands exactly on the tested
            // ground, since the candidate was set that same height above it. The beacon faces away
            // from the wall.
            preview->Owner().GetTransform().SetPositionAndRotation(
                m_WallPlanePosition + m_WallPlaneNormal * Constants::kWallPortalDistanceFromBeacon -
                    kUp * Constants::kWallPortalHeight,
                Engine::Quaternion::LookRotation(m_WallPlaneNormal, kUp));
            preview->SetValid(PositioningPreview::PreviewState::Valid);
            Show(preview, true);
        }
    }
    else
        PositionInAir(cameraPosition);
    RefreshUI();
}

void AutoPositioningState::HidePreviews()
{
    for (auto* preview : {m_BeaconPositionPreview.Get(), m_WallPortalPositionPreview.Get()})
        if (preview != nullptr)
        {
            preview->SetValid(PositioningPreview::PreviewState::Invalid);
            Show(preview, false);
        }
}

// The fallback when no wall fits: puts the beacon on ground the player looks at and the portal
// upright behind it. Each failed step hides both previews and leaves m_InAirWallPlaneLocated
// false, so nothing can be confirmed.
void AutoPositioningState::PositionInAir(Vector3 cameraPosition)
{
    const Engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr)
    {
        HidePreviews();
        return;
    }
    const Engine::Rect pixels = camera->PixelRect();
    // Only the direction to this point is used. An offset of 0.2 would aim at 30 percent of the
    // screen's height instead of the middle.
    const Vector3 farPoint = camera->ScreenToWorldPoint(
        {pixels.x + 0.5f * pixels.width, pixels.y + (0.5f - kInAirGroundTestViewportOffset) * pixels.height,
         camera->FarClipPlane});
    const Vector3 view = (farPoint - cameraPosition).Normalized();
    const Vector3 f = Flat(view);
    // A level or rising view cannot reach the ground, so no ray is cast and it counts as a miss.
    const auto hit = view.y < 0.0f
                         ? Engine::Physics::Raycast(GetRuntime(), Engine::Ray{cameraPosition, view},
                                                    m_GroundMaxTestDistance, Engine::Physics::kDefaultRaycastLayers)
                         : std::nullopt;
    if (!hit)
    {
        HidePreviews();
        return;
    }
    std::vector<RaycastTools::CircleTestResult> results;
    Vector3 normal;
    Vector3 centre;
    // The view ray may have struck a slope or an upright surface, so a disc of the beacon's radius
    // is dropped from camera height over that point to find the ground there.
    const bool found = RaycastTools::CircleGridTest(
        GetRuntime(), {hit->Point.x, cameraPosition.y, hit->Point.z}, kDown, f, Constants::kBeaconRadius,
        kInAirBeaconMaxTestDistance, RaycastTools::SelectionCriteria::BiggestSurface, normal, centre, results);
    if (auto* lines = DebugLines())
        lines->AddCircleTest(results, found, centre, normal);
    if (!found)
    {
        HidePreviews();
        return;
    }
    const Vector3 beaconPosition(hit->Point.x, centre.y, hit->Point.z);
    if (auto* preview = m_BeaconPositionPreview.Get())
    {
        preview->Owner().GetTransform().SetPositionAndRotation(beaconPosition,
                                                               Engine::Quaternion::LookRotation(-f, kUp));
        preview->SetValid(PositioningPreview::PreviewState::ValidAlt);
        Show(preview, true);
    }
    if (auto* preview = m_WallPortalPositionPreview.Get())
    {
        // The same layout as at a wall, with -f in place of the wall normal: the portal stands
        // beyond the beacon as seen by the player and faces back.
        preview->Owner().GetTransform().SetPositionAndRotation(beaconPosition + kUp * Constants::kWallPortalHeight +
                                                                   f * Constants::kWallPortalDistanceFromBeacon,
                                                               Engine::Quaternion::LookRotation(kUp, -f));
        preview->SetValid(PositioningPreview::PreviewState::ValidAlt);
        Show(preview, true);
    }
    m_InAirWallPlaneLocated = true;
}

void AutoPositioningState::OnConfirmButtonPressed()
{
    if (m_positionState != PositioningState::Positioning || !(m_WallPlaneLocated || m_InAirWallPlaneLocated))
        return; // the button is disabled then; a press that arrives anyway places nothing
    SequenceRunner* runner = Runner();
    if (runner != nullptr)
    {
        const auto place = [](Engine::GameObject* object, const PositioningPreview* preview)
        {
            // Both poses are copied before ChangeState, which activates the beacon and hides the
            // previews.
            if (object != nullptr && preview != nullptr)
                object->GetTransform().SetPositionAndRotation(preview->Owner().GetTransform().Position(),
                                                              preview->Owner().GetTransform().Rotation());
        };
        place(runner->Beacon(), m_BeaconPositionPreview.Get());
        place(runner->WallPlane(), m_WallPortalPositionPreview.Get());
        runner->SetWallPlaneIsInAir(m_InAirWallPlaneLocated && !m_WallPlaneLocated);
    }
    ChangeState(PositioningState::BeaconOpening);
}

// Tells whether the landing is over when no callback reports it. Without an accepted trigger one
// later frame is enough: started in frame 120, it is true from 121.
bool AutoPositioningState::LandingPlayed() const
{
    if (!m_landingHasAnimator)
        return GetRuntime().FrameCount() > m_landingFrame;
    SequenceRunner* runner = Runner();
    Engine::GameObject* beacon = runner != nullptr ? runner->Beacon() : nullptr;
    const Engine::Animator* animator = beacon != nullptr ? FirstAnimator(*beacon) : nullptr;
    // An animator that has vanished can never finish, so the wait ends here.
    if (animator == nullptr)
        return true;
    const auto info = animator->GetCurrentAnimatorStateInfo();
    // The old state may still be current just after the trigger, and its finished time must not
    // count. A looping state has no end to wait for and counts as soon as it is entered; another
    // must play through once.
    return info.FullPathHash != m_landingFromState && (info.Loop || info.NormalizedTime >= 1.0f);
}

void AutoPositioningState::OnOpened()
{
    // Both the event and the polling lead here; whichever comes second finds the state already
    // changed.
    if (m_positionState != PositioningState::BeaconOpening)
        return;
    ChangeState(PositioningState::End);
    AdvanceRunner();
}

void AutoPositioningState::AdvanceRunner()
{
    SequenceRunner* runner = Runner();
    // Advances only while this state is the runner's current one, so a late call cannot skip a
    // step that belongs to another state.
    if (runner != nullptr && runner->State() == State() && !m_ending)
    {
        // Set before the call, so that anything the runner triggers on the way back into here does
        // not advance it twice.
        m_ending = true;
        runner->AdvanceState();
    }
}

} // namespace Ruvadi::Economy::PackOpening
