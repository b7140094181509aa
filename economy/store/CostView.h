#pragma once
// The cost view's screen template: the layout part ui/store/CostView.layout (its root "cost_view": two cost rows and
// the quantity stepper, authored inactive) and the binder that gives its nodes the view controls of a
// StoreSimpleCostSubController's elements ("<controller id>.<cost view id>.<element>"). A screen that shows a price
// places the part's root in its own layout and binds it with its own ids. Main thread only.
//
//     Engine::GameObject& placed = part->Instantiate(runtime, &section.GetTransform());
//     CostView::Bind(PopupDocument(placed, CostView::kDocument), "", "Training_Controller", "tier_0");

#include <string_view>

namespace Ruvadi::UI::Screens
{
class PopupDocument;
}

namespace Ruvadi::Economy::Store
{

class CostView
{
public:
    static constexpr const char* kDocument = "ui/store/CostView.layout";

    // Binds the part at path in document (the empty path: the document's root is the part); a node the document
    // lacks is one error and the rest is bound.
    static void Bind(const UI::Screens::PopupDocument& document, std::string_view path, std::string_view controllerId,
                     std::string_view costViewId);
};

} // namespace Ruvadi::Economy::Store
