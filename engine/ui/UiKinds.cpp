/*
 * Sorts a component into kind bits by a row of dynamic casts and answers later questions from the
 * bits stored on the component. The other functions go through Of, so whichever asks first pays
 * for the casts. One component may carry several bits, so they are tested with a mask and not
 * compared for equality.
 */
#include "engine/ui/UiKinds.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Ruvadi::Engine::UiKind
{

std::uint32_t Of(const Component& component)
{
    std::uint32_t bits = component.CachedKindBits();
    if (bits != Component::kUnclassified)
        return bits;
    const Component* c = &component;
    bits = 0;
    const auto mark = [&bits](bool is, std::uint32_t bit)
    {
        bits |= is ? bit : 0u;
    };
    mark(dynamic_cast<const RectTransform*>(c) != nullptr, kRect);
    mark(dynamic_cast<const UIBehaviour*>(c) != nullptr, kBehaviour);
    mark(dynamic_cast<const Graphic*>(c) != nullptr, kGraphic);
    mark(dynamic_cast<const Canvas*>(c) != nullptr, kCanvas);
    mark(dynamic_cast<const CanvasGroup*>(c) != nullptr, kCanvasGroup);
    // Two classes share this bit, so it does not tell which of them to cast to; First, which uses
    // a static_cast, cannot serve this kind.
    mark(dynamic_cast<const RectMask2D*>(c) != nullptr || dynamic_cast<const Mask*>(c) != nullptr, kClip);
    mark(dynamic_cast<const GraphicRaycaster*>(c) != nullptr, kRaycaster);
    mark(dynamic_cast<const ILayoutElement*>(c) != nullptr, kLayoutElement);
    mark(dynamic_cast<const ILayoutController*>(c) != nullptr, kLayoutController);
    mark(dynamic_cast<const ILayoutGroup*>(c) != nullptr, kLayoutGroup);
    mark(dynamic_cast<const ILayoutSelfController*>(c) != nullptr, kLayoutSelfController);
    mark(dynamic_cast<const ILayoutIgnorer*>(c) != nullptr, kLayoutIgnorer);
    // The stored bits are final for the component. Asking from inside a constructor would store
    // too few, since a dynamic_cast there sees only the class built so far.
    component.CacheKindBits(bits);
    return bits;
}

ILayoutElement* AsLayoutElement(Component& component)
{
    const std::uint32_t kind = Of(component);
    if ((kind & kLayoutElement) == 0)
        return nullptr;
    // A behaviour answers through its own member, without a cast here. Other components need the
    // dynamic_cast below, as the interface is not a base of Component.
    if ((kind & kBehaviour) != 0)
        return static_cast<UIBehaviour&>(component).AsLayoutElement();
    return dynamic_cast<ILayoutElement*>(&component);
}

ILayoutController* AsLayoutController(Component& component)
{
    const std::uint32_t kind = Of(component);
    if ((kind & kLayoutController) == 0)
        return nullptr;
    if ((kind & kBehaviour) != 0)
        return static_cast<UIBehaviour&>(component).AsLayoutController();
    return dynamic_cast<ILayoutController*>(&component);
}

bool Has(const GameObject& object, std::uint32_t kind, bool activeOnly)
{
    // One component must meet both conditions: an inactive match is passed over and the search
    // goes on.
    for (const auto& component : object.Components())
        if ((Of(*component) & kind) != 0 && (!activeOnly || component->IsActiveAndEnabled()))
            return true;
    return false;
}

} // namespace Ruvadi::Engine::UiKind
