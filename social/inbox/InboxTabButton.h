#pragma once
// The view component on each tab button of the inbox screen: the screen's tab view turns it to its selected look
// (background and title in the colour configuration's TabSelected and TabTitleTextSelected, the enabled object
// shown) or its unselected look. Colours come from the UI manager's colour configuration; without one only the
// enabled object follows. Main thread only.
//
//     auto& tab = tabObject.AddComponent<InboxTabButton>();
//     tab._tabBg = Engine::ObjectRef(&background);

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "ui/controls/ITabButton.h"

namespace Ruvadi::Social::Inbox
{

class InboxTabButton final : public Engine::Component, public UI::Controls::ITabButton
{
public:
    void SetSelected(bool selected) override;

    Engine::ObjectRef _tabBg;
    Engine::ObjectRef _tabTitleText;
    Engine::ObjectRef _tabEnabledRect;
};

} // namespace Ruvadi::Social::Inbox
