/*
 * Keeps a table from anchor identifier to plane object and lets session events drive it. Awake
 * listens for announced sessions, Follow moves the four subscriptions over to the newest one, and
 * the batch handlers then create, refresh or destroy entries, skipping anchors that are not
 * planes. Only OnAdded creates objects, so a plane skipped there for want of a template does not
 * appear through later updates.
 */
#include "map/ar/PlaneRendererHelper.h"

#include "arkit/ARSession.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"

#include <cstdio>
#include <string>

namespace Ruvadi::Map::AR
{

namespace Spatik = Corvane::Platform::Spatik;

namespace
{

// A vector as the engine writes it by default: "(x, y, z)" with two decimals.
std::string VectorText(Engine::Vector3 v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

const Spatik::IARPlaneAnchor* AsPlane(const std::shared_ptr<const Spatik::IARAnchor>& anchor)
{
    // The result is borrowed from the anchor and is good only while the batch or another owner
    // holds it.
    if (anchor == nullptr || anchor->AnchorType() != Spatik::AnchorType::Plane)
        return nullptr;
    return dynamic_cast<const Spatik::IARPlaneAnchor*>(anchor.get());
}

} // namespace

void PlaneRendererHelper::SetPlaneTemplate(std::shared_ptr<const Engine::ObjectTemplate> planeTemplate)
{
    m_template = std::move(planeTemplate);
}

void PlaneRendererHelper::SetPlaneParent(Engine::Transform* parent)
{
    m_parent = parent;
    m_parentLife = parent != nullptr ? parent->Owner().LifeToken() : std::weak_ptr<const void>{};
}

// Something else may destroy a plane object, so the token is checked before the pointer is
// followed. The dead entry stays in the table, and in PlaneCount(), until its anchor is added
// again or removed.
Engine::GameObject* PlaneRendererHelper::Plane(Spatik::Guid identifier) const
{
    const auto found = m_planes.find(identifier);
    if (found == m_planes.end() || found->second.Life.expired() || found->second.Object->IsDestroyed())
        return nullptr;
    return found->second.Object;
}

void PlaneRendererHelper::Awake()
{
    m_announcements = Spatik::ARSessionFactory::SessionInitialized(
        GetRuntime(), [this](const std::shared_ptr<Spatik::IARSession>& session, bool) { Follow(session); });
}

void PlaneRendererHelper::OnDestroy()
{
    // Announcements go first, so no new session can be followed after Unhook has run.
    m_announcements.Dispose();
    Unhook();
}

void PlaneRendererHelper::Unhook()
{
    m_deinitialized.Dispose();
    m_added.Dispose();
    m_updated.Dispose();
    m_removed.Dispose();
}

void PlaneRendererHelper::Follow(const std::shared_ptr<Spatik::IARSession>& session)
{
    // Ends the earlier session's events before the new ones are hooked, so just one session feeds
    // the table. The session passed in must not be null.
    Unhook();
    m_session = session;
    m_deinitialized = session->Deinitialized().Add([this] { m_session.reset(); });
    m_added = session->AnchorsAdded().Add([this](const Spatik::ARAnchorBatch& batch) { OnAdded(batch); });
    m_updated = session->AnchorsUpdated().Add([this](const Spatik::ARAnchorBatch& batch) { OnUpdated(batch); });
    m_removed = session->AnchorsRemoved().Add([this](const Spatik::ARAnchorBatch& batch) { OnRemoved(batch); });
}

void PlaneRendererHelper::OnAdded(const Spatik::ARAnchorBatch& anchors)
{
    for (const auto& anchor : anchors)
    {
        const auto* plane = AsPlane(anchor);
        if (plane == nullptr)
            continue;
        // An identifier the table already holds is the same plane again: it is refreshed, not doubled.
        if (auto* existing = Plane(plane->Identifier()))
        {
            Refresh(*existing, *plane);
            continue;
        }
        if (m_template == nullptr)
            continue;
        Engine::Transform* parent = m_parentLife.expired() ? nullptr : m_parent;
        Engine::GameObject& object = m_template->Instantiate(GetRuntime(), parent);
        // Assigning by key also overwrites an entry whose object has died, so a re-added anchor
        // gets a fresh object under the same identifier.
        m_planes[plane->Identifier()] = PlaneEntry{&object, object.LifeToken()};
        Refresh(object, *plane);
    }
}

void PlaneRendererHelper::OnUpdated(const Spatik::ARAnchorBatch& anchors)
{
    for (const auto& anchor : anchors)
        if (const auto* plane = AsPlane(anchor))
            if (auto* object = Plane(plane->Identifier()))
                Refresh(*object, *plane);
}

void PlaneRendererHelper::OnRemoved(const Spatik::ARAnchorBatch& anchors)
{
    for (const auto& anchor : anchors)
    {
        const auto* plane = AsPlane(anchor);
        if (plane == nullptr)
            continue;
        if (auto* object = Plane(plane->Identifier()))
            GetRuntime().Destroy(*object);
        // Erased even when no live object was found, which clears dead entries too.
        m_planes.erase(plane->Identifier());
    }
}

// The pose goes into local values, so planes move with the parent they hang under. The extent
// becomes the scale: (2, 1, 3) stretches the template 2, 1 and 3 times along its axes.
void PlaneRendererHelper::Refresh(Engine::GameObject& plane, const Spatik::IARPlaneAnchor& anchor) const
{
    const auto pose = anchor.Transform();
    auto& transform = plane.GetTransform();
    transform.LocalPosition = Spatik::MatrixUtils::ToPosition(pose);
    transform.LocalRotation = Spatik::MatrixUtils::ToRotation(pose);
    transform.LocalScale = anchor.Extent();
    if (!DebugVisualization)
        return;
    if (auto* text = plane.GetComponentInChildren<Engine::TextMesh>(Engine::IncludeInactive::Yes))
        text->SetText("Pos: " + VectorText(transform.LocalPosition) + "\nExt: " + VectorText(anchor.Extent()));
}

} // namespace Ruvadi::Map::AR
