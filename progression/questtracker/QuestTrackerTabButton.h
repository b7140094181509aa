#pragma once
// The view component on each of the quest tracker's two tab buttons: the tab view turns it to its selected look
// (the selected background and title colours, the selected scale and title size, the enabled mark shown) for the
// tab it settles on and to its unselected look (scale (1, 1, 1)) for the other. Its fields are set by the screen's
// template. Main thread only.
//
//     auto& tab = tabObject.AddComponent<QuestTrackerTabButton>();
//     tab._tabBg = Engine::ObjectRef(&background);
//     tab.SetSelected(true);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"
#include "ui/controls/ITabButton.h"

namespace Ruvadi::Progression::QuestTracker
{

class QuestTrackerTabButton final : public Engine::Component, public UI::Controls::ITabButton
{
public:
    void SetSelected(bool selected) override;

    Engine::ObjectRef _tabBg;        // an Image
    Engine::ObjectRef _tabTransform; // the object scaled; the button's own when empty
    Engine::Vector3 _tabSelectedScale{1.1f, 1.1f, 1.0f};
    Engine::ObjectRef _tabTitleText; // a Text
    float _tabTitleDefaultFontSize = 40.0f;
    float _tabTitleSelectedFontSize = 44.0f;
    Engine::ObjectRef _tabEnabledRect;
    Engine::Color _selectedColor;
    Engine::Color _unselectedColor;
    Engine::Color _selectedTextColor;
    Engine::Color _unselectedTextColor;
};

} // namespace Ruvadi::Progression::QuestTracker
