#pragma once
// The view component on each tab button of the vault screen: the tab view turns it to its selected look (the
// enabled rect shown, the disabled one hidden) for the page it settles on and to its unselected look for the
// others. The background, icons and colours are authored but not used. Main thread only.
//
//     auto& tab = tabObject.AddComponent<VaultTabButton>();
//     tab._tabEnabledRect = Engine::ObjectRef(&enabledLook);
//     tab._tabDisabledRect = Engine::ObjectRef(&disabledLook);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "ui/controls/ITabButton.h"

#include <vector>

namespace Ruvadi::Economy::Vault
{

class VaultTabButton final : public Engine::Component, public UI::Controls::ITabButton
{
public:
    void SetSelected(bool selected) override;

    Engine::ObjectRef _tabBg;
    std::vector<Engine::ObjectRef> _tabIcons;
    Engine::ObjectRef _tabEnabledRect;
    Engine::ObjectRef _tabDisabledRect;
    Engine::Color _selectedTabColor;
    Engine::Color _unselectedTabColor;
    Engine::Color _selectedIconColor;
    Engine::Color _unselectedIconColor;
};

} // namespace Ruvadi::Economy::Vault
