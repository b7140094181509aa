#pragma once
// The AR ground step before an AR cutscene (Runtime::Extension<ARGroundDetectionSetupHelper>(), one per runtime):
// detection makes an AR camera, runs the session and reports the first plane the session finds; placement shows
// the placement button and the portal marker and, once the player confirms (EvtGroundPlaneSet), reports the
// marker's position. A second detection or placement replaces what the first held. Main thread only.
//
//     auto& ground = runtime.Extension<ARGroundDetectionSetupHelper>();
//     ground.StartGroundPlaneDetection([&] { HideLoading(); ground.WaitForGroundPlacement(Play); }, true);

#include "arkit/ARAnchor.h"
#include "arkit/ARKitEvent.h"
#include "core/ChList.h"
#include "engine/Vector3.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::Spatik
{
class IARSession;
}

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class ARCameraActor;

class ARGroundDetectionSetupHelper
{
public:
    static constexpr const char* kPlacementInterfaceAsset = "PlaceGroundPlaneUI";

    using SetupFinished = std::function<void()>;
    using GroundPoint = std::function<void(Engine::Vector3)>;

    explicit ARGroundDetectionSetupHelper(Engine::Runtime& runtime) : m_runtime(runtime) {}
    ARGroundDetectionSetupHelper(const ARGroundDetectionSetupHelper&) = delete;
    ARGroundDetectionSetupHelper& operator=(const ARGroundDetectionSetupHelper&) = delete;

    // Needs IARManager; without one nothing starts.
    void StartGroundPlaneDetection(SetupFinished onSetupFinished, bool useComicFilter);
    void WaitForGroundPlacement(GroundPoint onGroundPoint);

    [[nodiscard]] ARCameraActor* CameraActor() const;
    [[nodiscard]] Engine::GameObject* PlacementInterface() const;

private:
    void OnAnchorsAdded(const Corvane::Platform::Spatik::ARAnchorBatch& anchors);
    void OnGroundPlaneSet();

    Engine::Runtime& m_runtime;
    SetupFinished m_setupFinished;
    GroundPoint m_groundPoint;
    ARCameraActor* m_camera = nullptr;
    std::weak_ptr<const void> m_cameraLife;
    Engine::GameObject* m_interface = nullptr;
    std::weak_ptr<const void> m_interfaceLife;
    Core::ChList m_groundPlaneSet;
    Corvane::Platform::Spatik::ARSubscription m_announcements;
    Corvane::Platform::Spatik::ARSubscription m_anchors;
};

} // namespace Ruvadi::Map::AR
