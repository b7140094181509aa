#pragma once
// Text drawn in the world (a level plate, a label over an entity): the string and its colour, sorted like any other
// renderer. The headless renderer records it and draws nothing. Main thread only.
//
//     auto& level = object.AddComponent<TextMesh>();
//     level.SetText("12");

#include "engine/Color.h"
#include "engine/RendererComponent.h"

#include <string>

namespace Ruvadi::Engine
{

class TextMesh final : public RendererComponent
{
public:
    [[nodiscard]] const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    [[nodiscard]] Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    std::string m_text;
    Color m_color = Color::White();
};

} // namespace Ruvadi::Engine
