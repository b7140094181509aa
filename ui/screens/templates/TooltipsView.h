#pragma once
// The view controls of the tooltips' document (ui/popups/Tooltips.layout), one row of the "prefab_popup" template:
// three bubbles, one per slot of "Tooltip_Controller" ("0" to "2"), each with its text, its three pointer arrows
// under its bottom edge and its move tween, which carries the bubble (its bottom edge's middle) to the "EndPos"
// the show hands it over kMoveSeconds. The rect controls hide every bubble until its slot is shown. Main thread only.
//
//     {PopupTemplates::kPopupTemplate, TooltipsView::kDocument, &TooltipsView::Bind},

#include <string_view>

namespace Ruvadi::UI::Screens
{

class PopupDocument;

class TooltipsView
{
public:
    static constexpr std::string_view kDocument = "ui/popups/Tooltips.layout";
    static constexpr float kMoveSeconds = 0.2F;

    // A missing node is logged (by the document) and leaves that slot without the part.
    static void Bind(PopupDocument& popup);
};

} // namespace Ruvadi::UI::Screens
