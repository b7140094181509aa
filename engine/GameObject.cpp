#include "engine/GameObject.h"

#include "engine/EngineLog.h"
#include "engine/LayerMask.h"
#include "engine/Runtime.h"

#include <string>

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

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        EngineLog::Write(LogType::Error, "object '" + m_name + "': layer " + std::to_string(layer) +
                                             " is outside 0 to 31; it stays on layer " + std::to_string(m_layer));
        return;
    }
    m_layer = layer;
}

void GameObject::SetLayer(std::string_view layerName)
{
    const int layer = LayerMask::NameToLayer(GetRuntime(), layerName);
    if (layer < 0)
    {
        EngineLog::Write(LogType::Error, "object '" + m_name + "': no layer is named '" + std::string(layerName) +
                                             "'; it stays on layer " + std::to_string(m_layer));
        return;
    }
    m_layer = layer;
}

bool GameObject::ActiveInHierarchy() const
{
    for (const Transform* t = &m_transform; t != nullptr; t = t->Parent())
        if (!t->Owner().m_active || t->Owner().m_destroyed)
            return false;
    return true;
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
    m_runtime.ForgetLiveComponents();
    m_components.push_back(component);
    if (ActiveInHierarchy())
        m_runtime.EnableIfActive(*component);
}

void GameObject::RefreshEnabledState()
{
    // Parents before children, without recursion (a deep chain must not exhaust the stack); each child's state
    // follows from its parent's, so the walk stays linear.
    const Transform* parent = m_transform.Parent();
    std::vector<std::pair<GameObject*, bool>> pending{{this, parent == nullptr || parent->Owner().ActiveInHierarchy()}};
    while (!pending.empty())
    {
        const auto [object, parentActive] = pending.back();
        pending.pop_back();
        const bool active = parentActive && object->m_active && !object->m_destroyed;
        for (const auto& component : std::vector<std::shared_ptr<Component>>(object->m_components))
        {
            if (active && component->Enabled())
                m_runtime.EnableIfActive(*component);
            else
                m_runtime.DisableIfEnabled(*component);
        }
        const auto& children = object->m_transform.Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(&(*child)->Owner(), active);
    }
}

} // namespace Ruvadi::Engine
