#include "engine/GameObject.h"

#include "engine/Runtime.h"

namespace Ruvadi::Engine
{

GameObject::GameObject(Runtime& runtime, std::string name, Scene* scene)
    : m_runtime(runtime), m_name(std::move(name)), m_scene(scene), m_transform(*this)
{
}

GameObject::~GameObject()
{
    for (auto* child : std::vector<Transform*>(m_transform.Children()))
        child->SetParent(nullptr);
    m_transform.SetParent(nullptr);
    for (const auto& component : m_components)
        component->m_owner = nullptr;
}

bool GameObject::ActiveInHierarchy() const
{
    if (!m_active || m_destroyed)
        return false;
    const Transform* parent = m_transform.Parent();
    return parent == nullptr || parent->Owner().ActiveInHierarchy();
}

void GameObject::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    RefreshEnabledState();
}

void GameObject::Attach(std::shared_ptr<Component> component)
{
    component->m_owner = this;
    m_components.push_back(component);
    if (ActiveInHierarchy())
        m_runtime.EnableIfActive(*component);
}

void GameObject::RefreshEnabledState()
{
    const bool active = ActiveInHierarchy();
    for (const auto& component : std::vector<std::shared_ptr<Component>>(m_components))
    {
        if (active && component->Enabled())
            m_runtime.EnableIfActive(*component);
        else
            m_runtime.DisableIfEnabled(*component);
    }
    for (auto* child : std::vector<Transform*>(m_transform.Children()))
        child->Owner().RefreshEnabledState();
}

} // namespace Ruvadi::Engine
