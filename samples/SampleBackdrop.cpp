/*
 * Creates a canvas object and gives it two coloured image children, whose anchors divide its area
 * at 0.45 of the height. The objects belong to the runtime, and the caller gets no handle to them.
 */
#include "samples/SampleBackdrop.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <tuple>

namespace Ruvadi::App
{

void AddSampleBackdrop(Engine::Runtime& runtime)
{
    auto& backdrop = runtime.CreateObject("Backdrop");
    backdrop.AddComponent<Engine::Canvas>().SetSortingOrder(0);
    for (const auto& [name, min, max, colour] :
         {std::tuple{"Sky", Engine::Vector2{0.0f, 0.45f}, Engine::Vector2{1.0f, 1.0f},
                     Engine::Color{0.16f, 0.27f, 0.45f, 1.0f}},
          std::tuple{"Ground", Engine::Vector2{0.0f, 0.0f}, Engine::Vector2{1.0f, 0.45f},
                     Engine::Color{0.18f, 0.31f, 0.16f, 1.0f}}})
    {
        auto& part = runtime.CreateObject(name);
        part.GetTransform().SetParent(&backdrop.GetTransform());
        // With a size delta of zero each part fills just the area between its anchors and follows
        // the canvas's size: on a height of 1000 the ground spans 0 to 450 and the sky 450 to
        // 1000.
        auto& rect = part.AddComponent<Engine::RectTransform>();
        (void)rect.SetAnchorMin(min);
        (void)rect.SetAnchorMax(max);
        (void)rect.SetSizeDelta({0.0f, 0.0f});
        part.AddComponent<Engine::Image>().SetColor(colour);
    }
}

} // namespace Ruvadi::App
