/*
 * A new element and new element data both end in Apply, which reads the element's request and, if
 * one is raised, walks the owner's active hierarchy. The static SetChildrenEnabled does the
 * switching and can be used without an element.
 */
#include "ui/controls/GameObjectUIControl.h"

#include "core/LogGroup.h"
#include "engine/Cloth.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RendererComponent.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

// Works by exclusion: a component that derives from none of these five types counts as a
// behaviour, so a new kind of component that must keep its state has to be added here.
[[nodiscard]] bool IsBehaviour(const Engine::Component& component)
{
    return dynamic_cast<const Engine::RectTransform*>(&component) == nullptr &&
           dynamic_cast<const Engine::RendererComponent*>(&component) == nullptr &&
           dynamic_cast<const Engine::Collider*>(&component) == nullptr &&
           dynamic_cast<const Engine::Cloth*>(&component) == nullptr &&
           dynamic_cast<const Engine::ParticleSystem*>(&component) == nullptr;
}

} // namespace

const Core::LogGroup& GameObjectUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// Replaces the base class's camera lookup with a trace message, since a missing canvas is a normal
// case here.
void GameObjectUIControl::CacheWorldCamera()
{
    Log().Trace("This ui control [{0}] does not guarantee a canvas component in the parent, so world camera was not "
                "cached.",
                Id());
}

void GameObjectUIControl::OnNewElement()
{
    // Apply dereferences the element unchecked, so both callers test for null first.
    if (Element() != nullptr)
        Apply();
}

void GameObjectUIControl::OnElementData()
{
    if (Element() != nullptr)
        Apply();
}

void GameObjectUIControl::Apply()
{
    // The first value says whether a request is raised, the second which state it asks for;
    // without the first, enabled means nothing.
    const auto [apply, enabled] = Element()->GetData().SetChildrenEnabled;
    if (apply)
        SetChildrenEnabled(Owner(), enabled);
}

void GameObjectUIControl::SetChildrenEnabled(Engine::GameObject& object, bool enabled)
{
    // Collected first: enabling a behaviour runs its OnEnable, which may change the hierarchy.
    const std::vector<Engine::Component*> components =
        object.GetComponentsInChildren<Engine::Component>(Engine::IncludeInactive::No);
    for (auto* component : components)
    {
        if (IsBehaviour(*component))
            component->SetEnabled(enabled);
    }
}

} // namespace Ruvadi::UI::Controls
