#pragma once
// A developer screen of reshaped images: one long vertical list of fifty numbered rows, filled once at construction.
// Exists only in development builds; the one instance is made by the UI manager from the app's controller table
// (kReshapeImageTestScreenControllerRow). Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ListElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens::Sandbox
{

// One row: its number as "Prefab {index}".
class ReshapeImageSubController final : public Framework::BaseSubController
{
public:
    ReshapeImageSubController(std::string id, const std::string& parentControllerId, int index);
    void Dispose() override {}

    [[nodiscard]] Framework::TextElement& IdText() const { return *_idText; }

private:
    std::shared_ptr<Framework::TextElement> _idText;
};

class ReshapeImageTestScreenController final : public Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "ReshapeImage_Controller";
    static constexpr int kRowCount = 50;

    ReshapeImageTestScreenController();
    ~ReshapeImageTestScreenController() override;
    ReshapeImageTestScreenController(const ReshapeImageTestScreenController&) = delete;
    ReshapeImageTestScreenController& operator=(const ReshapeImageTestScreenController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    void Dispose();

    [[nodiscard]] Framework::ListElement& VertList() const { return *_vertList; }
    [[nodiscard]] const std::vector<std::shared_ptr<ReshapeImageSubController>>& Rows() const { return m_rows; }

private:
    std::shared_ptr<Framework::ListElement> _vertList;
    std::vector<std::shared_ptr<ReshapeImageSubController>> m_rows;
};

inline constexpr Framework::ControllerRegistrar kReshapeImageTestScreenControllerRow =
    Framework::ControllerRegistrar::Of<ReshapeImageTestScreenController>(
        "Ruvadi.UI.Sandbox.ReshapeImageTestScreenController");

} // namespace Ruvadi::UI::Screens::Sandbox
