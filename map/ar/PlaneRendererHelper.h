#pragma once
// Turns the AR session's plane anchors into plane objects: one instance of the plane template per live plane
// anchor under the plane parent, placed and sized by the anchor and refreshed as the anchor moves, destroyed when
// it goes. Follows the newest announced session. Added to the AR camera by the camera actor. Main thread only.

#include "arkit/ARAnchor.h"
#include "arkit/ARKitEvent.h"
#include "engine/Component.h"

#include <map>
#include <memory>

namespace Corvane::Platform::Spatik
{
class IARSession;
}

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class PlaneRendererHelper final : public Engine::Component
{
public:
    // Each plane writes its position and extent into its first text mesh.
    bool DebugVisualization = false;

    void SetPlaneTemplate(std::shared_ptr<const Engine::ObjectTemplate> planeTemplate);
    // The parent's object's life is followed; a parent that is gone places the planes at the scene's root.
    void SetPlaneParent(Engine::Transform* parent);

    // The plane object of an anchor identifier, or null.
    [[nodiscard]] Engine::GameObject* Plane(Corvane::Platform::Spatik::Guid identifier) const;
    [[nodiscard]] std::size_t PlaneCount() const { return m_planes.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct PlaneEntry
    {
        Engine::GameObject* Object = nullptr;
        std::weak_ptr<const void> Life;
    };

    void Follow(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session);
    void Unhook();
    void OnAdded(const Corvane::Platform::Spatik::ARAnchorBatch& anchors);
    void OnUpdated(const Corvane::Platform::Spatik::ARAnchorBatch& anchors);
    void OnRemoved(const Corvane::Platform::Spatik::ARAnchorBatch& anchors);
    void Refresh(Engine::GameObject& plane, const Corvane::Platform::Spatik::IARPlaneAnchor& anchor) const;

    std::shared_ptr<const Engine::ObjectTemplate> m_template;
    Engine::Transform* m_parent = nullptr;
    std::weak_ptr<const void> m_parentLife;
    std::map<Corvane::Platform::Spatik::Guid, PlaneEntry> m_planes;
    std::weak_ptr<Corvane::Platform::Spatik::IARSession> m_session;
    Corvane::Platform::Spatik::ARSubscription m_announcements;
    Corvane::Platform::Spatik::ARSubscription m_deinitialized;
    Corvane::Platform::Spatik::ARSubscription m_added;
    Corvane::Platform::Spatik::ARSubscription m_updated;
    Corvane::Platform::Spatik::ARSubscription m_removed;
};

} // namespace Ruvadi::Map::AR
