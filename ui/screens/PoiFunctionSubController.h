#pragma once
// One function button of a point of interest: its label, its image and what a tap does. The button's id is this
// sub-controller's id itself. Main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class PoiFunctionSubController final : public Framework::BaseSubController
{
public:
    PoiFunctionSubController(std::string id, std::string parentId, std::string labelTextKey, std::string imagePath,
                             std::function<void()> callback);
    void Dispose() override {}

    [[nodiscard]] const std::string& ParentId() const { return _parentId; }
    [[nodiscard]] Framework::ButtonElement& Button() const { return *_button; }

private:
    std::string _parentId;
    std::shared_ptr<Framework::ButtonElement> _button;
};

// A point-of-interest action row; it holds nothing of its own yet.
class PoiActionSubcontroller final
{
public:
    PoiActionSubcontroller() = default;
};

} // namespace Ruvadi::UI::Screens
