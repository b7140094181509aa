#include "engine/ObjectCloner.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
GameObject& ObjectCloner::CopyOne(Runtime& runtime, const GameObject& original, Transform* parent, CloneMap& copies)
{
    GameObject& copy = runtime.CreateObject(original.Name());
    copy.SetActive(false);
    copy.GetTransform().SetParent(parent);
    const Transform& from = original.GetTransform();
    copy.GetTransform().LocalPosition = from.LocalPosition;
    copy.GetTransform().LocalRotation = from.LocalRotation;
    copy.GetTransform().LocalScale = from.LocalScale;
    copy.SetLayer(original.Layer());
    copies.Add(original, copy);
    copies.Add(original.GetTransform(), copy.GetTransform());
    for (const Component* component : original.GetComponents<Component>())
        if (auto cloned = component->Clone())
        {
            // A component switched off in the original is switched off in the copy, before it is attached.
            cloned->m_enabled = component->m_enabled;
            copies.Add(*component, cloned);
            copy.Attach(std::move(cloned));
        }
    return copy;
}

GameObject& ObjectCloner::Clone(Runtime& runtime, const GameObject& original, Transform* parent)
{
    CloneMap copies;
    return CopyBelow(runtime, original, CopyOne(runtime, original, parent, copies), copies);
}

GameObject& ObjectCloner::Clone(Runtime& runtime, const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent)
{
    // The root is copied inactive and placed before anything of the copy wakes.
    CloneMap copies;
    GameObject& root = CopyOne(runtime, original, parent, copies);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return CopyBelow(runtime, original, root, copies);
}

GameObject& ObjectCloner::CopyBelow(Runtime& runtime, const GameObject& original, GameObject& root, CloneMap& copies)
{
    // Without recursion: a deep tree must not exhaust the stack.
    std::vector<std::pair<const GameObject*, GameObject*>> pending{{&original, &root}};
    std::vector<std::pair<GameObject*, bool>> activations{{&root, original.ActiveSelf()}};
    while (!pending.empty())
    {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const Transform* child : from->GetTransform().Children())
        {
            GameObject& made = CopyOne(runtime, child->Owner(), &to->GetTransform(), copies);
            pending.emplace_back(&child->Owner(), &made);
            activations.emplace_back(&made, child->Owner().ActiveSelf());
        }
    }
    // References are turned once every object and component of the copy exists, so each may point anywhere in it.
    for (const auto& [made, active] : activations)
        for (const auto& component : std::vector<std::shared_ptr<Component>>(made->Components()))
            component->OnCloned(copies);
    // Children first, the root last: each object wakes once, with its whole tree in place.
    for (auto it = activations.rbegin(); it != activations.rend(); ++it)
        it->first->SetActive(it->second);
    return root;
}

} // namespace Ruvadi::Engine
