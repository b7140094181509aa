/*
 * Gives toolkit components their rect, their layout interfaces and a broadcast of hooks. Subtree
 * lists objects in an order CallBehaviours can take as it is, to run one hook over them. A layout
 * mark travels from the component through its rect to LayoutRebuilder, and ends early when the
 * component is inactive or has no rect.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/GameObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiKinds.h"

#include <memory>

namespace Ruvadi::Engine
{

RectTransform* UIBehaviour::GetRectTransform() const
{
    return IsDestroyed() ? nullptr : Owner().GetComponent<RectTransform>();
}

void UIBehaviour::CallBehaviours(const std::vector<GameObject*>& objects, std::string_view what,
                                 void (UIBehaviour::*hook)())
{
    std::vector<std::shared_ptr<Component>> listeners;
    for (GameObject* object : objects)
        for (const auto& component : object->Components())
            if ((UiKind::Of(*component) & UiKind::kBehaviour) != 0)
                listeners.push_back(component);
    // The shared pointers keep a component's memory valid even if an earlier hook destroys it.
    // Activity is asked just before each call, so one disabled meanwhile is skipped.
    for (const auto& listener : listeners)
    {
        auto& behaviour = static_cast<UIBehaviour&>(*listener);
        if (behaviour.IsActive())
            GuardedCall(what, [&behaviour, hook] { (behaviour.*hook)(); });
    }
}

void UIBehaviour::CacheInterfaces() const
{
    // A flag of its own, because null is a valid result of either cast and must not trigger a new
    // one.
    if (m_interfacesCached)
        return;
    m_asLayoutElement = dynamic_cast<ILayoutElement*>(const_cast<UIBehaviour*>(this));
    m_asLayoutController = dynamic_cast<ILayoutController*>(const_cast<UIBehaviour*>(this));
    m_interfacesCached = true;
}

ILayoutElement* UIBehaviour::AsLayoutElement() const
{
    CacheInterfaces();
    return m_asLayoutElement;
}

ILayoutController* UIBehaviour::AsLayoutController() const
{
    CacheInterfaces();
    return m_asLayoutController;
}

void UIBehaviour::MarkLayoutForRebuild() const
{
    if (!IsActive())
        return;
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

std::vector<GameObject*> UIBehaviour::Subtree(GameObject& root)
{
    std::vector<GameObject*> objects;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty())
    {
        GameObject* object = pending.back();
        pending.pop_back();
        objects.push_back(object);
        // Pushed in reverse so that the first child is popped first: a root with children A (child
        // A1) and B yields root, A, A1, B.
        const auto& children = object->GetTransform().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(&(*child)->Owner());
    }
    return objects;
}

} // namespace Ruvadi::Engine
