#include "engine/ui/GraphicRaycaster.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ruvadi::Engine
{

void GraphicRaycaster::OnEnable()
{
    // The event system exists once something can be hit.
    (void)GetRuntime().Extension<EventSystem>();
}

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& hits) const
{
    auto* canvas = Owner().GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsActive() || !IsActive())
        return;
    const Camera* camera = canvas->EventCamera();
    const bool overlay = camera == nullptr;
    int depth = 0;
    std::vector<GameObject*> pending{&Owner()};
    while (!pending.empty())
    {
        GameObject* object = pending.back();
        pending.pop_back();
        if (!object->ActiveInHierarchy())
            continue;
        if (object != &Owner())
            if (const auto* nested = object->GetComponent<Canvas>())
            {
                const auto* own = object->GetComponent<GraphicRaycaster>();
                if (!nested->IsActive() || (own != nullptr && own->IsActive()))
                    continue;
            }
        for (const auto& component : object->Components())
            if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            {
                ++depth;
                if (!graphic->Raycast(screen, camera))
                    continue;
                RaycastResult hit;
                hit.Object = object;
                hit.HitGraphic = graphic;
                hit.ScreenPosition = screen;
                const auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(
                    *graphic->GetRectTransform(), screen, camera);
                hit.WorldPosition = world.value_or(Vector3());
                hit.Overlay = overlay;
                const Canvas* own = graphic->GetCanvas();
                hit.SortingOrder = own != nullptr ? own->EffectiveSortingOrder() : canvas->EffectiveSortingOrder();
                hit.Depth = depth;
                hits.push_back(hit);
            }
        const auto& children = object->GetTransform().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(&(*child)->Owner());
    }
}

} // namespace Ruvadi::Engine
