#pragma once
// Draws the AR kit's camera image behind everything a camera renders: once the session runs (or at once on
// ForceInit) it matches the camera's projection to the device camera, paces the application at the feed's frame
// rate with the screen kept awake, and attaches the kit's background buffer; a pause, the session's end or the
// wrapper's destruction take it all back. Main thread only.
//
//     auto& wrapper = cameraObject.AddComponent<ARCameraRenderWrapper>();
//     wrapper.SetCamera(&camera);

#include "arkit/ARKitEvent.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

#include <memory>
#include <optional>

namespace Corvane::Platform::Spatik
{
class ARCameraFeed;
class IARSession;
} // namespace Corvane::Platform::Spatik

namespace Ruvadi::Engine
{
class Camera;
class CommandBuffer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class ARCameraRenderWrapper final : public Engine::Component
{
public:
    // The camera to draw into; its object's life is followed, so a camera destroyed first is simply absent.
    void SetCamera(Engine::Camera* camera);
    [[nodiscard]] Engine::Camera* GetCamera() const;

    // Sets rendering up now with scale (1, 1) and offset (0, 0), without waiting for the session to run.
    void ForceInit();
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed> GetCameraFeed() const { return m_feed; }
    [[nodiscard]] const std::shared_ptr<Engine::CommandBuffer>& BackgroundCommandBuffer() const { return m_buffer; }
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::IARSession> Session() const { return m_session.lock(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The camera's projection as the engine's camera holds it.
    struct SavedProjection
    {
        float FieldOfView = 0;
        bool Orthographic = false;
        float OrthographicSize = 0;
        float NearClipPlane = 0;
        float FarClipPlane = 0;
    };

    void OnSessionAnnounced(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session);
    void SetupRendering(Engine::Vector2 scale, Engine::Vector2 offset);
    void TeardownRendering();

    Engine::Camera* m_camera = nullptr;
    std::weak_ptr<const void> m_cameraLife;
    std::weak_ptr<Corvane::Platform::Spatik::IARSession> m_session;
    std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed> m_feed;
    std::shared_ptr<Engine::CommandBuffer> m_buffer;
    std::optional<SavedProjection> m_savedProjection;
    Engine::Camera* m_savedFor = nullptr;
    bool m_holdsDisplay = false;
    Corvane::Platform::Spatik::ARSubscription m_announcements;
    Corvane::Platform::Spatik::ARSubscription m_ran;
    Corvane::Platform::Spatik::ARSubscription m_paused;
    Corvane::Platform::Spatik::ARSubscription m_deinitialized;
};

} // namespace Ruvadi::Map::AR
