#pragma once
// An engine object: a name, a place in the transform hierarchy, a scene, an active flag and its components.
// Created, moved between scenes and destroyed through the Runtime, which owns it. Main thread only.
//
//     auto& object = runtime.CreateObject("[UpdateManager]");
//     runtime.DontDestroyOnLoad(object);
//     auto& loop = object.AddComponent<UpdateManager>();

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;
class Scene;

enum class IncludeInactive
{
    No,
    Yes,
};

class GameObject final : public Object
{
public:
    GameObject(Runtime& runtime, std::string name, Scene* scene);
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Unique among the runtime's objects for its whole life (never reused).
    [[nodiscard]] std::uint64_t InstanceId() const { return m_instanceId; }
    [[nodiscard]] Transform& GetTransform() { return m_transform; }
    [[nodiscard]] const Transform& GetTransform() const { return m_transform; }
    [[nodiscard]] Scene* GetScene() const { return m_scene; }
    [[nodiscard]] Runtime& GetRuntime() const { return m_runtime; }

    [[nodiscard]] bool ActiveSelf() const { return m_active; }
    // Active itself and every parent active.
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);
    [[nodiscard]] bool IsDestroyed() const { return m_destroyed; }
    // Expires when the object is freed: what a holder of a plain pointer to the object (or to its transform) checks
    // before it touches it again.
    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return m_life; }
    // The render layer (0 to 31) that cameras filter by. A number outside that range (such as the -1 that
    // LayerMask::NameToLayer gives for an unknown name) is refused with an engine error; the layer stays.
    [[nodiscard]] int Layer() const { return m_layer; }
    void SetLayer(int layer);
    // The layer of that name in the project's table (LayerMask); an unknown name is refused the same way.
    void SetLayer(std::string_view layerName);

    // Adds a component (Awake, then OnEnable when active) and returns it. The object shares ownership with whoever
    // else holds it (the service locator, for a manager that is a component).
    template <typename C, typename... Args> C& AddComponent(Args&&... args)
    {
        auto component = std::make_shared<C>(std::forward<Args>(args)...);
        auto& ref = *component;
        Attach(component);
        return ref;
    }
    void Attach(std::shared_ptr<Component> component);

    template <typename C> [[nodiscard]] C* GetComponent() const
    {
        for (const auto& component : m_components)
            if (auto* found = As<C>(component.get()))
                return found;
        return nullptr;
    }
    template <typename C> [[nodiscard]] std::shared_ptr<C> GetComponentShared() const
    {
        for (const auto& component : m_components)
            if (auto found = std::dynamic_pointer_cast<C>(component))
                return found;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& Components() const { return m_components; }

    // Components of a type on the object and below it, depth first with children in sibling order and components in
    // attach order; inactive objects (and what is below them) only when asked. Without recursion.
    // The object's own components of type C, in the order attached.
    template <typename C> [[nodiscard]] std::vector<C*> GetComponents() const
    {
        std::vector<C*> found;
        CollectComponents(found);
        return found;
    }
    template <typename C> [[nodiscard]] std::vector<C*> GetComponentsInChildren(IncludeInactive include) const
    {
        std::vector<C*> found;
        std::vector<const GameObject*> pending{this};
        while (!pending.empty())
        {
            const GameObject* object = pending.back();
            pending.pop_back();
            if (include == IncludeInactive::No && !object->ActiveInHierarchy())
                continue;
            object->CollectComponents(found);
            const auto& children = object->m_transform.Children();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back(&(*child)->Owner());
        }
        return found;
    }
    // The first of GetComponentsInChildren's order, found without collecting the rest.
    template <typename C> [[nodiscard]] C* GetComponentInChildren(IncludeInactive include) const
    {
        std::vector<const GameObject*> pending{this};
        while (!pending.empty())
        {
            const GameObject* object = pending.back();
            pending.pop_back();
            if (include == IncludeInactive::No && !object->ActiveInHierarchy())
                continue;
            if (C* found = object->GetComponent<C>())
                return found;
            const auto& children = object->m_transform.Children();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back(&(*child)->Owner());
        }
        return nullptr;
    }
    // Components of a type on the object and above it, nearest first.
    template <typename C> [[nodiscard]] std::vector<C*> GetComponentsInParent(IncludeInactive include) const
    {
        std::vector<C*> found;
        for (const Transform* t = &m_transform; t != nullptr; t = t->Parent())
            if (include == IncludeInactive::Yes || t->Owner().ActiveInHierarchy())
                t->Owner().CollectComponents(found);
        return found;
    }
    // The nearest of GetComponentsInParent's order, found without collecting the rest.
    template <typename C> [[nodiscard]] C* GetComponentInParent(IncludeInactive include) const
    {
        for (const Transform* t = &m_transform; t != nullptr; t = t->Parent())
            if (include == IncludeInactive::Yes || t->Owner().ActiveInHierarchy())
                if (C* found = t->Owner().GetComponent<C>())
                    return found;
        return nullptr;
    }

private:
    friend class Runtime;
    friend class Transform;
    template <typename C> void CollectComponents(std::vector<C*>& out) const
    {
        for (const auto& component : m_components)
            if (auto* found = As<C>(component.get()))
                out.push_back(found);
    }
    // The component as a C, or null. Only a component of exactly a final class C is one, which its type tells in
    // one comparison, where a cast walks the component's whole class graph before it gives up.
    template <typename C> static C* As(Component* component)
    {
        if constexpr (std::is_final_v<C> && std::is_base_of_v<Component, C>)
            return typeid(*component) == typeid(C) ? static_cast<C*>(component) : nullptr;
        else
            return dynamic_cast<C*>(component);
    }
    // Brings every component's OnEnable/OnDisable in line with the hierarchy after an activation change.
    void RefreshEnabledState();

    Runtime& m_runtime;
    std::uint64_t m_instanceId = 0;
    std::string m_name;
    Scene* m_scene;
    Transform m_transform;
    bool m_active = true;
    bool m_destroyed = false;
    int m_layer = 0;
    std::vector<std::shared_ptr<Component>> m_components;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace Ruvadi::Engine
