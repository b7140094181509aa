#pragma once
// The AR camera: a root that cutscenes move and turn, and under it the "RealWorldCamera" that follows the device's
// pose each tracked frame, with the render wrapper that draws the camera image behind the scene, the comic filter
// and the plane renderer; plus the portal marker the ground-plane step aims at the floor. Made by
// IARManager::CreateARCamera, one per call; it lives until its root is destroyed. Main thread only.

#include "arkit/ARKitEvent.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <memory>

namespace Corvane::Platform::Spatik
{
class ARCameraFeed;
class IARFrame;
class IARSession;
} // namespace Corvane::Platform::Spatik

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class ARCameraRenderWrapper;
class PlaneRendererHelper;

class ARCameraActor final : public Engine::Component
{
public:
    static constexpr const char* kCameraObjectName = "RealWorldCamera";
    static constexpr const char* kRenderMaterialAsset = "Mat_Portal";
    static constexpr const char* kLutAsset = "LUT_Clips";
    static constexpr const char* kPlaneTemplateAsset = "PlanePrefab";
    static constexpr const char* kMarkerAsset = "PortalVFX";
    static constexpr const char* kCameraLayers[] = {"_layer30", "_layer31"};
    static constexpr const char* kGroundLayer = "_layer31";
    // How far ahead of the camera the marker finds the ground, in metres.
    static constexpr float kMarkerRayLength = 10.0f;

    void Initialize(bool useComicFilter);

    void SetARCameraPosition(Engine::Vector3 position);
    void SetARCameraRotation(Engine::Quaternion rotation);
    [[nodiscard]] Engine::Vector3 GetARCameraPosition() const;
    [[nodiscard]] Engine::Quaternion GetARCameraRotation() const;
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed> GetCameraFeed() const;

    void ShowPortalPlacementVFX();
    void StopPortalPlacementVFX();
    [[nodiscard]] Engine::Vector3 GetPortalPlacementLocation() const;

    // The parts Initialize made; null when gone (or, for the filter, when no installer gave one).
    [[nodiscard]] Engine::Camera* GetCamera() const;
    [[nodiscard]] ARCameraRenderWrapper* RenderWrapper() const;
    [[nodiscard]] Engine::Component* ComicFilter() const;
    [[nodiscard]] Engine::GameObject* PortalMarker() const;
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::IARSession> Session() const { return m_session.lock(); }

protected:
    void Update() override;

private:
    void OnFrame(const Corvane::Platform::Spatik::IARFrame& frame);

    Engine::GameObject* m_cameraObject = nullptr;
    std::weak_ptr<const void> m_cameraLife;
    Engine::Camera* m_camera = nullptr;
    ARCameraRenderWrapper* m_wrapper = nullptr;
    Engine::Component* m_comicFilter = nullptr;
    Engine::GameObject* m_marker = nullptr;
    std::weak_ptr<const void> m_markerLife;
    std::weak_ptr<Corvane::Platform::Spatik::IARSession> m_session;
    Corvane::Platform::Spatik::ARSubscription m_announcements;
    Corvane::Platform::Spatik::ARSubscription m_frames;
};

} // namespace Ruvadi::Map::AR
