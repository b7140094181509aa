#pragma once
// The small swatches of an avatar colour collectable: one, two or three colour chips in the group matching the
// count, all under the parent controller and named by this sub-controller's id. A material colour keeps the swatch
// shown with what it showed before; a collectable that is no colour hides it. Main thread only.

#include "engine/Color.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class ColorSwatchSubcontroller final : public Framework::BaseSubController
{
public:
    ColorSwatchSubcontroller(std::string id, const std::string& parentId);

    // Shows the colours of the avatar collectable template collectableId; an empty or unknown id hides the swatch.
    void Set(std::string_view collectableId);
    void Dispose() override {}

    // 0xRRGGBB, fully opaque; bits above 23 are ignored.
    [[nodiscard]] static Engine::Color FromRgb(std::int32_t rgb);

    [[nodiscard]] Framework::RectElement& Swatch() const { return *m_swatch; }
    // The group of count colours (1 to 3).
    [[nodiscard]] Framework::RectElement& Group(int count) const { return *m_groups.at(count - 1); }
    [[nodiscard]] Framework::ImageElement& One() const { return *m_one; }
    [[nodiscard]] Framework::ImageElement& TwoOf(int index) const { return *m_two.at(index); }
    [[nodiscard]] Framework::ImageElement& ThreeOf(int index) const { return *m_three.at(index); }

private:
    std::shared_ptr<Framework::RectElement> m_swatch;
    std::array<std::shared_ptr<Framework::RectElement>, 3> m_groups;
    std::shared_ptr<Framework::ImageElement> m_one;
    std::array<std::shared_ptr<Framework::ImageElement>, 2> m_two;
    std::array<std::shared_ptr<Framework::ImageElement>, 3> m_three;
};

} // namespace Ruvadi::UI::Screens
