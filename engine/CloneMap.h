#pragma once
// What a copy of an object tree (ObjectCloner) made of each original: its objects, transforms and the components
// that copied themselves. A copied component asks it, once the whole tree is copied and before anything of the copy
// wakes, to turn a reference into the original's tree into the same reference into the copy; a reference to
// something outside the copied tree stays as it is. Main thread only.
//
//     void OnCloned(const CloneMap& copies) override { Text = copies.Remap(Text); }

#include "engine/WeakRef.h"

#include <unordered_map>

namespace Ruvadi::Engine
{

class Component;
class GameObject;
class Transform;

class CloneMap
{
public:
    void Add(const GameObject& original, GameObject& copy) { m_objects.emplace(&original, &copy); }
    void Add(const Transform& original, Transform& copy) { m_transforms.emplace(&original, &copy); }
    void Add(const Component& original, const std::shared_ptr<Component>& copy)
    {
        m_components.emplace(&original, copy);
    }

    // The copy of an object, transform or component of the copied tree; the argument itself otherwise (null stays
    // null, and so does a component of the tree that did not copy itself).
    [[nodiscard]] GameObject* Find(GameObject* original) const { return Look(m_objects, original); }
    [[nodiscard]] Transform* Find(Transform* original) const { return Look(m_transforms, original); }
    template <typename T> [[nodiscard]] WeakRef<T> Remap(const WeakRef<T>& original) const
    {
        T* target = original.Get();
        if (target == nullptr)
            return original;
        const auto found = m_components.find(target);
        if (found == m_components.end())
            return InTree(*target) ? WeakRef<T>() : original;
        return WeakRef<T>(std::dynamic_pointer_cast<T>(found->second));
    }

private:
    template <typename T> static T* Look(const std::unordered_map<const T*, T*>& map, T* original)
    {
        const auto found = map.find(original);
        return found != map.end() ? found->second : original;
    }
    // A component on an object of the copied tree (one that left itself out of the copy).
    [[nodiscard]] bool InTree(const Component& component) const;

    std::unordered_map<const GameObject*, GameObject*> m_objects;
    std::unordered_map<const Transform*, Transform*> m_transforms;
    std::unordered_map<const Component*, std::shared_ptr<Component>> m_components;
};

} // namespace Ruvadi::Engine
