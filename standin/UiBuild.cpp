/*
 * Builds UI objects in code: MakeRect creates the object, and the other helpers then lay out its
 * rect or put a text on that same object.
 */
#include "standin/UiBuild.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::App
{

Engine::RectTransform& UiBuild::MakeRect(Engine::Runtime& runtime, const std::string& name,
                                         Engine::RectTransform* parent, Engine::Scene* scene)
{
    // A parent decides the scene, so a scene passed along with a parent is ignored.
    Engine::GameObject& object = runtime.CreateObject(name, parent != nullptr ? parent->Owner().GetScene() : scene);
    if (parent != nullptr)
        object.GetTransform().SetParent(&parent->Owner().GetTransform());
    return object.AddComponent<Engine::RectTransform>();
}

// Anchors the rect to the parent's corners and resets its size and position before the offsets are
// applied. The offsets come last so that the reset cannot undo the inset.
void UiBuild::Stretch(Engine::RectTransform& rect, Engine::Vector2 offsetMin, Engine::Vector2 offsetMax)
{
    (void)rect.SetAnchors({0, 0}, {1, 1});
    (void)rect.SetSizeDelta({0, 0});
    (void)rect.SetAnchoredPosition({0, 0});
    (void)rect.SetOffsetMin(offsetMin);
    (void)rect.SetOffsetMax(offsetMax);
}

Engine::Text& UiBuild::AddText(Engine::RectTransform& rect, const std::string& content, float size, Engine::Color color,
                               Engine::TextAnchor alignment)
{
    auto& text = rect.Owner().AddComponent<Engine::Text>();
    text.SetText(content);
    (void)text.SetFontSize(size);
    (void)text.SetColor(color);
    text.SetAlignment(alignment);
    return text;
}

Engine::Color UiBuild::FromBytes(int r, int g, int b)
{
    // The cast comes before the division because integer division would turn each component below
    // 255 into 0.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

} // namespace Ruvadi::App
