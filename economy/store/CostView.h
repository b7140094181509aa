#pragma once
// The cost view's screen template: the layout part ui/store/CostView.layout (node "cost_view": two cost rows and the
// quantity stepper, authored inactive) and the binder that gives its nodes the view controls of a
// StoreSimpleCostSubController's elements ("<controller id>.<cost view id>.<element>"). A screen that shows a price
// places the part and binds it with its own ids. Main thread only.
//
//     CostView::Bind(popup, "Panel/cost_view", "Start_Combat_Screen_Controller", "combat");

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

    // Binds the part at path in document; a node the document lacks is one error and the rest is bound.
    static void Bind(const UI::Screens::PopupDocument& document, std::string_view path, std::string_view controllerId,
                     std::string_view costViewId);
};

} // namespace Ruvadi::Economy::Store
