#pragma once
// The few steps the app's own screens (the UI sample, the text sample) are built from in code: a UI object under a
// parent, stretched over it or anchored to its top, with a text. Main thread only.

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Ruvadi::Engine
{
class Runtime;
class Scene;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class UiBuild
{
public:
    // A new object with a rect transform, under parent's object and in its scene when there is one, else in scene (the
    // active one when none).
    static Engine::RectTransform& MakeRect(Engine::Runtime& runtime, const std::string& name,
                                           Engine::RectTransform* parent, Engine::Scene* scene = nullptr);
    // The rect fills its parent, inset by the offsets.
    static void Stretch(Engine::RectTransform& rect, Engine::Vector2 offsetMin = {}, Engine::Vector2 offsetMax = {});
    static Engine::Text& AddText(Engine::RectTransform& rect, const std::string& content, float size,
                                 Engine::Color color, Engine::TextAnchor alignment);
    // A colour from its 0-255 components, opaque.
    [[nodiscard]] static Engine::Color FromBytes(int r, int g, int b);
};

} // namespace Ruvadi::App
