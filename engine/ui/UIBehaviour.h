#pragma once
// The base of the toolkit's components: the hooks the engine's UI calls on every component of an object when its
// rect changes size, when the canvas above it changes and when a canvas group above it changes. Main thread only.

#include "engine/Component.h"

#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class GameObject;
class ILayoutController;
class ILayoutElement;
class RectTransform;

class UIBehaviour : public Component
{
public:
    // Active in the hierarchy and enabled.
    [[nodiscard]] bool IsActive() const { return IsActiveAndEnabled(); }
    // The rect of the object, or null on an object without one.
    [[nodiscard]] RectTransform* GetRectTransform() const;

    // The toolkit's hooks; called through CallBehaviours, which guards each call.
    virtual void OnRectTransformDimensionsChange() {}
    // The nearest canvas above (or on) the object may be another one, or enabled or disabled.
    virtual void OnCanvasHierarchyChanged() {}
    // A canvas group above (or on) the object changed its alpha, interactable or hit flags.
    virtual void OnCanvasGroupChanged() {}

    // Calls the hook on every active toolkit component of the objects, in order, each behind the fault boundary.
    // The components are gathered first, so a hook that adds, removes or destroys components is safe.
    static void CallBehaviours(const std::vector<GameObject*>& objects, std::string_view what,
                               void (UIBehaviour::*hook)());
    // Every object of the subtree, parents before children and siblings in order, without recursion.
    [[nodiscard]] static std::vector<GameObject*> Subtree(GameObject& root);

    // The component as a layout element or controller, or null; cast once, as the layout passes ask many times.
    [[nodiscard]] ILayoutElement* AsLayoutElement() const;
    [[nodiscard]] ILayoutController* AsLayoutController() const;

protected:
    void OnTransformParentChanged() override { OnCanvasHierarchyChanged(); }
    // Marks the object's rect for a layout rebuild when the component is active (the layout controllers' dirty mark).
    void MarkLayoutForRebuild() const;

private:
    void CacheInterfaces() const;

    // Casts of this very object, made once.
    mutable ILayoutElement* m_asLayoutElement = nullptr;
    mutable ILayoutController* m_asLayoutController = nullptr;
    mutable bool m_interfacesCached = false;
};

} // namespace Ruvadi::Engine
