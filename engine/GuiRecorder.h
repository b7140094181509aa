#pragma once
// The immediate-mode GUI of the headless engine: what components draw in one GUI pass (boxes and labels with their
// rectangles and texts), recorded in order. The runtime starts a new pass every frame after LateUpdate and calls
// OnGUI of every active component. Main thread only.

#include "engine/Rect.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class GuiRecorder
{
public:
    enum class Kind
    {
        Box,
        Label,
    };
    struct Element
    {
        Kind What = Kind::Box;
        Rect Area;
        std::string Text;
        bool operator==(const Element&) const = default;
    };

    void BeginPass() { m_elements.clear(); }
    void Box(Rect area, std::string text) { m_elements.push_back({Kind::Box, area, std::move(text)}); }
    void Label(Rect area, std::string text) { m_elements.push_back({Kind::Label, area, std::move(text)}); }
    // The elements of the last pass, in drawing order.
    [[nodiscard]] const std::vector<Element>& Elements() const { return m_elements; }

private:
    std::vector<Element> m_elements;
};

} // namespace Ruvadi::Engine
