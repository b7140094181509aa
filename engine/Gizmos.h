#pragma once
// Editor gizmo drawing of the headless engine: lines in world space with the current gizmo colour, kept so that
// tools and tests can read what was drawn. Main thread only.

#include "engine/Color.h"
#include "engine/Vector3.h"

#include <vector>

namespace Ruvadi::Engine
{

class Gizmos
{
public:
    struct Line
    {
        Vector3 From;
        Vector3 To;
        Engine::Color Color;
    };

    Engine::Color Color = Engine::Color::White();

    void DrawLine(Vector3 from, Vector3 to) { m_lines.push_back({from, to, Color}); }
    [[nodiscard]] const std::vector<Line>& Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

} // namespace Ruvadi::Engine
