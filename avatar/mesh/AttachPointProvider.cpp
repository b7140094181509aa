/*
 * Keeps the ordered record of what hangs on which point and carries out attaching, detaching,
 * look-up and disposal over it. The record holds raw pointers beside life tokens, so operations
 * call Prune before they follow a pointer. Attach passes through HasAttached, Detach and
 * AttachNode before it records a pair. Detach and Dispose allow for callbacks that change the
 * record while they run.
 */
#include "avatar/mesh/AttachPointProvider.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cctype>

namespace Ruvadi::Avatar::Mesh
{

bool AttachIdEquals(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads b for as many characters as a has. The
    // casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// The token is tested first, so an attachable whose object is gone is not called. Pairs dropped
// here get no BeforeDetached.
void AttachPointProvider::Prune()
{
    // Objects destroyed (or marked for the end of the frame) no longer hang anywhere.
    std::erase_if(m_pairs, [](const Pair& pair)
                  { return pair.Life.expired() || pair.Attachable->AttachTransform().Owner().IsDestroyed(); });
}

bool AttachPointProvider::Matches(const IAttachable& attachable, std::string_view id) const
{
    // An empty id can equal only an empty look-up id, so this refusal matters just for a search
    // with an empty text.
    if (attachable.Id().empty() && !MatchesEmptyIds())
        return false;
    return AttachIdEquals(attachable.Id(), id);
}

Core::Geometry::Xform AttachPointProvider::Query(AttachPoint attachPoint)
{
    if (Engine::Transform* point = QueryTransformComponent(attachPoint))
        return Core::Geometry::Xform::FromWorldTransform(*point);
    if (Engine::Transform* root = RootTransform())
        return Core::Geometry::Xform::FromWorldTransform(*root);
    // Reached when the point has no node and RootTransform gives null, as it does once this
    // component is destroyed.
    return {};
}

Engine::Transform* AttachPointProvider::RootTransform()
{
    return IsDestroyed() ? nullptr : &Owner().GetTransform();
}

bool AttachPointProvider::HasAttached(AttachPoint attachPoint, const IAttachable& attachable)
{
    Prune();
    return std::any_of(m_pairs.begin(), m_pairs.end(),
                       [&](const Pair& pair) { return pair.Point == attachPoint && pair.Attachable == &attachable; });
}

void AttachPointProvider::Attach(AttachPoint attachPoint, IAttachable& attachable)
{
    // Returning here leaves the local placement as it is and sends no second AfterAttached.
    if (HasAttached(attachPoint, attachable))
        return;
    // Keeps an attachable to one pair at most. It runs before the new point is known to exist, so
    // a failed move still takes the attachable off its old point.
    Detach(attachable);
    Engine::Transform* node = AttachNode(attachPoint);
    if (node == nullptr)
        return;
    Engine::Transform& held = attachable.AttachTransform();
    held.SetParent(node);
    // Set after parenting, so the node lands exactly on the point whatever placement it had
    // before.
    held.LocalScale = {1.0f, 1.0f, 1.0f};
    held.LocalPosition = {};
    held.LocalRotation = Engine::Quaternion::Identity();
    m_pairs.push_back({attachPoint, &attachable, held.Owner().LifeToken()});
    // Told last, so the callback already finds the pair recorded and the node in place.
    attachable.AfterAttached(*this);
}

bool AttachPointProvider::Detach(IAttachable& attachable)
{
    Prune();
    bool removed = false;
    for (;;)
    {
        auto found = std::find_if(m_pairs.begin(), m_pairs.end(),
                                  [&](const Pair& pair) { return pair.Attachable == &attachable; });
        if (found == m_pairs.end())
            return removed;
        // The pair and the parent are still in place during this call. The callback must not call
        // Detach for the same attachable: the pair would be found again and the calls would nest
        // without end.
        attachable.BeforeDetached(*this);
        // Found again: BeforeDetached may have changed the pairs.
        found = std::find_if(m_pairs.begin(), m_pairs.end(),
                             [&](const Pair& pair) { return pair.Attachable == &attachable; });
        if (found != m_pairs.end())
            m_pairs.erase(found);
        removed = true;
        Engine::Transform& held = attachable.AttachTransform();
        // World values are read while the parent still counts; without a parent, local and world
        // are the same. A prop held at local zero on a hand at (1, 2, 0) ends with LocalPosition
        // (1, 2, 0).
        const Engine::Vector3 position = held.Position();
        const Engine::Quaternion rotation = held.Rotation();
        const Engine::Vector3 scale = held.LossyScale();
        held.SetParent(nullptr);
        held.LocalPosition = position;
        held.LocalRotation = rotation;
        held.LocalScale = scale;
    }
}

IAttachable* AttachPointProvider::DetachAndGetFirstAttachableWithId(std::string_view id)
{
    Prune();
    for (const Pair& pair : m_pairs)
    {
        if (Matches(*pair.Attachable, id))
        {
            // Copied out because Detach erases from m_pairs, which invalidates both pair and the
            // loop; hence the return straight after.
            IAttachable* found = pair.Attachable;
            Detach(*found);
            return found;
        }
    }
    return nullptr;
}

std::vector<IAttachable*> AttachPointProvider::GetAttachablesWithId(std::string_view id)
{
    Prune();
    std::vector<IAttachable*> found;
    for (const Pair& pair : m_pairs)
    {
        if (Matches(*pair.Attachable, id))
            found.push_back(pair.Attachable);
    }
    if (found.empty())
        Log().Warning("No attachpoints found for id {0} on provider {1}", id, IsDestroyed() ? "?" : Owner().Name());
    return found;
}

std::vector<IAttachable*> AttachPointProvider::GetAttachablesFromAttachPoint(AttachPoint attachPoint)
{
    const AttachPoint points[] = {attachPoint};
    return GetAttachablesFromAttachPoints(points);
}

std::vector<IAttachable*> AttachPointProvider::GetAttachablesFromAttachPoints(std::span<const AttachPoint> points)
{
    Prune();
    std::vector<IAttachable*> found;
    for (const Pair& pair : m_pairs)
    {
        // Walking the pairs rather than the points gives attach order and lists a pair once even
        // if its point is repeated in points. An empty span finds nothing.
        if (std::find(points.begin(), points.end(), pair.Point) != points.end())
            found.push_back(pair.Attachable);
    }
    return found;
}

void AttachPointProvider::Dispose()
{
    Prune();
    // A snapshot: each disposal normally detaches its attachable, which changes the pairs.
    const std::vector<Pair> pairs = m_pairs;
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
    {
        // Tested again for each pair, since an earlier disposal may have freed this one's object.
        if (!pair->Life.expired())
            pair->Attachable->Dispose();
    }
    Prune();
    AfterDispose();
}

std::size_t AttachPointProvider::AttachedCount()
{
    Prune();
    return m_pairs.size();
}

// Clears the record without calling BeforeDetached or Dispose on the attachables.
void AttachPointProvider::OnDestroy()
{
    // What hangs here goes with the model; nothing may call back into this provider afterwards.
    m_pairs.clear();
}

} // namespace Ruvadi::Avatar::Mesh
