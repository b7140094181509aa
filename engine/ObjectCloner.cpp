#include "engine/ObjectCloner.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
GameObject& ObjectCloner::CopyOne(Runtime& runtime, const GameObject& original, Transform* parent)
{
    GameObject& copy = runtime.CreateObject(original.Name());
    copy.SetActive(false);
    copy.GetTransform().SetParent(parent);
    const Transform& from = original.GetTransform();
    copy.GetTransform().LocalPosition = from.LocalPosition;
    copy.GetTransform().LocalRotation = from.LocalRotation;
    copy.GetTransform().LocalScale = from.LocalScale;
    copy.SetLayer(original.Layer());
    for (const Component* component : original.GetComponents<Component>())
        if (auto cloned = component->Clone())
            copy.Attach(std::move(cloned));
    return copy;
}

GameObject& ObjectCloner::Clone(Runtime& runtime, const GameObject& original, Transform* parent)
{
    return CopyBelow(runtime, original, CopyOne(runtime, original, parent));
}

GameObject& ObjectCloner::Clone(Runtime& runtime, const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent)
{
    // The root is copied inactive and placed before anything of the copy wakes.
    GameObject& root = CopyOne(runtime, original, parent);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return CopyBelow(runtime, original, root);
}

GameObject& ObjectCloner::CopyBelow(Runtime& runtime, const GameObject& original, GameObject& root)
{
    // Without recursion: a deep tree must not exhaust the stack.
    std::vector<std::pair<const GameObject*, GameObject*>> pending{{&original, &root}};
    std::vector<std::pair<GameObject*, bool>> activations{{&root, original.ActiveSelf()}};
    std::unordered_map<const Transform*, Transform*> copies{{&original.GetTransform(), &root.GetTransform()}};
    while (!pending.empty())
    {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const Transform* child : from->GetTransform().Children())
        {
            GameObject& made = CopyOne(runtime, child->Owner(), &to->GetTransform());
            pending.emplace_back(&child->Owner(), &made);
            activations.emplace_back(&made, child->Owner().ActiveSelf());
            copies.emplace(child, &made.GetTransform());
        }
    }
    // Skinned renderers follow the copied skeleton; bones outside the copied tree stay shared.
    const auto copied = [&copies](Transform* bone)
    {
        const auto found = copies.find(bone);
        return found != copies.end() ? found->second : bone;
    };
    for (const auto& [made, active] : activations)
        for (SkinnedMeshRenderer* skinned : made->GetComponents<SkinnedMeshRenderer>())
        {
            for (Transform*& bone : skinned->Bones)
                bone = copied(bone);
            skinned->RootBone = copied(skinned->RootBone);
        }
    // Children first, the root last: each object wakes once, with its whole tree in place.
    for (auto it = activations.rbegin(); it != activations.rend(); ++it)
        it->first->SetActive(it->second);
    return root;
}

} // namespace Ruvadi::Engine
